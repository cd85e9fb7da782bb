// Keeping a run's games with the table's save, under its lock: the recordings, the index, and what drops off.
#include "records/KeptGamesSave.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <set>

#include "core/FilePaths.h"
#include "records/FileSteps.h"

namespace shoals {
namespace {

constexpr int kMostNamesTried = 100;

// "20240501-183012-630.replay": when the game ended (local time) and its score, so that a player who copies
// it knows which it is; "-2", "-3" ... after the score where the name is taken.
std::string KeptName(int64_t endedAt, int32_t score, int attempt) {
    const std::time_t when = static_cast<std::time_t>(endedAt);
    std::tm local{};
    char stamp[32] = "00000000-000000";
    if (::localtime_r(&when, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name(stamp);
    name.append("-").append(std::to_string(score));
    if (attempt > 1) name.append("-").append(std::to_string(attempt));
    return name.append(".replay");
}

// The text whole under its own name beside path, synced, then put in place of the old one and the folder
// synced.
int WriteReplacing(const FileCalls& calls, const std::string& path, const std::string& text) {
    std::string temporary;
    const int fd = OpenTemporaryBeside(calls, path, temporary);
    if (fd < 0) return errno;
    int error = WriteFully(calls, fd, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (error == kNothingWritten) error = EIO;
    if (error == 0 && calls.Sync(fd) != 0) error = errno;
    if (calls.Close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && calls.Rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        calls.Unlink(temporary.c_str());
        return error;
    }
    return calls.SyncFolder(FolderOf(path).c_str()) == 0 ? 0 : errno;
}

std::set<std::string> NamesIn(const KeptIndex& index) {
    std::set<std::string> names;
    for (const EntryTie& tie : index.Entries)
        names.insert(tie.File.Name);
    if (index.Last) names.insert(index.Last->File.Name);
    return names;
}

bool SameIndex(const KeptIndex& a, const KeptIndex& b) {
    return FormatKeptIndex(a) == FormatKeptIndex(b);
}

} // namespace

KeptGamesSave::KeptGamesSave(const std::string& tablePath, GamesOfRun games, const FileCalls& calls)
    : Folder(KeptGamesFolderOf(tablePath)), IndexPath(KeptIndexPathOf(tablePath)), Games(std::move(games)),
      Calls(calls) {}

void KeptGamesSave::Prepare(const HighscoreTable& stored, const HighscoreTable& next) {
    try {
        Stored = ReadKeptIndex(IndexPath);
        // An index with bad lines is written anew without them, whatever this run keeps. One that is no index ties
        // nothing, and nothing it may have tied is removed either.
        CleanUp = !Stored.Problems.empty() && !Stored.Refused;
        if (Stored.Refused) Stored = KeptIndex{};
        Next = KeptIndex{};
        TieEntries(stored, next);
        ChooseLastGame();
        Prepared = true;
    } catch (const std::exception& failure) {
        CannotKeep(failure.what());
        RemoveMade();
        Next = Stored;
    }
}

// Walking the table to be written from the top: an entry that the stored table holds (equal ones of the
// stored table stand above this run's, as the table ranks them) keeps its tie; another one is this run's.
void KeptGamesSave::TieEntries(const HighscoreTable& stored, const HighscoreTable& next) {
    const auto storedTies = TiesOfTable(stored, Stored, false);
    std::array<bool, kHighscoreCount> storedTaken{};
    std::vector<bool> runTaken(Games.Entries.size(), false);
    for (int place = 0; place < kHighscoreCount; ++place) {
        const HighscoreEntry& entry = next[place];
        if (IsEmptyEntry(entry)) continue;
        const auto tie = [&](const KeptFile& file) {
            Next.Entries.push_back({uint8_t(place + 1), entry, file});
        };
        int from = -1;
        for (int k = 0; k < kHighscoreCount && from < 0; ++k)
            if (!storedTaken[k] && SameEntry(stored[k], entry)) from = k;
        if (from >= 0) {
            storedTaken[from] = true;
            if (storedTies[from]) tie(storedTies[from]->File);
            continue;
        }
        for (size_t k = 0; k < Games.Entries.size(); ++k) {
            if (runTaken[k] || !SameEntry(Games.Entries[k].Entry, entry)) continue;
            runTaken[k] = true;
            const GameOfRun& game = Games.Entries[k];
            if (std::optional<KeptFile> file = Keep(game.Recording, entry.Score, game.EndedAt)) tie(*file);
            break;
        }
    }
}

// Of two games that ended, the later is the last one; two games open at once keep the one that ended last.
void KeptGamesSave::ChooseLastGame() {
    Next.Last = Stored.Last;
    if (!Games.Last || (Stored.Last && Stored.Last->EndedAt > Games.Last->EndedAt)) return;
    const LastGameOfRun& last = *Games.Last;
    if (std::optional<KeptFile> file = Keep(last.Recording, last.Score, last.EndedAt))
        Next.Last = LastGameTie{last.EndedAt, last.Score, *file};
}

std::optional<KeptFile> KeptGamesSave::Keep(std::string_view recording, int32_t score, int64_t endedAt) {
    // Every recording of a run begins with the same bytes: one of the same length is the same recording.
    for (const KeptFile& made : Made)
        if (made.Size == recording.size()) return made;
    if (FolderFailed || MakeFolder() != 0) return std::nullopt;
    KeptFile file{"", recording.size(), RecordingHash(recording)};
    for (int attempt = 1; attempt <= kMostNamesTried; ++attempt) {
        file.Name = KeptName(endedAt, score, attempt);
        const int error =
            WriteWholeNoReplace(Calls, JoinPath(Folder, file.Name), recording.data(), recording.size(), 0600);
        if (error == 0) {
            Made.push_back(file);
            return file;
        }
        if (error != EEXIST) {
            FolderFailed = true;
            CannotKeep(IoErrorDetail(JoinPath(Folder, file.Name), error));
            return std::nullopt;
        }
    }
    FolderFailed = true;
    CannotKeep(Folder + ": no free name for " + KeptName(endedAt, score, 1));
    return std::nullopt;
}

int KeptGamesSave::MakeFolder() {
    const int error = MakeFoldersFor(JoinPath(Folder, KeptIndexName), Calls);
    if (error != 0) {
        FolderFailed = true;
        CannotKeep(IoErrorDetail(Folder, error == ENOENT ? ENOTDIR : error));
    }
    return error;
}

void KeptGamesSave::Commit() {
    if (!Prepared) return;
    Prepared = false;
    if (SameIndex(Next, Stored) && !CleanUp) return;
    ClearLeftoverTemporaries(Calls, IndexPath);
    if (const int error = WriteReplacing(Calls, IndexPath, FormatKeptIndex(Next)); error != 0) {
        CannotKeep(IoErrorDetail(IndexPath, error));
        RemoveMade();
        Next = Stored;
        return;
    }
    RemoveUntied();
}

void KeptGamesSave::Abandon() {
    if (Games.Any() && Said.empty()) CannotKeep("the high-score table was not saved");
    RemoveMade();
    Prepared = false;
    Next = Stored;
}

void KeptGamesSave::RemoveMade() {
    for (const KeptFile& made : Made)
        Calls.Unlink(JoinPath(Folder, made.Name).c_str());
    Made.clear();
}

// The recordings the old index tied that the new one does not: their games dropped off the table, or a later
// last game took the place of theirs.
void KeptGamesSave::RemoveUntied() {
    const std::set<std::string> kept = NamesIn(Next);
    for (const std::string& name : NamesIn(Stored))
        if (!kept.contains(name)) Calls.Unlink(JoinPath(Folder, name).c_str());
}

void KeptGamesSave::CannotKeep(const std::string& reason) {
    if (Said.empty())
        Said.push_back("the games of this run could not be kept beside the high-score table: " + reason);
}

} // namespace shoals
