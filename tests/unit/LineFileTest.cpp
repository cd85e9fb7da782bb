// Files named on the command line: a replay read line by line (blocks, line ends, a limit that stops the reading,
// a read that fails part-way) and the run's outputs (what stands at the path decides, nothing waits, a refused
// path is left as it was).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HighscoreBytes.h"
#include "ScratchFolder.h"
#include "core/LineFile.h"
#include "core/OutputFile.h"
#include "game/Replay.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;
using Status = LineFile::Status;

// Every line of a file, with the status that ended the reading.
std::vector<std::string> AllLines(const std::string& path, size_t limit, Status& last) {
    LineFile file;
    EXPECT_TRUE(file.Open(path).Ok());
    std::vector<std::string> lines;
    std::string line;
    while ((last = file.Next(line, limit)) == Status::Line) lines.push_back(line);
    if (last == Status::TooLong) lines.push_back(line);
    return lines;
}

struct LinesCase {
    const char* Title;
    std::string Bytes;
    size_t Limit;
    std::vector<std::string> Lines; // the last one is the cut line when the reading ends TooLong
    Status Last;
};

class FileLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(FileLines, ComeOutWithoutTheirEnds) {
    const LinesCase& c = GetParam();
    ScratchFolder scratch;
    WriteBytes("lines.txt", c.Bytes);
    Status last = Status::End;
    EXPECT_EQ(AllLines("lines.txt", c.Limit, last), c.Lines);
    EXPECT_EQ(last, c.Last);
}

// 8192 bytes is the block the file is read in: lines that cross it come out whole.
const std::string LongA(8190, 'a');
INSTANTIATE_TEST_SUITE_P(
    Cases, FileLines,
    ::testing::Values(LinesCase{"Empty", "", 10, {}, Status::End},
                      LinesCase{"LastLineWithoutItsEnd", "one\ntwo", 10, {"one", "two"}, Status::End},
                      LinesCase{"WindowsLineEnds", "one\r\ntwo\r\n\r\n", 10, {"one", "two", ""}, Status::End},
                      LinesCase{"ReturnAtTheVeryEnd", "one\r", 10, {"one"}, Status::End},
                      LinesCase{"EmptyLinesCount", "\n\n", 10, {"", ""}, Status::End},
                      LinesCase{"LineOfExactlyTheLimit", "0123456789\nx\n", 10, {"0123456789", "x"}, Status::End},
                      LinesCase{"OneByteOverTheLimit", "0123456789A\nx\n", 10, {"0123456789"}, Status::TooLong},
                      LinesCase{"NulsAreBytesLikeAnyOther", std::string("a\0b\n", 4), 10,
                                {std::string("a\0b", 3)}, Status::End},
                      LinesCase{"LinesAcrossTheBlocks", LongA + "\nbbbb\n" + LongA + "\n", 9000,
                                {LongA, "bbbb", LongA}, Status::End},
                      LinesCase{"CutAcrossTheBlocks", "x\n" + LongA + LongA, 9000,
                                {"x", (LongA + LongA).substr(0, 9000)}, Status::TooLong}),
    [](const auto& info) { return std::string(info.param.Title); });

// Bytes the file gave through the counted read call.
size_t BytesRead = 0;
ssize_t CountedRead(int fd, void* buffer, size_t size) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got > 0) BytesRead += static_cast<size_t>(got);
    return got;
}

// A file of a gigabyte without one line end: the reading stops at the limit, not at the end of the file.
TEST(LineFile, ALineOverTheLimitStopsTheReadingThere) {
    ScratchFolder scratch;
    const int fd = ::open("zeros", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
    LineFile file;
    file.Read = CountedRead;
    BytesRead = 0;
    ASSERT_TRUE(file.Open("zeros").Ok());
    std::string line;
    EXPECT_EQ(file.Next(line, ReplayLineLimit), Status::TooLong);
    EXPECT_EQ(line.size(), ReplayLineLimit);
    EXPECT_LE(BytesRead, size_t{8192});

    ReplayReader reader;
    reader.ReadThrough(CountedRead);
    BytesRead = 0;
    const std::optional<std::string> refused = reader.Open("zeros");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("is not a shoals replay"), std::string::npos) << *refused;
    EXPECT_LE(BytesRead, size_t{8192});
}

TEST(LineFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    ScratchFolder scratch;
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_directory("folder");
    for (const char* path : {"pipe", "folder", "/dev/zero"}) {
        LineFile file;
        const DataFileResult opened = file.Open(path);
        EXPECT_EQ(opened.Status, DataFileStatus::NotAFile) << path;
        EXPECT_FALSE(file.IsOpen()) << path;
    }
    LineFile missing;
    EXPECT_EQ(missing.Open("none").Problem("none"), "none: No such file or directory");
}

// A read that fails after so many bytes, as a failing disk's would.
size_t FailAfter = 0;
ssize_t FailingRead(int fd, void* buffer, size_t size) {
    if (FailAfter == 0) return errno = EIO, -1;
    const ssize_t got = ::read(fd, buffer, std::min(size, FailAfter));
    if (got > 0) FailAfter -= static_cast<size_t>(got);
    return got;
}

// Wherever the reading fails, the replay says where and why and ends there: before the seed the file is refused,
// among the events the run ends with the error.
TEST(ReplayFile, AReadThatFailsAnywhereIsACleanRefusal) {
    ScratchFolder scratch;
    const std::string text = "shoals-replay 1\nseed 3\nlang en\nframe\nclock\nframe up\n";
    WriteBytes("run.replay", text);
    for (size_t failAt = 0; failAt < text.size(); ++failAt) {
        ReplayReader reader;
        FailAfter = failAt;
        reader.ReadThrough(FailingRead);
        const std::optional<std::string> refused = reader.Open("run.replay");
        if (refused) {
            EXPECT_NE(refused->find("cannot be read: Input/output error"), std::string::npos) << *refused;
            continue;
        }
        InputEvent event;
        int events = 0;
        while (reader.Next(event)) ++events;
        EXPECT_LT(events, 3) << "failing after " << failAt << " bytes";
        EXPECT_NE(reader.Error().find("cannot be read: Input/output error"), std::string::npos)
            << "failing after " << failAt << " bytes: " << reader.Error();
    }
    // Where it fails decides the line named: the first event line is read with the start-up lines, the second
    // in play.
    ReplayReader early;
    FailAfter = text.find("frame");
    early.ReadThrough(FailingRead);
    EXPECT_EQ(early.Open("run.replay"), "run.replay: replay line 4: cannot be read: Input/output error");
    ReplayReader reader;
    FailAfter = text.find("clock");
    reader.ReadThrough(FailingRead);
    ASSERT_FALSE(reader.Open("run.replay"));
    InputEvent event;
    EXPECT_TRUE(reader.Next(event));
    EXPECT_FALSE(reader.Next(event));
    EXPECT_EQ(reader.Error(), "replay line 5: cannot be read: Input/output error");
}

// Root reads and writes anything; an ordinary user meets the system's refusals, said in its words
// (faults_ordinary_user runs this as one).
TEST(CommandLineFiles, WhatTheUserMayNotReadOrWriteIsRefusedWithTheReasonForAnOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads and writes files of mode 000";
    ScratchFolder scratch;
    WriteBytes("run.replay", "shoals-replay 1\nseed 3\n");
    ::chmod("run.replay", 0);
    ReplayReader reader;
    EXPECT_EQ(reader.Open("run.replay"), "cannot open replay run.replay: Permission denied");
    fs::create_directory("locked");
    ::chmod("locked", 0555);
    EXPECT_EQ(CheckOutputFile("locked/new.replay"), "locked/new.replay: Permission denied");
    ::chmod("run.replay", 0444);
    EXPECT_EQ(CheckOutputFile("run.replay"), "run.replay: Permission denied");
    ::chmod("locked", 0755);
}

struct OutputCase {
    const char* Title;
    std::function<void()> Make; // puts something at "out"
    const char* Problem;        // after "out: "; empty when the path is taken
};

class OutputPlaces : public ::testing::TestWithParam<OutputCase> {
  protected:
    ScratchFolder Scratch;
};

// The check and the open agree, neither waits, and a refused path is left as it stood.
TEST_P(OutputPlaces, AreTakenOnlyWhenARegularFileOrANewOne) {
    const OutputCase& c = GetParam();
    c.Make();
    const auto before = fs::symlink_status("out").type();
    const std::optional<std::string> checked = CheckOutputFile("out");
    std::string problem;
    const int fd = OpenOutputFile("out", problem);
    if (fd >= 0) ::close(fd);
    if (std::string(c.Problem).empty()) {
        EXPECT_EQ(checked, std::nullopt);
        EXPECT_GE(fd, 0) << problem;
        EXPECT_EQ(ReadBytes("out"), "") << "an output is emptied as it is opened";
    } else {
        EXPECT_EQ(checked, "out: " + std::string(c.Problem));
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(problem, "out: " + std::string(c.Problem));
        EXPECT_EQ(fs::symlink_status("out").type(), before);
        EXPECT_FALSE(fs::exists("elsewhere")) << "nothing is made where a link points";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPlaces,
    ::testing::Values(
        OutputCase{"New", [] {}, ""},
        OutputCase{"RegularFile", [] { WriteBytes("out", "an old run"); }, ""},
        OutputCase{"LinkToARegularFile",
                   [] {
                       WriteBytes("real", "an old run");
                       fs::create_symlink("real", "out");
                   },
                   ""},
        OutputCase{"Folder", [] { fs::create_directory("out"); }, "Is a directory"},
        OutputCase{"PipeWithoutAReader", [] { ASSERT_EQ(::mkfifo("out", 0644), 0); }, "not a regular file"},
        OutputCase{"Device", [] { fs::create_symlink("/dev/null", "out"); }, "not a regular file"},
        OutputCase{"LinkToNothing", [] { fs::create_symlink("elsewhere", "out"); },
                   "a link to a file that does not exist"},
        OutputCase{"LinkLoop",
                   [] {
                       fs::create_symlink("out", "other");
                       fs::create_symlink("other", "out");
                   },
                   "Too many levels of symbolic links"}),
    [](const auto& info) { return std::string(info.param.Title); });

// A pipe someone reads from would take the output and may make the run wait: refused as well.
TEST(OutputFile, APipeWithAReaderIsRefusedToo) {
    ScratchFolder scratch;
    ASSERT_EQ(::mkfifo("out", 0644), 0);
    const int reader = ::open("out", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(CheckOutputFile("out"), "out: not a regular file");
    ::close(reader);
}

TEST(OutputFile, TheCheckLeavesWhatItFoundAndRemovesWhatItMade) {
    ScratchFolder scratch;
    EXPECT_EQ(CheckOutputFile("new"), std::nullopt);
    EXPECT_FALSE(fs::exists("new"));
    WriteBytes("old", "kept");
    EXPECT_EQ(CheckOutputFile("old"), std::nullopt);
    EXPECT_EQ(ReadBytes("old"), "kept");
    EXPECT_EQ(CheckOutputFile("none/new"), "none/new: No such file or directory");
}

TEST(OutputFile, SameFileSeesThroughLinksAndSpellings) {
    ScratchFolder scratch;
    WriteBytes("a", "x");
    WriteBytes("b", "x");
    fs::create_symlink("a", "link");
    EXPECT_TRUE(SameFile("a", "./a"));
    EXPECT_TRUE(SameFile("link", (scratch.Path() / "a").string()));
    EXPECT_FALSE(SameFile("a", "b"));
    EXPECT_FALSE(SameFile("a", "none"));
}

} // namespace
} // namespace shoals::testing
