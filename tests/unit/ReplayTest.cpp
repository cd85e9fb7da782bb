// Replay lines: every event survives its line, a live frame keeps only the game's keys, bad lines are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/Random.h"
#include "game/Replay.h"

namespace shoals {
namespace {

// Checks the text form of replays and the random generator they depend on. Lines go through a
// formatter and its parser and must come back equal, while whole files are written by a
// ReplayWriter or by hand and read by a ReplayReader. Open takes the magic line, the seed and the
// start-up block; Next then hands out events one by one and returns false both at the end and at a
// bad line, so Error has to be asked which it was. Parsers and Open answer with an optional error
// text, where no value means success. The file tests use fixed names in the temporary folder and
// remove them when done.
InputEvent Make(EventKind kind, std::string text = {}, bool gained = false) {
    InputEvent event;
    event.Kind = kind;
    event.Text = std::move(text);
    event.Gained = gained;
    return event;
}

TEST(ReplayTest, EveryEventReadsBackAsItWasWritten) {
    InputEvent frame = Make(EventKind::Frame);
    // The keys are set in the order the line must list them, which the exact text at the end of
    // the test pins.
    for (int key : {VkSpace, VkLeft, VkRight, VkUp, VkF1, VkF2, VkF11, VkF12}) frame.Keys.Down[key] = true;
    // The plain frame covers the line without any key name, and Focus appears twice because its
    // flag must survive both as true and as false.
    std::vector<InputEvent> events = {frame,
                                      Make(EventKind::Frame),
                                      Make(EventKind::Clock),
                                      Make(EventKind::Escape),
                                      Make(EventKind::Enter),
                                      Make(EventKind::Text, "Вася ё!"),
                                      Make(EventKind::Backspace),
                                      Make(EventKind::Delete),
                                      Make(EventKind::CaretLeft),
                                      Make(EventKind::CaretRight),
                                      Make(EventKind::CaretHome),
                                      Make(EventKind::CaretEnd),
                                      Make(EventKind::Focus, {}, true),
                                      Make(EventKind::Focus, {}, false),
                                      Make(EventKind::MusicEnd),
                                      Make(EventKind::MusicError, "Unrecognized audio format"),
                                      Make(EventKind::Close)};
    for (const InputEvent& event : events) {
        InputEvent back;
        std::string line = FormatEvent(event);
        // An assertion stops the test here, since comparing fields of an event that failed to
        // parse would only hide the first error.
        ASSERT_FALSE(ParseEvent(line, back).has_value()) << line;
        EXPECT_EQ(back.Kind, event.Kind) << line;
        EXPECT_EQ(back.Keys, event.Keys) << line;
        EXPECT_EQ(back.Text, event.Text) << line;
        EXPECT_EQ(back.Gained, event.Gained) << line;
    }
    EXPECT_EQ(FormatEvent(frame), "frame space left right up f1 f2 f11 f12");
}

// AsRecorded must give the same keys as a trip through the text. If a live run acted on a key that
// its recording drops, the replay would see other input and drift away from it. Of the three keys
// held here, Up stays, while 'A' and 40 are dropped on both paths.
TEST(ReplayTest, ALiveFrameKeepsOnlyTheKeysTheGameReads) {
    InputEvent live = Make(EventKind::Frame);
    live.Keys.Down[VkUp] = true;
    live.Keys.Down['A'] = true;
    live.Keys.Down[40] = true; // Down arrow: not read by the game
    InputEvent recorded = AsRecorded(live);
    InputEvent back;
    ASSERT_FALSE(ParseEvent(FormatEvent(live), back).has_value());
    EXPECT_EQ(recorded.Keys, back.Keys);
    EXPECT_TRUE(recorded.Keys.Held(VkUp));
    EXPECT_FALSE(recorded.Keys.Held('A'));
}

TEST(ReplayTest, MalformedLinesAreRefused) {
    InputEvent event;
    // Among these are a key name the format lacks, a focus value of 2, an argument after clock,
    // which takes none, and a word that names no event.
    for (const char* line : {"frame jump", "focus 2", "clock 3", "fly", "esc now"})
        EXPECT_TRUE(ParseEvent(line, event).has_value()) << line;
}

TEST(ReplayTest, FileKeepsSeedAndEventsAndReportsTheBadLine) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-test.replay").string();
    {
        // The inner block ends the writer's life before the file is appended to and read, so no
        // line is still waiting in an open stream.
        ReplayWriter writer;
        // The seed lies above 2^31, so a signed 32-bit step anywhere between writing and reading
        // would show as a changed value.
        ASSERT_TRUE(writer.Open(path, 4000000000u));
        writer.Write(Make(EventKind::Clock));
        writer.Write(Make(EventKind::Text, "Ёё"));
    }
    { std::ofstream(path, std::ios::app) << "# a comment\n\nwobble\n"; }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(path).has_value());
    EXPECT_EQ(reader.Seed(), 4000000000u);
    EXPECT_TRUE(reader.StartupFaults().empty());
    // Written without a table: the run takes the table it is given.
    EXPECT_FALSE(reader.Startup().Table.has_value());
    InputEvent event;
    ASSERT_TRUE(reader.Next(event));
    EXPECT_EQ(event.Kind, EventKind::Clock);
    ASSERT_TRUE(reader.Next(event));
    EXPECT_EQ(event.Text, "Ёё");
    EXPECT_FALSE(reader.Next(event));
    EXPECT_NE(reader.Error().find("line 7"), std::string::npos) << reader.Error();
    std::remove(path.c_str());
}

// The start-up steps that failed come right after the seed, one a line, and read back in their order.
TEST(ReplayTest, StartupFailuresReadBackBeforeTheFirstEvent) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-startup.replay").string();
    // One fault for each of six steps, with texts holding spaces, quotes and backslashes: the text
    // is the rest of the line after the step's word and needs no escaping.
    std::vector<StartupFault> faults = {{StartupStep::Pictures, "Cannot open file TEXTURES\\sky_h.bmp"},
                                        {StartupStep::Mesh, "I/O error 30"},
                                        {StartupStep::Waves, "Invalid wave file Sound\\shot.wav"},
                                        {StartupStep::SoundOutput, "Audio target 'none' not available"},
                                        {StartupStep::Music, "Unrecognized audio format"},
                                        {StartupStep::Highscores, "I/O error 100"}};
    {
        ReplayWriter writer;
        ASSERT_TRUE(writer.Open(path, 9));
        writer.WriteStartup({faults, std::nullopt});
        writer.Write(Make(EventKind::Clock));
    }
    // The step is written as a short word of its own, here "sound" for SoundOutput, so renaming
    // the enumerator must not change the file format.
    EXPECT_EQ(FormatStartupFault(faults[3]), "startup sound Audio target 'none' not available");
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(path).has_value());
    EXPECT_EQ(reader.StartupFaults(), faults);
    InputEvent event;
    ASSERT_TRUE(reader.Next(event));
    EXPECT_EQ(event.Kind, EventKind::Clock);
    EXPECT_FALSE(reader.Next(event));
    // Next returned false with an empty Error, which is how a clean end of the file differs from a
    // refused line.
    EXPECT_TRUE(reader.Error().empty());
    std::remove(path.c_str());
}

TEST(ReplayTest, StartupLinesOnlyBeforeTheFirstEventAndOnlyOfKnownSteps) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-startup-bad.replay").string();
    { std::ofstream(path) << "shoals-replay 1\nseed 1\nframe\nstartup sound none\n"; }
    ReplayReader late;
    ASSERT_FALSE(late.Open(path).has_value());
    InputEvent event;
    EXPECT_TRUE(late.Next(event));
    EXPECT_FALSE(late.Next(event));
    EXPECT_NE(late.Error().find("line 4"), std::string::npos) << late.Error();

    { std::ofstream(path) << "shoals-replay 1\nseed 1\n\nstartup speakers gone\nframe\n"; }
    ReplayReader unknown;
    std::optional<std::string> error = unknown.Open(path);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("line 4"), std::string::npos) << *error;
    std::remove(path.c_str());
}

// Every recording names its language right after the seed; the reader takes it from among the start-up lines,
// once, and refuses a bad one before the run; a file without it plays in the original texts.
TEST(ReplayTest, TheLanguageLineReadsBackAndBadOnesAreRefused) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-language.replay").string();
    {
        ReplayWriter writer;
        // The language is handed to Open, which writes its line directly after the seed;
        // WriteStartup can therefore only add lines below it.
        ASSERT_TRUE(writer.Open(path, 7, "en"));
        writer.WriteStartup({{{StartupStep::Music, "Unrecognized audio format"}}, std::nullopt});
        writer.Write(Make(EventKind::Clock));
    }
    {
        std::ifstream in(path);
        // The whole file is compared, which pins the order of the header, the start-up block and
        // the events as well as the wording.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                  "shoals-replay 1\nseed 7\nlang en\nstartup music Unrecognized audio format\nclock\n");
    }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(path).has_value());
    EXPECT_EQ(reader.Language(), "en");
    EXPECT_EQ(reader.StartupFaults().size(), 1u);
    InputEvent event;
    ASSERT_TRUE(reader.Next(event));
    EXPECT_EQ(event.Kind, EventKind::Clock);

    struct Case {
        std::string Text;
        // An empty string means that the file is accepted but names no language.
        std::optional<std::string> Language; // nullopt: refused
        const char* Where = "line 3";
    };
    const std::vector<Case> cases = {
        {"seed 1\nframe\n", ""},
        {"seed 1\nlang ru\nframe\n", "ru"},
        {"seed 1\nhighscores " + std::string(224, '0') + "\n# a comment\nlang pt_BR\r\nframe\n", "pt_BR"},
        {"seed 1\nlang\nframe\n", std::nullopt},
        {"seed 1\nlang \nframe\n", std::nullopt},
        {"seed 1\nlang english\nframe\n", std::nullopt},
        {"seed 1\nlang en ru\nframe\n", std::nullopt},
        {"seed 1\nlang ../../etc\nframe\n", std::nullopt},
        {"seed 1\nlang en\nlang ru\nframe\n", std::nullopt, "line 4: a second language line"},
    };
    for (const Case& c : cases) {
        { std::ofstream(path, std::ios::binary) << "shoals-replay 1\n" << c.Text; }
        ReplayReader one;
        std::optional<std::string> error = one.Open(path);
        EXPECT_EQ(!error.has_value(), c.Language.has_value()) << c.Text << (error ? *error : "");
        if (c.Language) EXPECT_EQ(one.Language(), *c.Language) << c.Text;
        else EXPECT_NE(error->find(c.Where), std::string::npos) << *error;
    }

    // After the first event a language line is a bad line, which ends the run there.
    { std::ofstream(path, std::ios::binary) << "shoals-replay 1\nseed 1\nframe\nlang en\nframe\n"; }
    ReplayReader late;
    ASSERT_FALSE(late.Open(path).has_value());
    EXPECT_TRUE(late.Next(event));
    EXPECT_FALSE(late.Next(event));
    EXPECT_NE(late.Error().find("line 4"), std::string::npos) << late.Error();
    // The refused line must leave no trace: the language stays as empty as it was when Open
    // returned.
    EXPECT_EQ(late.Language(), "");
    std::remove(path.c_str());
}

// A text with a line break still takes one line.
TEST(ReplayTest, TextsWithLineBreaksStayOnTheirLine) {
    // Left as it is, the break would turn the rest of the message into a line of its own, which
    // the reader would take for an event.
    InputEvent failure = Make(EventKind::MusicError, "first\nsecond");
    EXPECT_EQ(FormatEvent(failure), "music-error first second");
    // Each break character becomes one space, so a carriage return with a line feed leaves two.
    EXPECT_EQ(FormatStartupFault({StartupStep::Music, "a\r\nb"}), "startup music a  b");
}

TEST(ReplayTest, SeedIsTakenModulo2To32) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-seed.replay").string();
    { std::ofstream(path) << "shoals-replay 1\nseed 4294967301\n"; }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(path).has_value());
    // 4294967301 - 4294967296 = 5.
    EXPECT_EQ(reader.Seed(), 5u);
    std::remove(path.c_str());
}

TEST(ReplayTest, SeedsOfAnyLengthAreTakenModulo2To32Exactly) {
    struct Case {
        const char* Text;
        // No value means that the text is refused as a seed.
        std::optional<uint32_t> Seed;
    };
    // 10^309 is a multiple of 2^32, so only the 7 remains. The number is also beyond the range of
    // a double, so a parser going through floating point could not pass; the remainder has to be
    // carried along digit by digit or in some equally exact way.
    std::string huge(310, '0'); // 10^309 + 7
    huge.front() = '1';
    huge.back() = '7';
    // Only decimal digits count as a seed: leading zeros are fine, but a sign, a space, an
    // exponent, a hex prefix or an empty text is refused. For twenty nines, 10^20 mod 2^32 is
    // 1661992960, and one less is the expected value.
    const Case cases[] = {{"0", 0u},
                          {"4294967295", 4294967295u},
                          {"4294967296", 0u},
                          {"4294967301", 5u},
                          {"18446744073709551621", 5u}, // 2^64 + 5: past any 64-bit integer
                          {"99999999999999999999", 1661992959u},
                          {"000123", 123u},
                          {huge.c_str(), 7u},
                          {"", std::nullopt},
                          {"-5", std::nullopt},
                          {"+5", std::nullopt},
                          {" 5", std::nullopt},
                          {"5 ", std::nullopt},
                          {"1e9", std::nullopt},
                          {"0x10", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseSeed(c.Text), c.Seed) << "'" << c.Text << "'";
}

TEST(ReplayTest, AnExcerptIsShortAndOneLine) {
    EXPECT_EQ(Excerpt("wobble"), "wobble");
    // Sixty bytes is the longest text kept whole; the dots appear only when something was cut off.
    EXPECT_EQ(Excerpt(std::string(60, 'a')), std::string(60, 'a'));
    EXPECT_EQ(Excerpt(std::string(1000000, 'a')), std::string(60, 'a') + "...");
    // Each control character, DEL included, becomes one question mark, so a quoted line cannot
    // break up the message it stands in.
    EXPECT_EQ(Excerpt("a\nb\rc\td\x7f"), "a?b?c?d?");
    // A cut never splits a character: "Ж" is two bytes, the 60th byte is its first.
    std::string cyrillic = std::string(59, 'a') + "ЖЖ";
    // The text has 59 + 4 = 63 bytes, and a plain cut at 60 would leave half a letter, so the
    // excerpt steps back to 59 bytes before the dots.
    EXPECT_EQ(Excerpt(cyrillic), std::string(59, 'a') + "...");
}

// Opens the text as a replay file and returns Open's answer, empty when it was accepted. Binary
// mode keeps the line ends exactly as the caller wrote them, which the CRLF case needs.
std::optional<std::string> OpenReplay(const std::string& text) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-open.replay").string();
    { std::ofstream(path, std::ios::binary) << text; }
    ReplayReader reader;
    std::optional<std::string> error = reader.Open(path);
    std::remove(path.c_str());
    return error;
}

TEST(ReplayTest, TheFirstLineMustBeExactlyTheMagicLine) {
    EXPECT_FALSE(OpenReplay("shoals-replay 1\nseed 1\n").has_value());
    EXPECT_FALSE(OpenReplay("shoals-replay 1\r\nseed 1\r\n").has_value());
    // "1000" and "10" begin with the right text, so comparing a prefix would let them through. A
    // space before or after is refused too; the only extra byte the tests allow is the carriage
    // return of a CRLF file.
    for (const char* first : {"shoals-replay 1000", "shoals-replay 10", "shoals-replay 1 ", "shoals-replay 2",
                              "shoals-replay", " shoals-replay 1", ""}) {
        std::optional<std::string> error = OpenReplay(std::string(first) + "\nseed 1\n");
        ASSERT_TRUE(error.has_value()) << first;
        EXPECT_NE(error->find("is not a shoals replay"), std::string::npos) << *error;
    }
    std::optional<std::string> error = OpenReplay("shoals-replay 1\nseed -1\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("bad seed '-1'"), std::string::npos) << *error;
}

TEST(ReplayTest, AnOverlongLineEndsTheReplayWithAShortMessage) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-long.replay").string();
    {
        std::ofstream file(path, std::ios::binary);
        file << "shoals-replay 1\nseed 1\nframe\n";
        // The prefix "text " adds 5 bytes to the 4096 of the limit, so the line has 4101. The
        // frame after it must not be delivered, because an overlong line ends the run like any
        // other bad one.
        file << "text " << std::string(ReplayLineLimit, 'x') << "\nframe\n";
    }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(path).has_value());
    InputEvent event;
    ASSERT_TRUE(reader.Next(event));
    EXPECT_FALSE(reader.Next(event));
    EXPECT_NE(reader.Error().find("replay line 4: longer than 4096 bytes"), std::string::npos)
        << reader.Error();
    // The bound shows that the message does not carry the long line along.
    EXPECT_LT(reader.Error().size(), 160u) << reader.Error();
    std::remove(path.c_str());
}

TEST(ReplayTest, ALineJustUnderTheLimitIsRead) {
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-limit.replay").string();
    // The 5 bytes taken off are those of "text ", so the whole line is exactly as long as the
    // limit, the longest that is still read.
    std::string text(ReplayLineLimit - 5, 'y');
    { std::ofstream(path, std::ios::binary) << "shoals-replay 1\nseed 1\ntext " << text << "\n"; }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(path).has_value());
    InputEvent event;
    ASSERT_TRUE(reader.Next(event)) << reader.Error();
    EXPECT_EQ(event.Text, text);
    EXPECT_FALSE(reader.Next(event));
    EXPECT_TRUE(reader.Error().empty()) << reader.Error();
    std::remove(path.c_str());
}

// ---- the table a run started with ----

// A table whose 112 bytes are all different from their neighbours, names' unused bytes and padding included.
HighscoreTable EveryByteTable() {
    HighscoreTable table;
    unsigned char bytes[sizeof table];
    // The step 37 is odd, so the values repeat only after 256 bytes and all 112 differ: 200, 237,
    // 274 - 256 = 18 and so on. A swapped, shifted or lost byte therefore shows.
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 200);
    std::memcpy(table.data(), bytes, sizeof bytes);
    return table;
}

std::string TableBytes(const HighscoreTable& table) {
    // Comparing raw memory rather than names and scores also covers the bytes after a name's end
    // and the padding.
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

// Two hex digits for each of the table's 112 bytes.
std::string Hex224(char digit = '0') { return std::string(224, digit); }

TEST(ReplayTableLine, CarriesEveryByteAsItStandsInMemory) {
    HighscoreTable table = EveryByteTable();
    std::string line = FormatTableLine(table);
    // "highscores" and its space take 11 characters, the digits the other 224.
    ASSERT_EQ(line.size(), 11u + 224u);
    EXPECT_EQ(line.substr(0, 17), "highscores c8ed12"); // 200, 237, 274 mod 256, ...
    HighscoreTable back{};
    ASSERT_FALSE(ParseTableLine(line, back).has_value());
    EXPECT_EQ(TableBytes(back), TableBytes(table));
    // Capital hex digits and a carriage return (a file saved with CRLF) read the same.
    std::string upper = line;
    // The conversion starts behind the keyword, which stays in small letters. The cast matters
    // because toupper is undefined for negative char values.
    std::transform(upper.begin() + 11, upper.end(), upper.begin() + 11,
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    // Cleared first, so a parse that succeeds without storing anything cannot pass on the result
    // of the earlier one.
    back = HighscoreTable{};
    ASSERT_FALSE(ParseTableLine(upper + "\r", back).has_value());
    EXPECT_EQ(TableBytes(back), TableBytes(table));
}

TEST(ReplayTableLine, MalformedLinesAreRefusedWithAShortQuote) {
    struct Case {
        std::string Line;
        const char* Error;
    };
    // The number of digits is checked before the digits themselves, so a trailing space is
    // reported as length 225 and not as a bad digit. Columns count from 1 at the start of the
    // line, keyword included: after 11 characters and 100 digits, the minus sign stands at 112.
    // The "-1" and "0x" cases keep out number parsers that accept a sign or a prefix within a pair
    // of digits.
    const Case cases[] = {
        {"highscores", "must be 224 hex digits, not 0"},
        {"highscores ", "must be 224 hex digits, not 0"},
        {"highscores " + Hex224().substr(2), "not 222"},
        {"highscores " + Hex224() + "00", "not 226"},
        {"highscores " + Hex224() + " ", "not 225"},
        {"highscores  " + Hex224(), "not 225"},
        {"highscores " + Hex224().substr(1) + "g", "not a hex digit at column 235 of the table: 'g'"},
        {"highscores " + Hex224().substr(0, 100) + "-1" + Hex224().substr(102),
         "not a hex digit at column 112 of the table: '-1000"},
        {"highscores " + Hex224().substr(0, 10) + " " + Hex224().substr(11), "column 22"},
        {"highscores 0x" + Hex224().substr(2), "column 13"},
        {"highscores " + std::string(112, 'z') + std::string(112, '0'), "column 12"},
        {"highscoresx " + Hex224(), "not a table line"},
    };
    for (const Case& c : cases) {
        // The table starts with a known pattern, so a parser that stored bytes before finding the
        // fault would be caught. With the 'g' in the last place, 111 good bytes come before it.
        HighscoreTable table = EveryByteTable();
        std::optional<std::string> error = ParseTableLine(c.Line, table);
        ASSERT_TRUE(error.has_value()) << c.Line;
        EXPECT_NE(error->find(c.Error), std::string::npos) << *error;
        EXPECT_LT(error->size(), 140u) << *error;
        EXPECT_EQ(TableBytes(table), TableBytes(EveryByteTable())) << "a refused line changed the table";
    }
}

// A replay file as text, opened: Error is Open's answer.
struct OpenedReplay {
    // The inner block closes the stream before Open reads the file; Error keeps the answer for the
    // test to check, so a refused text does not stop the construction.
    explicit OpenedReplay(const std::string& text) {
        { std::ofstream(Path, std::ios::binary) << text; }
        Error = Reader.Open(Path);
    }
    ~OpenedReplay() { std::remove(Path.c_str()); }
    // Each object uses this same path, so a newer one overwrites the file of one still alive. Take
    // events only from the newest; what Open has already read, such as the start-up record, stays
    // usable in the older ones.
    std::string Path = (std::filesystem::temp_directory_path() / "shoals-replay-table.replay").string();
    ReplayReader Reader;
    std::optional<std::string> Error;
};

TEST(ReplayTableLine, WrittenAfterTheFailuresAndReadBackBeforeTheFirstEvent) {
    // Holds both a failure of the table step and a table, so neither may push the other out of the
    // record.
    const StartupRecord startup{{{StartupStep::Highscores, "I/O error 100"}}, EveryByteTable()};
    std::string path = (std::filesystem::temp_directory_path() / "shoals-replay-writes-table.replay").string();
    {
        ReplayWriter writer;
        ASSERT_TRUE(writer.Open(path, 3));
        writer.WriteStartup(startup);
        writer.Write(Make(EventKind::Clock));
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The writer puts the failures first and the table last in the block, directly before the
    // first event.
    EXPECT_EQ(text, "shoals-replay 1\nseed 3\nstartup highscores I/O error 100\n" +
                        FormatTableLine(EveryByteTable()) + "\nclock\n");
    std::remove(path.c_str());

    // The text just compared is opened again as a file of its own, so the reader is tested on
    // exactly those bytes.
    OpenedReplay opened(text);
    ASSERT_FALSE(opened.Error.has_value()) << *opened.Error;
    EXPECT_EQ(opened.Reader.StartupFaults(), startup.Faults);
    ASSERT_TRUE(opened.Reader.Startup().Table.has_value());
    EXPECT_EQ(TableBytes(*opened.Reader.Startup().Table), TableBytes(EveryByteTable()));
    InputEvent event;
    ASSERT_TRUE(opened.Reader.Next(event));
    EXPECT_EQ(event.Kind, EventKind::Clock);
}

TEST(ReplayTableLine, OneTableOnlyAndOnlyRightAfterTheSeed) {
    const std::string header = "shoals-replay 1\nseed 3\n";
    const std::string table = FormatTableLine(EveryByteTable());
    // Before a start-up line, between comments: still the start-up block.
    OpenedReplay first(header + "# recorded on a laptop\n" + table + "\n\nstartup sound none\nframe\n");
    // The reader takes the block's lines in either order, here with the table before the failure,
    // although the writer puts the table last.
    ASSERT_FALSE(first.Error.has_value()) << *first.Error;
    EXPECT_TRUE(first.Reader.Startup().Table.has_value());
    EXPECT_EQ(first.Reader.StartupFaults().size(), 1u);

    struct Refused {
        std::string Text;
        const char* Error;
    };
    const Refused refused[] = {
        {header + table + "\n" + table + "\nframe\n", "replay line 4: a second table line"},
        {header + "startup sound none\n" + table.substr(0, 200) + "\nframe\n",
         "replay line 4: the table must be"},
        {header + "highscores\nframe\n",
         "replay line 3: the table must be 224 hex digits, not 0: 'highscores'"},
    };
    for (const Refused& r : refused) {
        OpenedReplay opened(r.Text);
        ASSERT_TRUE(opened.Error.has_value()) << r.Text;
        EXPECT_NE(opened.Error->find(r.Error), std::string::npos) << *opened.Error;
    }

    // After the first event the line is out of place: the run ends there, as at any bad line.
    OpenedReplay late(header + "frame\n" + table + "\nframe\n");
    ASSERT_FALSE(late.Error.has_value()) << *late.Error;
    EXPECT_FALSE(late.Reader.Startup().Table.has_value());
    InputEvent event;
    EXPECT_TRUE(late.Reader.Next(event));
    EXPECT_FALSE(late.Reader.Next(event));
    const std::string expected = "replay line 4: a start-up line after the first event: 'highscores c8ed12";
    EXPECT_NE(late.Reader.Error().find(expected), std::string::npos) << late.Reader.Error();
    EXPECT_LT(late.Reader.Error().size(), 140u);
}

// The generator is pinned: these states and draws must never change, or every replay breaks.
TEST(RandomTest, KnownStatesAndDraws) {
    // Each draw first steps the state to s * 134775813 + 1 mod 2^32 and then scales it: Next(n) is
    // s * n >> 32. From seed 0 the states are 1 and 134775814, and the second gives 13477581400 >>
    // 32 = 3.
    Random rng;
    rng.Seed(0);
    EXPECT_EQ(rng.Next(100), 0); // s = 1: (1 * 100) >> 32
    EXPECT_EQ(rng.State, 1u);
    EXPECT_EQ(rng.Next(100), 3); // s = 134775814
    EXPECT_EQ(rng.State, 134775814u);
    rng.Seed(0xFFFFFFFFu);
    double real = rng.NextReal(); // s = 0xFFFFFFFF * 134775813 + 1 mod 2^32
    // The product is worked out in 64 bits, where it fits, and the cast then keeps the low 32
    // bits, just as the generator's state does. The seed equals -1 mod 2^32, so the state becomes
    // 1 - 134775813, that is 4160191484, and the real about 0.969.
    EXPECT_EQ(rng.State, static_cast<uint32_t>(0xFFFFFFFFull * 134775813ull + 1ull));
    EXPECT_DOUBLE_EQ(real, rng.State / 4294967296.0);
    // The largest state is 2^32 - 1, so dividing by 2^32 stays below 1.
    EXPECT_LT(real, 1.0);
    rng.Seed(12345);
    // Since the state is below 2^32, the scaled draw lies between 0 and 89; code that uses a draw
    // as an index relies on the upper bound being left out.
    for (int i = 0; i < 1000; ++i) {
        int value = rng.Next(90);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 90);
    }
}

} // namespace
} // namespace shoals
