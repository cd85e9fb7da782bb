// The pause in a real window under Xvfb: the window system's P, Pause, their repeats, the window uncovered and the
// focus reach the runner as they should: while paused neither a frame nor a clock tick comes, the paused picture is
// drawn as the pause begins and whenever the window is to be drawn anew, and Esc still goes through. (The pause's
// every case on a scripted clock: RunnerTest.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlatformInWindow.h"

namespace shoals {
namespace {

using testing::InWindowModes;
using testing::ScriptedServices;
using testing::WindowRun;

class InWindowPause : public InWindowModes {
  protected:
    void SetUp() override {
        InWindowModes::SetUp();
        Config.Chosen.Display = DisplayChoice::Window;
    }
    // The lines between the nth and the next frame line of the run's recording.
    static std::vector<std::string> AfterFrameLine(const WindowRun& run, int nth) {
        std::vector<std::string> after;
        int frames = 0;
        for (const std::string& line : run.Lines) {
            if (line.rfind("frame", 0) == 0 && ++frames > nth) break;
            if (frames == nth && line.rfind("frame", 0) != 0) after.push_back(line);
        }
        return after;
    }
};

// P pauses a game in play, its repeat does nothing; the window uncovered draws the paused picture anew; Esc goes
// through to the game, which ends the run while paused.
TEST_F(InWindowPause, PPausesAGameInPlayAndTheWindowIsDrawnAnewAndEscQuits) {
    ASSERT_TRUE(Open());
    WindowPictures pictures(Platform->Texts());
    uint64_t pausedAt = 0;
    int presentsAtPause = 0;
    const WindowRun run = Run(
        1000, 10000,
        [&](ScriptedServices& services) {
            services.AfterFrame = [&](int frame) {
                if (frame != 3) return;
                PushKey(SDL_SCANCODE_P);
                PushKey(SDL_SCANCODE_P, true);
                pausedAt = SDL_GetTicks64();
                presentsAtPause = services.Presents;
            };
            int stage = 0;
            services.Until = [&, stage]() mutable {
                if (pausedAt == 0) return false;
                const uint64_t paused = SDL_GetTicks64() - pausedAt;
                if (stage == 0 && paused > 1300) {
                    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
                    stage = 1;
                } else if (stage == 1 && paused > 1600) {
                    PushKey(SDL_SCANCODE_ESCAPE);
                    stage = 2;
                }
                return false;
            };
        },
        true, &pictures);
    pictures.ReleaseTextures();
    EXPECT_EQ(run.Frames, 3) << "a frame ran while paused";
    EXPECT_TRUE(run.Paused);
    EXPECT_EQ(run.Presents - presentsAtPause, 2) << "the paused picture, as the pause began and uncovered";
    EXPECT_EQ(run.StepPictures, 3);
    EXPECT_EQ(AfterFrameLine(run, 3), (std::vector<std::string>{"esc"})) << "no clock tick in 1.3 s of pause";
}

// Pause resumes: the frames go on.
TEST_F(InWindowPause, PauseResumes) {
    ASSERT_TRUE(Open());
    bool resumed = false;
    const WindowRun run = Run(8, 5000, [&](ScriptedServices& services) {
        services.AfterFrame = [&](int frame) {
            if (frame == 3) PushKey(SDL_SCANCODE_P);
        };
        services.Until = [&] {
            if (!resumed && Running->Paused()) {
                PushKey(SDL_SCANCODE_PAUSE);
                resumed = true;
            }
            return false;
        };
    }, true);
    EXPECT_TRUE(resumed) << "never paused";
    EXPECT_EQ(run.Frames, 8);
    EXPECT_FALSE(run.Paused);
}

struct NoPauseCase {
    const char* Name;
    bool InPlay, NameBox;
};

class InWindowNoPause : public InWindowPause, public ::testing::WithParamInterface<NoPauseCase> {};

// On the title and the game-over screen there is no clock to stop; in the name box a P is a letter.
TEST_P(InWindowNoPause, PChangesNothing) {
    ASSERT_TRUE(Open());
    const WindowRun run = Run(
        10, 5000,
        [&](ScriptedServices& services) {
            services.AfterFrame = [&](int frame) {
                if (frame == 1 && GetParam().NameBox) Playing->Life = 0; // the game ends at the next step
                if (frame != 3) return;
                PushKey(SDL_SCANCODE_P);
                PushKey(SDL_SCANCODE_PAUSE);
            };
        },
        GetParam().InPlay);
    EXPECT_EQ(run.Frames, 10);
    EXPECT_FALSE(run.Paused);
}

INSTANTIATE_TEST_SUITE_P(Screens, InWindowNoPause,
                         ::testing::Values(NoPauseCase{"Title", false, false}, NoPauseCase{"NameBox", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InWindowPause, WithPauseWhenAwayTheFocusLostPausesAndTheFocusBackDoesNotResume) {
    Config.Chosen.PauseWhenAway = true;
    ASSERT_TRUE(Open());
    int stage = 0;
    uint64_t since = 0;
    const WindowRun run = Run(10, 8000, [&](ScriptedServices& services) {
        services.AfterFrame = [&](int frame) {
            if (frame == 3) {
                PushFocus(false);
                stage = 1;
                since = SDL_GetTicks64();
            }
        };
        services.Until = [&] {
            const uint64_t now = SDL_GetTicks64();
            if (stage == 1 && now - since > 1200) {
                EXPECT_TRUE(Running->Paused());
                PushFocus(true);
                stage = 2;
                since = now;
            } else if (stage == 2 && now - since > 500) {
                EXPECT_TRUE(Running->Paused()) << "the focus back resumed";
                EXPECT_EQ(services.Frames, 3);
                PushKey(SDL_SCANCODE_P);
                stage = 3;
            }
            return false;
        };
    }, true);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(run.Frames, 10);
    EXPECT_FALSE(run.Paused);
    EXPECT_EQ(run.Count("clock"), 0) << "the clock stood still while paused";
}

// As ever without it: the frames stop in the background, the clock goes on, and nothing is paused.
TEST_F(InWindowPause, WithoutPauseWhenAwayTheClockRunsInTheBackground) {
    ASSERT_TRUE(Open());
    uint64_t awayAt = 0;
    const WindowRun run = Run(6, 8000, [&](ScriptedServices& services) {
        services.AfterFrame = [&](int frame) {
            if (frame != 3) return;
            PushFocus(false);
            awayAt = SDL_GetTicks64();
        };
        services.Until = [&] {
            if (awayAt != 0 && SDL_GetTicks64() - awayAt > 1200) {
                EXPECT_EQ(services.Frames, 3) << "frames ran in the background";
                EXPECT_FALSE(Running->Paused());
                PushFocus(true);
                awayAt = 0;
            }
            return false;
        };
    }, true);
    EXPECT_EQ(run.Frames, 6);
    EXPECT_GE(run.Count("clock"), 1);
}

} // namespace
} // namespace shoals
