// The replay file format: a magic line, the seed, the start-up lines, then one event a line.
#include "game/Replay.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>
#include <unistd.h>

#include "core/Cp1251.h"
#include "core/OutputFile.h"

namespace shoals {
namespace {

// One row serves both directions: AppendEvent writes Name for a held key, and ParseFrame turns the
// word back into the index VirtualKey in Keys.Down. Renaming a key makes recordings that hold the
// old word unreadable.
struct KeyName {
    int VirtualKey;
    std::string_view Name;
};
// The order here is the order in which a frame's keys are written, so the same set of held keys
// gives the same line. AsRecorded uses the table too: a key without a row is dropped from a frame.
constexpr std::array<KeyName, 8> FrameKeys = {{{VkSpace, "space"},
                                               {VkLeft, "left"},
                                               {VkRight, "right"},
                                               {VkUp, "up"},
                                               {VkF1, "f1"},
                                               {VkF2, "f2"},
                                               {VkF11, "f11"},
                                               {VkF12, "f12"}}};

// Events that are a single word with nothing after it. Kinds that carry data (frame, text,
// music-error, focus) have no row and are handled by name in AppendEvent and ParseEvent.
struct SimpleEvent {
    EventKind Kind;
    std::string_view Name;
};
constexpr std::array<SimpleEvent, 11> SimpleEvents = {{{EventKind::Clock, "clock"},
                                                       {EventKind::Escape, "esc"},
                                                       {EventKind::Enter, "enter"},
                                                       {EventKind::Backspace, "backspace"},
                                                       {EventKind::Delete, "delete"},
                                                       {EventKind::CaretLeft, "caret-left"},
                                                       {EventKind::CaretRight, "caret-right"},
                                                       {EventKind::CaretHome, "caret-home"},
                                                       {EventKind::CaretEnd, "caret-end"},
                                                       {EventKind::MusicEnd, "music-end"},
                                                       {EventKind::Close, "close"}}};

struct StepName {
    StartupStep Step;
    std::string_view Name;
};
// FormatStartupFault and ParseStartupFault both search this table, so a step needs a row to
// survive being written and read back.
constexpr std::array<StepName, 6> StartupSteps = {{{StartupStep::Pictures, "pictures"},
                                                   {StartupStep::Mesh, "mesh"},
                                                   {StartupStep::Waves, "waves"},
                                                   {StartupStep::SoundOutput, "sound"},
                                                   {StartupStep::Music, "music"},
                                                   {StartupStep::Highscores, "highscores"}}};

constexpr std::string_view TableWord = "highscores";
constexpr std::string_view LanguageWord = "lang";
// Two digits for each byte of the table in memory. The length follows the type, so a change to the
// size of HighscoreTable makes ParseTableLine refuse table lines recorded before it.
constexpr size_t TableDigits = 2 * sizeof(HighscoreTable);

// The digit's value from 0 to 15, or -1 for any other character, which ParseTableLine turns into
// an error. Both cases are read, though FormatTableLine writes lower case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first word is the given one, alone or followed by a space.
bool FirstWordIs(std::string_view line, std::string_view word) {
    // "lang" and "lang en" match the word "lang", but "language" does not. The size is compared
    // first, so the index is used only when a character follows the word.
    return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == ' ');
}

// The space after "startup" is part of the test: a bare "startup" counts as an event line and is
// then refused by ParseEvent.
bool IsStartupLine(std::string_view line) {
    return line.starts_with("startup ") || IsTableLine(line) || IsLanguageLine(line);
}

// A text on one line of its own: a line break inside it would end the line early.
std::string OneLine(std::string text) {
    // Each break becomes one space, so "a\r\nb" ends up with two spaces and the length stays the
    // same.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Takes what follows the word "frame". The keys may come in any order and repeat without effect,
// and an empty rest is a frame with no key held. One unknown word refuses the whole line, with
// event already partly filled.
std::optional<std::string> ParseFrame(std::string_view rest, InputEvent& event) {
    // Starts from a fresh event, as a caller may pass the same one again and keys of the previous
    // frame would otherwise stay down.
    event = InputEvent{};
    event.Kind = EventKind::Frame;
    std::istringstream words{std::string(rest)};
    std::string word;
    while (words >> word) {
        bool known = false;
        for (const KeyName& key : FrameKeys) {
            if (word == key.Name) {
                event.Keys.Down[key.VirtualKey] = true;
                known = true;
            }
        }
        if (!known) return "unknown key '" + Excerpt(word) + "'";
    }
    return std::nullopt;
}

} // namespace

// Appends to what out already holds and adds no line end; Put adds that.
void AppendEvent(std::string& out, const InputEvent& event) {
    switch (event.Kind) {
    case EventKind::Frame:
        out.append("frame");
        for (const KeyName& key : FrameKeys)
            if (event.Keys.Held(key.VirtualKey)) out.append(" ").append(key.Name);
        return;
    case EventKind::Text: out.append("text ").append(event.Text); return;
    case EventKind::MusicError: out.append("music-error ").append(OneLine(event.Text)); return;
    case EventKind::Focus: out.append(event.Gained ? "focus 1" : "focus 0"); return;
    default:
        // A kind without a row appends nothing. The writer would then put down an empty line,
        // which the reader skips, so a new kind needs a row here or a case above.
        for (const SimpleEvent& simple : SimpleEvents)
            if (simple.Kind == event.Kind) out.append(simple.Name);
    }
}

std::string FormatEvent(const InputEvent& event) {
    std::string line;
    AppendEvent(line, event);
    return line;
}

// The reverse of AppendEvent. One trailing carriage return is dropped first, so that lines ending
// in CR LF parse as well.
std::optional<std::string> ParseEvent(std::string_view line, InputEvent& event) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view word = line.substr(0, line.find(' '));
    // Exactly one space separates the word from the rest, and further spaces belong to the text:
    // "text  hi" gives " hi". With no space in the line, find returns npos, word is the whole line
    // and rest is empty.
    std::string_view rest = word.size() < line.size() ? line.substr(word.size() + 1) : std::string_view();
    if (word == "frame") return ParseFrame(rest, event);
    event = InputEvent{};
    if (word == "text") {
        event.Kind = EventKind::Text;
        event.Text = std::string(rest);
        return std::nullopt;
    }
    if (word == "music-error") {
        event.Kind = EventKind::MusicError;
        event.Text = std::string(rest);
        return std::nullopt;
    }
    // Any other value, such as "focus 2", falls through to the table below, finds no row there and
    // ends in the error.
    if (word == "focus" && (rest == "0" || rest == "1")) {
        event.Kind = EventKind::Focus;
        event.Gained = rest == "1";
        return std::nullopt;
    }
    for (const SimpleEvent& simple : SimpleEvents) {
        // A word with something after it is refused: "clock 5" is not a clock event.
        if (word == simple.Name && rest.empty()) {
            event.Kind = simple.Kind;
            return std::nullopt;
        }
    }
    return "not an event: '" + Excerpt(line) + "'";
}

// The other writer gives up its pointers, so its destructor does not close the file that this one
// now owns. Line is not carried over, because Write clears it before each use.
ReplayWriter::ReplayWriter(ReplayWriter&& other) noexcept
    : File(std::exchange(other.File, nullptr)), Copy(std::exchange(other.Copy, nullptr)),
      OpenProblem(std::move(other.OpenProblem)) {}

// The file held so far is closed before its pointer is replaced, or it would stay open with no
// owner. Without the self check, assigning a writer to itself would close its own file.
ReplayWriter& ReplayWriter::operator=(ReplayWriter&& other) noexcept {
    if (this != &other) {
        Close();
        File = std::exchange(other.File, nullptr);
        Copy = std::exchange(other.Copy, nullptr);
        OpenProblem = std::move(other.OpenProblem);
    }
    return *this;
}

// Clearing the pointer makes a second call harmless; the destructor, Open and the move assignment
// all call this. Copy is not owned and stays set.
void ReplayWriter::Close() {
    if (File != nullptr) std::fclose(File);
    File = nullptr;
}

// A file from an earlier Open is closed first. The first lines go through Put, so a copy in memory
// gets them too.
bool ReplayWriter::Open(const std::string& path, uint32_t seed, std::string_view language) {
    Close();
    const int fd = OpenOutputFile(path, OpenProblem);
    if (fd < 0) return false;
    File = ::fdopen(fd, "w");
    if (File == nullptr) {
        // The reason is taken before the descriptor is closed, since closing may change errno. The
        // descriptor has to be closed by hand here, because no stream took it over.
        OpenProblem = path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    Begin(seed, language);
    // Put reports no failures, but a stream's error flag stays set once raised, so this one check
    // covers all the first lines.
    if (std::ferror(File) == 0) return true;
    OpenProblem = path + ": " + std::strerror(errno);
    return false;
}

// ReadFirstLines insists on this order: magic line first, seed second. An empty language writes no
// line at all, and the reader's Language() then stays empty.
void ReplayWriter::Begin(uint32_t seed, std::string_view language) {
    Put(ReplayMagic);
    Put("seed " + std::to_string(seed));
    if (!language.empty()) Put(FormatLanguageLine(language));
}

// The file and the copy are independent, and with neither set the line goes nowhere. The line is
// written by its length, so it need not end in a zero byte.
void ReplayWriter::Put(std::string_view line) {
    if (File != nullptr) {
        std::fwrite(line.data(), 1, line.size(), File);
        std::fputc('\n', File);
        std::fflush(File);
    }
    if (Copy != nullptr) Copy->append(line).push_back('\n');
}

std::string FormatStartupFault(const StartupFault& fault) {
    std::string line = "startup";
    for (const StepName& step : StartupSteps)
        if (step.Step == fault.Step) line.append(" ").append(step.Name);
    return line + " " + OneLine(fault.Text);
}

std::optional<std::string> ParseStartupFault(std::string_view line, StartupFault& fault) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.starts_with("startup ")) return "not a start-up line";
    // Drops "startup ", which is 8 characters. The step's name then runs to the next space, and
    // all that follows that space is the fault's text, spaces included.
    line.remove_prefix(8);
    std::string_view name = line.substr(0, line.find(' '));
    for (const StepName& step : StartupSteps) {
        // fault is written only once the name is known, so an unknown step leaves it as it was.
        if (step.Name != name) continue;
        fault.Step = step.Step;
        fault.Text = name.size() < line.size() ? std::string(line.substr(name.size() + 1)) : std::string();
        return std::nullopt;
    }
    return "unknown start-up step '" + Excerpt(name) + "'";
}

std::string FormatTableLine(const HighscoreTable& table) {
    static constexpr char Digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(HighscoreTable)];
    // The bytes are copied as they lie in memory, so the line depends on the layout and byte order
    // of HighscoreTable; ParseTableLine copies them back the same way.
    std::memcpy(bytes, table.data(), sizeof bytes);
    std::string line(TableWord);
    line += ' ';
    for (unsigned char byte : bytes) {
        // High half first: the byte 0x3f gives 3 and then 15, written "3f".
        line += Digits[byte >> 4];
        line += Digits[byte & 15];
    }
    return line;
}

bool IsTableLine(std::string_view line) { return FirstWordIs(line, TableWord); }

std::string FormatLanguageLine(std::string_view language) {
    return std::string(LanguageWord) + " " + std::string(language);
}

bool IsLanguageLine(std::string_view line) { return FirstWordIs(line, LanguageWord); }

std::optional<std::string> ParseLanguageLine(std::string_view line, std::string& language) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsLanguageLine(line)) return "not a language line";
    // A bare "lang" has 4 characters while the code would start at 5. The minimum keeps substr
    // within the line, where it would otherwise throw, and the empty code goes to IsLanguageCode.
    std::string_view code = line.substr(std::min(line.size(), LanguageWord.size() + 1));
    if (!IsLanguageCode(code)) return "not a language (such as en or ru): '" + Excerpt(line) + "'";
    language = std::string(code);
    return std::nullopt;
}

std::optional<std::string> ParseTableLine(std::string_view line, HighscoreTable& table) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsTableLine(line)) return "not a table line";
    // The digits start after the word and one space, at index 11. For a bare "highscores" the
    // start is 10, the end of the line, and the length check below reports 0 digits.
    const size_t start = std::min(line.size(), TableWord.size() + 1);
    std::string_view digits = line.substr(start);
    if (digits.size() != TableDigits)
        return "the table must be " + std::to_string(TableDigits) + " hex digits, not " +
               std::to_string(digits.size()) + ": '" + Excerpt(line) + "'";
    // Decoding goes into a local buffer, so a bad digit halfway leaves the caller's table
    // unchanged.
    unsigned char bytes[sizeof(HighscoreTable)];
    for (size_t i = 0; i < TableDigits; ++i) {
        int value = HexValue(digits[i]);
        // The column counts from 1 over the whole line: the first digit, at i = 0 with start 11,
        // is column 12.
        if (value < 0)
            return "not a hex digit at column " + std::to_string(start + i + 1) + " of the table: '" +
                   Excerpt(digits.substr(i)) + "'";
        // An even i sets the high half and clears the low one, and the odd i after it fills the
        // low half: "3f" gives 0x30, then 0x3f. No byte is read before it is set.
        bytes[i / 2] = static_cast<unsigned char>(i % 2 == 0 ? value << 4 : bytes[i / 2] | value);
    }
    std::memcpy(table.data(), bytes, sizeof bytes);
    return std::nullopt;
}

// To be called after Open or Begin and before the first Write, since the reader refuses start-up
// lines once an event has come.
void ReplayWriter::WriteStartup(const StartupRecord& startup) {
    if (!Writes()) return;
    for (const StartupFault& fault : startup.Faults) Put(FormatStartupFault(fault));
    if (startup.Table) Put(FormatTableLine(*startup.Table));
}

void ReplayWriter::Write(const InputEvent& event) {
    if (!Writes()) return;
    // One line kept for every event, so that writing a frame allocates nothing.
    Line.clear();
    AppendEvent(Line, event);
    Put(Line);
}

// For a line already counted in LineNumber, unlike ReadFailure, which adds one because the line
// that failed was not counted yet.
std::string ReplayReader::LineTooLong(const std::string& line) const {
    return "replay line " + std::to_string(LineNumber) + ": longer than " + std::to_string(ReplayLineLimit) +
           " bytes: '" + Excerpt(line) + "'";
}

std::string ReplayReader::ReadFailure() const {
    return "replay line " + std::to_string(LineNumber + 1) + ": cannot be read: " + std::strerror(File.Error());
}

LineFile::Status ReplayReader::ReadLine(std::string& line) { return File.Next(line, ReplayLineLimit); }

std::optional<std::string> ReplayReader::Open(const std::string& path) {
    if (DataFileResult opened = File.Open(path); !opened.Ok()) return "cannot open replay " + opened.Problem(path);
    return ReadFirstLines(path);
}

std::optional<std::string> ReplayReader::OpenBytes(std::string_view bytes, const std::string& name) {
    File.OpenBytes(bytes);
    return ReadFirstLines(name);
}

// Shared by Open and OpenBytes. It checks the magic line and the seed, then takes start-up lines
// until the first event line, which it can recognise only by having read it.
std::optional<std::string> ReplayReader::ReadFirstLines(const std::string& path) {
    std::string magic, seedLine;
    using Status = LineFile::Status;
    Status got = ReadLine(magic);
    if (got == Status::Failed) return path + ": " + ReadFailure();
    // An empty input and an overlong first line end here too, as neither gives the status Line.
    if (got != Status::Line || magic != ReplayMagic)
        return path + " is not a shoals replay (its first line must be '" + std::string(ReplayMagic) + "')";
    LineNumber = 1;
    got = ReadLine(seedLine);
    if (got == Status::Failed) return path + ": " + ReadFailure();
    if (got != Status::Line || !seedLine.starts_with("seed ")) return path + ": the second line must be 'seed N'";
    std::optional<uint32_t> seed = ParseSeed(std::string_view(seedLine).substr(5));
    if (!seed) return path + ": bad seed '" + Excerpt(seedLine.substr(5)) + "'";
    SeedValue = *seed;
    LineNumber = 2;
    // The start-up lines come before the first event; the first other line is kept for Next.
    std::string line;
    // A failed read is reported before LineNumber moves on and an overlong line after it, to suit
    // how the two messages count. Blank lines and lines starting with # are skipped but still
    // counted.
    while ((got = ReadLine(line)) != Status::End) {
        if (got == Status::Failed) return path + ": " + ReadFailure();
        ++LineNumber;
        if (got == Status::TooLong) return path + ": " + LineTooLong(line);
        if (line.empty() || line[0] == '#') continue;
        if (!IsStartupLine(line)) {
            Pending = std::move(line);
            break;
        }
        if (auto error = ReadStartupLine(line))
            return path + ": replay line " + std::to_string(LineNumber) + ": " + *error;
    }
    return std::nullopt;
}

// Language, table and fault lines may come in any order. Faults may repeat and are kept in file
// order, while a second language or table is an error.
std::optional<std::string> ReplayReader::ReadStartupLine(const std::string& line) {
    if (IsLanguageLine(line)) {
        if (!RecordedLanguage.empty()) return "a second language line (a replay plays in one language)";
        return ParseLanguageLine(line, RecordedLanguage);
    }
    if (IsTableLine(line)) {
        if (Recorded.Table) return "a second table line (a replay carries one table)";
        // Parsed into a local first, so Recorded.Table is set only by a line that was read in
        // full.
        HighscoreTable table;
        if (auto error = ParseTableLine(line, table)) return error;
        Recorded.Table = table;
        return std::nullopt;
    }
    StartupFault fault;
    if (auto error = ParseStartupFault(line, fault)) return error;
    Recorded.Faults.push_back(std::move(fault));
    return std::nullopt;
}

// Goes on past blank and # lines until it has an event, an error or the end. After false, the
// caller tells the end from an error by whether Error() is empty.
bool ReplayReader::Next(InputEvent& event) {
    std::string line;
    for (;;) {
        // The line kept by ReadFirstLines comes first, and only once; after it, lines come from
        // the file again.
        if (Pending) {
            line = std::move(*Pending);
            Pending.reset();
        } else {
            const LineFile::Status got = ReadLine(line);
            if (got == LineFile::Status::End) return false;
            if (got == LineFile::Status::Failed) {
                ErrorText = ReadFailure();
                return false;
            }
            ++LineNumber;
            if (got == LineFile::Status::TooLong) {
                ErrorText = LineTooLong(line);
                return false;
            }
        }
        if (line.empty() || line[0] == '#') continue;
        // ParseEvent would refuse such a line as well, but this message says that it is only in
        // the wrong place.
        std::optional<std::string> error =
            IsStartupLine(line) ? "a start-up line after the first event: '" + Excerpt(line) + "'"
                                : ParseEvent(line, event);
        if (error) {
            ErrorText = "replay line " + std::to_string(LineNumber) + ": " + *error;
            return false;
        }
        return true;
    }
}

} // namespace shoals

namespace shoals {

// Gives a frame the keys that writing and parsing its line would give, without building the line.
// A live run fed this way sees no key that its replay would lack. Other kinds are returned
// unchanged.
InputEvent AsRecorded(const InputEvent& event) {
    if (event.Kind != EventKind::Frame) return event;
    InputEvent recorded;
    recorded.Kind = EventKind::Frame;
    for (const KeyName& key : FrameKeys) recorded.Keys.Down[key.VirtualKey] = event.Keys.Held(key.VirtualKey);
    return recorded;
}


} // namespace shoals
