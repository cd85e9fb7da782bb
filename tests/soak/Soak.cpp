// The long soak: random headless play from one seed for a million frames, the game's invariants checked after
// each.
//
// A separate program, not an option of the game: it replaces the global allocator to count the live heap,
// which the game itself must never carry, and it writes to the game's state from outside (a high starting
// level, held life), which no option of the game should offer.
#include <CLI/CLI.hpp>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "core/NullPlatform.h"
#include "game/Events.h"
#include "game/Rules.h"
#include "game/Startup.h"
#include "game/Replay.h"
#include "records/Highscore.h"
#include "Invariants.h"
#include "support/PrivateDataFolder.h"

#include "CountedHeap.h"

namespace shoals {
namespace {

struct SoakOptions {
    long long Frames = 1000000;
    uint32_t Seed = 1;
    std::string DataDir = SHOALS_DATA_DIR;
    int HighLevelEvery = 8; // every so many games starts at a high level; 0: never
};

constexpr int FramesPerClockTick = 30; // 33 ms frames, a one-second clock
constexpr int32_t HighLevelFrom = 96;  // a high-level game starts at 96..100 and is held alive past 101
constexpr int32_t AllSlotsLevel = 101; // from here on every pickup slot is taken
constexpr int KeystrokesMax = 24;      // keys typed into the name box at one game over, at most
// The name box holds whatever is typed, as an edit box does, and keeps it from one game over to the next: the
// player of the soak keeps it within this many code points, or the box would grow with every name typed.
constexpr size_t NameBoxMax = 40;

// The driver's own generator (SplitMix64): the game's generator must see only the game's own draws.
class DriverRandom {
  public:
    explicit DriverRandom(uint64_t seed) : State(seed) {}
    uint64_t Next() {
        uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

  private:
    uint64_t State;
};

struct Tally {
    long long Frames = 0, ClockTicks = 0, Events = 0;
    long long Games = 0, HighLevelGames = 0, GameOvers = 0;
    long long NamesStored = 0, NamesWithoutPlace = 0, WindowEnters = 0; // how each game over was left
    long long LevelChanges = 0, LevelChangesPast101 = 0, FocusLosses = 0, InactiveTicks = 0, MusicEnds = 0;
    int32_t HighestLevel = 0;
    long long HeapAfterFirstGame = -1, PeakHeapAfterFirstGame = 0;
    size_t MallocAfterFirstGame = 0;
};

// Bytes malloc has handed out and not had back: also sees what does not go through operator new (SDL, C).
size_t MallocInUse() {
    return mallinfo2().uordblks;
}

class Soak {
  public:
    explicit Soak(const SoakOptions& options) : Options(options), Dice(options.Seed) {}
    int Run();

  private:
    void StartUp(const PrivateDataFolder& folder);
    // One 33 ms period: the clock when it is due, then a frame if the window is active.
    void Period();
    void Deliver(const InputEvent& event);
    void Fail(const std::string& what) const;
    void Check();
    void CheckHeap();

    // What the player does, by state.
    KeyboardSample RandomKeys();
    void OnTitle(KeyboardSample& keys);
    void OnGameOver(KeyboardSample& keys);
    void TypeName();
    void StrayEvent();
    void MaybeLoseFocus();
    void AfterFrame(uint8_t stateBefore, int32_t levelBefore);

    void Send(EventKind kind, std::string text = {}, bool gained = false) {
        InputEvent event;
        event.Kind = kind;
        event.Text = std::move(text);
        event.Gained = gained;
        Deliver(event);
    }

    const SoakOptions& Options;
    DriverRandom Dice;
    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    Game TheGame;
    Tally Count;
    long long PeriodNumber = 0;
    bool Active = true;
    int InactivePeriodsLeft = 0;
    // The held keys of play change now and then, not every frame, as a player's hands do.
    KeyboardSample HeldKeys;
    int HeldFramesLeft = 0;
    int WaitFrames = 0;      // before the next step of the title or the game-over screen
    int KeystrokesLeft = -1; // keys still to type into the name box; -1: not typing
    bool HoldLife = false;   // a high-level game: life held at 100 until ReleaseLevel
    int32_t ReleaseLevel = 0;
    bool FirstGameOver = false;
};

void Soak::Fail(const std::string& what) const {
    std::fprintf(stderr, "soak: frame %lld (game %lld, level %d, state %d): %s (seed %u)\n", Count.Frames,
                 Count.Games, TheGame.Level, TheGame.GameState, what.c_str(), Options.Seed);
    std::exit(1);
}

void Soak::CheckHeap() {
    long long live = LiveHeapBytes.load(std::memory_order_relaxed);
    if (Count.HeapAfterFirstGame < 0) return;
    Count.PeakHeapAfterFirstGame = std::max(Count.PeakHeapAfterFirstGame, live);
    if (live > Count.HeapAfterFirstGame)
        Fail("the heap grew from " + std::to_string(Count.HeapAfterFirstGame) +
             " bytes after the first game to " + std::to_string(live));
}

void Soak::Check() {
    if (Failure failure = CheckInvariants(TheGame)) Fail(*failure);
    CheckHeap();
}

void Soak::Deliver(const InputEvent& event) {
    ApplyEvent(TheGame, event);
    ++Count.Events;
    if (Screen.Closed) Fail("the window was closed");
    Check();
}

// No picture is drawn: the GL table stays empty, so a step that drew would stop the soak at once.
void Soak::StartUp(const PrivateDataFolder& folder) {
    // A soak of a million frames must not keep a log of every play and display switch.
    Screen.KeepLog = Sound.KeepLog = Music.KeepLog = false;
    Sound.DataFolder = folder.DataFolder();
    PrepareGame(TheGame, Services{&Screen, &Sound, &Music, nullptr});
    TheGame.HighscoreFile = folder.TableFile();
    StartUpGame(TheGame, Options.Seed, {folder.DataFolder()});
    Check();
}

KeyboardSample Soak::RandomKeys() {
    if (HeldFramesLeft-- > 0) return HeldKeys;
    HeldFramesLeft = 1 + Dice.Below(40);
    KeyboardSample keys;
    keys.Down[VkUp] = Dice.Below(4) != 0;
    keys.Down[VkLeft] = Dice.OneIn(3);
    keys.Down[VkRight] = Dice.OneIn(3);
    keys.Down[VkSpace] = Dice.OneIn(10);
    keys.Down[VkF1] = Dice.OneIn(40);
    keys.Down[VkF2] = Dice.OneIn(40);
    keys.Down[VkF11] = Dice.OneIn(150);
    keys.Down[VkF12] = Dice.OneIn(150);
    HeldKeys = keys;
    return keys;
}

// Waits a little (keys held, Space let go), then starts the next game: Space, or for a high-level game the
// benchmarks' helper.
void Soak::OnTitle(KeyboardSample& keys) {
    keys = RandomKeys();
    keys.Down[VkSpace] = false;
    if (WaitFrames-- > 0) return;
    long long next = Count.Games + 1;
    bool highLevel = Options.HighLevelEvery > 0 && next > 1 && next % Options.HighLevelEvery == 0;
    HoldLife = highLevel;
    if (highLevel) {
        ++Count.Games; // the frame sees no title: the game is counted here
        ++Count.HighLevelGames;
        StartGameAtLevel(TheGame, HighLevelFrom + Dice.Below(5));
        ReleaseLevel = AllSlotsLevel + 1 + Dice.Below(8);
    } else {
        keys.Down[VkSpace] = true;
    }
    HeldFramesLeft = 0;
    WaitFrames = Dice.Below(90);
}

// A name of Latin and Cyrillic letters, with now and then a character the table cannot hold or a broken byte.
void Soak::TypeName() {
    static const char* const pieces[] = {"a",    "Z",    "7",    " ", "Вася", "ё",
                                         "Ж",    "-",    "Петя", "Q", "щ",    "\xF0\x9F\x9A\xA4",
                                         "\xFF", "\xD0", "中",   "é", "\t",   "Oleg"};
    --KeystrokesLeft;
    if (TheGame.Ui.NameBox.Text.size() + 4 > NameBoxMax) {
        Send(EventKind::CaretEnd);
        Send(EventKind::Backspace);
        return;
    }
    int choice = Dice.Below(24);
    if (choice < 18) {
        Send(EventKind::Text, pieces[choice]);
        return;
    }
    static const EventKind edits[] = {EventKind::Backspace,  EventKind::Delete,    EventKind::CaretLeft,
                                      EventKind::CaretRight, EventKind::CaretHome, EventKind::CaretEnd};
    Send(edits[choice - 18]);
}

// The game-over screen (held keys mean nothing there but F11 and F12): type a name and store it with Enter.
// With the focus on the window instead, Enter goes on only when the score has no place.
void Soak::OnGameOver(KeyboardSample& keys) {
    keys = RandomKeys();
    if (WaitFrames-- > 0) return;
    bool nameBox = TheGame.Ui.Focus == FocusOwner::NameBox;
    if (nameBox && KeystrokesLeft < 0) KeystrokesLeft = 1 + Dice.Below(KeystrokesMax);
    if (nameBox && KeystrokesLeft > 0) {
        TypeName();
        if (Dice.OneIn(30)) Send(EventKind::Escape); // the name box keeps Esc from the window
        WaitFrames = Dice.Below(4);
        return;
    }
    bool place = HighscorePlace(TheGame.Records.Highscores, TheGame.Score) != 0;
    if (!nameBox && place)
        Fail("the game-over screen cannot be left: the window has the focus and the score a place");
    Send(EventKind::Enter);
    if (TheGame.GameState != TitleState) Fail("Enter on the game-over screen did not return to the title");
    (!nameBox ? Count.WindowEnters : place ? Count.NamesStored : Count.NamesWithoutPlace) += 1;
    KeystrokesLeft = -1;
    WaitFrames = Dice.Below(60);
    if (!FirstGameOver) {
        // The first game is over: from here on the heap never grows again.
        FirstGameOver = true;
        Count.HeapAfterFirstGame = LiveHeapBytes.load();
        Count.MallocAfterFirstGame = MallocInUse();
    }
}

// Keys that mean nothing in this state: Enter and text while playing or on the title, the music moving on.
void Soak::StrayEvent() {
    switch (Dice.Below(4)) {
    case 0:
        if (TheGame.GameState != GameOverState) Send(EventKind::Enter);
        break;
    case 1:
        Send(EventKind::Text, Dice.OneIn(2) ? "x" : "Ё");
        break;
    case 2:
        Send(EventKind::Backspace);
        break;
    default:
        ++Count.MusicEnds;
        Send(EventKind::MusicEnd);
        break;
    }
}

// Now and then the window loses the focus for up to a minute and a half: no frames, the clock goes on.
void Soak::MaybeLoseFocus() {
    if (!Dice.OneIn(2500)) return;
    Active = false;
    InactivePeriodsLeft = 1 + Dice.Below(2700);
    ++Count.FocusLosses;
    Send(EventKind::Focus, {}, false);
}

void Soak::AfterFrame(uint8_t stateBefore, int32_t levelBefore) {
    const Game& game = TheGame;
    // Space on the title, or still held from the game-over screen when Enter has just left it.
    if (stateBefore == TitleState && game.GameState == PlayingState) ++Count.Games;
    if (game.Level == levelBefore + 1 && game.GameState == PlayingState) {
        ++Count.LevelChanges;
        if (levelBefore >= AllSlotsLevel) ++Count.LevelChangesPast101;
    }
    Count.HighestLevel = std::max(Count.HighestLevel, game.Level);
    if (stateBefore == PlayingState && game.GameState == GameOverState) {
        ++Count.GameOvers;
        WaitFrames = Dice.Below(60);
        if (Count.HeapAfterFirstGame >= 0 && MallocInUse() > Count.MallocAfterFirstGame)
            Fail("malloc's bytes in use grew from " + std::to_string(Count.MallocAfterFirstGame) +
                 " after the first game to " + std::to_string(MallocInUse()));
    }
    if (HoldLife && game.Level >= ReleaseLevel) HoldLife = false;
}

void Soak::Period() {
    if (PeriodNumber++ % FramesPerClockTick == 0) {
        ++Count.ClockTicks;
        if (!Active) ++Count.InactiveTicks;
        Send(EventKind::Clock);
    }
    if (!Active) {
        if (--InactivePeriodsLeft <= 0) {
            Active = true;
            Send(EventKind::Focus, {}, true);
        }
        return;
    }
    KeyboardSample keys;
    switch (TheGame.GameState) {
    case 0:
        OnTitle(keys);
        break;
    case 1:
        keys = RandomKeys();
        break;
    case 3:
        OnGameOver(keys);
        break;
    }
    if (Dice.OneIn(400)) StrayEvent();
    if (HoldLife && TheGame.GameState == PlayingState) TheGame.Life = 100; // as the benchmark holds it
    uint8_t stateBefore = TheGame.GameState;
    int32_t levelBefore = TheGame.Level;
    InputEvent frame;
    frame.Kind = EventKind::Frame;
    frame.Keys = keys;
    ++Count.Frames;
    Deliver(frame);
    AfterFrame(stateBefore, levelBefore);
    MaybeLoseFocus();
}

int Soak::Run() {
    PrivateDataFolder folder(Options.DataDir);
    StartUp(folder);
    auto start = std::chrono::steady_clock::now();
    while (Count.Frames < Options.Frames)
        Period();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (Count.HeapAfterFirstGame < 0) Fail("the first game never ended: run more frames");
    size_t mallocAtEnd = MallocInUse();
    if (mallocAtEnd > Count.MallocAfterFirstGame)
        Fail("malloc's bytes in use grew from " + std::to_string(Count.MallocAfterFirstGame) +
             " after the first game to " + std::to_string(mallocAtEnd));
    ShutDownGame(TheGame);
    if (!TheGame.ErrorsShown.empty()) Fail("shutdown: " + TheGame.ErrorsShown.back());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf(
        "soak: %lld frames from seed %u in %.1f s: %.0f frames/s (%.1f s of processor time: %.0f frames "
        "per processor second)\n",
        Count.Frames, Options.Seed, seconds, static_cast<double>(Count.Frames) / seconds, cpuSeconds,
        static_cast<double>(Count.Frames) / cpuSeconds);
    std::printf(
        "soak: %lld events, %lld clock ticks (%lld while inactive, %lld focus losses), %lld music ends\n",
        Count.Events, Count.ClockTicks, Count.InactiveTicks, Count.FocusLosses, Count.MusicEnds);
    std::printf(
        "soak: %lld games (%lld started at level %d..%d with life held up to a level past %d), %lld game "
        "overs; names typed and stored %lld, typed without a place %lld; Enter on the window %lld\n",
        Count.Games, Count.HighLevelGames, HighLevelFrom, HighLevelFrom + 4, AllSlotsLevel, Count.GameOvers,
        Count.NamesStored, Count.NamesWithoutPlace, Count.WindowEnters);
    std::printf("soak: %lld level changes, %lld of them past level %d; highest level %d\n",
                Count.LevelChanges, Count.LevelChangesPast101, AllSlotsLevel, Count.HighestLevel);
    std::printf(
        "soak: heap %lld bytes live after the first game, at most %lld after it; malloc in use %zu after the "
        "first game, %zu at the end of play; peak resident %ld kB\n",
        Count.HeapAfterFirstGame, Count.PeakHeapAfterFirstGame, Count.MallocAfterFirstGame, mallocAtEnd,
        usage.ru_maxrss);
    std::printf("soak: every invariant held after every event\n");
    return 0;
}

} // namespace
} // namespace shoals

int main(int argc, char** argv) {
    // The game's floating-point environment: round to nearest, every exception masked.
    std::fesetround(FE_TONEAREST);
    fedisableexcept(FE_ALL_EXCEPT);
    shoals::SoakOptions options;
    std::string seedText = "1";
    CLI::App app{
        "shoals_soak: random headless play from one seed, the game's invariants checked after each event"};
    app.add_option("--frames", options.Frames, "frames to play (default 1000000)")
        ->check(CLI::Range(1LL, 1LL << 40));
    app.add_option("--seed", seedText, "seed of the game and of the player (taken mod 2^32; default 1)");
    app.add_option("--data", options.DataDir, "the game's data folder")->check(CLI::ExistingDirectory);
    app.add_option("--high-level-every", options.HighLevelEvery,
                   "every so many games starts at a high level with life held (0: never; default 8)")
        ->check(CLI::Range(0, 1000000));
    CLI11_PARSE(app, argc, argv);
    std::optional<uint32_t> seed = shoals::ParseSeed(seedText);
    if (!seed) {
        std::fprintf(stderr, "soak: --seed expects a non-negative whole number, got '%s'\n",
                     shoals::Excerpt(seedText).c_str());
        return 2;
    }
    options.Seed = *seed;
    static shoals::Soak soak(options); // the game is big: not on the stack
    return soak.Run();
}
