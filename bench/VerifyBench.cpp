// Checking a table of seven kept games of three levels or more each (what --verify does for a player's
// table), one kept game alone, and what recording a live game in memory adds to a frame. The games are played
// live at the start by a player that steers for the nearest pickup, recorded and kept as the game keeps them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/NullPlatform.h"
#include "game/Events.h"
#include "game/Hud.h"
#include "game/Replay.h"
#include "game/Startup.h"
#include "records/KeptGamesSave.h"
#include "run/KeptGameCheck.h"
#include "run/LiveRecording.h"
#include "run/RecordedFaults.h"
#include "run/Session.h"
#include "support/MeasuredGame.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

constexpr double CellSize = 0.05;
constexpr int LevelsEach = 3;

// The keys of a player who steers for the nearest pickup, throttle held.
InputEvent Steer(const Game& game) {
    InputEvent frame;
    frame.Kind = EventKind::Frame;
    frame.Keys.Down[VkUp] = true;
    double nearest = 1e9, toX = 0, toZ = 0;
    for (const PickupSlot& slot : game.Pickups) {
        if (!slot.Active) continue;
        const double dx = slot.CellX * CellSize - game.BoatX, dz = slot.CellZ * CellSize - game.BoatZ;
        if (dx * dx + dz * dz < nearest) nearest = dx * dx + dz * dz, toX = dx, toZ = dz;
    }
    if (nearest < 1e9) {
        // The boat moves by (-sin, -cos) of its heading in degrees; turn the shorter way to the pickup.
        const double wanted = std::atan2(-toX, -toZ) * 180.0 / M_PI;
        const double turn = std::remainder(wanted - game.Heading, 360.0);
        if (turn > 8) frame.Keys.Down[VkLeft] = true;
        if (turn < -8) frame.Keys.Down[VkRight] = true;
    }
    return frame;
}

// One live game from the title to its name stored, on the does-nothing platform; its recording as the game
// keeps it, or nothing when it ended before the level asked for.
struct LiveGame {
    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Player;
    RecordedMusic Music{Player};
    std::unique_ptr<Game> TheGame = std::make_unique<Game>();
    LiveRecording Kept;
    ReplayWriter Writer;
};

std::optional<GamesOfRun> PlayOneGame(LiveGame& live, const std::string& tablePath, uint32_t seed) {
    Game& game = *live.TheGame;
    live.Screen.KeepLog = live.Sound.KeepLog = live.Player.KeepLog = false;
    live.Sound.DataFolder = SHOALS_DATA_DIR;
    PrepareGame(game, Services{&live.Screen, &live.Sound, &live.Music, nullptr});
    UseTexts(game, GameTexts());
    game.HighscoreFile = tablePath;
    live.Writer.CopyInto(live.Kept.Copy());
    live.Writer.Begin(seed);
    StartUp(game, seed, {SHOALS_DATA_DIR}, nullptr, &live.Writer);
    Session session(game, live.Music, &live.Writer, nullptr, &live.Kept);
    InputEvent event;
    event.Kind = EventKind::Frame;
    event.Keys.Down[VkSpace] = true;
    session.Deliver(event);
    for (long frame = 1; game.GameState != GameOverState && frame < 200000; ++frame) {
        session.Deliver(Steer(game));
        if (frame % 30 == 0) {
            event = InputEvent{};
            event.Kind = EventKind::Clock;
            session.Deliver(event);
        }
    }
    if (game.Level < LevelsEach) return std::nullopt;
    event = InputEvent{};
    event.Kind = EventKind::Text;
    event.Text = "Bench" + std::to_string(seed);
    session.Deliver(event);
    event = InputEvent{};
    event.Kind = EventKind::Enter;
    session.Deliver(event);
    return live.Kept.Games(game);
}

// A table of seven kept games in a folder of its own, made once for the process.
struct KeptTable {
    std::string Folder;
    std::string Table;
    long Frames = 0; // of all seven recordings
    std::string Problem;
};

const KeptTable& SevenKeptGames() {
    static const KeptTable kept = [] {
        KeptTable made;
        made.Folder =
            (fs::temp_directory_path() / ("shoals-bench-kept-" + std::to_string(::getpid()))).string();
        fs::remove_all(made.Folder);
        fs::create_directories(made.Folder);
        made.Table = made.Folder + "/highscore.dat";
        // An empty table, as after a player's first start: a game that ends early saves nothing on it.
        std::ofstream(made.Table, std::ios::binary) << std::string(sizeof(HighscoreTable), '\0');
        int keptGames = 0;
        for (uint32_t seed = 1; keptGames < 7 && seed < 200; ++seed) {
            LiveGame live;
            std::optional<GamesOfRun> games = PlayOneGame(live, made.Table, seed);
            if (!games) continue;
            KeptGamesSave keeping(made.Table, *games);
            ShutDownGame(*live.TheGame, &keeping);
            if (!keeping.Notes().empty()) made.Problem = keeping.Notes()[0];
            ++keptGames;
        }
        if (keptGames < 7) made.Problem = "fewer than seven games reached level 3";
        for (const auto& entry : fs::directory_iterator(made.Folder + "/kept-games")) {
            ReplayReader reader;
            InputEvent event;
            if (reader.Open(entry.path().string())) continue;
            while (reader.Next(event))
                made.Frames += event.Kind == EventKind::Frame;
        }
        std::atexit([] { fs::remove_all(SevenKeptGames().Folder); });
        return made;
    }();
    return kept;
}

GameTexts TextsOfReplay(const std::string&) {
    return GameTexts();
}

// What --verify does for a table: the listing read, every kept game played headless and set against its
// place.
void VerifySevenKeptGames(benchmark::State& state) {
    const KeptTable& kept = SevenKeptGames();
    if (!kept.Problem.empty()) {
        state.SkipWithError(kept.Problem.c_str());
        return;
    }
    RecordingPlayer player(SHOALS_DATA_DIR, TextsOfReplay);
    int verified = 0;
    for (auto _ : state) {
        verified = 0;
        for (const PlaceVerdict& verdict : VerifyKeptGames(ListKeptGames(kept.Table), player))
            verified += verdict.Result == Verdict::Verified;
    }
    if (verified != 7) state.SkipWithError("not every kept game verified");
    state.counters["frames"] = static_cast<double>(kept.Frames);
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(kept.Frames), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(VerifySevenKeptGames)->Unit(benchmark::kMillisecond)->UseRealTime();

// A playing frame delivered through a live session, with and without its line recorded in memory: the
// difference is what keeping the games costs a frame.
void LiveFrame(benchmark::State& state, bool recorded) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 2024, 10);
    Game& game = measured.TheGame;
    RecordedMusic music(measured.Music);
    LiveRecording kept;
    ReplayWriter writer;
    writer.CopyInto(kept.Copy());
    writer.Begin(2024);
    Session session(game, music, recorded ? &writer : nullptr, nullptr, recorded ? &kept : nullptr);
    for (auto _ : state) {
        game.Life = 100;
        session.Deliver(measured.SailingFrame);
    }
}
BENCHMARK_CAPTURE(LiveFrame, NotRecorded, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LiveFrame, RecordedInMemory, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace shoals
