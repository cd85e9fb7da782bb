// What the tests of the platform in a real window share: a scripted event sink that ends the loop, a recorder in
// place of SDL's display modes (Xvfb has one mode only), and a fixture that opens the platform with it.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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
