// The player's own high-score table: the XDG rules for its folder and the one-time copy of an older table.
#include "records/HighscoreHome.h"

#include "core/FileCalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "HighscoreBytes.h"
#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

struct XdgCase {
    const char* Title;
    const char* XdgDataHome; // nullptr: unset
    const char* Home;
    std::optional<std::string> Expected;
};

class XdgRules : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgRules, GiveThePlayersDataFolder) {
    const XdgCase& c = GetParam();
    EXPECT_EQ(UserDataHome(c.XdgDataHome, c.Home), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdgRules,
    ::testing::Values(XdgCase{"XdgSetAndAbsolute", "/data/me", "/home/me", "/data/me"},
                      XdgCase{"XdgWithTrailingSlash", "/data/me/", "/home/me", "/data/me"},
                      XdgCase{"XdgUnset", nullptr, "/home/me", "/home/me/.local/share"},
                      XdgCase{"XdgEmpty", "", "/home/me", "/home/me/.local/share"},
                      XdgCase{"XdgRelativeIsIgnored", "data/me", "/home/me", "/home/me/.local/share"},
                      XdgCase{"HomeWithTrailingSlash", nullptr, "/home/me/", "/home/me/.local/share"},
                      XdgCase{"HomeIsRoot", nullptr, "/", "/.local/share"},
                      XdgCase{"XdgWithoutHome", "/data/me", nullptr, "/data/me"},
                      XdgCase{"NeitherSet", nullptr, nullptr, std::nullopt},
                      XdgCase{"RelativeHome", nullptr, "home/me", std::nullopt},
                      XdgCase{"EmptyHome", "", "", std::nullopt}),
    [](const ::testing::TestParamInfo<XdgCase>& info) { return info.param.Title; });

TEST(UserHighscoreFile, LiesInTheGamesOwnFolder) {
    EXPECT_EQ(UserHighscoreFile("/home/me/.local/share"), "/home/me/.local/share/shoals/highscore.dat");
    EXPECT_EQ(UserHighscoreFile("/data/"), "/data/shoals/highscore.dat");
    EXPECT_EQ(UserHighscoreFile("/"), "/shoals/highscore.dat");
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What lies where before the first start of this version, and what the copy must leave.
struct CopyCase {
    const char* Title;
    std::optional<std::string> OldTable;  // in the data folder; nullopt: none
    std::optional<std::string> UserTable; // the player's; nullopt: none
    TableCopy Outcome;
    std::optional<std::string> UserAfter; // nullopt: still none, and no folder made
};

// A data folder and a home in a scratch folder of their own.
class HomeFolders : public ::testing::Test {
  protected:
    testing::ScratchFolder scratch_{"shoals-home"};
    const fs::path oldTable_ = scratch_.Path() / "data/highscore.dat";
    const fs::path userTable_ = scratch_.Path() / "home/.local/share/shoals/highscore.dat";
};

class OldTableCopy : public HomeFolders, public ::testing::WithParamInterface<CopyCase> {};

const std::string kOld = std::string(112, '\x07');
const std::string kMine = std::string(112, '\x2A');

TEST_P(OldTableCopy, HappensOnceAndDeletesNothing) {
    const CopyCase& c = GetParam();
    fs::create_directories(oldTable_.parent_path());
    if (c.OldTable) WriteBytes(oldTable_, *c.OldTable);
    if (c.UserTable) {
        fs::create_directories(userTable_.parent_path());
        WriteBytes(userTable_, *c.UserTable);
    }

    TableCopyResult result = CopyOldTable(oldTable_.string(), userTable_.string());
    EXPECT_EQ(result.Outcome, c.Outcome) << result.Error;
    EXPECT_TRUE(result.Error.empty()) << result.Error;
    if (c.UserAfter)
        EXPECT_EQ(ReadBytes(userTable_), *c.UserAfter);
    else
        EXPECT_FALSE(fs::exists(scratch_.Path() / "home"));
    if (c.OldTable) {
        EXPECT_EQ(ReadBytes(oldTable_), *c.OldTable);
    }
    if (fs::exists(userTable_.parent_path())) {
        EXPECT_EQ(testing::TemporaryFilesIn(userTable_.parent_path()), std::vector<std::string>{});
    }

    // A second start finds the player's table and changes nothing.
    if (c.UserAfter) {
        EXPECT_EQ(CopyOldTable(oldTable_.string(), userTable_.string()).Outcome, TableCopy::UserTableThere);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OldTableCopy,
    ::testing::Values(
        CopyCase{"OldTableIsCopied", kOld, std::nullopt, TableCopy::Copied, kOld},
        CopyCase{"ShortOldTableIsCopiedAsItStands", kOld.substr(0, 50), std::nullopt, TableCopy::Copied,
                 kOld.substr(0, 50)},
        // The table as the game reads it: its first 112 bytes (the old file, tail and all, stays where it was).
        CopyCase{"LongerOldTableIsCopiedAsTheGameReadsIt", kOld + "tail", std::nullopt, TableCopy::Copied, kOld},
        CopyCase{"PlayersTableWins", kOld, kMine, TableCopy::UserTableThere, kMine},
        CopyCase{"PlayersEmptyTableStillWins", kOld, "", TableCopy::UserTableThere, ""},
        CopyCase{"EmptyOldTableHoldsNoScores", "", std::nullopt, TableCopy::NothingToCopy, std::nullopt},
        CopyCase{"NoTablesAtAll", std::nullopt, std::nullopt, TableCopy::NothingToCopy, std::nullopt}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.Title; });

using OldTableCopyFolders = HomeFolders;

// The copy is the player's to write, and its folders are private, whatever the installed file's mode was.
TEST_F(OldTableCopyFolders, CopyOfAReadOnlyTableIsWritableInPrivateFolders) {
    fs::create_directories(oldTable_.parent_path());
    WriteBytes(oldTable_, kOld);
    fs::permissions(oldTable_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(CopyOldTable(oldTable_.string(), userTable_.string()).Outcome, TableCopy::Copied);
    EXPECT_NE(fs::status(userTable_).permissions() & fs::perms::owner_write, fs::perms::none);
    for (const fs::path& folder : {scratch_.Path() / "home", userTable_.parent_path()})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

TEST_F(OldTableCopyFolders, AFolderThatCannotBeMadeIsReportedAndNothingChanges) {
    fs::create_directories(oldTable_.parent_path());
    WriteBytes(oldTable_, kOld);
    WriteBytes(scratch_.Path() / "home", "a file where the folder should be");
    TableCopyResult result = CopyOldTable(oldTable_.string(), userTable_.string());
    EXPECT_EQ(result.Outcome, TableCopy::Failed);
    EXPECT_NE(result.Error.find(userTable_.string()), std::string::npos) << result.Error;
    EXPECT_EQ(ReadBytes(oldTable_), kOld);
    EXPECT_EQ(ReadBytes(scratch_.Path() / "home"), "a file where the folder should be");
}

TEST_F(OldTableCopyFolders, AnOldTableThatIsAFolderIsNotCopied) {
    fs::create_directories(oldTable_);
    EXPECT_EQ(CopyOldTable(oldTable_.string(), userTable_.string()).Outcome, TableCopy::NothingToCopy);
    EXPECT_FALSE(fs::exists(scratch_.Path() / "home"));
}

// Two games started at once may both find no table of the player's: the one that copies second finds the
// first one's table in place (or a table saved meanwhile) and leaves it be.
TEST_F(OldTableCopyFolders, ACopyNeverReplacesATableThatAppearedMeanwhile) {
    fs::create_directories(oldTable_.parent_path());
    WriteBytes(oldTable_, kOld);
    static std::string appearing;
    appearing = userTable_.string();
    FileCalls calls = SystemFileCalls();
    calls.Sync = [](int fd) {
        WriteBytes(appearing, kMine);
        return ::fsync(fd);
    };
    TableCopyResult result = CopyOldTable(oldTable_.string(), userTable_.string(), calls);
    EXPECT_EQ(result.Outcome, TableCopy::UserTableThere) << result.Error;
    EXPECT_EQ(ReadBytes(userTable_), kMine);
    EXPECT_EQ(ReadBytes(oldTable_), kOld);
    EXPECT_EQ(testing::TemporaryFilesIn(userTable_.parent_path()), std::vector<std::string>{});
}

// A file of the old temporary name beside the player's table may be another game's save in progress.
TEST_F(OldTableCopyFolders, AFileOfTheOldTemporaryNameIsLeftAlone) {
    fs::create_directories(oldTable_.parent_path());
    fs::create_directories(userTable_.parent_path());
    WriteBytes(oldTable_, kOld);
    WriteBytes(userTable_.string() + ".tmp", "half a tab");
    EXPECT_EQ(CopyOldTable(oldTable_.string(), userTable_.string()).Outcome, TableCopy::Copied);
    EXPECT_EQ(ReadBytes(userTable_), kOld);
    EXPECT_EQ(ReadBytes(userTable_.string() + ".tmp"), "half a tab");
}

} // namespace
} // namespace shoals
