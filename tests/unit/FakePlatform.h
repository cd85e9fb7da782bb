// A platform for tests of the runner without a window: a scripted clock that moves only as the loop waits, a step
// takes or a picture is presented, events the script pushes, and a log of what the runner asked for.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/NullPlatform.h"
#include "core/WindowServices.h"

namespace shoals::testing {

class FakePlatform : public WindowServices {
  public:
    // ---- the script
    // Events the window system brings; each comes at the loop's next look.
    void Push(PlatformEvent event) { Events.push_back(std::move(event)); }
    void PushKey(Key key, bool repeat = false) {
        PlatformEvent event;
        event.Type = PlatformEvent::Kind::KeyDown;
        event.Pressed = key;
        event.Repeat = repeat;
        Push(event);
    }
    void PushFocus(bool gained) {
        PlatformEvent event;
        event.Type = PlatformEvent::Kind::Focus;
        event.Gained = gained;
        Push(event);
    }
    void PushOfKind(PlatformEvent::Kind kind) {
        PlatformEvent event;
        event.Type = kind;
        Push(event);
    }
    // An action at a time (ms on the clock), run when the loop reaches it.
    void At(uint64_t ms, std::function<void()> action) { Actions.emplace(ms, std::move(action)); }
    // An action after every frame, with the frame's number (from 1).
    std::function<void(int frame)> AfterFrame;
    // How long a step and a picture take.
    double StepMs = 1, PictureMs = 1;
    // Called as each frame's keys are sampled (before its step) and as each picture is presented.
    std::function<void()> OnFrame, OnPresent;
    // The keys held in the frames' samples.
    KeyboardSample Held;
    bool Focused = true;
    bool Sharp = false;

    // ---- what happened
    struct Shown {
        double At;
        int Frames; // frames sampled before it
    };
    std::vector<uint64_t> FrameTimes; // when each frame's keys were sampled
    std::vector<Shown> Presents;
    std::vector<std::string> Log; // display modes, screenshots, errors, the sharp picture given up, text input
    int Waits = 0;

    // ---- WindowServices
    uint64_t Ticks() const override { return static_cast<uint64_t>(Now); }
    double PreciseMs() const override { return Now; }
    bool WaitEvent(PlatformEvent& event, uint32_t timeoutMs) override {
        ++Waits;
        EndIfOver();
        RunScript();
        if (TakeEvent(event)) return true;
        // The window system closes the window at EndAt: the wait ends there.
        const double until = std::min(Now + timeoutMs, std::max(Now, EndAt));
        if (!Actions.empty() && static_cast<double>(Actions.begin()->first) <= until) {
            Now = std::max(Now, static_cast<double>(Actions.begin()->first));
            RunScript();
            return TakeEvent(event);
        }
        Now = until;
        EndIfOver();
        return TakeEvent(event);
    }
    bool PollEvent(PlatformEvent& event) override { return TakeEvent(event); }
    bool HasFocus() override { return Focused; }
    KeyboardSample SampleKeys() override {
        FrameTimes.push_back(Ticks());
        if (OnFrame) OnFrame();
        Now += StepMs;
        return Held;
    }
    void SetTextInput(bool on) override { Log.push_back(on ? "text input on" : "text input off"); }
    bool TakeTrackEnded() override { return false; }
    PictureFrame Picture() const override { return Sharp ? PictureFrame{1024, 768, 1.6} : PictureFrame{Width, Height}; }
    bool SaveScreenshot(const std::string& path, std::string&) override {
        Log.push_back("screenshot " + path);
        return true;
    }
    void Present() override {
        if (OnPresent) OnPresent();
        Now += PictureMs;
        Presents.push_back({Now, static_cast<int>(FrameTimes.size())});
    }
    double RefreshPeriod() const override { return 1000.0 / 60; }
    bool SwapWaits() const override { return false; }
    bool DrawsSharp() const override { return Sharp; }
    PictureFrame ScaledPicture() const override { return {Width, Height}; }
    void LeaveSharp() override {
        Sharp = false;
        Log.push_back("sharp given up");
    }
    int DisplayWidth() const override { return Width; }
    void SetDisplayMode(int width, int height, int bitsPerPixel) override {
        Width = width;
        Height = height;
        Log.push_back("mode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                      std::to_string(bitsPerPixel));
    }
    void ShowError(const std::string& text) override { Log.push_back("error " + text); }
    SoundDevice& Sound() override { return NullSound; }
    MusicDevice& Music() override { return NullMusic; }

    // The clock, in ms.
    double Now = 1000;
    // The window system closes the window at this time, if nothing ended the run before.
    double EndAt = 1000 + 600000;

  private:
    // The run ends at EndAt, and where the loop waits thousands of times without the clock moving on (it spins).
    void EndIfOver() {
        Unmoved = Now == LastWait ? Unmoved + 1 : 0;
        LastWait = Now;
        if (Unmoved == 10000) ADD_FAILURE() << "the loop spins at " << Now << " ms";
        if ((Now < EndAt || Ended) && Unmoved != 10000) return;
        Ended = true;
        PushOfKind(PlatformEvent::Kind::Quit);
    }
    bool TakeEvent(PlatformEvent& event) {
        if (Events.empty()) return false;
        event = Events.front();
        Events.pop_front();
        return true;
    }
    void RunScript() {
        while (ScriptedFrames < static_cast<int>(FrameTimes.size())) {
            ++ScriptedFrames;
            if (AfterFrame) AfterFrame(ScriptedFrames);
        }
        while (!Actions.empty() && static_cast<double>(Actions.begin()->first) <= Now) {
            auto action = std::move(Actions.begin()->second);
            Actions.erase(Actions.begin());
            action();
        }
    }

    int Width = 640, Height = 480;
    std::deque<PlatformEvent> Events;
    std::multimap<uint64_t, std::function<void()>> Actions;
    int ScriptedFrames = 0;
    double LastWait = -1;
    int Unmoved = 0;
    bool Ended = false;
    NullMusicDevice NullMusic;

  public:
    // The waves are read from the data folder given it.
    NullSoundDevice NullSound;
};

} // namespace shoals::testing
