// The pause in the platform's loop, in a real window under Xvfb: which key-downs pause and resume, that neither
// the frames nor the clock run meanwhile while every other event goes through, that the paused picture is drawn
// as the pause begins and whenever the window is to be drawn anew, and the window losing the focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gl/GlTable.h"
#include "platform/SdlPlatform.h"
#include "PlatformInWindow.h"

namespace shoals {
namespace {

using testing::InWindowModes;
using testing::ScriptedSink;

// A game as far as the platform asks it: in play or not, and whether the name box takes text.
class GameSink : public EventSink {
  public:
    void Deliver(const InputEvent&) override {}
    bool WantsTextInput() const override { return NameBox; }
    bool GameInPlay() const override { return InPlay; }
    bool Finished() const override { return false; }
    bool InPlay = true;
    bool NameBox = false;
};

class InWindowPause : public InWindowModes {
  protected:
    void SetUp() override {
        InWindowModes::SetUp();
        Options.Windowed = true;
    }
    bool OpenCounting() {
        if (!Open()) return false;
        Platform->DrawPaused = [this] {
            ++PausedPictures;
            gl.glClear(GL_COLOR_BUFFER_BIT);
            return true;
        };
        return true;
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
    // Runs the loop for ms, or until frames frames have run; returns the sink to look at.
    std::unique_ptr<ScriptedSink> Run(int frames, uint64_t ms) {
        auto sink = std::make_unique<ScriptedSink>(&Game, frames, ms);
        Platform->RunLoop(*sink);
        return sink;
    }
    static bool Ticked(const ScriptedSink& sink) {
        return std::find(sink.Kinds.begin(), sink.Kinds.end(), EventKind::Clock) != sink.Kinds.end();
    }

    GameSink Game;
    int PausedPictures = 0;
};

TEST_F(InWindowPause, PPausesAGameInPlayTheWindowIsDrawnAnewAndPauseResumes) {
    ASSERT_TRUE(OpenCounting());
    ASSERT_EQ(Run(3, 5000)->Frames, 3) << "no frames: the window never had the focus";

    PushKey(SDL_SCANCODE_P);
    PushKey(SDL_SCANCODE_P, true); // the held key's repeat leaves the pause as it is
    // Longer than a second: neither a frame nor a clock tick, the paused picture drawn once.
    auto paused = Run(1, 1300);
    EXPECT_EQ(paused->Frames, 0);
    EXPECT_FALSE(Ticked(*paused));
    EXPECT_TRUE(Platform->Paused());
    EXPECT_EQ(PausedPictures, 1);
    EXPECT_EQ(Platform->PresentedFrames(), 0); // the paused picture is no step's
    EXPECT_EQ(Platform->BetweenPictures(), 0);

    // Uncovered: drawn anew, still paused. Esc goes through to the game as ever.
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    PushKey(SDL_SCANCODE_ESCAPE);
    auto exposed = Run(1, 300);
    EXPECT_EQ(exposed->Frames, 0);
    EXPECT_EQ(PausedPictures, 2);
    EXPECT_NE(std::find(exposed->Kinds.begin(), exposed->Kinds.end(), EventKind::Escape), exposed->Kinds.end());

    PushKey(SDL_SCANCODE_PAUSE);
    auto resumed = Run(3, 2000);
    EXPECT_EQ(resumed->Frames, 3);
    EXPECT_FALSE(Platform->Paused());
    EXPECT_EQ(PausedPictures, 2);
}

struct NoPauseCase {
    const char* Name;
    bool InPlay, NameBox;
};

class InWindowNoPause : public InWindowPause, public ::testing::WithParamInterface<NoPauseCase> {};

// On the title and the game-over screen there is no clock to stop; in the name box a P is a letter.
TEST_P(InWindowNoPause, PChangesNothing) {
    Game.InPlay = GetParam().InPlay;
    Game.NameBox = GetParam().NameBox;
    ASSERT_TRUE(OpenCounting());
    ASSERT_EQ(Run(2, 5000)->Frames, 2);
    PushKey(SDL_SCANCODE_P);
    PushKey(SDL_SCANCODE_PAUSE);
    EXPECT_EQ(Run(5, 2000)->Frames, 5);
    EXPECT_FALSE(Platform->Paused());
    EXPECT_EQ(PausedPictures, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, InWindowNoPause,
                         ::testing::Values(NoPauseCase{"Title", false, false}, NoPauseCase{"NameBox", false, true},
                                           NoPauseCase{"TextInputInPlay", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InWindowPause, WithPauseWhenAwayTheFocusLostPausesAndTheFocusBackDoesNotResume) {
    Options.PauseWhenAway = true;
    ASSERT_TRUE(OpenCounting());
    ASSERT_EQ(Run(3, 5000)->Frames, 3);
    PushFocus(false);
    auto away = Run(1, 1200);
    EXPECT_TRUE(Platform->Paused());
    EXPECT_FALSE(Ticked(*away));
    EXPECT_EQ(PausedPictures, 1);
    PushFocus(true);
    auto back = Run(1, 500);
    EXPECT_EQ(back->Frames, 0);
    EXPECT_TRUE(Platform->Paused());
    EXPECT_EQ(PausedPictures, 2); // refocused: drawn anew
    PushKey(SDL_SCANCODE_P);
    EXPECT_EQ(Run(3, 2000)->Frames, 3);
    EXPECT_FALSE(Platform->Paused());
}

// As ever without it: the frames stop in the background, the clock goes on, and nothing is paused.
TEST_F(InWindowPause, WithoutPauseWhenAwayTheClockRunsInTheBackground) {
    ASSERT_TRUE(OpenCounting());
    ASSERT_EQ(Run(3, 5000)->Frames, 3);
    PushFocus(false);
    auto away = Run(1, 1200);
    EXPECT_EQ(away->Frames, 0);
    EXPECT_TRUE(Ticked(*away));
    EXPECT_FALSE(Platform->Paused());
    EXPECT_EQ(PausedPictures, 0);
    PushFocus(true);
    EXPECT_EQ(Run(3, 2000)->Frames, 3);
}

} // namespace
} // namespace shoals
