// The settings file's lines, good and bad, as a player may write them; the defaults file read back; the command
// line winning over the file; and the one table of the run's choices that the file, the command line and the
// documentation come from.
#include "app/Choices.h"
#include "app/SettingsFile.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace shoals {
namespace {

// The settings read from a file of this text, written in a scratch folder as "shoals.ini".
class SettingsText : public ::testing::Test {
  protected:
    // Binary mode and a std::string keep "\r" and NUL bytes as given. The stream is a temporary,
    // so it is flushed and closed at the end of its statement, before the reader opens the file.
    // Each call replaces the text before, so a test may read several texts in turn.
    SettingsRead Read(const std::string& text) {
        std::ofstream(Path(), std::ios::binary) << text;
        return ReadSettingsFile(Path());
    }
    std::string Path() const { return (Scratch.Path() / "shoals.ini").string(); }
    // "PATH:LINE: text", as a note names its line.
    std::string At(int line, const std::string& text) const {
        return Path() + ":" + std::to_string(line) + ": " + text;
    }
    testing::ScratchFolder Scratch{"shoals-settings"};
};

// One line of the file and all it should do. Expect is applied to fresh default settings and the
// whole result is compared, so a line that also changes some other setting fails its row.
struct LineCase {
    const char* Name;
    std::string Line;
    void (*Expect)(Settings&); // what the line changes in the defaults
    std::string Note;          // the note after "PATH:2: ", or "" for none
};

// Serves two kinds of row: lines that are refused or ignored, and good lines that set what is the
// default anyway, such as "lang = auto".
void Unchanged(Settings&) {}

class SettingsLine : public SettingsText, public ::testing::WithParamInterface<LineCase> {};

// Each line stands on line 2, after a comment, so that the line number is the line's own and not the first.
TEST_P(SettingsLine, SetsItsKeyOrNamesTheLine) {
    // The expected notes are either none or exactly one, so a line that is reported twice fails as
    // well.
    const LineCase& c = GetParam();
    const SettingsRead read = Read("# a comment\n" + c.Line + "\n");
    Settings expected;
    c.Expect(expected);
    EXPECT_EQ(read.Values, expected);
    std::vector<std::string> notes;
    if (!c.Note.empty()) notes.push_back(At(2, c.Note));
    EXPECT_EQ(read.Notes, notes);
    // Even a file with nothing usable in it is there, and must not be taken for a first start.
    EXPECT_FALSE(read.Missing);
}

// Good rows expect no note. Words are matched in any case but stored in one form: "EN" becomes
// "en" and "pt_br" becomes "pt_BR". Numbers are decimal whatever zeros lead them, so "037" is 37
// and not the octal 31. Rows with Unchanged either name the default, and so prove just that the
// word is accepted, or are comments and blank lines; a comment may be longer than a setting's line
// without a note.
INSTANTIATE_TEST_SUITE_P(
    Good, SettingsLine,
    ::testing::Values(
        LineCase{"DisplayDesktop", "display = desktop",
                 [](Settings& s) { s.Display = DisplayChoice::Desktop; }, ""},
        LineCase{"DisplayWindow", "display = window", [](Settings& s) { s.Display = DisplayChoice::Window; },
                 ""},
        LineCase{"DisplayFullscreenAnyCase", "display = FullScreen", Unchanged, ""},
        LineCase{"SmoothYes", "smooth = yes", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"SmoothTrue", "smooth = TRUE", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"SmoothOn", "smooth = on", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"SmoothOne", "smooth = 1", [](Settings& s) { s.Smooth = true; }, ""},
        // A sharp picture without desktop full screen is dropped when the run's settings are made, not here.
        LineCase{"Sharp", "sharp = yes", [](Settings& s) { s.Sharp = true; }, ""},
        LineCase{"Widescreen", "widescreen = Yes", [](Settings& s) { s.Widescreen = true; }, ""},
        LineCase{"VsyncNo", "vsync = no", [](Settings& s) { s.Vsync = false; }, ""},
        LineCase{"VsyncOff", "vsync = off", [](Settings& s) { s.Vsync = false; }, ""},
        LineCase{"VsyncFalse", "vsync = false", [](Settings& s) { s.Vsync = false; }, ""},
        LineCase{"VsyncZero", "vsync = 0", [](Settings& s) { s.Vsync = false; }, ""},
        LineCase{"LangRu", "lang = ru", [](Settings& s) { s.Language = "ru"; }, ""},
        LineCase{"LangEn", "lang = EN", [](Settings& s) { s.Language = "en"; }, ""},
        LineCase{"LangAuto", "lang = auto", Unchanged, ""},
        // Whether the game has texts in it is found out at the start, where the catalogs are known.
        LineCase{"LangOfACatalog", "lang = pt_br", [](Settings& s) { s.Language = "pt_BR"; }, ""},
        LineCase{"MusicSilent", "music-volume = 0", [](Settings& s) { s.MusicVolume = 0; }, ""},
        LineCase{"MusicFull", "music-volume = 100", Unchanged, ""},
        LineCase{"EffectsLeadingZeros", "effects-volume = 037", [](Settings& s) { s.EffectsVolume = 37; },
                 ""},
        LineCase{"KeyLeftLetter", "key-left = A", [](Settings& s) { s.Keys.Left = SDL_SCANCODE_A; }, ""},
        LineCase{"KeyRightLowerCase", "key-right = d", [](Settings& s) { s.Keys.Right = SDL_SCANCODE_D; },
                 ""},
        LineCase{"KeyThrottleKeypad", "key-throttle = Keypad 8",
                 [](Settings& s) { s.Keys.Throttle = SDL_SCANCODE_KP_8; }, ""},
        LineCase{"KeyThrottleShift", "key-throttle = Left Shift",
                 [](Settings& s) { s.Keys.Throttle = SDL_SCANCODE_LSHIFT; }, ""},
        // The arrows may swap places: they are still three keys.
        LineCase{"KeyLeftDown", "key-left = Down", [](Settings& s) { s.Keys.Left = SDL_SCANCODE_DOWN; }, ""},
        LineCase{"PauseWhenAway", "pause-when-away = yes", [](Settings& s) { s.PauseWhenAway = true; }, ""},
        LineCase{"TitleKeys", "title-keys = no", [](Settings& s) { s.TitleKeys = false; }, ""},
        // How a player may write a line.
        LineCase{"Indented", "    smooth = yes", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"NoSpaces", "smooth=yes", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"Colon", "smooth: yes", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"KeyAnyCase", "Music-Volume = 20", [](Settings& s) { s.MusicVolume = 20; }, ""},
        LineCase{"CommentAfter", "smooth = yes ; said the player", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"WindowsLineEnd", "smooth = yes\r", [](Settings& s) { s.Smooth = true; }, ""},
        LineCase{"SemicolonComment", "; smooth = yes", Unchanged, ""},
        LineCase{"LongComment",
                 "# smooth = yes, a comment far longer than any setting's line could be ................"
                 "..................................................................................."
                 "...................................................................................",
                 Unchanged, ""},
        LineCase{"Blank", "   \t", Unchanged, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A known key with a bad value ends in "using" and the default; a line that sets no key ends in
// "ignored". An overlong line is dropped whole even if it starts with a good setting, and the note
// shows its key if it has one, cut to 60 characters and "...". Texts with a NUL are built with an
// explicit length, since a string made from the bare literal would stop at the first NUL. In a
// note the NUL shows as "?".
INSTANTIATE_TEST_SUITE_P(
    Bad, SettingsLine,
    ::testing::Values(
        LineCase{"Display", "display = big", Unchanged,
                 "display: expects fullscreen, desktop or window, got 'big'; using fullscreen"},
        LineCase{"DisplayWindowed", "display = windowed", Unchanged,
                 "display: expects fullscreen, desktop or window, got 'windowed'; using fullscreen"},
        LineCase{"SmoothMaybe", "smooth = maybe", Unchanged,
                 "smooth: expects yes or no, got 'maybe'; using no"},
        LineCase{"VsyncEmpty", "vsync =", Unchanged, "vsync: expects yes or no, got ''; using yes"},
        LineCase{"TitleKeysTwo", "title-keys = 2", Unchanged,
                 "title-keys: expects yes or no, got '2'; using yes"},
        LineCase{"Lang", "lang = english", Unchanged,
                 "lang: expects auto or a language code such as en or ru, got 'english'; using auto"},
        LineCase{"MusicTooLoud", "music-volume = 150", Unchanged,
                 "music-volume: expects a whole number from 0 to 100, got '150'; using 100"},
        LineCase{"MusicNegative", "music-volume = -5", Unchanged,
                 "music-volume: expects a whole number from 0 to 100, got '-5'; using 100"},
        LineCase{"EffectsPercent", "effects-volume = 50%", Unchanged,
                 "effects-volume: expects a whole number from 0 to 100, got '50%'; using 100"},
        LineCase{"EffectsFraction", "effects-volume = 50.5", Unchanged,
                 "effects-volume: expects a whole number from 0 to 100, got '50.5'; using 100"},
        LineCase{
            "EffectsHuge", "effects-volume = 99999999999999999999", Unchanged,
            "effects-volume: expects a whole number from 0 to 100, got '99999999999999999999'; using 100"},
        LineCase{"KeyUnknown", "key-left = Nokey", Unchanged,
                 "key-left: expects one of SDL's key names (Left, A, Space, Keypad 8, Left Shift, ...), got "
                 "'Nokey'; using Left"},
        LineCase{
            "KeySpace", "key-throttle = Space", Unchanged,
            "key-throttle: expects a key the game does not use otherwise, got 'Space' (it starts a game on "
            "the title); using Up"},
        LineCase{
            "KeyP", "key-right = p", Unchanged,
            "key-right: expects a key the game does not use otherwise, got 'p' (it pauses the game); using "
            "Right"},
        LineCase{
            "KeyEscape", "key-left = Escape", Unchanged,
            "key-left: expects a key the game does not use otherwise, got 'Escape' (it quits); using Left"},
        LineCase{
            "KeyEnter", "key-left = Return", Unchanged,
            "key-left: expects a key the game does not use otherwise, got 'Return' (it stores the name at "
            "game over); using Left"},
        LineCase{"KeyF11", "key-left = F11", Unchanged,
                 "key-left: expects a key the game does not use otherwise, got 'F11' (it chooses 640 x 480); "
                 "using Left"},
        LineCase{"UnknownKey", "colour = blue", Unchanged, "unknown key 'colour'; ignored"},
        LineCase{"NoValue", "smooth yes", Unchanged,
                 "expects 'key = value', a [section] or a # comment, got 'smooth yes'; ignored"},
        LineCase{"OpenSection", "[shoals", Unchanged,
                 "expects 'key = value', a [section] or a # comment, got '[shoals'; ignored"},
        LineCase{"LongLine",
                 "smooth = yes                                                                      "
                 "                                                                                  "
                 "                                                                             yes",
                 Unchanged, "smooth: a line longer than 199 bytes is no setting; ignored"},
        LineCase{"LongLineOfAnUnknownKey", "colour = " + std::string(300, 'b'), Unchanged,
                 "colour: a line longer than 199 bytes is no setting; ignored"},
        LineCase{"LongLineWithoutAKey", std::string(300, 'b'), Unchanged,
                 "a line longer than 199 bytes is no setting; ignored"},
        LineCase{"LongLineOfALongKey", std::string(300, 'k') + " = yes", Unchanged,
                 std::string(60, 'k') + "...: a line longer than 199 bytes is no setting; ignored"},
        // inih reads C strings: a NUL would cut the value short unseen.
        LineCase{"NulInAValue", std::string("smooth = ye\0s", 14), Unchanged,
                 "smooth: a NUL byte in the line; using no"},
        LineCase{"NulAfterAValue", std::string("music-volume = 5\0", 17), Unchanged,
                 "music-volume: a NUL byte in the line; using 100"},
        LineCase{"NulInAKey", std::string("smo\0oth = yes", 14), Unchanged, "unknown key 'smo?oth'; ignored"},
        LineCase{"NulInAComment", std::string("# a \0 comment", 14), Unchanged, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Bad and good lines are mixed so that a reader which gives up at the first problem would miss the
// last line. The broken "[shoals" opens no section either, so effects-volume after it still counts
// as a line before any section.
TEST_F(SettingsText, BadLinesAreNamedEachAndTheRestStillApplies) {
    const SettingsRead read = Read("smooth = yes\n"
                                   "what is this\n"
                                   "music-volume = loud\n"
                                   "\n"
                                   "colour = blue\n"
                                   "[shoals\n"
                                   "effects-volume = 40\n");
    Settings expected;
    expected.Smooth = true;
    expected.EffectsVolume = 40;
    EXPECT_EQ(read.Values, expected);
    EXPECT_EQ(read.Notes,
              (std::vector<std::string>{
                  At(2, "expects 'key = value', a [section] or a # comment, got 'what is this'; ignored"),
                  At(3, "music-volume: expects a whole number from 0 to 100, got 'loud'; using 100"),
                  At(5, "unknown key 'colour'; ignored"),
                  At(6, "expects 'key = value', a [section] or a # comment, got '[shoals'; ignored")}));
}

// The section in force changes four times at most by what the text says: none, then [shoals], then
// [video], then [Shoals], which is the first name again in another case. A foreign section
// therefore does not end the settings for good.
TEST_F(SettingsText, SettingsStandBeforeAnySectionOrInShoals) {
    const SettingsRead read = Read("smooth = yes\n"
                                   "[shoals]\n"
                                   "vsync = no\n"
                                   "[video]\n"
                                   "sharp = yes\n"
                                   "; a [section] of the same name again, any case\n"
                                   "[Shoals]\n"
                                   "lang = ru\n");
    Settings expected;
    expected.Smooth = true;
    expected.Vsync = false;
    expected.Language = "ru";
    EXPECT_EQ(read.Values, expected);
    EXPECT_EQ(read.Notes,
              (std::vector<std::string>{
                  At(5, "sharp: in section [video]; settings stand before any section or in [shoals]; "
                        "ignored")}));
}

// A bad line wipes out an earlier good one: effects-volume goes from 30 to 300, which is refused,
// and ends at the default 100 rather than back at 30. Music-volume simply takes the later 60.
TEST_F(SettingsText, LaterLineWinsAndABadOneGivesTheDefault) {
    const SettingsRead read = Read("music-volume = 30\n"
                                   "effects-volume = 30\n"
                                   "music-volume = 60\n"
                                   "effects-volume = 300\n");
    EXPECT_EQ(read.Values.MusicVolume, 60);
    EXPECT_EQ(read.Values.EffectsVolume, 100);
    // PlaceOf gives the line a value came from, in the form a note uses. For effects-volume it is
    // empty although two lines name it, because the value in force is the default; for smooth no
    // line exists.
    EXPECT_EQ(read.PlaceOf("music-volume"), Path() + ":3");
    EXPECT_EQ(read.PlaceOf("effects-volume"), "");
    EXPECT_EQ(read.PlaceOf("smooth"), "");
}

TEST_F(SettingsText, IndentedLineIsNoMoreOfTheValueBefore) {
    // inih takes an indented line as the next line of a value unless it is told otherwise.
    const SettingsRead read = Read("smooth = yes\n  vsync = no\n");
    // Taken as a continuation, the second line would reach smooth as a value "vsync = no": that
    // would be refused with a note, and vsync would stay on.
    EXPECT_TRUE(read.Values.Smooth);
    EXPECT_FALSE(read.Values.Vsync);
    EXPECT_TRUE(read.Notes.empty());
}

TEST_F(SettingsText, ByteOrderMarkAndLastLineWithoutItsEnd) {
    // The three bytes of the mark have to be skipped or they become part of the first key. In such
    // a literal the text after \xBF must not start with a hex digit, since the escape would
    // swallow it: "smooth" is fine, "display" would need the literal split.
    SettingsRead read = Read("\xEF\xBB\xBFsmooth = yes\nvsync = no");
    EXPECT_TRUE(read.Values.Smooth);
    EXPECT_FALSE(read.Values.Vsync);
    EXPECT_TRUE(read.Notes.empty());
    // The same mark before a section header, where it would hide the opening bracket.
    read = Read("\xEF\xBB\xBF[shoals]\nsmooth = yes\n");
    EXPECT_TRUE(read.Values.Smooth);
    EXPECT_TRUE(read.Notes.empty()) << read.Notes.front();
}

// A file of a thousand bad lines says a screenful: the first ten, and how many more there were.
TEST_F(SettingsText, ManyBadLinesGiveTheFirstTenAndACount) {
    // The good lines stand before and after the thousand bad ones, so the second one proves that
    // the cap holds back notes and not the reading.
    std::string text = "smooth = yes\n";
    for (int k = 0; k < 1000; ++k) text += "colour = blue\n";
    text += "vsync = no\n";
    const SettingsRead read = Read(text);
    EXPECT_TRUE(read.Values.Smooth);
    EXPECT_FALSE(read.Values.Vsync);
    // Ten notes and the closing count. ASSERT stops the test here because the lines below index
    // into the vector.
    ASSERT_EQ(read.Notes.size(), 11u);
    EXPECT_EQ(read.Notes[0], At(2, "unknown key 'colour'; ignored"));
    EXPECT_EQ(read.Notes[9], At(11, "unknown key 'colour'; ignored"));
    // 1000 bad lines less the 10 that are shown.
    EXPECT_EQ(read.Notes[10], "and 990 more problems in " + Path());
    // One more than the ten: said as one.
    text = "";
    // Eleven bad lines and no good one: ten notes, and one left over for the count, which takes
    // the singular.
    for (int k = 0; k < 11; ++k) text += "colour = blue\n";
    EXPECT_EQ(Read(text).Notes.back(), "and 1 more problem in " + Path());
}

// Past 64 KiB nothing is read: the line the limit cuts is not taken half, and one note says so, first.
TEST_F(SettingsText, PastTheLimitTheRestIsIgnoredWithOneNote) {
    // The text is built so that a setting lies right across the limit. With a limit of 65536
    // bytes, the 13 bytes here and 654 comments of 100 bytes make 65413, and the filler line after
    // them brings the text to 65531.
    std::string text = "smooth = yes\n";
    const std::string comment = "# " + std::string(97, '.') + "\n"; // 100 bytes
    while (text.size() + 2 * comment.size() <= SettingsFileLimit) text += comment;
    // The loop stops while at least one comment's length is still free, so this subtraction of
    // unsigned numbers cannot wrap: 65536 - 5 - 65413 - 2 gives 116 dots, and the "#" and the line
    // end make up the 2.
    text += "#" + std::string(SettingsFileLimit - 5 - text.size() - 2, '.') + "\n"; // up to 5 bytes short
    // Counted before the lines past the limit are added, so it is the number of whole lines that
    // fit: 1 + 654 + 1 = 656.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    text += "music-volume = 20\n"; // across the limit
    text += "vsync = no\n";
    for (int k = 0; k < 100000; ++k) text += "colour = blue\n"; // a megabyte and more, never read
    const SettingsRead read = Read(text);
    EXPECT_TRUE(read.Values.Smooth);
    // Five bytes of the line, "music", lie inside the limit. Neither the value 20 nor a note about
    // a broken line may come of them, and vsync from beyond the limit stays on.
    EXPECT_EQ(read.Values.MusicVolume, 100);
    EXPECT_TRUE(read.Values.Vsync);
    // Exactly one note, without a line number: none of the unknown keys past the limit is
    // reported, and no "more problems" count is added.
    EXPECT_EQ(read.Notes, (std::vector<std::string>{Path() + ": larger than 64 KiB, far more than a settings file "
                                                             "needs; only its first " +
                                                    std::to_string(lines) + " lines are read"}));
}

// A file of nothing but NULs is one line far too long, said once; past the limit it is not even read.
TEST_F(SettingsText, AFileOfNulsIsOneLongLine) {
    // 100000 bytes are more than the limit and hold no line end, so cutting back to the last whole
    // line leaves no text at all, and the long line itself gets no note.
    const SettingsRead read = Read(std::string(100000, '\0'));
    EXPECT_EQ(read.Values, Settings{});
    ASSERT_EQ(read.Notes.size(), 1u);
    EXPECT_NE(read.Notes[0].find("larger than 64 KiB"), std::string::npos);
    // Cut after its last whole line, which it does not have: nothing is read.
    EXPECT_NE(read.Notes[0].find("only its first 0 lines"), std::string::npos) << read.Notes[0];
    // 1000 bytes are under the limit, so here the text is read and the single line is refused for
    // its length, with line number 1.
    EXPECT_EQ(Read(std::string(1000, '\0')).Notes, (std::vector<std::string>{At(1, "a line longer than 199 bytes is "
                                                                                     "no setting; ignored")}));
}

TEST_F(SettingsText, TwoSteeringKeysOnOneKeyGiveTheLaterItsDefault) {
    // Both lines are good by themselves; the clash shows only when all keys are known. The later
    // line gives way, so key-right returns to Right and key-left keeps A.
    SettingsRead read = Read("key-left = A\nkey-right = A\n");
    EXPECT_EQ(read.Values.Keys, (SteeringKeys{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}));
    EXPECT_EQ(read.Notes, (std::vector<std::string>{At(2, "key-right: A is key-left too; using Right")}));

    // A key set in the file on another's default key: the file's line is the later one.
    read = Read("key-left = Up\n");
    EXPECT_EQ(read.Values.Keys, DefaultSteeringKeys());
    EXPECT_EQ(read.Notes, (std::vector<std::string>{At(1, "key-left: Up is key-throttle too; using Left")}));

    // A default brought back that is taken too goes on until the three are three keys.
    read = Read("key-right = Up\nkey-throttle = Up\n");
    EXPECT_EQ(read.Values.Keys, DefaultSteeringKeys());
    EXPECT_EQ(read.Notes,
              (std::vector<std::string>{At(2, "key-throttle: Up is key-right too; using Up"),
                                        At(1, "key-right: Up is key-throttle too; using Right")}));
}

TEST_F(SettingsText, DefaultsFileReadsBackAsTheDefaultsWithACommentForEachKey) {
    // The defaults text goes through the same reader as a player's file, so a word that is written
    // one way and read another shows up as a note or a changed value.
    const std::string text = DefaultSettingsText();
    const SettingsRead read = Read(text);
    EXPECT_EQ(read.Values, Settings{});
    EXPECT_TRUE(read.Notes.empty());
    std::istringstream lines(text);
    std::string line, previous;
    std::set<std::string> keys;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') {
            // A line that is neither blank nor a comment must be a setting. Without " = " in it
            // the whole line would land in the set and fail the comparison with the table below.
            keys.insert(line.substr(0, line.find(" = ")));
            // The comment has to stand directly above its key; a blank line between them fails.
            EXPECT_EQ(previous.substr(0, 2), "# ") << line;
        }
        previous = line;
    }
    std::set<std::string> every;
    for (const Choice& key : SettingKeys())
        every.insert(key.Key);
    // Equality works in both directions: a key of the table that the text leaves out fails, and so
    // does a key in the text that the table does not know.
    EXPECT_EQ(keys, every);
    // The loop above looks at keys alone; these samples pin down how a key name, a number and a
    // word are spelled in the text.
    EXPECT_NE(text.find("key-left = Left\n"), std::string::npos);
    EXPECT_NE(text.find("music-volume = 100\n"), std::string::npos);
    EXPECT_NE(text.find("display = fullscreen\n"), std::string::npos);
}

TEST_F(SettingsText, EveryKeyReadsBackWhatItWritesAwayFromTheDefaults) {
    // Every setting gets a value other than its default, as a key that failed to write or read
    // would go unnoticed at the default. Sharp together with a window is fine here, because that
    // pair is sorted out when the choices are folded and not when the file is read.
    Settings changed;
    changed.Display = DisplayChoice::Window;
    changed.Smooth = changed.Sharp = changed.Widescreen = true;
    changed.Vsync = false;
    changed.Language = "en";
    changed.MusicVolume = 1;
    changed.EffectsVolume = 99;
    // Three different keys, none with another use in the game; otherwise the reader would put a
    // default back and the comparison would fail.
    changed.Keys = SteeringKeys{SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6, SDL_SCANCODE_RCTRL};
    changed.PauseWhenAway = true;
    changed.TitleKeys = false;
    changed.Attract = false;
    RunConfig changedConfig, defaults;
    changedConfig.Chosen = changed;
    std::string text;
    for (const Choice& key : SettingKeys()) {
        // Guards the test itself: a setting added to the table fails here until it is given a
        // changed value above.
        EXPECT_NE(key.Write(changedConfig), key.Write(defaults)) << key.Key << " is not changed in this test";
        text.append(key.Key).append(" = ").append(key.Write(changedConfig)).append("\n");
    }
    const SettingsRead read = Read(text);
    // Each written value went out as text and came back through the reader, and the whole struct
    // must match.
    EXPECT_EQ(read.Values, changed);
    EXPECT_TRUE(read.Notes.empty());
}

// The command line as the program reads it, through the table's own options.
CommandLineGiven CommandLine(const std::vector<std::string>& args) {
    CLI::App app;
    CommandLineGiven given;
    // The options are tied to given, so it is filled during the parse and is complete only after
    // it.
    AddChoices(app, given);
    // The first entry is the program's name, which the parser does not treat as an argument. The
    // other pointers refer to the strings in args, which outlive the parse.
    std::vector<const char*> argv{"shoals"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    app.parse(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
    return given;
}

// File and Expect both start from default settings: File turns them into what the settings file
// held, Expect into what the run should end up with after Args.
struct MergeCase {
    const char* Name;
    void (*File)(Settings&);
    std::vector<std::string> Args;
    void (*Expect)(Settings&); // the run's settings, from the defaults
    bool Noted;                // a note says the file's sharp is dropped
};

class SettingsMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SettingsMerge, CommandLineWins) {
    const MergeCase& c = GetParam();
    Settings file, expected;
    c.File(file);
    c.Expect(expected);
    std::vector<std::string> notes;
    // The last argument is the place of the file's sharp line, in the form PlaceOf gives. It is
    // handed over in every row, but may show up only where Noted is set.
    EXPECT_EQ(FoldChoices(file, CommandLine(c.Args), notes, "/c/shoals.ini:4").Chosen, expected);
    if (c.Noted)
        EXPECT_EQ(notes,
                  (std::vector<std::string>{"/c/shoals.ini:4: sharp: works only with display = desktop; "
                                            "ignored"}));
    else
        EXPECT_TRUE(notes.empty()) << notes.front();
}

// What is given on the command line replaces the file's value, and the rest of the file stands.
// Sharp needs desktop full screen, judged by the display after the merge: a file with sharp alone
// keeps it under --desktop-fullscreen and loses it otherwise. The loss is noted when the file's
// own display, set or default, does not fit. It is quiet when the file was consistent and
// --windowed overruled it, as that is no mistake in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsMerge,
    ::testing::Values(
        MergeCase{"NothingGiven",
                  [](Settings& s) { s.MusicVolume = 5; },
                  {},
                  [](Settings& s) { s.MusicVolume = 5; },
                  false},
        MergeCase{"WindowedOverDesktop", [](Settings& s) { s.Display = DisplayChoice::Desktop; },
                  {"--windowed"}, [](Settings& s) { s.Display = DisplayChoice::Window; }, false},
        MergeCase{"DesktopOverWindow", [](Settings& s) { s.Display = DisplayChoice::Window; },
                  {"--desktop-fullscreen"}, [](Settings& s) { s.Display = DisplayChoice::Desktop; }, false},
        MergeCase{"FlagsTurnOn", [](Settings&) {}, {"--smooth", "--no-vsync", "--widescreen"},
                  [](Settings& s) { s.Smooth = s.Widescreen = true, s.Vsync = false; }, false},
        MergeCase{"LangOverFile", [](Settings& s) { s.Language = "ru"; }, {"--lang", "EN"},
                  [](Settings& s) { s.Language = "en"; }, false},
        MergeCase{"SharpOptionWithFileDesktop",
                  [](Settings& s) { s.Smooth = true, s.Vsync = false, s.Display = DisplayChoice::Desktop; },
                  {"--desktop-fullscreen", "--sharp"},
                  [](Settings& s) {
                      // Smooth and vsync come from the file and sharp from the option, while the
                      // display is desktop on both sides.
                      s.Smooth = s.Sharp = true, s.Vsync = false, s.Display = DisplayChoice::Desktop;
                  },
                  false},
        MergeCase{"FileSharpWithFileDesktop",
                  [](Settings& s) { s.Sharp = true, s.Display = DisplayChoice::Desktop; },
                  {},
                  [](Settings& s) { s.Sharp = true, s.Display = DisplayChoice::Desktop; },
                  false},
        MergeCase{"FileSharpWithFileWindowIsNoted",
                  [](Settings& s) { s.Sharp = true, s.Display = DisplayChoice::Window; },
                  {},
                  [](Settings& s) { s.Display = DisplayChoice::Window; },
                  true},
        MergeCase{"FileSharpWithDefaultDisplayIsNoted",
                  [](Settings& s) { s.Sharp = true; },
                  {},
                  [](Settings&) {},
                  true},
        MergeCase{"FileSharpDroppedQuietlyForWindowed",
                  [](Settings& s) { s.Sharp = true, s.Display = DisplayChoice::Desktop; }, {"--windowed"},
                  [](Settings& s) { s.Display = DisplayChoice::Window; }, false},
        MergeCase{"FileSharpTakenByDesktopOption", [](Settings& s) { s.Sharp = true; }, {"--desktop-fullscreen"},
                  [](Settings& s) { s.Sharp = true, s.Display = DisplayChoice::Desktop; }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SettingsMergeNote, SharpGivenWithoutDesktopIsNamed) {
    CommandLineGiven given;
    // Puts the option in by hand as a parsed one is held: the setting's row in the table and the
    // word given for it.
    given.Values.emplace_back(FindSettingKey("sharp"), "yes");
    std::vector<std::string> notes;
    // The place in the file is left out, since sharp did not come from there; the note starts with
    // the option's name instead and tells both ways to get desktop full screen.
    EXPECT_FALSE(FoldChoices(Settings{}, given, notes).Chosen.Sharp);
    EXPECT_EQ(notes,
              (std::vector<std::string>{
                  "--sharp: works only at desktop full screen (--desktop-fullscreen or display = desktop); "
                  "ignored"}));
}

// The command line's own choices land in the run's configuration as the options give them.
TEST(CommandLineChoices, FoldIntoTheRunsConfiguration) {
    std::vector<std::string> notes;
    // One long command line with the options that are no settings. The file's part is plain
    // defaults, so whatever differs in the result came from the options.
    const RunConfig config = FoldChoices(
        Settings{},
        CommandLine({"--seed", "4294967297", "--record", "r.replay", "--screenshot", "3:a.png", "--screenshot",
                     "9:b.png", "--headless", "--no-fallback", "--no-error-box", "--bench", "20", "--bench-size",
                     "800x600", "--data", "d", "--frame-times", "t", "--dump-state", "s.json"}),
        notes);
    // 4294967297 is 2^32 + 1. The seed keeps the low 32 bits, so 1 is left; the option neither
    // refuses the number nor stops at the largest one.
    EXPECT_EQ(config.Seed, 1u);
    EXPECT_EQ(config.Record, "r.replay");
    // An option given twice adds a second request and does not replace the first. Each value is
    // split at the colon: "3:a.png" gives 3 and "a.png".
    EXPECT_EQ(config.Screenshots, (std::vector<ScreenshotRequest>{{3, "a.png"}, {9, "b.png"}}));
    // --no-fallback is the one that sets KeepPictures.
    EXPECT_TRUE(config.Headless && config.KeepPictures && config.NoErrorBox);
    EXPECT_EQ(config.Bench.Frames, 20);
    // "800x600" is one value that fills two fields.
    EXPECT_EQ(config.Bench.Width, 800);
    EXPECT_EQ(config.Bench.Height, 600);
    EXPECT_EQ(config.DataDir, "d");
    EXPECT_EQ(config.FrameTimes, "t");
    EXPECT_EQ(config.DumpState, "s.json");
    EXPECT_TRUE(notes.empty());
}

// A setting's option reads its value as the file reads it: the same words, the same refusal.
TEST(CommandLineChoices, AnOptionOfASettingTakesTheFilesWords) {
    // The case does not matter here either, just as in the file.
    for (const char* word : {"en", "RU", "auto"}) EXPECT_NO_THROW(CommandLine({"--lang", word})) << word;
    try {
        CommandLine({"--lang", "english"});
        // Reached only if the parse above did not throw, which would mean that the word was
        // accepted.
        ADD_FAILURE() << "--lang english taken";
    } catch (const CLI::ValidationError& error) {
        // Looks for part of the text, since CLI11 sets the option's name around the reason. The
        // words are those of the file's note for "lang = english".
        EXPECT_NE(std::string(error.what()).find("expects auto or a language code such as en or ru"),
                  std::string::npos)
            << error.what();
    }
}

// A setting changed while the program runs takes the file's words and refuses what the file refuses.
TEST(ChoicesChange, ASettingChangesAsTheFileSetsIt) {
    // One configuration is kept through all calls, so the checks at the end also show that the
    // refused changes left no trace.
    RunConfig config;
    // No value back means that the change was made; otherwise the result is the reason. The call
    // after it shows that key and word may be in any case.
    EXPECT_FALSE(ChangeSetting(config, "music-volume", "40").has_value());
    EXPECT_FALSE(ChangeSetting(config, "Display", "WINDOW").has_value());
    // The reason ends without the "using 100" of a file's note, because a refused change keeps the
    // value in force and brings back no default.
    EXPECT_EQ(ChangeSetting(config, "music-volume", "140"), "expects a whole number from 0 to 100, got '140'");
    EXPECT_EQ(ChangeSetting(config, "key-left", "Escape"),
              "expects a key the game does not use otherwise, got 'Escape' (it quits)");
    // The seed can be given as an option but is no setting, so it cannot be changed by this way.
    EXPECT_EQ(ChangeSetting(config, "seed", "4"), "no such setting");
    // Still 40 after the refused 140.
    EXPECT_EQ(config.Chosen.MusicVolume, 40);
    EXPECT_EQ(config.Chosen.Display, DisplayChoice::Window);
    EXPECT_EQ(config.Chosen.Keys, DefaultSteeringKeys());
}

// Every choice once: no key and no option twice, every option in --help's words and in the manual page and the
// README, every key in both too.
TEST(ChoicesTable, EachChoiceIsDeclaredOnceAndDocumented) {
    const auto read = [](const std::string& path) {
        std::ifstream file(std::string(SHOALS_SOURCE_DIR) + "/" + path);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A manual page may write a hyphen as "\-". Dropping the backslash turns "\-\-seed" into
        // "--seed", so that one search works for both documents. The hyphen moves to the place of
        // the erased character, and the search goes on from there.
        for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
        return text;
    };
    const std::string manual = read("packaging/shoals.6.in"), readme = read("README.md");
    // A file that cannot be opened reads as empty text. Stopping here gives one clear failure
    // instead of one for each key and option.
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(readme.empty());
    // Keys and options go into the same set, so a key may not repeat the name of an option either.
    std::set<std::string> names;
    for (const Choice& choice : Choices()) {
        // A row without a key is a choice for the command line alone.
        if (choice.Key != nullptr) {
            EXPECT_TRUE(names.insert(choice.Key).second) << choice.Key << " twice";
            // A row with a key is one the settings file and the options can change.
            EXPECT_EQ(FindSettingKey(choice.Key), &choice) << choice.Key << " is no settings key";
            EXPECT_NE(manual.find(choice.Key), std::string::npos) << choice.Key << " not in the manual page";
            // The README must have the key alone between backticks, so a longer word that contains
            // it does not count.
            EXPECT_NE(readme.find(std::string("`") + choice.Key + "`"), std::string::npos)
                << choice.Key << " not in the README";
        }
        for (const ChoiceOption& option : choice.Options) {
            // A slot without a name is unused and has nothing to check.
            if (option.Name == nullptr) continue;
            EXPECT_TRUE(names.insert(option.Name).second) << option.Name << " twice";
            EXPECT_NE(manual.find(option.Name), std::string::npos) << option.Name << " not in the manual page";
            // Without a closing backtick, as the option's value may follow inside the same quotes.
            EXPECT_NE(readme.find(std::string("`") + option.Name), std::string::npos)
                << option.Name << " not in the README";
            EXPECT_NE(option.Help, nullptr) << option.Name;
        }
    }
    // A setting added or removed has to change this number too. The 14 include the three steering
    // keys one by one.
    EXPECT_EQ(SettingKeys().size(), 14u);
}

} // namespace
} // namespace shoals
