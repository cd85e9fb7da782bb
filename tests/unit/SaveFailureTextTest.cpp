// What the player is told when the exit could not save the table: only what is true of the table stored
// there.
#include "app/Locations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace shoals {
namespace {

struct FailureCase {
    const char* Title;
    std::optional<StoredTableAfterFailure> Stored;
    const char* Says;      // a phrase the text must hold
    const char* NeverSays; // one it must not
};

class SaveFailureTexts : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTexts, SayOnlyWhatIsTrue) {
    const FailureCase& c = GetParam();
    const std::string text =
        HighscoreSaveFailureText("I/O error 29", "/home/ann/.local/share/shoals/highscore.dat", c.Stored);
    EXPECT_TRUE(text.starts_with("I/O error 29: the high scores of this run ")) << text;
    EXPECT_NE(text.find("/home/ann/.local/share/shoals/highscore.dat"), std::string::npos) << text;
    EXPECT_NE(text.find(c.Says), std::string::npos) << text;
    EXPECT_EQ(text.find(c.NeverSays), std::string::npos) << text;
    // A table named in the data folder (--data) keeps the game's own text alone.
    EXPECT_EQ(HighscoreSaveFailureText("I/O error 29", "highscore.dat", c.Stored), "I/O error 29");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTexts,
    ::testing::Values(
        FailureCase{"Unchanged", StoredTableAfterFailure::Unchanged,
                    "(any table stored there before is unchanged)", "written"},
        FailureCase{"NewTableNotSafeOnDisk", StoredTableAfterFailure::NotSafeOnDisk,
                    "were written to /home/ann/.local/share/shoals/highscore.dat, but", "unchanged"},
        FailureCase{"MayBeDamaged", StoredTableAfterFailure::MayBeDamaged, "may be damaged", "unchanged"},
        FailureCase{"NotKnown", std::nullopt, "may not have been saved", "unchanged"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.Title; });

} // namespace
} // namespace shoals
