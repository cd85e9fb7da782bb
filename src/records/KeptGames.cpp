// The index of the kept games: its text, its reading, and which of its ties stands for each entry of a table.
#include "records/KeptGames.h"

#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/DataFile.h"
#include "core/Excerpt.h"
#include "core/FilePaths.h"
#include "core/GameError.h"
#include "records/FileSteps.h"
#include "records/Highscore.h"

namespace shoals {
namespace {

// The length is tested before a line is split into words, so an overlong line is reported by its
// number alone and never reaches ParseLine.
constexpr size_t LongestIndexLine = 256;

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Takes only a character that IsHex has passed. The bit 0x20 folds capitals onto small letters:
// 'B' is 0x42, becomes 0x62, and gives 11.
int HexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 15];
    }
    return text;
}

// A whole number in decimal digits (a minus sign first where allowed), all of the word, within its type.
template <typename Number> bool ParseNumber(std::string_view word, Number& value) {
    // Twenty characters hold the longest 64-bit values, signed or unsigned, so the limit turns
    // away only padded or hopeless words.
    if (word.empty() || word.size() > 20 || word.front() == '+') return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A value too large for its type sets the error, and a tail as in "12x" leaves end short of
    // the word's end. A minus sign before an unsigned number also fails.
    return error == std::errc() && end == word.data() + word.size();
}

bool ParseHash(std::string_view word, uint64_t& hash) {
    // Exactly sixteen digits fill the 64 bits, so the shifts below lose nothing. FileWords pads
    // with zeros to meet this.
    if (word.size() != 16 || !std::all_of(word.begin(), word.end(), IsHex)) return false;
    hash = 0;
    for (char c : word)
        hash = hash << 4 | static_cast<uint64_t>(HexValue(c));
    return true;
}

// The name as its length byte and its characters' bytes, in hex: "04c2e0f1ff" is "Вася".
std::string NameHex(const HighscoreEntry& entry) {
    unsigned char bytes[1 + kHighscoreNameMax];
    // A stored length beyond the name's room is cut to it, so the copy stays inside both arrays.
    const size_t length = std::min<size_t>(entry.NameLength, kHighscoreNameMax);
    bytes[0] = static_cast<unsigned char>(length);
    std::memcpy(bytes + 1, entry.Name, length);
    return Hex(bytes, 1 + length);
}

bool ParseNameHex(std::string_view word, HighscoreEntry& entry) {
    // The length test comes first because the next step reads the first two digits. A name with no
    // characters is still written, as "00".
    if (word.size() < 2 || word.size() % 2 != 0 || !std::all_of(word.begin(), word.end(), IsHex))
        return false;
    const size_t length = static_cast<size_t>(HexValue(word[0]) * 16 + HexValue(word[1]));
    // The length byte must agree with the digits that follow: "04" needs ten digits in all, two
    // for itself and eight for four bytes.
    if (length > kHighscoreNameMax || word.size() != 2 * (1 + length)) return false;
    entry.NameLength = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length; ++i)
        entry.Name[i] = static_cast<char>(HexValue(word[2 + 2 * i]) * 16 + HexValue(word[3 + 2 * i]));
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        // Where no space is left, find gives its largest value and min brings it back to the
        // line's end. Two spaces together make an empty word, which upsets the word counts in
        // ParseLine; one space at the very end adds nothing.
        const size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// "HASH SIZE FILE".
std::string FileWords(const KeptFile& file) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(file.Hash));
    return std::string(hash) + " " + std::to_string(file.Size) + " " + file.Name;
}

bool ParseFileWords(std::string_view hash, std::string_view size, std::string_view name, KeptFile& file) {
    // On failure the hash or size may already be set, so a caller must drop the whole file, as
    // ParseLine does with its local tie.
    if (!ParseHash(hash, file.Hash) || !ParseNumber(size, file.Size) || file.Size > KeptGameLargest ||
        !IsKeptFileName(name))
        return false;
    file.Name = std::string(name);
    return true;
}

// "place PLACE SCORE NAME HASH SIZE FILE" or "last ENDED SCORE HASH SIZE FILE"; an error text for a bad line.
std::optional<std::string> ParseLine(std::string_view line, KeptIndex& index) {
    const std::vector<std::string_view> words = Words(line);
    if (!words.empty() && words[0] == "place") {
        EntryTie tie;
        int place = 0;
        // The word count is tested first, since the later tests index into the words. Everything
        // is read into a local tie, so a bad line leaves the index as it was.
        if (words.size() != 7 || !ParseNumber(words[1], place) || place < 1 || place > kHighscoreCount ||
            !ParseNumber(words[2], tie.Entry.Score) || !ParseNameHex(words[3], tie.Entry) ||
            !ParseFileWords(words[4], words[5], words[6], tie.File))
            return "not a place of the table: '" + Excerpt(line) + "'";
        // Only good lines count towards the limit. Two lines may name the same place; TiesOfTable
        // then settles which one is used.
        if (index.Entries.size() >= static_cast<size_t>(kHighscoreCount)) return "more than seven places";
        tie.Place = static_cast<uint8_t>(place);
        index.Entries.push_back(tie);
        return std::nullopt;
    }
    if (!words.empty() && words[0] == "last") {
        LastGameTie last;
        if (words.size() != 6 || !ParseNumber(words[1], last.EndedAt) || !ParseNumber(words[2], last.Score) ||
            !ParseFileWords(words[3], words[4], words[5], last.File))
            return "not a last game: '" + Excerpt(line) + "'";
        // The first good "last" line stands, and a later one is reported without replacing it.
        if (index.Last) return "a second last game";
        index.Last = last;
        return std::nullopt;
    }
    return "not a line of the index: '" + Excerpt(line) + "'";
}

} // namespace

std::string KeptGamesFolderOf(const std::string& tablePath) {
    return JoinPath(FolderOf(tablePath), KeptGamesFolderName);
}

std::string KeptIndexPathOf(const std::string& tablePath) {
    return JoinPath(KeptGamesFolderOf(tablePath), KeptIndexName);
}

uint64_t RecordingHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // Taking the bytes as unsigned matters: a signed byte above 127 would spread its sign over the
    // upper bits and change the hash.
    for (unsigned char byte : bytes) {
        // The order, exclusive-or before multiplying, belongs to the hash. Changing it would make
        // the hashes in existing indexes disagree with their recordings.
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool SameEntry(const HighscoreEntry& a, const HighscoreEntry& b) {
    const size_t length = std::min<size_t>(a.NameLength, kHighscoreNameMax);
    return a.Score == b.Score && std::min<size_t>(b.NameLength, kHighscoreNameMax) == length &&
           std::memcmp(a.Name, b.Name, length) == 0;
}

bool IsEmptyEntry(const HighscoreEntry& entry) {
    return entry.NameLength == 0 && entry.Score == 0;
}

bool IsKeptFileName(std::string_view name) {
    static constexpr std::string_view Ending = ".replay";
    // At least one character must stand before the ending, so ".replay" alone is refused.
    if (name.size() <= Ending.size() || name.size() > 100 || name.front() == '.' || !name.ends_with(Ending))
        return false;
    // With no slash the name stays inside the folder, and with no space it stays a single word of
    // an index line.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

// The word order must match ParseLine. The save also compares two indexes by this text, so a new
// field left out here would go unnoticed as a change.
std::string FormatKeptIndex(const KeptIndex& index) {
    std::string text = std::string(KeptIndexMagic) + "\n";
    for (const EntryTie& tie : index.Entries)
        text += "place " + std::to_string(tie.Place) + " " + std::to_string(tie.Entry.Score) + " " +
                NameHex(tie.Entry) + " " + FileWords(tie.File) + "\n";
    if (index.Last)
        text += "last " + std::to_string(index.Last->EndedAt) + " " + std::to_string(index.Last->Score) +
                " " + FileWords(index.Last->File) + "\n";
    return text;
}

KeptIndex ParseKeptIndex(std::string_view text) {
    KeptIndex index;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; then end + 1 would pass the text's end, which
        // remove_prefix does not allow.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        if (lineNumber == 1) {
            if (line == KeptIndexMagic) continue;
            index.Refused = true;
            index.Problems.push_back("not an index of kept games (its first line must be '" +
                                     std::string(KeptIndexMagic) + "')");
            return index;
        }
        // Blank lines are skipped but still counted, so the numbers in the problems match those an
        // editor shows.
        if (line.empty()) continue;
        std::optional<std::string> error = line.size() > LongestIndexLine
                                               ? "longer than " + std::to_string(LongestIndexLine) + " bytes"
                                               : ParseLine(line, index);
        if (error) index.Problems.push_back("line " + std::to_string(lineNumber) + ": " + *error);
    }
    // Only a text of no bytes gets here with a count of zero; a lone newline has already failed as
    // a first line.
    if (lineNumber == 0) {
        index.Refused = true;
        index.Problems.push_back("empty, not an index of kept games");
    }
    return index;
}

KeptIndex ReadKeptIndex(const std::string& path) {
    std::vector<uint8_t> bytes;
    const DataFileResult read = ReadDataFile(path, KeptIndexLargest, bytes);
    // Only a file that is not there counts as an empty index. Any other failure must stay visible
    // to the caller as a refusal.
    if (read.Status == DataFileStatus::CannotOpen && read.Error == ENOENT) return {};
    if (!read.Ok()) {
        KeptIndex refused;
        refused.Refused = true;
        refused.Problems.push_back(read.Problem(path));
        return refused;
    }
    KeptIndex index =
        ParseKeptIndex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    for (std::string& problem : index.Problems)
        problem = path + ": " + problem;
    return index;
}

std::array<std::optional<EntryTie>, kHighscoreCount> TiesOfTable(const HighscoreTable& table,
                                                                 const KeptIndex& index, bool byPlace) {
    std::array<std::optional<EntryTie>, kHighscoreCount> ties;
    // Each tie serves at most one place, so two equal entries cannot both claim the same line of
    // the index.
    std::vector<bool> used(index.Entries.size(), false);
    const auto take = [&](int place, size_t k) {
        used[k] = true;
        ties[place] = index.Entries[k];
    };
    // The same entry written for this very place first, then any written for it at another place.
    for (int place = 0; place < kHighscoreCount; ++place) {
        for (size_t k = 0; k < index.Entries.size() && !ties[place]; ++k)
            if (!used[k] && index.Entries[k].Place == place + 1 &&
                SameEntry(index.Entries[k].Entry, table[place]))
                take(place, k);
    }
    // Finds entries that moved: if a new score pushes the entry at place 2 down to 3, its tie
    // still says 2 and is matched here by name and score.
    for (int place = 0; place < kHighscoreCount; ++place) {
        for (size_t k = 0; k < index.Entries.size() && !ties[place]; ++k)
            if (!used[k] && SameEntry(index.Entries[k].Entry, table[place])) take(place, k);
    }
    if (!byPlace) return ties;
    // These ties belong to a different entry than the one now in the table. The save asks for none
    // of them, so that it does not carry a recording over to another entry; the listing does.
    for (int place = 0; place < kHighscoreCount; ++place) {
        for (size_t k = 0; k < index.Entries.size() && !ties[place]; ++k)
            if (!used[k] && index.Entries[k].Place == place + 1 && !IsEmptyEntry(table[place]))
                take(place, k);
    }
    return ties;
}

KeptGamesListing ListKeptGames(const std::string& tablePath) {
    KeptGamesListing listing;
    listing.TablePath = tablePath;
    listing.Folder = KeptGamesFolderOf(tablePath);
    try {
        listing.Table = ReadTableAsStored(tablePath);
    } catch (const GameError& error) {
        listing.TableProblem = error.Detail().empty() ? error.what() : error.Detail();
        // Drops anything set before the failure. The index is still read below, so its last game
        // can be listed without a table.
        listing.Table = HighscoreTable{};
    }
    listing.Index = ReadKeptIndex(KeptIndexPathOf(tablePath));
    listing.Ties = TiesOfTable(listing.Table, listing.Index, true);
    return listing;
}

bool KeptGamesWritable(const std::string& tablePath) {
    std::error_code error;
    // An absolute path gives the climb below a root to end at; a relative one would run out into
    // an empty path.
    std::filesystem::path folder = std::filesystem::absolute(KeptGamesFolderOf(tablePath), error);
    if (error) return false;
    while (!std::filesystem::exists(folder, error)) {
        // The root is its own parent, so without this stop the loop could go on for ever.
        if (!folder.has_relative_path()) return false;
        folder = folder.parent_path();
    }
    // Making a file in a folder needs both write and search permission. A plain file standing
    // where the folder belongs gives false.
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace shoals
