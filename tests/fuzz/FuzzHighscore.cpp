// libFuzzer target: any "highscore.dat" (none, empty, short, whole or longer, any bytes) loads as the game
// loads it, its names come out as valid UTF-8 in the game-over table, a new score with any name goes in where
// it ranks, and the table saved loads back byte for byte; never a fault.
//
// Input: one byte L (255: there is no file), then the file's L bytes (fewer if the input ends), then the new
// score (4 bytes, little-endian) and the rest as the name typed (any bytes).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/Cp1251.h"
#include "core/FileCalls.h"
#include "core/GameError.h"
#include "core/Widgets.h"
#include "game/Hud.h"
#include "game/Rules.h"
#include "records/Highscore.h"

namespace {

using namespace shoals;
namespace fs = std::filesystem;

constexpr uint8_t NoFile = 255;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_highscore: %s\n", what);
    std::abort();
}

// nlohmann's strict dump refuses any byte that is not UTF-8: a check that does not rest on our own decoder.
bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

struct Input {
    bool HasFile = false;
    std::string_view File, Name;
    int32_t Score = 0;
};

Input Split(const uint8_t* data, size_t size) {
    Input input;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) return input;
    const uint8_t length = static_cast<uint8_t>(bytes[0]);
    bytes.remove_prefix(1);
    input.HasFile = length != NoFile;
    if (input.HasFile) {
        input.File = bytes.substr(0, length);
        bytes.remove_prefix(input.File.size());
    }
    uint32_t score = 0;
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        score |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    input.Score = static_cast<int32_t>(score);
    bytes.remove_prefix(std::min<size_t>(4, bytes.size()));
    input.Name = bytes;
    return input;
}

// The real calls without waiting for the disk: the file is written again thousands of times a second.
const FileCalls& QuickCalls() {
    static const FileCalls calls = [] {
        FileCalls quick = SystemFileCalls();
        quick.Sync = [](int) { return 0; };
        quick.SyncFolder = [](const char*) { return 0; };
        return quick;
    }();
    return calls;
}

// Loads the file as start-up does: a short file is kept as far as it goes and raises "I/O error 100".
HighscoreRecords LoadAsTheGame(const Input& input) {
    HighscoreRecords records;
    bool raised = false;
    try {
        LoadHighscores(records, "highscore.dat", QuickCalls());
    } catch (const GameError& error) {
        Check(std::string(error.what()) == IoErrorText(100), "a load failed other than by a short file");
        raised = true;
    }
    Check(records.Loaded, "the table is not loaded");
    const size_t kept = std::min(input.File.size(), sizeof(HighscoreTable));
    Check(raised == (input.HasFile && kept < sizeof(HighscoreTable)), "a short file went unreported");
    Check(kept == 0 || std::memcmp(records.Highscores.data(), input.File.data(), kept) == 0,
          "the table lost file bytes");
    const auto* rest = reinterpret_cast<const uint8_t*>(records.Highscores.data());
    for (size_t i = kept; i < sizeof(HighscoreTable); ++i)
        Check(rest[i] == 0, "bytes past the file are not 0");
    if (!input.HasFile)
        Check(fs::exists("highscore.dat") && fs::file_size("highscore.dat") == 0, "no empty file made");
    return records;
}

void CheckNames(const HighscoreTable& table) {
    for (const HighscoreEntry& entry : table) {
        const std::string name = EntryNameUtf8(entry);
        Check(IsUtf8(name), "a stored name is no valid UTF-8");
        Check(DecodeUtf8(name).size() <= kHighscoreNameMax, "a stored name is longer than 10 characters");
    }
}

// The game-over screen over this table and score, then the name typed into the box and stored with Enter.
void PlayGameOver(Game& game, const HighscoreRecords& records, const Input& input) {
    game.Ui = Widgets{};
    InitialiseWidgets(game.Ui);
    game.Records = records;
    game.Score = input.Score;
    game.GameState = GameOverState;
    const uint8_t place = HighscorePlace(records.Highscores, input.Score);
    ShowGameOverScreen(game);
    Check(IsUtf8(game.Ui.PlaceLabel.Caption), "the place label is no valid UTF-8");
    for (const Widget& label : game.Ui.TableLines)
        Check(IsUtf8(label.Caption), "a table line is no valid UTF-8");
    for (char32_t character : DecodeUtf8(input.Name))
        if (character != 13) NameBoxKeyPress(game, character);
    const std::string typed = EncodeUtf8(game.Ui.NameBox.Text);
    NameBoxKeyPress(game, 13);
    Check(game.GameState == TitleState, "Enter left the game-over screen up");
    if (place == 0) {
        Check(std::memcmp(game.Records.Highscores.data(), records.Highscores.data(),
                          sizeof(HighscoreTable)) == 0,
              "a score without a place changed the table");
        return;
    }
    const HighscoreEntry& stored = game.Records.Highscores[place - 1];
    Check(stored.Score == input.Score, "the new score is not at its place");
    std::string expected;
    Check(Utf8ToCp1251(typed, expected), "the name box holds a character the file cannot");
    Check(std::string_view(stored.Name, stored.NameLength) ==
              std::string_view(expected).substr(0, kHighscoreNameMax),
          "the stored name is not the typed one");
}

// A folder of the run's own, in memory where there is such a place (the table is written on every run);
// removed when the process ends.
struct Folder {
    fs::path Path = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                    ("shoals-fuzz-highscore-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(Path);
        fs::create_directories(Path);
        fs::current_path(Path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::current_path(Path.parent_path(), ignored);
        fs::remove_all(Path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    static Game& game = *new Game;
    const Input input = Split(data, size);
    fs::remove("highscore.dat");
    if (input.HasFile)
        std::ofstream("highscore.dat", std::ios::binary)
            .write(input.File.data(), static_cast<std::streamsize>(input.File.size()));

    const HighscoreRecords loaded = LoadAsTheGame(input);
    CheckNames(loaded.Highscores);

    // Any bytes as a name straight into the table: only what a name may hold is stored.
    HighscoreTable direct = loaded.Highscores;
    const uint8_t place = AddHighscore(direct, input.Name, input.Score);
    Check(place == HighscorePlace(loaded.Highscores, input.Score), "the score went to another place");
    if (place != 0) {
        const HighscoreEntry& entry = direct[place - 1];
        Check(entry.NameLength <= kHighscoreNameMax, "stored name too long");
        for (char32_t c : DecodeUtf8(EntryNameUtf8(entry)))
            Check(IsCp1251Character(c), "stored an unholdable byte");
    }
    CheckNames(direct);

    PlayGameOver(game, loaded, input);
    CheckNames(game.Records.Highscores);

    // Saved and loaded again: the same 112 bytes.
    SaveHighscores(game.Records, "highscore.dat", QuickCalls());
    HighscoreRecords again;
    LoadHighscores(again, "highscore.dat", QuickCalls());
    Check(std::memcmp(again.Highscores.data(), game.Records.Highscores.data(), sizeof(HighscoreTable)) == 0,
          "the saved table loads back different");
    return 0;
}
