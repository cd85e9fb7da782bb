// What the tests of the platform in a real window share: the real platform with a script around it (the runner's
// leaf calls go through to SDL), a recorder in place of SDL's display modes (Xvfb has one mode only), and a fixture
// that opens the platform and runs the real runner on a game in it.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/RunConfig.h"
#include "game/Replay.h"
#include "game/Rules.h"
#include "game/Startup.h"
#include "picture/WindowPictures.h"
#include "platform/ScreenModes.h"
#include "platform/SdlPlatform.h"
#include "run/Runner.h"
#include "run/Session.h"
#include "run/WindowDisplay.h"

namespace shoals::testing {

// The real platform with a script: after every frame (one whose keys were sampled) the script may act, and the run
// ends after a number of frames, a time, or when the script says so (the window closed as the game would close it).
class ScriptedServices : public WindowServices {
  public:
    ScriptedServices(SdlPlatform& real, WindowDisplay& display, int maxFrames, uint64_t maxMs)
        : Real(real), Display(display), MaxFrames(maxFrames), Deadline(SDL_GetTicks64() + maxMs) {}

    std::function<void(int frame)> AfterFrame;
    // Called in every frame, before its step: the time it takes counts as the step's.
    std::function<void()> DuringFrame;
    std::function<bool()> Until;
    int Frames = 0;
    int Presents = 0;

    uint64_t Ticks() const override { return Real.Ticks(); }
    double PreciseMs() const override { return Real.PreciseMs(); }
    bool WaitEvent(PlatformEvent& event, uint32_t timeoutMs) override {
        while (Scripted < Frames) {
            ++Scripted;
            if (AfterFrame) AfterFrame(Scripted);
        }
        if (Frames >= MaxFrames || SDL_GetTicks64() >= Deadline || (Until && Until())) {
            Display.CloseWindow();
            return false;
        }
        // Wake in time to look at the script again.
        return Real.WaitEvent(event, std::min<uint32_t>(timeoutMs, 20));
    }
    bool PollEvent(PlatformEvent& event) override { return Real.PollEvent(event); }
    bool HasFocus() override { return Real.HasFocus(); }
    KeyboardSample SampleKeys() override {
        ++Frames;
        if (DuringFrame) DuringFrame();
        return Real.SampleKeys();
    }
    void SetTextInput(bool on) override { Real.SetTextInput(on); }
    bool TakeTrackEnded() override { return Real.TakeTrackEnded(); }
    PictureFrame Picture() const override { return Real.Picture(); }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return Real.SaveScreenshot(path, error);
    }
    void Present() override {
        ++Presents;
        Real.Present();
    }
    double RefreshPeriod() const override { return Real.RefreshPeriod(); }
    bool SwapWaits() const override { return Real.SwapWaits(); }
    bool DrawsSharp() const override { return Real.DrawsSharp(); }
    PictureFrame ScaledPicture() const override { return Real.ScaledPicture(); }
    void LeaveSharp() override { Real.LeaveSharp(); }
    int DisplayWidth() const override { return Real.DisplayWidth(); }
    void SetDisplayMode(int width, int height, int bits) override { Real.SetDisplayMode(width, height, bits); }
    void ShowError(const std::string& text) override { Real.ShowError(text); }
    SoundDevice& Sound() override { return Real.Sound(); }
    MusicDevice& Music() override { return Real.Music(); }

  private:
    SdlPlatform& Real;
    WindowDisplay& Display;
    int MaxFrames;
    uint64_t Deadline;
    int Scripted = 0;
};

class RecordedModes : public ScreenModes {
  public:
    bool TakeScreen(int width, int height, int bitsPerPixel) override {
        Calls.push_back("take " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                        std::to_string(bitsPerPixel));
        return true;
    }
    void GiveScreenBack(bool minimise) override { Calls.push_back(minimise ? "give back minimised" : "give back"); }
    std::vector<std::string> Calls;
    bool Has(const std::string& call) const { return std::find(Calls.begin(), Calls.end(), call) != Calls.end(); }
};

using Calls = std::vector<std::string>;

// What a run in the window did: the frames, the pictures presented, and the lines of what the game consumed.
struct WindowRun {
    int Frames = 0, Presents = 0;
    long StepPictures = 0, BetweenPictures = 0;
    bool Paused = false, DrawsBetween = false;
    std::vector<std::string> Lines;
    int Count(const std::string& wanted) const {
        return static_cast<int>(std::count(Lines.begin(), Lines.end(), wanted));
    }
};

class InWindowModes : public ::testing::Test {
  protected:
    void SetUp() override {
        Config.NoErrorBox = true;
        Extras.Modes = &Modes;
    }
    bool Open() {
        std::string error;
        bool opened = Platform->Open(Config, error, Extras);
        EXPECT_TRUE(opened) << error;
        if (opened) Platform->FirstShowing();
        return opened;
    }
    // The window system's report of a change of focus, as the loop receives it.
    static void PushFocus(bool gained) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
    }
    static void PushKey(SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
    // Runs the real runner in the open window on a game (on the title, or in play with inPlay), with pictures
    // drawn where pictures is set, until frames frames have run, ms have passed or the script ends it. While it
    // runs, Running and Playing are its runner and its game.
    WindowRun Run(int frames, uint64_t ms, const std::function<void(ScriptedServices&)>& script = {},
                  bool inPlay = false, WindowPictures* pictures = nullptr) {
        WindowRun result;
        WindowDisplay display(*Platform);
        ScriptedServices services(*Platform, display, frames, ms);
        if (script) script(services);
        auto owned = std::make_unique<Game>();
        Game& game = *owned;
        RecordedMusic music(Platform->Music());
        PrepareGame(game, Services{&display, &Platform->Sound(), &music,
                                   [this](const std::string& text) { Platform->ShowError(text); }});
        game.HighscoreFile.clear();
        if (inPlay) StartGameAtLevel(game, 1);
        const Assets nothingRead; // a game not started up: no pictures, no boat
        if (pictures != nullptr) pictures->Prepare(game, nothingRead);
        const std::string path = ::testing::TempDir() + "shoals-window-run.replay";
        {
            ReplayWriter writer;
            EXPECT_TRUE(writer.Open(path, 1));
            Session session(game, music, &writer, nullptr);
            Runner runner(services, display, session, game, pictures, Config);
            Running = &runner;
            Playing = &game;
            runner.Run();
            Running = nullptr;
            Playing = nullptr;
            result.StepPictures = runner.StepPictures();
            result.BetweenPictures = runner.BetweenPictures();
            result.Paused = runner.Paused();
            result.DrawsBetween = runner.DrawsBetween();
        }
        result.Frames = services.Frames;
        result.Presents = services.Presents;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) result.Lines.push_back(line);
        return result;
    }
    // Runs the loop until the window has its focus and frames run (no window manager: SDL gives it the focus).
    void RunFrames(int frames) {
        ASSERT_EQ(Run(frames, 5000).Frames, frames) << "no frames: the window never had the focus";
    }
    // Runs steps slower than the pictures may be (longer than a quarter over the display's period, and than three
    // quarters of a step's 33 ms), the game's pictures drawn, until the sharp picture is given up, or 400 steps,
    // or 30 s.
    struct GiveUps {
        int StepsWithBetween = 0, StepsSharp = 0; // after how many steps each went (0: not given up)
        int Steps = 0;                            // steps run in all
        double StepMs = 0;                        // how long each step took
        std::string Said;                         // on standard error
    };
    GiveUps RunSlowStepsUntilSharpGoes() {
        GiveUps gaveUp;
        gaveUp.StepMs = std::max(Platform->RefreshPeriod() * 1.25, 33 * 0.75) + 3;
        const auto stepTakes = std::chrono::microseconds(static_cast<long>(gaveUp.StepMs * 1000));
        WindowPictures pictures(Platform->Texts());
        std::string error;
        EXPECT_TRUE(pictures.OpenFaces(error)) << error;
        ::testing::internal::CaptureStderr();
        const WindowRun ran = Run(
            400, 30000,
            [&](ScriptedServices& services) {
                services.DuringFrame = [&] { std::this_thread::sleep_for(stepTakes); };
                services.AfterFrame = [&](int frame) {
                    if (gaveUp.StepsWithBetween == 0 && !Running->DrawsBetween()) gaveUp.StepsWithBetween = frame;
                    if (gaveUp.StepsSharp == 0 && !Platform->DrawsSharp()) gaveUp.StepsSharp = frame;
                };
                services.Until = [&] { return gaveUp.StepsSharp != 0; };
            },
            true, &pictures);
        gaveUp.Said = ::testing::internal::GetCapturedStderr();
        gaveUp.Steps = ran.Frames;
        pictures.ReleaseTextures();
        return gaveUp;
    }

    RecordedModes Modes;
    RunConfig Config;
    PlatformExtras Extras;
    std::unique_ptr<SdlPlatform> Platform = std::make_unique<SdlPlatform>();
    const Runner* Running = nullptr; // the runner of the run going on
    Game* Playing = nullptr;         // and its game
};

} // namespace shoals::testing
