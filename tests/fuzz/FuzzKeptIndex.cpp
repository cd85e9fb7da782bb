// libFuzzer target: any bytes as the index of the kept games ("kept-games/index"). The reader takes only what
// is good (seven places at most, each 1..7, every file a plain name of the folder) and writes it back the
// same; then a game is saved onto it beside a table of its entries, and the save leaves an index that reads
// without a problem, every tie pointing at a whole recording, and nothing touched outside the kept games'
// folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/FileCalls.h"
#include "core/GameError.h"
#include "records/Highscore.h"
#include "records/KeptGames.h"
#include "records/KeptGamesSave.h"

namespace {

using namespace shoals;
namespace fs = std::filesystem;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_kept_index: %s\n", what);
    std::abort();
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The real calls without waiting for the disk.
const FileCalls& QuickCalls() {
    static const FileCalls calls = [] {
        FileCalls quick = SystemFileCalls();
        quick.Sync = [](int) { return 0; };
        quick.SyncFolder = [](const char*) { return 0; };
        return quick;
    }();
    return calls;
}

void CheckTaken(const KeptIndex& index) {
    Check(index.Entries.size() <= static_cast<size_t>(kHighscoreCount), "more than seven places taken");
    for (const EntryTie& tie : index.Entries) {
        Check(tie.Place >= 1 && tie.Place <= kHighscoreCount, "a place outside 1..7");
        Check(tie.Entry.NameLength <= kHighscoreNameMax, "a name longer than a table holds");
        Check(IsKeptFileName(tie.File.Name), "a file that is no plain name of the folder");
        Check(tie.File.Size <= KeptGameLargest, "a recording larger than any kept");
    }
    if (index.Last) Check(IsKeptFileName(index.Last->File.Name), "a last game that is no plain name");
    if (index.Refused) Check(index.Entries.empty() && !index.Last, "a refused index tied something");
}

// A folder of the run's own, in memory where there is such a place; the table and the kept games go in
// "table/", and "outside.replay" stands beside it to be left alone.
struct Folder {
    fs::path Path = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                    ("shoals-fuzz-kept-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(Path);
        fs::create_directories(Path);
        fs::current_path(Path);
        Write("outside.replay", "not to be touched");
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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const KeptIndex index = ParseKeptIndex(text);
    CheckTaken(index);
    if (!index.Refused) {
        const std::string written = FormatKeptIndex(index);
        const KeptIndex again = ParseKeptIndex(written);
        Check(again.Problems.empty(), "an index written from what was taken has problems");
        Check(FormatKeptIndex(again) == written, "an index written and read again is not the same");
    }

    // The index on disk, the recordings it names there (so that dropping them is tried), and a table of its
    // entries, onto which one new game is saved.
    fs::remove_all("table");
    fs::create_directories("table/kept-games");
    Write("table/kept-games/index", text);
    HighscoreTable table{};
    for (const EntryTie& tie : index.Entries) {
        Write(fs::path("table/kept-games") / tie.File.Name, "shoals-replay 1\nseed 1\n");
        if (tie.Place >= 1 && tie.Place <= kHighscoreCount) table[tie.Place - 1] = tie.Entry;
    }
    Write("table/highscore.dat", std::string_view(reinterpret_cast<const char*>(table.data()), sizeof table));
    HighscoreRecords records;
    try {
        LoadHighscores(records, "table/highscore.dat", QuickCalls());
    } catch (const GameError&) {
        Check(false, "a whole table did not load");
    }
    const int32_t score = static_cast<int32_t>(size * 7 % 1000);
    const std::string recording = "shoals-replay 1\nseed 2\n# " + std::to_string(score) + "\nenter\n";
    StoreHighscore(records, "Fuzz", score);
    HighscoreTable stored{};
    AddHighscore(stored, "Fuzz", score);
    GamesOfRun games;
    games.Entries.push_back({stored[0], recording, 1000});
    games.Last = LastGameOfRun{recording, static_cast<int64_t>(size), score};
    KeptGamesSave keeping("table/highscore.dat", games, QuickCalls());
    try {
        SaveHighscores(records, "table/highscore.dat", QuickCalls(), &keeping);
    } catch (const GameError&) {
        Check(false, "the table's save failed");
    }
    Check(keeping.Notes().empty(), "a game could not be kept");

    const KeptIndex saved = ReadKeptIndex("table/kept-games/index");
    for (const std::string& problem : saved.Problems) std::fprintf(stderr, "%s\n", problem.c_str());
    // Written anew without a problem, or, where it was no index at all and this save had nothing to tie, as it was.
    Check(saved.Problems.empty() || (index.Refused && Read("table/kept-games/index") == text),
          "the saved index has problems");
    CheckTaken(saved);
    // Every tie points at a recording; one this save wrote is the game's bytes, whole.
    for (const EntryTie& tie : saved.Entries) {
        const fs::path file = fs::path("table/kept-games") / tie.File.Name;
        Check(fs::is_regular_file(file), "a tie to no recording");
        bool before = false;
        for (const EntryTie& old : index.Entries)
            before = before || old.File.Name == tie.File.Name;
        if (before) continue;
        const std::string bytes = Read(file);
        Check(bytes == recording && tie.File.Size == bytes.size() && tie.File.Hash == RecordingHash(bytes),
              "a recording written is not the game's whole");
    }
    Check(Read("outside.replay") == "not to be touched", "a file outside the folder was touched");
    Check(fs::exists("table/highscore.dat") && fs::file_size("table/highscore.dat") == sizeof(HighscoreTable),
          "the table is not whole");
    return 0;
}
