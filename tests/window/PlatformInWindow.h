// What the tests of the platform in a real window share: a scripted event sink that ends the loop, a recorder in
// place of SDL's display modes (Xvfb has one mode only), and a fixture that opens the platform with it.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ScreenModes.h"
#include "platform/SdlPlatform.h"

namespace shoals::testing {

// Delivers the loop's events to an inner sink, calls the script after every frame, and ends the loop after a
// number of frames or a wall-clock limit, whichever comes first.
class ScriptedSink : public EventSink {
  public:
    ScriptedSink(EventSink* inner, int maxFrames, uint64_t maxMs)
        : Inner(inner), MaxFrames(maxFrames), Deadline(SDL_GetTicks64() + maxMs) {}
    void Deliver(const InputEvent& event) override {
        Kinds.push_back(event.Kind);
        if (Inner != nullptr) Inner->Deliver(event);
        if (event.Kind == EventKind::Frame) {
            ++Frames;
            if (AfterFrame) AfterFrame(Frames);
        }
    }
    bool WantsTextInput() const override { return Inner != nullptr && Inner->WantsTextInput(); }
    bool GameInPlay() const override { return Inner != nullptr && Inner->GameInPlay(); }
    bool Finished() const override {
        return (Inner != nullptr && Inner->Finished()) || Frames >= MaxFrames || SDL_GetTicks64() >= Deadline ||
               (Until && Until());
    }
    std::function<void(int frame)> AfterFrame;
    std::function<bool()> Until;
    std::vector<EventKind> Kinds;
    int Frames = 0;

  private:
    EventSink* Inner;
    int MaxFrames;
    uint64_t Deadline;
};

// What the platform gave up while its steps ran slow: after how many steps the pictures between them went, and the
// sharp picture (0: not given up), and what it said on standard error.
struct GiveUps {
    int StepsWithBetween = 0, StepsSharp = 0;
    int Steps = 0;     // steps run in all
    double StepMs = 0; // how long each step took
    std::string Said;
};

// Runs steps slower than the pictures may be (longer than a quarter over the display's period, and than three
// quarters of a step's 33 ms) until the platform gives up the sharp picture, or 400 steps, or 30 s.
inline GiveUps RunSlowStepsUntilSharpGoes(SdlPlatform& platform) {
    GiveUps gaveUp;
    gaveUp.StepMs = std::max(platform.RefreshPeriod() * 1.25, 33 * 0.75) + 3;
    const auto stepTakes = std::chrono::microseconds(static_cast<long>(gaveUp.StepMs * 1000));
    ScriptedSink sink(nullptr, 400, 30000);
    sink.AfterFrame = [&](int) { std::this_thread::sleep_for(stepTakes); };
    sink.Until = [&] {
        if (gaveUp.StepsWithBetween == 0 && !platform.DrawsBetween()) gaveUp.StepsWithBetween = sink.Frames;
        if (gaveUp.StepsSharp == 0 && !platform.DrawsSharp()) gaveUp.StepsSharp = sink.Frames;
        return gaveUp.StepsSharp != 0;
    };
    ::testing::internal::CaptureStderr();
    platform.RunLoop(sink);
    gaveUp.Said = ::testing::internal::GetCapturedStderr();
    gaveUp.Steps = sink.Frames;
    return gaveUp;
}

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

class InWindowModes : public ::testing::Test {
  protected:
    void SetUp() override {
        Options.SkipErrorBox = true;
        Options.Modes = &Modes;
    }
    bool Open() {
        std::string error;
        bool opened = Platform->Open(Options, error);
        EXPECT_TRUE(opened) << error;
        if (opened) Platform->FirstShowing();
        return opened;
    }
    // The window system's report of a change of focus, as the loop receives it.
    void PushFocus(bool gained) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
    }
    // Runs the loop until the window has its focus and frames run (no window manager: SDL gives it the focus).
    void RunFrames(int frames) {
        ScriptedSink sink(nullptr, frames, 5000);
        Platform->RunLoop(sink);
        ASSERT_EQ(sink.Frames, frames) << "no frames: the window never had the focus";
    }
    RecordedModes Modes;
    PlatformOptions Options;
    std::unique_ptr<SdlPlatform> Platform = std::make_unique<SdlPlatform>();
};

} // namespace shoals::testing
