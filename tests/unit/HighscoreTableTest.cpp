// Ranking a score and inserting it into the seven-place table.
#include "records/Highscore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace shoals {
namespace {

// Both vectors must hold at least one element per table place, seven in all. The table starts
// value-initialised, so the bytes behind a short name are zero.
HighscoreTable MakeTable(const std::vector<int32_t> &scores, const std::vector<std::string> &names) {
    HighscoreTable table{};
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].Score = scores[i];
        table[i].NameLength = static_cast<uint8_t>(names[i].size());
        // The bytes go in raw and unchecked: names passed here must be ASCII and fit the Name
        // field.
        std::memcpy(table[i].Name, names[i].data(), names[i].size());
    }
    return table;
}

// Each name carries its own score, so a check after an insertion shows whether the two moved
// together.
const std::vector<std::string> kOldNames = {"a500", "b400", "c300", "d200", "e100", "f50", "g10"};
const std::vector<int32_t> kOldScores = {500, 400, 300, 200, 100, 50, 10};

struct AddCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *Title;
    std::vector<int32_t> Scores;
    std::vector<std::string> Names;
    int32_t NewScore;
    // Counts from one; 0 means the score earned no place and the table must come out unchanged.
    uint8_t Place;
    std::vector<int32_t> ScoresAfter;
    std::vector<std::string> NamesAfter;
};

class AddHighscoreCases : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddHighscoreCases, RanksAndInserts) {
    const AddCase &c = GetParam();
    HighscoreTable table = MakeTable(c.Scores, c.Names);
    // Asked before the insertion, because the insertion changes the answer: 300 ranks 4 in the old
    // table, but 5 once a second 300 stands there.
    EXPECT_EQ(HighscorePlace(table, c.NewScore), c.Place);
    EXPECT_EQ(AddHighscore(table, "new", c.NewScore), c.Place);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Score, c.ScoresAfter[i]) << "index " << i;
        EXPECT_EQ(EntryNameUtf8(table[i]), c.NamesAfter[i]) << "index " << i;
    }
}

const std::vector<int32_t> kZeros(7, 0);
const std::vector<std::string> kEmpty(7, "");

// The place is one more than the index of the first entry with a strictly lower score. For 300,
// the entries 500, 400 and 300 are not lower but 200 at index 3 is, so the place is 4 and the 10
// at the end drops out.
INSTANTIATE_TEST_SUITE_P(
    Table, AddHighscoreCases,
    ::testing::Values(AddCase{"EqualScoreGoesBelowTheOlder",
                              kOldScores,
                              kOldNames,
                              300,
                              4,
                              {500, 400, 300, 300, 200, 100, 50},
                              {"a500", "b400", "c300", "new", "d200", "e100", "f50"}},
                      AddCase{"NewBestMovesEveryoneDown",
                              kOldScores,
                              kOldNames,
                              501,
                              1,
                              {501, 500, 400, 300, 200, 100, 50},
                              {"new", "a500", "b400", "c300", "d200", "e100", "f50"}},
                      AddCase{"EqualToTheBestIsSecond",
                              kOldScores,
                              kOldNames,
                              500,
                              2,
                              {500, 500, 400, 300, 200, 100, 50},
                              {"a500", "new", "b400", "c300", "d200", "e100", "f50"}},
                      AddCase{"AboveOnlyTheLastReplacesIt",
                              kOldScores,
                              kOldNames,
                              11,
                              7,
                              {500, 400, 300, 200, 100, 50, 11},
                              {"a500", "b400", "c300", "d200", "e100", "f50", "new"}},
                      AddCase{"EqualToTheLastGetsNothing", kOldScores, kOldNames, 10, 0, kOldScores,
                              kOldNames},
                      AddCase{"FreshTableZeroGetsNothing", kZeros, kEmpty, 0, 0, kZeros, kEmpty},
                      AddCase{"FreshTableOneIsFirst",
                              kZeros,
                              kEmpty,
                              1,
                              1,
                              {1, 0, 0, 0, 0, 0, 0},
                              {"new", "", "", "", "", "", ""}},
                      AddCase{"LowestIntegerNeverPlaces", kZeros, kEmpty, INT32_MIN, 0, kZeros, kEmpty},
                      AddCase{"HighestIntegerTakesTheTop",
                              kOldScores,
                              kOldNames,
                              INT32_MAX,
                              1,
                              {INT32_MAX, 500, 400, 300, 200, 100, 50},
                              {"new", "a500", "b400", "c300", "d200", "e100", "f50"}},
                      // A loaded file is used in its own order: the first entry the score beats is the place.
                      AddCase{"UnsortedTableTakesTheFirstBeatenEntry",
                              {500, 10, 400, 0, 0, 0, 0},
                              kOldNames,
                              300,
                              2,
                              {500, 300, 10, 400, 0, 0, 0},
                              {"a500", "new", "b400", "c300", "d200", "e100", "f50"}}),
    [](const ::testing::TestParamInfo<AddCase> &info) { return info.param.Title; });

TEST(AddHighscore, KeepsTheFirstTenCharactersInWindows1251) {
    HighscoreTable table{};
    // Each letter is two bytes in UTF-8 but one in Windows-1251, so cutting the input at ten bytes
    // would keep only five letters.
    ASSERT_EQ(AddHighscore(table, "Александрина", 5), 1); // 12 letters
    EXPECT_EQ(table[0].NameLength, 10);
    EXPECT_EQ(std::string(table[0].Name, 10), "\xC0\xEB\xE5\xEA\xF1\xE0\xED\xE4\xF0\xE8");
    EXPECT_EQ(EntryNameUtf8(table[0]), "Александри");

    ASSERT_EQ(AddHighscore(table, "ABCDEFGHIJKLMN", 6), 1); // 14 characters
    EXPECT_EQ(EntryNameUtf8(table[0]), "ABCDEFGHIJ");
}

TEST(AddHighscore, DropsCharactersTheFileCannotHoldBeforeCounting) {
    HighscoreTable table{};
    // Without the check marks the name is "Вася Пупкин!!", whose first ten characters end at
    // "Пупки". Counting before dropping would leave only "Вася Пуп".
    AddHighscore(table, "✓Вася✓ Пупкин!!", 1);
    EXPECT_EQ(EntryNameUtf8(table[0]), "Вася Пупки");
    AddHighscore(table, "a\xFF\tb", 2); // a broken byte and a tab
    EXPECT_EQ(EntryNameUtf8(table[0]), "ab");
    // The scores rise 1, 2, 3 so that each call lands at index 0. An empty name still takes its
    // place.
    AddHighscore(table, "", 3);
    EXPECT_EQ(table[0].NameLength, 0);
}

// The new name overwrites only its own length: what the place held behind it stays, and goes to the file.
TEST(AddHighscore, StoresOnlyTheLengthAndTheNewCharacters) {
    HighscoreTable table = MakeTable(kOldScores, {"a", "b", "c", "d", "e", "f", "Katharina"});
    table[6].Padding = 0x5A;
    // 20 beats only the last score, 10, so entry 6 is overwritten where it stands and "Bo"
    // replaces just "Ka".
    ASSERT_EQ(AddHighscore(table, "Bo", 20), 7);
    EXPECT_EQ(table[6].NameLength, 2);
    EXPECT_EQ(std::string(table[6].Name, 9), "Botharina");
    EXPECT_EQ(table[6].Padding, 0x5A);
}

TEST(AddHighscore, MovesWholeEntries) {
    HighscoreTable table = MakeTable(kOldScores, {"a", "b", "c", "d", "e", "f", "g"});
    // NameLength stays 1, so "XYZ" is leftover data that a copy by name length would lose.
    std::memcpy(table[2].Name, "cXYZ", 4);
    table[2].Padding = 0xA5;
    HighscoreEntry before = table[2];
    ASSERT_EQ(AddHighscore(table, "n", 350), 3);
    // 350 beats the 300 at index 2 and pushes that entry to index 3; the comparison covers its
    // padding and leftover bytes too.
    EXPECT_EQ(std::memcmp(&table[3], &before, sizeof before), 0);
    EXPECT_EQ(std::string(table[2].Name, 4), "nXYZ");
}

TEST(EntryNameUtf8, ReadsAtMostTenBytes) {
    HighscoreEntry entry{};
    // The literal is split because a hex escape takes in every hex digit after it, and A to E are
    // hex digits. Byte 0x98 has no character in Windows-1251 and reads back as U+FFFD.
    std::memcpy(entry.Name,
                "\xC2\xE0\xF1\xFF\x98"
                "ABCDE",
                10);
    // A stored length beyond the name's ten bytes, by far or by one, is cut to ten.
    entry.NameLength = 200;
    EXPECT_EQ(EntryNameUtf8(entry), "Вася\uFFFDABCDE");
    entry.NameLength = 11;
    EXPECT_EQ(EntryNameUtf8(entry), "Вася\uFFFDABCDE");
    entry.NameLength = 4;
    EXPECT_EQ(EntryNameUtf8(entry), "Вася");
    entry.NameLength = 0;
    EXPECT_EQ(EntryNameUtf8(entry), "");
}

} // namespace
} // namespace shoals
