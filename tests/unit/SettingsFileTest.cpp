// Where the settings file lives (the XDG rules), which runs read and write it, the defaults file written once
// and never again, and a file that cannot be read or written.
#include "app/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileCalls.h"

#include "HighscoreBytes.h"
#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TemporaryFilesIn;
using testing::WriteBytes;

// One row of the table: the two environment values as the caller would hand them over, and the
// folder they should give. Name ends up in the test's own name through the generator below, so it
// has to be unique among the rows and made of letters and digits.
struct HomeCase {
    const char* Name;
    const char* XdgConfigHome; // nullptr: unset
    const char* Home;
    // std::nullopt says that no folder can be worked out at all, which is not the same as an empty
    // path.
    std::optional<std::string> ConfigHome;
};

class SettingsHome : public ::testing::TestWithParam<HomeCase> {};

TEST_P(SettingsHome, FollowsTheXdgRules) {
    const HomeCase& c = GetParam();
    EXPECT_EQ(UserConfigHome(c.XdgConfigHome, c.Home), c.ConfigHome);
}

// The rows cover the order of choice and the joining of paths. An absolute XDG value wins and
// loses its trailing slash: "/x/conf/" gives "/x/conf". An empty or relative one counts as unset,
// so Home decides. Home "/" must give "/.config" and not "//.config". A relative Home is as good
// as none, and with no XDG value either there is no config home.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsHome,
                         ::testing::Values(HomeCase{"XdgAbsolute", "/x/conf", "/home/u", "/x/conf"},
                                           HomeCase{"XdgTrailingSlash", "/x/conf/", "/home/u", "/x/conf"},
                                           HomeCase{"XdgRelativeIgnored", "conf", "/home/u",
                                                    "/home/u/.config"},
                                           HomeCase{"XdgEmptyIgnored", "", "/home/u", "/home/u/.config"},
                                           HomeCase{"XdgUnset", nullptr, "/home/u", "/home/u/.config"},
                                           HomeCase{"HomeAtRoot", nullptr, "/", "/.config"},
                                           HomeCase{"XdgWithoutHome", "/x/conf", nullptr, "/x/conf"},
                                           HomeCase{"RelativeHome", nullptr, "home/u", std::nullopt},
                                           HomeCase{"Neither", nullptr, nullptr, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SettingsPlace, FileInTheConfigHome) {
    EXPECT_EQ(SettingsFileIn("/home/u/.config"), "/home/u/.config/shoals/shoals.ini");
    // The root folder already ends in a slash, so a plain join would give "//shoals/shoals.ini".
    EXPECT_EQ(SettingsFileIn("/"), "/shoals/shoals.ini");
}

TEST(SettingsRuns, OnlyALiveRunWritesAndOnlyRunsOfTheirOwnRead) {
    EXPECT_TRUE(RunReadsSettingsFile(RunKind{}));
    EXPECT_TRUE(RunWritesSettingsFile(RunKind{}));
    EXPECT_TRUE(RunReadsSettingsFile(RunKind{.Replay = true}));
    EXPECT_FALSE(RunWritesSettingsFile(RunKind{.Replay = true}));
    // A headless or bench run must come out the same whatever the player has set, so neither kind
    // reads the file; a replay in a window, checked above, still does.
    for (const RunKind& run : {RunKind{.Replay = true, .Headless = true}, RunKind{.Bench = true},
                               RunKind{.Headless = true, .Bench = true}}) {
        EXPECT_FALSE(RunReadsSettingsFile(run));
        EXPECT_FALSE(RunWritesSettingsFile(run));
    }
}

// A home of its own in a scratch folder: "home" and the config folder "home/.config".
class SettingsFiles : public ::testing::Test {
  protected:
    // The folder is named here but not made. Tests rely on that: if it does not exist after a
    // load, then nothing at all was written.
    std::string Home() const { return (Scratch.Path() / "home").string(); }
    std::string File() const { return Home() + "/.config/shoals/shoals.ini"; }
    // The nullptr stands for an unset XDG_CONFIG_HOME, so the path comes from Home() alone.
    SettingsRead Load(const RunKind& run = {}) { return LoadPlayerSettings(nullptr, Home().c_str(), run); }
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare with 0644 or 0700. Since info starts zeroed, a path that is not there gives 0 and
    // fails such a comparison.
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    testing::ScratchFolder Scratch{"shoals-settings"};
};

// The loads below share one scratch home and build on each other: the first makes the file, the
// second finds it, and the later ones find what the test wrote over it.
TEST_F(SettingsFiles, FirstLiveStartWritesTheDefaultsOnceAndNeverAgain) {
    const SettingsRead first = Load();
    EXPECT_TRUE(first.Missing);
    EXPECT_EQ(first.Path, File());
    EXPECT_EQ(first.Values, Settings{});
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(first.Notes.empty()) << first.Notes.front();
    EXPECT_EQ(ReadBytes(File()), DefaultSettingsText());
    EXPECT_EQ(ModeOf(File()), 0644u);
    // The XDG rules ask for mode 0700 on a config folder that a program has to create, and the
    // folder inside it gets the same.
    EXPECT_EQ(ModeOf(Home() + "/.config"), 0700u);
    EXPECT_EQ(ModeOf(Home() + "/.config/shoals"), 0700u);
    // The text goes to a file under a temporary name first; once the write is done that name must
    // be gone.
    EXPECT_EQ(TemporaryFilesIn(Home() + "/.config/shoals"), std::vector<std::string>{});

    // Missing tells whether the file was absent when the load began, so it turns false here
    // although the values are still the defaults.
    const SettingsRead second = Load();
    EXPECT_FALSE(second.Missing);
    EXPECT_EQ(second.Values, Settings{});
    EXPECT_TRUE(second.Notes.empty());

    // The player's own file is read as it is and never written over, bad lines and all.
    WriteBytes(File(), "smooth = yes\nmusic-volume = loud\n");
    const SettingsRead third = Load();
    EXPECT_TRUE(third.Values.Smooth);
    EXPECT_EQ(third.Notes,
              (std::vector<std::string>{File() + ":2: music-volume: expects a whole number from 0 "
                                                 "to 100, got 'loud'; using 100"}));
    EXPECT_EQ(ReadBytes(File()), "smooth = yes\nmusic-volume = loud\n");
    // An empty file is the player's too.
    WriteBytes(File(), "");
    // A check of the size instead of the file's existence would take this for a first start and
    // write the defaults into it.
    EXPECT_EQ(Load().Values, Settings{});
    EXPECT_EQ(ReadBytes(File()), "");
}

TEST_F(SettingsFiles, ExistingFoldersAreLeftAsTheyAre) {
    fs::create_directories(Home() + "/.config");
    ::chmod((Home() + "/.config").c_str(), 0755);
    // Only "shoals" is left to make, so it gets 0700 while ".config" keeps the 0755 it was given
    // above.
    Load();
    EXPECT_EQ(ModeOf(Home() + "/.config"), 0755u);
    EXPECT_EQ(ModeOf(Home() + "/.config/shoals"), 0700u);
}

TEST_F(SettingsFiles, ReplaysHeadlessRunsAndTheBenchWriteNoFile) {
    for (const RunKind& run : {RunKind{.Replay = true}, RunKind{.Replay = true, .Headless = true},
                               RunKind{.Bench = true}, RunKind{.Headless = true, .Bench = true}}) {
        const SettingsRead read = Load(run);
        EXPECT_EQ(read.Values, Settings{});
        EXPECT_TRUE(read.Notes.empty());
    }
    // Not even the folders on the way to the file were made.
    EXPECT_FALSE(fs::exists(Home()));
}

TEST_F(SettingsFiles, WindowedReplayReadsTheFileAndHeadlessOneDoesNot) {
    fs::create_directories(Home() + "/.config/shoals");
    WriteBytes(File(), "effects-volume = 10\n");
    // The value 10 differs from the default 100, so it shows which run really read the file: 10
    // for the replay in a window, 100 for the headless one.
    EXPECT_EQ(Load(RunKind{.Replay = true}).Values.EffectsVolume, 10);
    EXPECT_EQ(Load(RunKind{.Replay = true, .Headless = true}).Values.EffectsVolume, 100);
}

TEST_F(SettingsFiles, XdgConfigHomeWinsWhenAbsoluteAndIsIgnoredWhenRelative) {
    const std::string xdg = (Scratch.Path() / "xdg").string();
    SettingsRead read = LoadPlayerSettings(xdg.c_str(), Home().c_str(), RunKind{});
    EXPECT_EQ(read.Path, xdg + "/shoals/shoals.ini");
    EXPECT_EQ(ReadBytes(xdg + "/shoals/shoals.ini"), DefaultSettingsText());
    // With a usable XDG folder the home's ".config" is neither a second place to write nor made on
    // the way.
    EXPECT_FALSE(fs::exists(Home()));

    // Relative to the current folder, which is the scratch folder: never used.
    read = LoadPlayerSettings("relative", Home().c_str(), RunKind{});
    EXPECT_EQ(read.Path, File());
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(Scratch.Path() / "relative"));
}

TEST_F(SettingsFiles, NoHomeIsSaidOnceAndNothingIsWritten) {
    const SettingsRead read = LoadPlayerSettings(nullptr, nullptr, RunKind{});
    EXPECT_EQ(read.Values, Settings{});
    EXPECT_EQ(read.Notes, (std::vector<std::string>{"no home folder: no settings file, every setting at its "
                                                    "default"}));
    EXPECT_TRUE(fs::is_empty(Scratch.Path()));
}

TEST_F(SettingsFiles, FolderThatIsAFileIsSaidOnceAndTheGameGoesOn) {
    fs::create_directories(Home());
    WriteBytes(Home() + "/.config", "a file where the folder should be");
    const SettingsRead read = Load();
    EXPECT_EQ(read.Values, Settings{});
    // The single note is about the write: a path that leads through a plain file adds no complaint
    // of its own about reading.
    EXPECT_EQ(read.Notes, (std::vector<std::string>{"cannot write the settings " + File() +
                                                    ": cannot make its folder: Not a directory"}));
    EXPECT_EQ(ReadBytes(Home() + "/.config"), "a file where the folder should be");
}

TEST_F(SettingsFiles, FolderInTheFilesPlaceIsSaidOnceAndNeverReplaced) {
    // This makes a folder named shoals.ini, along with its parents, right where the file belongs.
    fs::create_directories(File());
    const SettingsRead read = Load();
    EXPECT_EQ(read.Values, Settings{});
    // Something stands in the file's place, so it does not count as missing, and a start that
    // finds nothing missing writes no defaults.
    EXPECT_FALSE(read.Missing);
    EXPECT_EQ(read.Notes, (std::vector<std::string>{"cannot read the settings " + File() +
                                                    ": not a file; using the defaults"}));
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(SettingsFiles, UnreadableFileIsSaidOnceAndLeftAloneForAnOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files of mode 000";
    fs::create_directories(Home() + "/.config/shoals");
    WriteBytes(File(), "smooth = yes\n");
    ::chmod(File().c_str(), 0);
    // The mode is put back straight after the load and before the checks, since ReadBytes below
    // has to open the file.
    const SettingsRead read = Load();
    ::chmod(File().c_str(), 0644);
    EXPECT_EQ(read.Values, Settings{});
    EXPECT_FALSE(read.Missing);
    EXPECT_EQ(read.Notes, (std::vector<std::string>{"cannot read the settings " + File() +
                                                    ": Permission denied; using the defaults"}));
    EXPECT_EQ(ReadBytes(File()), "smooth = yes\n");
}

TEST_F(SettingsFiles, ReadOnlyFolderIsSaidOnceForAnOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    fs::create_directories(Home() + "/.config/shoals");
    ::chmod((Home() + "/.config/shoals").c_str(), 0555);
    // Write permission comes back right after the load, because nothing can be removed from a
    // folder that lacks it.
    const SettingsRead read = Load();
    ::chmod((Home() + "/.config/shoals").c_str(), 0755);
    EXPECT_EQ(read.Values, Settings{});
    EXPECT_EQ(read.Notes,
              (std::vector<std::string>{"cannot write the settings " + File() + ": Permission denied"}));
    // The write failed before it left anything, the temporary file included.
    EXPECT_TRUE(fs::is_empty(Home() + "/.config/shoals"));
}

// A failing step of the write leaves neither a file nor a half-written one behind, as root too.
TEST_F(SettingsFiles, FailedWriteLeavesNothingBehind) {
    FileCalls calls = SystemFileCalls();
    calls.Write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
    // The folder was not made beforehand: the write makes it itself, and its result is the note to
    // show, or std::nullopt when there is nothing to say.
    EXPECT_EQ(WriteDefaultSettingsFile(File(), calls),
              "cannot write the settings " + File() + ": No space left on device");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(TemporaryFilesIn(Home() + "/.config/shoals"), std::vector<std::string>{});

    // A fresh table lets Write work again, so the failure now comes after the text was written.
    // Bytes that could not be synced count as a failed write too.
    calls = SystemFileCalls();
    calls.Sync = [](int) { return errno = EIO, -1; };
    EXPECT_EQ(WriteDefaultSettingsFile(File(), calls),
              "cannot write the settings " + File() + ": Input/output error");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(TemporaryFilesIn(Home() + "/.config/shoals"), std::vector<std::string>{});
}

// Two games started at once may both find no file: the second to finish leaves the first one's file be.
TEST_F(SettingsFiles, WriteNeverReplacesAFileThatAppearedMeanwhile) {
    // The lambda below captures nothing and so reaches the path through a static. It is assigned
    // on a line of its own because a static's initializer runs only once, while a repeated run of
    // the test may have another scratch path.
    static std::string appearing;
    appearing = File();
    FileCalls calls = SystemFileCalls();
    // Sync serves as the moment in the middle of the write: the other game's file appears under
    // the final name while ours is still temporary, and then the real fsync runs.
    calls.Sync = [](int fd) {
        WriteBytes(appearing, "smooth = yes\n");
        return ::fsync(fd);
    };
    // Losing this race is no problem worth a note, hence std::nullopt. A plain rename at the end
    // would have replaced the other file, and the next check would read the defaults.
    EXPECT_EQ(WriteDefaultSettingsFile(File(), calls), std::nullopt);
    EXPECT_EQ(ReadBytes(File()), "smooth = yes\n");
    EXPECT_EQ(TemporaryFilesIn(Home() + "/.config/shoals"), std::vector<std::string>{});
}

// A link to nothing is the player's: said once, never written through, left as it is.
TEST_F(SettingsFiles, DanglingLinkInTheFilesPlaceIsSaidOnceAndNeverWrittenThrough) {
    fs::create_directories(Home() + "/.config/shoals");
    fs::create_symlink(Scratch.Path() / "elsewhere.ini", File());
    const SettingsRead read = Load();
    // The link itself counts as something in the file's place, so no defaults are written; opening
    // it for writing would have created elsewhere.ini.
    EXPECT_FALSE(read.Missing);
    EXPECT_EQ(read.Values, Settings{});
    EXPECT_EQ(read.Notes, (std::vector<std::string>{"cannot read the settings " + File() +
                                                    ": a link to a file that does not exist; using the defaults"}));
    EXPECT_FALSE(fs::exists(Scratch.Path() / "elsewhere.ini"));
    // is_symlink looks at the link itself, whereas exists() follows it and would say false here.
    EXPECT_TRUE(fs::is_symlink(File()));
}

TEST_F(SettingsFiles, APipeOrADeviceInTheFilesPlaceIsSaidOnceWithoutWaiting) {
    fs::create_directories(Home() + "/.config/shoals");
    // The plus signs turn the two lambdas, each of a type of its own, into the same function
    // pointer type, which the braced list needs.
    for (auto make : {+[](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                      +[](const std::string& p) { fs::create_symlink("/dev/zero", p); }}) {
        make(File());
        // Opening a pipe to read normally waits for a writer, and /dev/zero has no end, so the
        // load has to refuse both by their type. If it does not, the test hangs instead of
        // failing.
        const SettingsRead read = Load();
        EXPECT_EQ(read.Values, Settings{});
        EXPECT_EQ(read.Notes, (std::vector<std::string>{"cannot read the settings " + File() +
                                                        ": not a file; using the defaults"}));
        // For the second case this removes the link and not the device it points to.
        fs::remove(File());
    }
}

// A process number that no process has: a child's, after it has ended.
pid_t NumberOfAnEndedProcess() {
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // shares in copy with the test program.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait comes first because an ended child that nobody has waited for still holds its
    // number and would look alive.
    return child;
}

// Sets both the access and the modification time ten minutes back, old enough for a temporary file
// to count as abandoned.
void MakeOld(const std::string& path) {
    struct timeval times[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
    ::utimes(path.c_str(), times);
}

// A game killed before its rename left its file under a name of its own: the next write clears it, and leaves
// what may be another game's write in progress, or another file, alone.
TEST_F(SettingsFiles, LeftoversOfAKilledWriteAreClearedAtTheNextWrite) {
    const std::string folder = Home() + "/.config/shoals";
    fs::create_directories(folder);
    // A temporary name is the file's name, ".tmp-", the number of the writing process and a
    // counter, such as "shoals.ini.tmp-4711-0". A dead process cannot finish its write, so this
    // one may go even though it is new.
    const std::string ended = folder + "/shoals.ini.tmp-" + std::to_string(NumberOfAnEndedProcess()) + "-0";
    // The parent process lives as long as the test does and so stands for another running game.
    const std::string runningButOld = folder + "/shoals.ini.tmp-" + std::to_string(::getppid()) + "-3";
    const std::string running = folder + "/shoals.ini.tmp-" + std::to_string(::getppid()) + "-4";
    // Near misses of the name: no process number, no counter, another file's name, and another
    // ending. Each must survive with its content.
    const std::vector<std::string> others = {folder + "/shoals.ini.tmp-abc-0", folder + "/shoals.ini.tmp-1-",
                                             folder + "/other.ini.tmp-1-0", folder + "/shoals.ini.bak"};
    for (const std::string& path : {ended, runningButOld, running}) WriteBytes(path, "smooth = y");
    for (const std::string& path : others) WriteBytes(path, "kept");
    // Process numbers are used again, so a living process does not prove that the write is still
    // going on; the age decides here, while the fresh file with the same number stays.
    MakeOld(runningButOld);
    const SettingsRead read = Load();
    EXPECT_TRUE(read.Notes.empty());
    EXPECT_EQ(ReadBytes(File()), DefaultSettingsText());
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_FALSE(fs::exists(runningButOld));
    EXPECT_TRUE(fs::exists(running));
    for (const std::string& path : others) EXPECT_EQ(ReadBytes(path), "kept") << path;
    // No write, nothing cleared: the file is there now.
    WriteBytes(ended, "smooth = y");
    Load();
    EXPECT_TRUE(fs::exists(ended));
}

} // namespace
} // namespace shoals
