// libFuzzer target: any replay file drives the game headless as the program does with --data (start-up in a
// private data folder, the file's events through the session, at most MaxFrames frames, shutdown), and the state
// dump that ends the run is valid JSON holding every error shown; never a fault.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "run/Session.h"
#include "core/NullPlatform.h"
#include "support/PrivateDataFolder.h"
#include "game/Events.h"
#include "game/Startup.h"
#include "game/Replay.h"
#include "game/StateDump.h"

namespace {

using namespace shoals;

// The title, a start and some seconds of play: enough to reach every screen, short enough for many runs a
// second.
constexpr int MaxFrames = 300;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_replay: %s\n", what);
    std::abort();
}

// The table the run started with: the replay's own, else none (the private folder holds no table).
HighscoreTable StartTable;

bool InStartTable(const HighscoreEntry& entry) {
    for (const HighscoreEntry& started : StartTable)
        if (std::memcmp(&started, &entry, sizeof entry) == 0) return true;
    return false;
}

// What must hold between any two events, whatever came before.
void CheckInvariants(const Game& game) {
    Check(game.GameState == TitleState || game.GameState == PlayingState || game.GameState == GameOverState, "unknown game state");
    const EditBox& box = game.Ui.NameBox;
    const auto length = static_cast<int32_t>(box.Text.size());
    Check(box.Caret >= 0 && box.Caret <= length, "caret outside the name");
    Check(box.SelStart >= 0 && box.SelLength >= 0 && box.SelStart + box.SelLength <= length,
          "selection outside the name");
    Check(game.Ui.LifeGauge.Progress >= 0 && game.Ui.LifeGauge.Progress <= 100, "life gauge out of range");
    // A name too long for the table came with the replay's table; every name the game stored fits.
    for (const HighscoreEntry& entry : game.Records.Highscores)
        Check(entry.NameLength <= kHighscoreNameMax || InStartTable(entry), "stored name too long");
}

// The folder lives in memory where there is such a place: every run writes the table back with fsync.
const char* MemoryFolderFirst() {
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
    return SHOALS_DATA_DIR;
}

// The does-nothing platform a run talks to.
struct Devices {
    NullDisplay Display;
    NullSoundDevice Sound;
    NullMusicDevice Music;
};

// The file's bytes, or nothing when there is no such file.
std::optional<std::string> ReadIfThere(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Start-up reads every picture, the mesh and the waves: milliseconds, far more than most runs. Its result depends
// on the seed and the replay's start-up lines alone (a run without its own table starts without a file), so the
// game, the devices and the table's file as start-up leaves them are kept for the last few of those (the
// corpus's replays take turns) and put back for the next run with the same.
class Headless {
  public:
    // No picture is drawn: the GL table stays empty, so a step that drew would crash the target at once.
    Headless() = default;

    Game& Start(const ReplayReader& reader) {
        ++Uses;
        for (Started& started : Kept)
            if (started.Seed == reader.Seed() && SameStartup(started.Startup, reader.Startup())) {
                started.LastUse = Uses;
                TheGame = *started.TheGame;
                Live = started.Devices;
                std::filesystem::remove(TableFile());
                if (started.Table)
                    std::ofstream(TableFile(), std::ios::binary)
                        .write(started.Table->data(), static_cast<std::streamsize>(started.Table->size()));
                return TheGame;
            }
        std::filesystem::remove(TableFile());
        Live = Devices{};
        Live.Sound.DataFolder = Folder.DataFolder();
        PrepareGame(TheGame, Services{&Live.Display, &Live.Sound, &Live.Music, nullptr});
        TheGame.HighscoreFile = TableFile();
        StartUp(TheGame, reader.Seed(), {Folder.DataFolder()}, &reader, nullptr);
        Keep(reader);
        return TheGame;
    }
    Devices Live;
    // The run's data folder holds its table and the replay it plays.
    std::string TableFile() const { return Folder.TableFile(); }
    std::string ReplayFile() const { return (Folder.Path() / "fuzz.replay").string(); }

  private:
    struct Started {
        uint32_t Seed = 0;
        StartupRecord Startup;
        std::unique_ptr<Game> TheGame; // large (three height grids and the pictures)
        Devices Devices;
        std::optional<std::string> Table;
        long LastUse = 0;
    };
    static constexpr size_t KeptMost = 16;

    // The start-up just made, in place of the one used longest ago when every place is taken.
    void Keep(const ReplayReader& reader) {
        Started* slot = nullptr;
        if (Kept.size() < KeptMost) {
            slot = &Kept.emplace_back();
            slot->TheGame = std::make_unique<Game>();
        } else {
            slot = &Kept.front();
            for (Started& started : Kept)
                if (started.LastUse < slot->LastUse) slot = &started;
        }
        slot->Seed = reader.Seed();
        slot->Startup = reader.Startup();
        *slot->TheGame = TheGame;
        slot->Devices = Live;
        slot->Table = ReadIfThere(TableFile().c_str());
        slot->LastUse = Uses;
    }
    static bool SameStartup(const StartupRecord& a, const StartupRecord& b) {
        if (a.Faults != b.Faults) return false;
        if (a.Table.has_value() != b.Table.has_value()) return false;
        return !a.Table || std::memcmp(a.Table->data(), b.Table->data(), sizeof(HighscoreTable)) == 0;
    }

    PrivateDataFolder Folder{MemoryFolderFirst()};
    // Large (three height grids and the pictures): kept for the whole process.
    Game& TheGame = *new Game;
    std::vector<Started> Kept;
    long Uses = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Headless headless;
    std::ofstream(headless.ReplayFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ReplayReader reader;
    if (reader.Open(headless.ReplayFile())) return 0; // no replay: the program stops before start-up
    Game& game = headless.Start(reader);
    StartTable = reader.Startup().Table.value_or(HighscoreTable{});
    const NullDisplay& display = headless.Live.Display;

    // The music player as the run has it, a replay's music-error lines for this run alone.
    RecordedMusic played(headless.Live.Music);
    game.Platform.Music = &played;
    Session session(game, played, nullptr, &reader);
    InputEvent tick;
    tick.Kind = EventKind::Frame;
    for (int frame = 0; frame < MaxFrames && !display.Closed; ++frame)
        if (session.Deliver(tick).FrameRan) CheckInvariants(game);
    CheckInvariants(game);
    try {
        ShutDownGame(game);
    } catch (const std::exception& error) {
        ReportError(game, error.what());
    }
    // A replay that carries its table reads and writes no table file.
    if (reader.Startup().Table)
        Check(game.HighscoreFile.empty() && !std::filesystem::exists(headless.TableFile()),
              "a replay's own table reached a file");

    const nlohmann::json state = nlohmann::json::parse(DumpState(game), nullptr, false);
    Check(!state.is_discarded(), "the state dump is no valid JSON");
    Check(state["Errors"].size() == game.ErrorsShown.size(), "the state dump lost an error");
    // SHOALS_FUZZ_DUMP=FILE keeps the dump of the last run (to look at a finding, or compare with the
    // program's), written as the program writes it.
    static const char* keep = std::getenv("SHOALS_FUZZ_DUMP");
    if (keep != nullptr) Check(WriteStateDump(game, keep), "the state dump was not written");
    return 0;
}
