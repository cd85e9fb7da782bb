// The runner's loop on a fake platform with a scripted clock: frames and clock ticks at their deadlines and late,
// the focus, the pause and pausing when away, and closing the window from every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "RunnerFixture.h"
#include "game/Rules.h"

namespace shoals::testing {
namespace {

// The gaps between consecutive frames, in ms.
std::vector<uint64_t> Gaps(const std::vector<uint64_t>& times) {
    std::vector<uint64_t> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

// ---- the frames and the clock ----

struct PaceCase {
    const char* Name;
    double StepMs;                    // how long each step takes (its picture, where one is drawn, 1 ms more)
    uint64_t ShortestGap, LongestGap; // between two frames
    int Frames, Ticks;                // in 10 s
};

class RunnerPace : public RunnerTest, public ::testing::WithParamInterface<PaceCase> {};

// On time, and late by less than a quarter of a period, the frames keep their 33 ms phase; a step that takes
// longer than that makes the next frame come when it is done, never two at once to catch up. The clock ticks once
// a second; a tick that the steps make later than a frame is a second from the last (never two close together).
TEST_P(RunnerPace, FramesKeepTheirPhaseUnlessAStepStallsThemAndTheClockTicksEverySecond) {
    Fake.StepMs = GetParam().StepMs;
    Fake.EndAt = Fake.Now + 10000 + 20;
    const RunResult run = Run();
    const std::vector<uint64_t> gaps = Gaps(Fake.FrameTimes);
    ASSERT_FALSE(gaps.empty());
    EXPECT_EQ(*std::min_element(gaps.begin(), gaps.end()), GetParam().ShortestGap);
    EXPECT_EQ(*std::max_element(gaps.begin(), gaps.end()), GetParam().LongestGap);
    EXPECT_EQ(run.Frames(), GetParam().Frames);
    EXPECT_EQ(run.Count("clock"), GetParam().Ticks);
}

INSTANTIATE_TEST_SUITE_P(Steps, RunnerPace,
                         ::testing::Values(PaceCase{"OnTime", 1, 33, 33, 303, 10},
                                           PaceCase{"LateWithinAQuarter", 7, 33, 33, 303, 10},
                                           PaceCase{"Stalling", 45, 45, 46, 218, 9}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Live, frames run only while the window has the focus; the clock runs always. A replay runs its frames whatever
// has the focus.
TEST_F(RunnerTest, WithoutTheFocusNoFramesRunButTheClockDoesExceptInAReplay) {
    Fake.Focused = false;
    Fake.EndAt = Fake.Now + 3000 + 20;
    RunResult live = Run();
    EXPECT_EQ(live.Frames(), 0);
    EXPECT_EQ(live.Count("clock"), 3);
}

TEST_F(RunnerTest, AReplayRunsItsFramesWithoutTheFocus) {
    Fake.Focused = false;
    const auto replay = ReplayOf(std::vector<std::string>(100, "frame"));
    Fake.EndAt = Fake.Now + 1000 + 20;
    EXPECT_EQ(Run(replay.get()).Frames(), 30);
}

// A replay in a window runs one of its frames at each frame tick and ends with its last: --frame-times has a step
// line for each frame of the file, none for the tick that found the file at its end.
TEST_F(RunnerTest, AReplaysFrameTimesHaveAStepForEachOfItsFrames) {
    const std::string replay = (Scratch.Path() / "ten.replay").string();
    {
        std::ofstream file(replay);
        file << "shoals-replay 1\nseed 7\n";
        for (int frame = 0; frame < 10; ++frame) file << (frame == 4 ? "clock\nframe up\n" : "frame\n");
    }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(replay).has_value());
    std::FILE* times = std::tmpfile();
    Session session(TheGame, Music, nullptr, &reader);
    Runner(Fake, Display, session, TheGame, Pictures.get(), Config, times).Run();
    std::rewind(times);
    int steps = 0;
    for (char line[64]; std::fgets(line, sizeof line, times) != nullptr;)
        if (std::string(line).find(" step") != std::string::npos) ++steps;
    std::fclose(times);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(Fake.FrameTimes.size(), 11u) << "the eleventh tick found the end";
    EXPECT_TRUE(Display.WindowClosed());
}

TEST_F(RunnerTest, FocusLostStopsTheFramesAndFocusBackStartsThem) {
    Fake.At(2000, [this] { Fake.PushFocus(false); });
    Fake.At(4000, [this] { Fake.PushFocus(true); });
    Fake.EndAt = 5020;
    const RunResult run = Run();
    for (uint64_t at : Fake.FrameTimes) EXPECT_FALSE(at > 2000 && at < 4000) << "a frame at " << at << " ms";
    EXPECT_EQ(run.Count("focus 0"), 1);
    EXPECT_EQ(run.Count("focus 1"), 1);
    EXPECT_EQ(run.Count("clock"), 4);
}

// ---- the pause ----

struct PauseCase {
    const char* Name;
    bool InPlay, NameBox;
    Key Pressed;
    bool Repeat;
    bool Pauses;
};

class RunnerPauseKey : public RunnerTest, public ::testing::WithParamInterface<PauseCase> {};

// P and Pause pause a game in play; never on the title or at game over, never their repeats, and in the name box a
// P is a letter of the name.
TEST_P(RunnerPauseKey, PausesOnlyAGameInPlay) {
    const PauseCase& c = GetParam();
    if (c.InPlay) StartInPlay();
    if (c.NameBox) Fake.AfterFrame = [this](int frame) {
        if (frame == 1) TheGame.Life = 0; // the game ends at the next step
    };
    if (c.NameBox) StartGameAtLevel(TheGame, 1);
    Fake.At(1500, [this, &c] { Fake.PushKey(c.Pressed, c.Repeat); });
    Fake.EndAt = 3000;
    const RunResult run = Run();
    EXPECT_EQ(run.Paused, c.Pauses);
    const int framesAfter = static_cast<int>(
        std::count_if(Fake.FrameTimes.begin(), Fake.FrameTimes.end(), [](uint64_t at) { return at > 1600; }));
    if (c.Pauses) {
        EXPECT_EQ(framesAfter, 0);
    } else {
        EXPECT_GT(framesAfter, 40);
    }
    EXPECT_EQ(TheGame.GameState, c.NameBox ? GameOverState : c.InPlay ? PlayingState : TitleState);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RunnerPauseKey,
    ::testing::Values(PauseCase{"PInPlay", true, false, Key::P, false, true},
                      PauseCase{"PauseInPlay", true, false, Key::Pause, false, true},
                      PauseCase{"ARepeatInPlay", true, false, Key::P, true, false},
                      PauseCase{"POnTheTitle", false, false, Key::P, false, false},
                      PauseCase{"PInTheNameBox", false, true, Key::P, false, false},
                      PauseCase{"AnotherKeyInPlay", true, false, Key::Other, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// While paused neither a frame nor a clock tick comes; the paused picture is drawn as the pause begins and whenever
// the window is to be drawn anew, its word over it; every other event goes through. After the pause the clock's
// next tick is as far off as it was when the pause began.
TEST_F(RunnerTest, WhilePausedNothingOfTheGameRunsAndThePictureHasItsWord) {
    StartInPlay();
    RecordGl();
    int pausedPictures = 0, withTheWord = 0;
    Fake.OnPresent = [&] {
        if (Fake.Now >= 2500 && Fake.Now < 6000) {
            ++pausedPictures;
            for (const DrawnBatch& batch : Recording.Batches)
                if (batch.Vertices.size() == 4 && batch.Vertices[0].Position[1] < 480 * PauseWordCentre &&
                    batch.Vertices[2].Position[1] > 480 * PauseWordCentre && batch.Vertices[0].Colour[3] < 1)
                    ++withTheWord; // the dark box the word stands on
        }
        Recording.Clear();
    };
    Fake.At(2500, [this] { Fake.PushKey(Key::P); });
    Fake.At(4000, [this] { Fake.PushOfKind(PlatformEvent::Kind::WindowChanged); });
    Fake.At(6000, [this] { Fake.PushKey(Key::Pause); });
    Fake.EndAt = 8000;
    const RunResult run = Run();
    for (uint64_t at : Fake.FrameTimes) EXPECT_FALSE(at > 2500 && at < 6000) << "a frame at " << at << " ms";
    EXPECT_EQ(pausedPictures, 2);
    EXPECT_EQ(withTheWord, 2);
    // Seven seconds of the clock less the three and a half paused: the ticks of 3.5 s.
    EXPECT_EQ(run.Count("clock"), 3);
    EXPECT_FALSE(run.Paused);
    // The clock's tick due at 3000 when the pause began at 2500 comes 500 ms after the resume at 6000.
    size_t tick = 0;
    int framesBeforeIt = 0;
    for (const std::string& line : run.Lines) {
        if (line.rfind("frame", 0) == 0) ++framesBeforeIt;
        if (line == "clock" && ++tick == 2) break;
    }
    ASSERT_GT(framesBeforeIt, 0);
    EXPECT_NEAR(static_cast<double>(Fake.FrameTimes[static_cast<size_t>(framesBeforeIt - 1)]), 6500, 33);
}

// However fast P is pressed, the frames and the clock keep their phases: about thirty frames come to every tick of
// the game's clock.
TEST_F(RunnerTest, PausingAgainAndAgainKeepsThirtyFramesToATick) {
    StartInPlay();
    std::mt19937 random(5);
    double at = 1500;
    for (int press = 0; press < 3000; ++press) {
        at += std::uniform_int_distribution<int>(1, 30)(random);
        Fake.At(static_cast<uint64_t>(at), [this] { Fake.PushKey(Key::P); });
    }
    Fake.EndAt = at + 500;
    const RunResult run = Run();
    int frames = 0;
    bool first = true;
    for (const std::string& line : run.Lines) {
        if (line.rfind("frame", 0) == 0) ++frames;
        if (line != "clock") continue;
        if (!first) {
            EXPECT_TRUE(frames == 30 || frames == 31) << frames << " frames to a tick";
        }
        first = false;
        frames = 0;
    }
    EXPECT_GE(run.Count("clock"), 10);
}

struct AwayCase {
    const char* Name;
    bool PauseWhenAway, Replaying, Pauses;
};

class RunnerAway : public RunnerTest, public ::testing::WithParamInterface<AwayCase> {};

// With pause-when-away a game in play pauses when the window loses the focus, and the focus coming back does not
// resume it (P does). Without it, or in a replay, nothing pauses.
TEST_P(RunnerAway, TheFocusLostPausesOnlyWhereAsked) {
    Config.Chosen.PauseWhenAway = GetParam().PauseWhenAway;
    std::vector<std::string> played(200, "frame");
    played[0] = "frame space";
    const auto replay = GetParam().Replaying ? ReplayOf(played) : nullptr;
    if (!replay) StartInPlay();
    Fake.At(2500, [this] { Fake.PushFocus(false); });
    Fake.At(3500, [this] { Fake.PushFocus(true); });
    Fake.EndAt = 4500;
    const RunResult run = Run(replay.get());
    EXPECT_EQ(run.Paused, GetParam().Pauses);
    if (!replay) {
        EXPECT_EQ(run.Count("clock"), GetParam().Pauses ? 1 : 3) << "the clock stands still from 2500 ms when paused";
    } else {
        EXPECT_EQ(run.Frames(), 106) << "the replay ran on whatever had the focus";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RunnerAway,
                         ::testing::Values(AwayCase{"Asked", true, false, true},
                                           AwayCase{"NotAsked", false, false, false},
                                           AwayCase{"AskedButReplaying", true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- closing the window ----

struct CloseCase {
    const char* Name;
    uint8_t Screen; // the game's state when the key comes
    bool Paused;
    PlatformEvent::Kind Kind;
    Key Pressed;
    bool Ends;
    const char* LastLine;
};

class RunnerClosing : public RunnerTest, public ::testing::WithParamInterface<CloseCase> {};

// Esc quits but from the name box (where it is no key of the name); the window system closing the window ends the
// run from every screen, paused too. Either is the game's last event.
TEST_P(RunnerClosing, EndsTheRunFromEveryScreen) {
    const CloseCase& c = GetParam();
    if (c.Screen != TitleState) StartInPlay();
    if (c.Screen == GameOverState) Fake.AfterFrame = [this](int frame) {
        Fake.Held.Down[VkSpace] = false;
        if (frame == 2) TheGame.Life = 0;
    };
    if (c.Paused) Fake.At(1500, [this] { Fake.PushKey(Key::P); });
    Fake.At(2000, [this, &c] {
        PlatformEvent event;
        event.Type = c.Kind;
        event.Pressed = c.Pressed;
        Fake.Push(event);
    });
    Fake.EndAt = 9000;
    const RunResult run = Run();
    EXPECT_EQ(TheGame.GameState, c.Screen);
    EXPECT_EQ(Fake.Now < 2100, c.Ends) << "the run ended at " << Fake.Now << " ms";
    ASSERT_FALSE(run.Lines.empty());
    EXPECT_EQ(run.Lines.back(), c.LastLine);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RunnerClosing,
    ::testing::Values(
        CloseCase{"EscOnTheTitle", TitleState, false, PlatformEvent::Kind::KeyDown, Key::Escape, true, "esc"},
        CloseCase{"WindowClosedOnTheTitle", TitleState, false, PlatformEvent::Kind::Quit, Key::Other, true, "close"},
        CloseCase{"EscInPlay", PlayingState, false, PlatformEvent::Kind::KeyDown, Key::Escape, true, "esc"},
        CloseCase{"EscPaused", PlayingState, true, PlatformEvent::Kind::KeyDown, Key::Escape, true, "esc"},
        CloseCase{"WindowClosedPaused", PlayingState, true, PlatformEvent::Kind::Quit, Key::Other, true, "close"},
        CloseCase{"EscInTheNameBox", GameOverState, false, PlatformEvent::Kind::KeyDown, Key::Escape, false,
                  "close"},
        CloseCase{"WindowClosedInTheNameBox", GameOverState, false, PlatformEvent::Kind::Quit, Key::Other, true,
                  "close"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Typed text reaches the game only while the name box has the focus, and text input is on only then.
TEST_F(RunnerTest, TextInputIsOnWhileTheNameBoxHasTheFocus) {
    StartInPlay();
    Fake.AfterFrame = [this](int frame) {
        Fake.Held.Down[VkSpace] = false;
        if (frame == 2) TheGame.Life = 0;
    };
    Fake.At(1000, [this] {
        PlatformEvent text;
        text.Type = PlatformEvent::Kind::Text;
        text.Text = "ignored";
        Fake.Push(text);
    });
    Fake.At(2000, [this] {
        PlatformEvent text;
        text.Type = PlatformEvent::Kind::Text;
        text.Text = "Ann";
        Fake.Push(text);
        Fake.PushKey(Key::Enter);
    });
    Fake.EndAt = 3000;
    const RunResult run = Run();
    EXPECT_EQ(Fake.Log, (std::vector<std::string>{"text input on", "text input off"}));
    EXPECT_EQ(run.Count("text Ann"), 1);
    EXPECT_EQ(run.Count("text ignored"), 0);
}

// The controllers' Start button: Space in the frames while held, so the title starts a game.
TEST_F(RunnerTest, AControllersStartStartsAGame) {
    Fake.At(1500, [this] {
        PlatformEvent press;
        press.Type = PlatformEvent::Kind::PadDown;
        press.Button = PadButton::Start;
        Fake.Push(press);
    });
    Fake.EndAt = 2000;
    const RunResult run = Run();
    EXPECT_GE(run.Count("frame space"), 1);
    EXPECT_EQ(TheGame.GameState, PlayingState);
}

} // namespace
} // namespace shoals::testing
