// The index of the kept games: its lines read and written, what a damaged one gives, and which tie stands for
// each entry of a table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "HighscoreBytes.h"
#include "ScratchFolder.h"
#include "records/Highscore.h"
#include "records/KeptGames.h"

namespace shoals {
namespace {

using testing::ScratchFolder;
using testing::WriteBytes;

// Goes through AddHighscore on an empty table, so the name is stored just as the game stores it
// and the new entry is the one in the first row.
HighscoreEntry Entry(std::string_view name, int32_t score) {
    HighscoreTable table{};
    AddHighscore(table, name, score);
    return table[0];
}

// The number belongs to the format: a first line ending in 2 refuses the whole text, even when the
// lines after it are good.
constexpr char Header[] = "shoals-kept-games 1\n";
// "Вася" with 630 points at place 1, kept in a.replay of 1234 bytes.
constexpr char VasyaLine[] = "place 1 630 04c2e0f1ff 0123456789abcdef 1234 a.replay\n";

// Takes three entries and a last game through FormatKeptIndex and ParseKeptIndex, with sizes and
// hashes at both ends of their ranges.
TEST(KeptIndex, WrittenAndReadBackTheSame) {
    KeptIndex index;
    index.Entries.push_back(
        {1, Entry("Вася", 630), {"20240501-183012-630.replay", 18234, 0x0123456789abcdefull}});
    index.Entries.push_back({2, Entry("", 25), {"b.replay", 0, 0}});
    // The name is longer than a line may hold (eleven letters are refused below), so this also
    // shows that an entry made by AddHighscore can be read back.
    index.Entries.push_back({3, Entry("ЁжЁжЁжЁжЁжЁж", -1), {"c_1.replay", KeptGameLargest, ~0ull}});
    index.Last = LastGameTie{1714588212, 540, {"last.replay", 99, 42}};
    const std::string text = FormatKeptIndex(index);
    // The header takes 20 characters, its newline at index 19. The search from 20 therefore finds
    // the end of the second line, and the header and first entry are compared together.
    EXPECT_EQ(text.substr(0, text.find('\n', 20) + 1),
              std::string(Header) +
                  "place 1 630 04c2e0f1ff 0123456789abcdef 18234 20240501-183012-630.replay\n");
    const KeptIndex read = ParseKeptIndex(text);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(read.Problems.empty()) << read.Problems.front();
    ASSERT_EQ(read.Entries.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(read.Entries[k].Place, index.Entries[k].Place);
        EXPECT_TRUE(SameEntry(read.Entries[k].Entry, index.Entries[k].Entry)) << k;
        EXPECT_EQ(read.Entries[k].File, index.Entries[k].File);
    }
    ASSERT_TRUE(read.Last);
    EXPECT_EQ(read.Last->EndedAt, 1714588212);
    EXPECT_EQ(read.Last->Score, 540);
    EXPECT_EQ(read.Last->File, index.Last->File);
    // Writing the read index again must give the same text, which covers whatever the field checks
    // above pass over.
    EXPECT_EQ(FormatKeptIndex(read), text);
}

struct IndexCase {
    const char* Name;
    std::string Text;
    size_t Entries; // the ties taken
    bool Last;
    size_t Problems;
    // True when the text as a whole is turned down and gives no ties. A bad line after a good
    // header is only counted in Problems, and the good lines still stand.
    bool Refused;
};

class IndexTexts : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexTexts, TakeTheGoodLinesAndNameEachBadOne) {
    const IndexCase& c = GetParam();
    const KeptIndex index = ParseKeptIndex(c.Text);
    EXPECT_EQ(index.Entries.size(), c.Entries);
    EXPECT_EQ(index.Last.has_value(), c.Last);
    EXPECT_EQ(index.Problems.size(), c.Problems);
    EXPECT_EQ(index.Refused, c.Refused);
    // Whatever the damage, a tie that was taken must name a plain file of the folder.
    for (const EntryTie& tie : index.Entries)
        EXPECT_TRUE(IsKeptFileName(tie.File.Name)) << tie.File.Name;
}

const std::string Good = std::string(Header) + VasyaLine;
const std::string Last = "last 1714588212 540 0123456789abcdef 99 last.replay\n";
// A good line up to its file name, for the cases to complete. Its first 12 characters end before
// the name and its first 38 before the size, so a case can cut there and put in a bad field.
const std::string Place = "place 2 600 034d6178 0123456789abcdef 99 ";

// Most cases add one bad line to a good index and expect one tie and one problem. Places run from
// 1 to 7, so 0 and 8 fail; 4294967296 is 2^32, which would wrap to 0 in 32 bits. The name field
// starts with its length in hex: 05 before three bytes does not agree. The NUL case passes its
// length, since the string would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexTexts,
    ::testing::Values(
        IndexCase{"Good", Good + Last, 1, true, 0, false},
        IndexCase{"OnlyTheHeader", Header, 0, false, 0, false},
        IndexCase{"WindowsLineEndsAndBlankLines",
                  "shoals-kept-games 1\r\n\r\nplace 1 630 04c2e0f1ff 0123456789abcdef 1234 a.replay\r\n", 1,
                  false, 0, false},
        IndexCase{"Empty", "", 0, false, 1, true},
        IndexCase{"AnotherVersion", "shoals-kept-games 2\n" + std::string(VasyaLine), 0, false, 1, true},
        IndexCase{"AReplayInItsPlace", "shoals-replay 1\nseed 5\nframe\n", 0, false, 1, true},
        IndexCase{"UnknownLine", Good + "wobble\n", 1, false, 1, false},
        IndexCase{"PlaceZero", Good + "place 0 600 034d6178 0123456789abcdef 99 b.replay\n", 1, false, 1,
                  false},
        IndexCase{"PlaceEight", Good + "place 8 600 034d6178 0123456789abcdef 99 b.replay\n", 1, false, 1,
                  false},
        IndexCase{"ScoreTooLarge", Good + "place 2 4294967296 034d6178 0123456789abcdef 99 b.replay\n", 1,
                  false, 1, false},
        IndexCase{"NameLengthNotItsBytes",
                  Good + Place.substr(0, 12) + "054d6178 0123456789abcdef 99 b.replay\n", 1, false, 1, false},
        IndexCase{"NameOfElevenLetters",
                  Good + "place 2 600 0b" + std::string(22, 'a') + " 0123456789abcdef 9 b.replay\n", 1, false,
                  1, false},
        IndexCase{"ShortHash", Good + "place 2 600 034d6178 0123 99 b.replay\n", 1, false, 1, false},
        IndexCase{"RecordingLargerThanAnyKept", Good + Place.substr(0, 38) + "99999999999 b.replay\n", 1,
                  false, 1, false},
        IndexCase{"FileInAnotherFolder", Good + Place + "../highscore.replay\n", 1, false, 1, false},
        IndexCase{"FileByItsWholePath", Good + Place + "/etc/passwd.replay\n", 1, false, 1, false},
        IndexCase{"HiddenFile", Good + Place + ".replay\n", 1, false, 1, false},
        IndexCase{"NotAReplay", Good + Place + "index\n", 1, false, 1, false},
        IndexCase{"FileNameWithASpace", Good + Place + "a b.replay\n", 1, false, 1, false},
        IndexCase{"EightPlaces",
                  std::string(Header) +
                      [] {
                          // All eight lines say place 1. Seven are taken and the eighth is the
                          // problem, so the limit is on the number of ties, and a repeated place
                          // is no problem in itself.
                          std::string lines;
                          for (int i = 0; i < 8; ++i)
                              lines += VasyaLine;
                          return lines;
                      }(),
                  7, false, 1, false},
        IndexCase{"TwoLastGames", Good + Last + Last, 1, true, 1, false},
        IndexCase{"LongLine", Good + "place " + std::string(300, '1') + "\n", 1, false, 1, false},
        IndexCase{"NulInALine",
                  Good + std::string("place 2 600 034d6178 0123456789abcdef 99 b\0.replay\n", 50), 1, false,
                  1, false}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.Name); });

TEST(KeptIndex, FileNamesAreAPlainNameOfTheFolderOnly) {
    for (const char* name : {"20240501-183012-630.replay", "a.replay", "A_b-c.1.replay"})
        EXPECT_TRUE(IsKeptFileName(name)) << name;
    for (const char* name : {"", ".replay", "..replay", "a.replay/", "../a.replay", "a/b.replay", "a.txt",
                             "a.replay.tmp-1-0", "ä.replay", "a\\b.replay"})
        EXPECT_FALSE(IsKeptFileName(name)) << name;
    // The ending has 7 characters, so 93 letters make a name of 100, the longest accepted, and 94
    // make 101.
    EXPECT_TRUE(IsKeptFileName(std::string(93, 'a') + ".replay"));
    EXPECT_FALSE(IsKeptFileName(std::string(94, 'a') + ".replay"));
}

class KeptIndexFile : public ::testing::Test {
  protected:
    // gtest builds a new fixture object for each test, so no test shares this member with another.
    ScratchFolder Scratch;
};

// A missing file differs from an empty text, which is refused with a problem.
TEST_F(KeptIndexFile, AMissingIndexTiesNothingAndSaysNothing) {
    const KeptIndex index = ReadKeptIndex("kept-games/index");
    EXPECT_TRUE(index.Entries.empty());
    EXPECT_TRUE(index.Problems.empty());
    EXPECT_FALSE(index.Refused);
}

// The kind and size must be checked before reading: opening a pipe that has no writer can block,
// and /dev/zero never ends.
TEST_F(KeptIndexFile, WhatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    std::filesystem::create_directories("folder/index");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    // Blank lines are accepted in an index, so only the size can be the reason for refusing this
    // one.
    WriteBytes("large", Good + std::string(KeptIndexLargest, '\n'));
    for (const char* path : {"folder/index", "pipe", "/dev/zero", "large"}) {
        const KeptIndex index = ReadKeptIndex(path);
        EXPECT_TRUE(index.Refused) << path;
        ASSERT_EQ(index.Problems.size(), 1u) << path;
        EXPECT_EQ(index.Problems[0].find(path), 0u) << index.Problems[0];
    }
    // An ordinary file is still read, so the refusals above come from what those paths are.
    WriteBytes("good", Good);
    EXPECT_EQ(ReadKeptIndex("good").Entries.size(), 1u);
}

HighscoreTable TableOf(std::initializer_list<std::pair<const char*, int32_t>> entries) {
    HighscoreTable table{};
    for (const auto& [name, score] : entries)
        AddHighscore(table, name, score);
    return table;
}

// Size and hash are the same in every tie, so the tests tell ties apart by file name alone.
EntryTie Tie(int place, const char* name, int32_t score, const char* file) {
    return {static_cast<uint8_t>(place), Entry(name, score), {file, 1, 1}};
}

// No kept file can be called "-", as it lacks the .replay ending, so it can stand for no tie.
std::string FileOf(const std::optional<EntryTie>& tie) {
    return tie ? tie->File.Name : "-";
}

TEST(TiesOfTable, FollowTheirEntriesWhereverTheyMoved) {
    KeptIndex index;
    index.Entries = {Tie(1, "Ann", 900, "ann.replay"), Tie(2, "Bob", 800, "bob.replay")};
    // Another game's 950 pushed both down; Bob's entry is gone, a stranger's has no tie.
    const HighscoreTable table = TableOf({{"Zed", 950}, {"Ann", 900}, {"Cid", 700}});
    // With false a tie goes by its entry, not its written place: Ann's was written for place 1 and
    // is found at place 2, while Bob's, written for place 2, goes to nobody.
    const auto ties = TiesOfTable(table, index, false);
    EXPECT_EQ(FileOf(ties[0]), "-");
    EXPECT_EQ(FileOf(ties[1]), "ann.replay");
    EXPECT_EQ(FileOf(ties[2]), "-");
}

TEST(TiesOfTable, EqualEntriesEachTakeTheirOwnTieThePlaceWrittenFirst) {
    KeptIndex index;
    // Listed with place 2 first, so the result must come from the written places and not from the
    // order in the index.
    index.Entries = {Tie(2, "Ann", 500, "second.replay"), Tie(1, "Ann", 500, "first.replay")};
    const auto ties = TiesOfTable(TableOf({{"Ann", 500}, {"Ann", 500}}), index, false);
    EXPECT_EQ(FileOf(ties[0]), "first.replay");
    EXPECT_EQ(FileOf(ties[1]), "second.replay");
    // Three equal entries, two ties: the third has none.
    EXPECT_EQ(FileOf(TiesOfTable(TableOf({{"Ann", 500}, {"Ann", 500}, {"Ann", 500}}), index, false)[2]), "-");
}

TEST(TiesOfTable, AnEntryChangedUnderItsTieKeepsTheTieOnlyWhenCheckedByPlace) {
    KeptIndex index;
    index.Entries = {Tie(1, "Ann", 500, "ann.replay")};
    // The score was changed by hand: the check finds the game tied to the place, a save ties nothing to it.
    const HighscoreTable table = TableOf({{"Ann", 5000}});
    // With true the written place is enough: place 1 is row 0, whose score is now 5000 where the
    // tie has 500.
    EXPECT_EQ(FileOf(TiesOfTable(table, index, true)[0]), "ann.replay");
    EXPECT_EQ(FileOf(TiesOfTable(table, index, false)[0]), "-");
    // An empty place never takes a tie.
    EXPECT_EQ(FileOf(TiesOfTable(HighscoreTable{}, index, true)[0]), "-");
}

} // namespace
} // namespace shoals
