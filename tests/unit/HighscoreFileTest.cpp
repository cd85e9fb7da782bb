// "highscore.dat" on disk: loading, creating, saving, and the failures that must leave the stored table
// whole.
#include "app/Locations.h"
#include "core/Cp1251.h"
#include "core/FilePaths.h"
#include "core/FileCalls.h"
#include "core/GameError.h"
#include "records/Highscore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "HighscoreBytes.h"
#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::SampleRecord;
using testing::TableBytes;
using testing::TemporaryFilesIn;
using testing::WriteBytes;

// Each test runs in a fresh current folder, which the paths it gives are relative to.
class HighscoreFile : public ::testing::Test {
  protected:
    testing::ScratchFolder scratch_{"shoals-highscore"};
    const fs::path& folder_ = scratch_.Path();
};

TEST_F(HighscoreFile, NoFileIsCreatedEmptyAndTheTableStays) {
    HighscoreRecords records;
    records.Highscores[0].Score = 42;
    LoadHighscores(records, "highscore.dat");
    EXPECT_TRUE(records.Loaded);
    EXPECT_EQ(records.Highscores[0].Score, 42);
    ASSERT_TRUE(fs::exists("highscore.dat"));
    EXPECT_EQ(fs::file_size("highscore.dat"), 0u);

    SaveHighscores(records, "highscore.dat");
    EXPECT_EQ(ReadBytes("highscore.dat"), TableBytes(records.Highscores));
}

TEST_F(HighscoreFile, FullRecordIsReadAsItStands) {
    WriteBytes("highscore.dat", SampleRecord());
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    EXPECT_TRUE(records.Loaded);
    EXPECT_EQ(TableBytes(records.Highscores), SampleRecord());
    EXPECT_EQ(records.Highscores[6].Score, 400 - 70000);
    EXPECT_EQ(EntryNameUtf8(records.Highscores[2]), "Васяa");
}

TEST_F(HighscoreFile, BytesAfterTheRecordAreIgnored) {
    WriteBytes("highscore.dat", SampleRecord() + "trailing bytes");
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    EXPECT_EQ(TableBytes(records.Highscores), SampleRecord());
}

// The run finds the data folder's table whatever its case before start-up opens it.
TEST_F(HighscoreFile, FileNameMatchesIgnoringCase) {
    WriteBytes("HighScore.DAT", SampleRecord());
    HighscoreRecords records;
    const std::string table = TablePath(folder_.string(), "highscore.dat");
    LoadHighscores(records, table);
    EXPECT_EQ(TableBytes(records.Highscores), SampleRecord());
    records.Highscores[0].Score = 5;
    SaveHighscores(records, table);
    EXPECT_EQ(ReadBytes("HighScore.DAT"), TableBytes(records.Highscores));
    EXPECT_FALSE(fs::exists("highscore.dat"));
}

// A short file reports the error at start-up, keeps what it had in the table, and is written in full at exit.
TEST_F(HighscoreFile, ShortFileRaisesAfterCopyingWhatWasThere) {
    for (size_t length : {size_t{0}, size_t{1}, size_t{50}, size_t{111}}) {
        SCOPED_TRACE(length);
        WriteBytes("highscore.dat", SampleRecord().substr(0, length));
        HighscoreRecords records;
        std::memset(records.Highscores.data(), 0xEE, sizeof records.Highscores);
        try {
            LoadHighscores(records, "highscore.dat");
            ADD_FAILURE() << "no error";
        } catch (const GameError &error) {
            EXPECT_STREQ(error.what(), "I/O error 100");
        }
        EXPECT_TRUE(records.Loaded);
        std::string expected = SampleRecord().substr(0, length) + std::string(112 - length, '\xEE');
        EXPECT_EQ(TableBytes(records.Highscores), expected);

        SaveHighscores(records, "highscore.dat");
        EXPECT_EQ(ReadBytes("highscore.dat"), expected);
    }
}

struct FoundFile {
    const char *Title;
    std::string Bytes;
};

class FilesAsFound : public HighscoreFile, public ::testing::WithParamInterface<FoundFile> {};

// Whatever 112 bytes or more the file holds is a table: read without error, shown with at most ten characters
// a name, and written back as exactly the 112 bytes of the table.
TEST_P(FilesAsFound, AreReadAndWrittenBackAsTheRecord) {
    WriteBytes("highscore.dat", GetParam().Bytes);
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    EXPECT_EQ(TableBytes(records.Highscores), GetParam().Bytes.substr(0, 112));
    for (const HighscoreEntry &entry : records.Highscores)
        EXPECT_LE(DecodeUtf8(EntryNameUtf8(entry)).size(), 10u);
    SaveHighscores(records, "highscore.dat");
    EXPECT_EQ(ReadBytes("highscore.dat"), GetParam().Bytes.substr(0, 112));
}

INSTANTIATE_TEST_SUITE_P(Tables, FilesAsFound,
                         ::testing::Values(FoundFile{"Long", std::string(112, 'x') + std::string(4096, 'y')},
                                           FoundFile{"AllOnes", std::string(112, '\xFF')},
                                           FoundFile{"AllZeros", std::string(112, '\0')}),
                         [](const ::testing::TestParamInfo<FoundFile> &info) { return info.param.Title; });

TEST_F(HighscoreFile, OverlongNameLengthIsReadAsTenAndKeptAsItStands) {
    std::string bytes = SampleRecord();
    bytes[0] = static_cast<char>(200);
    WriteBytes("highscore.dat", bytes);
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    EXPECT_EQ(EntryNameUtf8(records.Highscores[0]), "Васяabcdef");
    SaveHighscores(records, "highscore.dat");
    EXPECT_EQ(ReadBytes("highscore.dat"), bytes);
}

TEST_F(HighscoreFile, SaveThenLoadGivesTheSameBytes) {
    WriteBytes("highscore.dat", SampleRecord());
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    AddHighscore(records.Highscores, "Ёж", 950);
    SaveHighscores(records, "highscore.dat");
    EXPECT_EQ(fs::file_size("highscore.dat"), 112u);

    HighscoreRecords again;
    LoadHighscores(again, "highscore.dat");
    EXPECT_EQ(TableBytes(again.Highscores), TableBytes(records.Highscores));
    EXPECT_EQ(EntryNameUtf8(again.Highscores[1]), "Ёж");
    EXPECT_EQ(TemporaryFilesIn(), std::vector<std::string>{});
}

// A start-up that stopped before the table was read must not wipe the stored scores at exit.
TEST_F(HighscoreFile, SaveWithoutLoadWritesNothing) {
    HighscoreRecords records;
    SaveHighscores(records, "highscore.dat");
    EXPECT_FALSE(fs::exists("highscore.dat"));

    WriteBytes("highscore.dat", SampleRecord());
    SaveHighscores(records, "highscore.dat");
    EXPECT_EQ(ReadBytes("highscore.dat"), SampleRecord());
}

TEST_F(HighscoreFile, NameThatIsAFolderFailsBothWaysAndStaysAFolder) {
    fs::create_directory("highscore.dat");
    HighscoreRecords records;
    EXPECT_THROW(LoadHighscores(records, "highscore.dat"), GameError);
    EXPECT_FALSE(records.Loaded);
    records.Loaded = true;
    EXPECT_THROW(SaveHighscores(records, "highscore.dat"), GameError);
    EXPECT_TRUE(fs::is_directory("highscore.dat"));
    EXPECT_FALSE(FileCanOpen("highscore.dat"));
}

TEST_F(HighscoreFile, PipeOfThatNameFailsWithoutWaiting) {
    ASSERT_EQ(::mkfifo("highscore.dat", 0644), 0);
    HighscoreRecords records;
    EXPECT_THROW(LoadHighscores(records, "highscore.dat"), GameError);
    EXPECT_FALSE(records.Loaded);
    records.Loaded = true;
    EXPECT_THROW(SaveHighscores(records, "highscore.dat"), GameError);
    EXPECT_TRUE(fs::is_fifo("highscore.dat"));
}

// A player's own folder before the first game: nothing is made at start-up, the first save makes the folders
// (private to the player) and the table.
TEST_F(HighscoreFile, MissingFolderIsMadeWithTheTableAtTheFirstSave) {
    HighscoreRecords records;
    records.Highscores[0].Score = 42;
    LoadHighscores(records, "home/.local/share/shoals/highscore.dat");
    EXPECT_TRUE(records.Loaded);
    EXPECT_EQ(records.Highscores[0].Score, 42);
    EXPECT_FALSE(fs::exists("home"));

    SaveHighscores(records, "home/.local/share/shoals/highscore.dat");
    EXPECT_EQ(ReadBytes("home/.local/share/shoals/highscore.dat"), TableBytes(records.Highscores));
    for (const char *folder : {"home", "home/.local/share", "home/.local/share/shoals"})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

// Where the folder cannot be made, the save fails with an error and leaves whatever was there.
TEST_F(HighscoreFile, FolderThatCannotBeMadeFailsTheSave) {
    WriteBytes("home", SampleRecord());
    HighscoreRecords records;
    LoadHighscores(records, "home/shoals/highscore.dat");
    EXPECT_TRUE(records.Loaded);
    try {
        SaveHighscores(records, "home/shoals/highscore.dat");
        ADD_FAILURE() << "no error";
    } catch (const GameError &error) {
        EXPECT_STREQ(error.what(), "I/O error 3");
    }
    EXPECT_EQ(ReadBytes("home"), SampleRecord());
}

// A file of the old temporary name may be a save in progress of an older version of the game, or what one left
// when it was killed: the save neither needs its name nor removes it.
TEST_F(HighscoreFile, AFileOfTheOldTemporaryNameIsLeftAloneAndDoesNotStopTheSave) {
    WriteBytes("highscore.dat", SampleRecord());
    WriteBytes("highscore.dat.tmp", "half a tab");
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    StoreHighscore(records, "Ann", 950);
    const std::string expected = TableBytes(records.Highscores);
    SaveHighscores(records, "highscore.dat");
    EXPECT_EQ(ReadBytes("highscore.dat"), expected);
    EXPECT_EQ(ReadBytes("highscore.dat.tmp"), "half a tab");
}

TEST_F(HighscoreFile, SaveKeepsTheModeAndWritesThroughALink) {
    fs::create_directory("shared");
    WriteBytes("shared/scores", SampleRecord());
    ::chmod("shared/scores", 0640);
    fs::create_symlink("shared/scores", "highscore.dat");
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    records.Highscores[3].Score = 12345;
    SaveHighscores(records, "highscore.dat");

    EXPECT_TRUE(fs::is_symlink("highscore.dat"));
    EXPECT_EQ(ReadBytes("shared/scores"), TableBytes(records.Highscores));
    struct stat info;
    ASSERT_EQ(::stat("shared/scores", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(HighscoreFile, FileCanOpenNeedsAnExistingRegularFile) {
    fs::create_directory("Music");
    WriteBytes("Music/Track1.WAV", "RIFF");
    EXPECT_TRUE(FileCanOpen("Music/Track1.WAV"));
    EXPECT_FALSE(FileCanOpen("music/track1.wav")) << "the path is opened as it stands";
    // The game names the track as it writes it and finds it in the data folder first.
    EXPECT_TRUE(FileCanOpen(ResolvePath(folder_.string(), "MUSIC\\TRACK1.wav")));
    EXPECT_FALSE(FileCanOpen("Music/track2.wav"));
    EXPECT_FALSE(fs::exists("Music/track2.wav"));
    fs::create_directory("Music/track3.wav");
    EXPECT_FALSE(FileCanOpen("Music/track3.wav"));
    ASSERT_EQ(::mkfifo("Music/track4.wav", 0644), 0);
    EXPECT_FALSE(FileCanOpen("Music/track4.wav"));
}

// Permission bits only bind a user other than root.
TEST_F(HighscoreFile, ReadOnlyFileIsReadButNeverReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens read-only files for writing";
    WriteBytes("highscore.dat", SampleRecord());
    ::chmod("highscore.dat", 0444);
    EXPECT_TRUE(FileCanOpen("highscore.dat"));
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat");
    EXPECT_EQ(TableBytes(records.Highscores), SampleRecord());
    records.Highscores[0].Score = 1;
    EXPECT_THROW(SaveHighscores(records, "highscore.dat"), GameError);
    EXPECT_EQ(ReadBytes("highscore.dat"), SampleRecord());
}

// A folder we may not write in, holding a table we may: the save goes in place and the table is new.
TEST_F(HighscoreFile, ReadOnlyFolderWithAWritableTableForAnOrdinaryUser) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in read-only folders";
    fs::create_directory("locked");
    WriteBytes("locked/highscore.dat", SampleRecord() + "tail");
    ::chmod("locked/highscore.dat", 0644);
    ::chmod("locked", 0555);
    HighscoreRecords records;
    LoadHighscores(records, "locked/highscore.dat");
    records.Highscores[0].Score = 4242;
    SaveHighscores(records, "locked/highscore.dat");
    ::chmod("locked", 0755);
    EXPECT_EQ(ReadBytes("locked/highscore.dat"), TableBytes(records.Highscores));
    EXPECT_EQ(TemporaryFilesIn("locked"), std::vector<std::string>{});
}

} // namespace
} // namespace shoals
