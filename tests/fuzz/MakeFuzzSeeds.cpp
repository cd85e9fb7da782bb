// Writes the seed corpora of the fuzz targets, one folder each, from our own data and small cases made here:
// bitmaps of every variant with truncated and corrupted copies, and the game's small textures; mesh files
// with closed, nested, open and stray runs, and the boat; the regression replays and replays of every line, a
// quick game over with a name (also from a table the replay carries), and broken ones; high-score tables; wave
// headers of the game's sounds and hand-made chunk layouts; the game's catalogs whole, cut and with numbers out of
// range, and catalogs made here; settings files good and bad.
#include "BmpSamples.h"
#include "CatalogSamples.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/HighscoreTable.h"

namespace {

using namespace shoals::bmpsamples;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The first limit bytes of a file (all of it when it is shorter).
std::string ReadHead(const fs::path& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), std::streamsize(limit));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// The files of a data subfolder with this extension, in name order (the folder's case as generated).
std::vector<fs::path> DataFiles(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    if (at < bytes.size()) bytes[at] = value;
    return bytes;
}

// Header fields where a wrong value matters most: size, offset, header size, sides, depth, compression,
// colour count; and bytes inside the pixel data.
void WriteBitmapSeeds(const fs::path& folder) {
    struct Size {
        int32_t Width, Height;
    };
    for (Variant variant : AllVariants) {
        for (Size size : {Size{8, 4}, Size{5, 3}}) {
            const bool fewColours = variant == Variant::Palette1;
            const bool exactColours = variant == Variant::Rgb555 || variant == Variant::Bitfields565;
            std::vector<Rgb> colours =
                fewColours ? MixedColours(2)
                : exactColours
                    ? PrimaryColours()
                    : MixedColours(variant == Variant::Palette4 || variant == Variant::Rle4 ? 16 : 40);
            const std::vector<uint8_t> good =
                EncodeBmp(MakePicture(size.Width, size.Height, colours), variant);
            const std::string stem = std::string(VariantName(variant)) + "-" + std::to_string(size.Width);
            WriteFile(folder / (stem + ".bmp"), good);
            for (size_t cut : {size_t(16), size_t(30), size_t(54), good.size() / 2, good.size() - 1})
                WriteFile(folder / (stem + "-cut" + std::to_string(cut) + ".bmp"), Truncated(good, cut));
            for (size_t at : {size_t(2), size_t(10), size_t(14), size_t(18), size_t(22), size_t(28),
                              size_t(30), size_t(46), good.size() - 3})
                WriteFile(folder / (stem + "-flip" + std::to_string(at) + ".bmp"), WithByte(good, at, 0xFF));
        }
    }
}

// The game's own textures that fit the bitmap target's input limit.
void WriteDataBitmapSeeds(const fs::path& folder, const fs::path& data) {
    for (const fs::path& file : DataFiles(data / "TEXTURES", ".bmp"))
        if (fs::file_size(file) <= 65536)
            WriteFile(folder / ("data-" + file.filename().string()), ReadHead(file, 65536));
}

std::vector<uint8_t> MeshFile(const std::vector<uint8_t>& flags) {
    std::vector<uint8_t> bytes(flags.size() * 16);
    for (size_t i = 0; i < flags.size(); ++i) {
        const float xyz[3] = {float(i) * 0.1f, 0.25f, -float(i)};
        std::memcpy(&bytes[i * 16], xyz, sizeof xyz);
        bytes[i * 16 + 12] = flags[i];
    }
    return bytes;
}

void WriteMeshSeeds(const fs::path& folder) {
    const std::vector<std::vector<uint8_t>> meshes = {
        {},           {1},       {1, 2},        {0, 1, 0, 0, 2, 0, 1, 0, 2}, {1, 0, 1, 0, 2},
        {2, 1, 2, 2}, {1, 0, 0}, {1, 3, 255, 2}};
    int n = 0;
    for (const std::vector<uint8_t>& flags : meshes)
        WriteFile(folder / ("mesh" + std::to_string(n++) + ".qze"), MeshFile(flags));
    std::vector<uint8_t> late(120, 0); // a polygon that starts beyond the renewed part of the sine table
    late[110] = 1;
    late[115] = 2;
    WriteFile(folder / "late.qze", MeshFile(late));
    std::vector<uint8_t> tail = MeshFile({1, 0, 2});
    tail.insert(tail.end(), {7, 7, 7});
    WriteFile(folder / "tail.qze", tail);
}

// ---- replays ----

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string Repeat(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// From the title to a game over in under two hundred frames: the clock ticks after every frame, so the levels
// run out fast and from level 2 on the clock drains life. With seed 3 this course scores 129, a place in the
// empty table; then the name is typed, edited and stored. Start-up lines go right after the seed.
std::string QuickGameOver(const std::string& name, const std::string& startup = "") {
    std::string text = Lines({"shoals-replay 1", "seed 3"}) + startup;
    text += Repeat("frame", 12) + "frame space\n";
    for (int i = 0; i < 180; ++i)
        text += (i % 40 < 20 ? "frame up left\n" : "frame up\n") + std::string("clock\n");
    text += Lines({"frame", "text " + name, "backspace", "caret-home", "text Ё", "caret-right", "delete",
                   "caret-end", "caret-left", "text z", "enter", "frame", "frame", "esc"});
    return text;
}

std::string TableBytes(const std::vector<std::pair<std::string, int32_t>>& entries);

// The line of the table a run started with: its 112 bytes in hex.
std::string TableLine(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string line = "highscores ";
    for (char c : bytes) {
        line += digits[uint8_t(c) >> 4];
        line += digits[uint8_t(c) & 15];
    }
    return line + "\n";
}

// Replays that carry the table they started with: one where the quick game over takes the third place among
// names with length bytes past 10 and old bytes behind short names, a load that failed part-way, and broken,
// doubled and late table lines.
void WriteTableReplaySeeds(const fs::path& folder) {
    std::string odd = TableBytes({{"\xC2\xE0\xF1\xFF", 900}, {"0123456789", 300}, {"Bob", 100}, {"x", 50}});
    odd[0] = char(200);        // a length past 10 is read as 10
    odd[16 + 1 + 5] = 'Q';     // "0123456789" with length 3: the bytes behind stay
    odd[16] = char(3);
    odd[32 + 11] = char(0x5a); // the padding byte
    const std::string table = TableLine(odd);
    WriteFile(folder / "table-game-over.replay", QuickGameOver("Вася", table));
    WriteFile(folder / "table-game-over-failed-load.replay",
              QuickGameOver("Ёж", "startup highscores I/O error 100\n" +
                                      TableLine(odd.substr(0, 50) + std::string(62, '\0'))));
    const std::string header = Lines({"shoals-replay 1", "seed 42"});
    WriteFile(folder / "table-bad-digit.replay",
              header + "highscores " + std::string(223, '0') + "g\nframe\n");
    WriteFile(folder / "table-short.replay", header + "highscores 00ff\nframe\n");
    WriteFile(folder / "table-twice.replay", header + table + table + "frame\n");
    WriteFile(folder / "table-late.replay", header + "frame\n" + table + "frame space\n");
}

void WriteReplaySeeds(const fs::path& folder, const fs::path& replays) {
    for (const fs::path& file : DataFiles(replays, ".replay"))
        WriteFile(folder / file.filename(), ReadHead(file, 1 << 20));
    const std::string header = Lines({"shoals-replay 1", "seed 42"});
    WriteFile(folder / "every-line.replay",
              header + Lines({"# a comment", "",
                              "frame",       "frame space left right up f1 f2 f11 f12",
                              "clock",       "esc",
                              "enter",       "text Вася",
                              "backspace",   "delete",
                              "caret-left",  "caret-right",
                              "caret-home",  "caret-end",
                              "focus 0",     "focus 1",
                              "music-end",   "music-error Cannot open file music/track2.wav",
                              "frame",       "close"}));
    // Start-up steps that failed when the run was recorded fail again in the replay.
    WriteFile(folder / "startup-faults.replay",
              header +
                  Lines({"startup sound Audio target 'none' not available",
                         "startup highscores I/O error 100", "frame", "frame space", "frame up", "clock"}));
    WriteFile(folder / "startup-broken-data.replay",
              header + Lines({"startup pictures Cannot open file TEXTURES\\logotip.bmp",
                              "startup mesh Invalid mesh", "startup music Cannot open file music/track1.wav",
                              "frame", "frame space", "frame up"}));
    WriteFile(folder / "crlf.replay",
              "shoals-replay 1\r\nseed 7\r\nframe\r\nframe space\r\nclock\r\nframe up\r\n");
    WriteFile(folder / "game-over.replay", QuickGameOver("Вася"));
    WriteFile(folder / "game-over-latin.replay", QuickGameOver("Player Number One"));
    WriteFile(folder / "binary-line.replay",
              header + "frame\n" + std::string("\x01\xff\x80\xc3 \x00\xfe\n", 8));
    WriteFile(folder / "bad-key.replay", header + "frame space jump\n");
    WriteFile(folder / "bad-seed.replay", Lines({"shoals-replay 1", "seed -1", "frame"}));
    WriteFile(folder / "huge-seed.replay", Lines({"shoals-replay 1", "seed 99999999999999999999", "frame"}));
    WriteFile(folder / "no-header.replay", Lines({"frame", "frame"}));
    WriteFile(folder / "long-text.replay",
              header + "frame space\n" + Repeat("frame", 3) + "text " + std::string(200, 'x') + "ЖЖЖ\n");
    WriteFile(folder / "sizes.replay", header + Repeat("frame f12", 3) + Repeat("frame f11", 3) + "frame\n");
    WriteTableReplaySeeds(folder);
}

// ---- the high-score file ----

// The fuzz input: the file's length byte (255: no file), the file, the new score, then the name typed.
std::string HighscoreInput(const std::string* file, int32_t score, const std::string& name) {
    std::string input(1, file ? char(uint8_t(file->size())) : char(255));
    if (file) input += *file;
    for (int i = 0; i < 4; ++i)
        input += char(uint8_t(uint32_t(score) >> (8 * i)));
    return input + name;
}

// A table whose names are Windows-1251 bytes, as the game stores them.
std::string TableBytes(const std::vector<std::pair<std::string, int32_t>>& entries) {
    shoals::HighscoreTable table{};
    for (size_t i = 0; i < entries.size() && i < table.size(); ++i) {
        const std::string& name = entries[i].first;
        table[i].NameLength = uint8_t(std::min<size_t>(name.size(), 10));
        std::memcpy(table[i].Name, name.data(), table[i].NameLength);
        table[i].Score = entries[i].second;
    }
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

void WriteHighscoreSeeds(const fs::path& folder) {
    // "Вася", "Ёжик" and "Пётр" in Windows-1251.
    const std::string vasya = "\xC2\xE0\xF1\xFF", yozhik = "\xA8\xE6\xE8\xEA", pyotr = "\xCF\xB8\xF2\xF0";
    const std::string full = TableBytes({{vasya, 900},
                                         {"Anna", 700},
                                         {yozhik, 500},
                                         {"Bob", 300},
                                         {pyotr, 200},
                                         {"0123456789", 100},
                                         {"x", 1}});
    const std::string empty;
    WriteFile(folder / "no-file", HighscoreInput(nullptr, 5, "Вася"));
    WriteFile(folder / "empty-file", HighscoreInput(&empty, 0, ""));
    WriteFile(folder / "full-middle", HighscoreInput(&full, 400, "Ёжик Latin"));
    WriteFile(folder / "full-top", HighscoreInput(&full, 1000, "Пётр Первый Великий"));
    WriteFile(folder / "full-none", HighscoreInput(&full, 1, "nobody"));
    WriteFile(folder / "full-broken-name", HighscoreInput(&full, 650,
                                                          "a\xff\xc3"
                                                          "b\xe2\x82 \t\x7f€™"));
    const std::string shortFile = full.substr(0, 50), longFile = full + std::string(18, '\x55');
    WriteFile(folder / "short-file", HighscoreInput(&shortFile, 800, "Short"));
    WriteFile(folder / "long-file", HighscoreInput(&longFile, 250, "Long"));
    // Length bytes past 10, the unassigned byte 0x98, control bytes, scores at both ends, an unsorted table.
    std::string odd = TableBytes({{"\x98\x98", -5}, {"\x01\x02\x1f", 2147483647}, {vasya, -2147483647 - 1}});
    odd[0] = char(200);
    odd[16] = char(11);
    WriteFile(folder / "odd-table", HighscoreInput(&odd, 0, "\r\nEnter"));
    const std::string unsorted = TableBytes({{"low", 1}, {"high", 1000}, {"mid", 50}});
    WriteFile(folder / "unsorted", HighscoreInput(&unsorted, 60, "Мид"));
}

// ---- wave headers ----

class RiffBytes {
  public:
    RiffBytes() : Bytes("RIFF\0\0\0\0WAVE", 12) {}
    RiffBytes& Chunk(const char* id, uint32_t size, const std::string& body) {
        Bytes.append(id, 4);
        Put(Bytes, size, 4);
        Bytes += body;
        return *this;
    }
    // A PCM format chunk with extra bytes after its 16 (an extensible format has 22).
    RiffBytes& Format(uint32_t rate, uint16_t channels, uint16_t bits, uint16_t blockAlign,
                      size_t extra = 0) {
        std::string body;
        Put(body, 1, 2);
        Put(body, channels, 2);
        Put(body, rate, 4);
        Put(body, rate * blockAlign, 4);
        Put(body, blockAlign, 2);
        Put(body, bits, 2);
        body += std::string(extra, '\0');
        return Chunk("fmt ", uint32_t(body.size()), body);
    }
    std::string Bytes;

  private:
    static void Put(std::string& out, uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            out += char(uint8_t(value >> (8 * i)));
    }
};

void WriteWaveSeeds(const fs::path& folder, const fs::path& data) {
    // The game's own sounds and music, their headers and the first samples.
    for (const char* sub : {"Sound", "music"})
        for (const fs::path& file : DataFiles(data / sub, ".wav"))
            WriteFile(folder / (std::string(sub) + "-" + file.filename().string()), ReadHead(file, 512));
    const std::string samples(64, '\x11');
    WriteFile(folder / "plain", RiffBytes().Format(22050, 1, 16, 2).Chunk("data", 64, samples).Bytes);
    WriteFile(folder / "stereo-odd-chunk", RiffBytes()
                                               .Format(44100, 2, 16, 4)
                                               .Chunk("LIST", 3, std::string("ab\0\0", 4))
                                               .Chunk("data", 64, samples)
                                               .Bytes);
    WriteFile(folder / "extensible", RiffBytes().Format(8000, 1, 8, 1, 22).Chunk("data", 64, samples).Bytes);
    WriteFile(folder / "cut-data", RiffBytes().Format(22050, 1, 16, 2).Chunk("data", 88200, samples).Bytes);
    WriteFile(folder / "data-first", RiffBytes().Chunk("data", 64, samples).Format(22050, 1, 16, 2).Bytes);
    WriteFile(folder / "zero-block", RiffBytes().Format(22050, 1, 16, 0).Chunk("data", 64, samples).Bytes);
    WriteFile(folder / "zero-rate", RiffBytes().Format(0, 1, 16, 2).Chunk("data", 64, samples).Bytes);
    WriteFile(
        folder / "largest-chunk",
        RiffBytes().Format(22050, 1, 16, 2).Chunk("junk", 0xFFFFFFFF, "").Chunk("data", 64, samples).Bytes);
    WriteFile(folder / "short-format", RiffBytes().Chunk("fmt ", 8, std::string(8, '\1')).Bytes);
    WriteFile(folder / "riff-only", std::string("RIFF\0\0\0\0WAVE", 12));
}

// The catalogs the build compiled (beside the data folder), cut at each part and with each header number out of
// range; small catalogs in either byte order, with a hash table, an empty translation, another charset, a
// translation too long for its room.
void WriteCatalogSeeds(const fs::path& folder, const fs::path& data) {
    using namespace shoals::catalogsamples;
    const fs::path locale = data.parent_path() / "locale";
    std::error_code error;
    for (const fs::directory_entry& language : fs::directory_iterator(locale, error)) {
        const fs::path file = language.path() / "LC_MESSAGES" / "shoals.mo";
        if (!fs::is_regular_file(file)) continue;
        const std::string stem = language.path().filename().string();
        const std::string bytes = ReadHead(file, 1 << 20);
        WriteFile(folder / (stem + ".mo"), bytes);
        for (size_t cut : {size_t(20), size_t(28), size_t(60), bytes.size() / 2, bytes.size() - 1})
            WriteFile(folder / (stem + "-cut" + std::to_string(cut) + ".mo"), bytes.substr(0, cut));
        for (size_t word = 8; word < 28; word += 4)
            WriteFile(folder / (stem + "-word" + std::to_string(word) + ".mo"), WithWord(bytes, word, 0xFFFFFFF0));
    }
    const Messages messages = {{"Имя", "Nom"}, {"Счет:%d", "Score:%d"}, {"Пауза", "Pause"}};
    WriteFile(folder / "little.mo", MoFile(messages));
    WriteFile(folder / "big.mo", MoFile(messages, true, 7));
    WriteFile(folder / "empty-translation.mo", MoFile({{"Имя", ""}, {"Пауза", "Pause"}}));
    WriteFile(folder / "koi8.mo", MoFile(messages, false, 0, "Content-Type: text/plain; charset=KOI8-R\n"));
    WriteFile(folder / "too-long.mo", MoFile({{"Места нету", std::string(60, 'x')}}));
    WriteFile(folder / "no-header.mo", MoFile(messages, false, 0, ""));
}

// Settings files: every key at a value it takes, and lines of every kind a player may get wrong.
void WriteSettingsSeeds(const fs::path& folder) {
    WriteFile(folder / "every-key.ini",
              std::string("# The player's settings\n"
                          "display = window\nsmooth = yes\nsharp = no\nwidescreen = yes\nvsync = no\n"
                          "lang = en\nmusic-volume = 40\neffects-volume = 0\nkey-left = A\nkey-right = D\n"
                          "key-throttle = W\npause-when-away = yes\ntitle-keys = no\n"));
    WriteFile(folder / "sections.ini", std::string("\xEF\xBB\xBF[shoals]\r\nsmooth: yes ; a comment\r\n[video]\r\n"
                                                   "sharp = yes\r\n[Shoals]\r\n  vsync = no\r\n"));
    WriteFile(folder / "bad-lines.ini", std::string("display = big\nmusic-volume = 150\nkey-left = Up\n"
                                                    "colour = blue\nwhat is this\n[shoals\nlang = english\n"
                                                    "key-right = Nokey\n=\n:\n"));
    WriteFile(folder / "long-line.ini", "smooth = yes" + std::string(300, ' ') + "x\n" + std::string(300, 'k') +
                                            " = 1\n# " + std::string(500, '#') + "\n");
    WriteFile(folder / "nul.ini", std::string("smooth = ye\0s\nmusic-volume = 5\0\n# \0\nsmo\0oth = yes\n", 50));
    WriteFile(folder / "steering-clash.ini", std::string("key-left = Up\nkey-right = Up\nkey-throttle = Left\n"));
}

} // namespace

// The index of the kept games as the game writes it, and spoiled: bad lines of every kind, another first line.
void WriteKeptIndexSeeds(const fs::path& folder) {
    const std::string header = "shoals-kept-games 1\n";
    const std::string vasya = "place 1 630 04c2e0f1ff 0123456789abcdef 18234 20240501-183012-630.replay\n";
    const std::string max = "place 2 600 034d6178 fedcba9876543210 17000 20240501-190000-600.replay\n";
    const std::string last = "last 1714588212 540 00000000000000ff 16000 20240501-191500-540.replay\n";
    WriteFile(folder / "good", header + vasya + max + last);
    std::string full = header;
    for (int place = 1; place <= 7; ++place)
        full += "place " + std::to_string(place) + " " + std::to_string(1000 - place) + " 0" +
                std::to_string(place % 10) + std::string(2 * (place % 10), 'a') + " 0123456789abcdef 99 g" +
                std::to_string(place) + ".replay\n";
    WriteFile(folder / "full", full + last);
    WriteFile(folder / "shared-file", header + vasya + "place 2 630 04c2e0f1ff 0123456789abcdef 18234 "
                                                         "20240501-183012-630.replay\n" + last);
    WriteFile(folder / "windows-line-ends", "shoals-kept-games 1\r\nplace 1 5 00 0123456789abcdef 1 a.replay\r\n");
    WriteFile(folder / "bad-lines", header + vasya + "place 9 1 00 0123456789abcdef 1 a.replay\n" +
                                        "place 2 1 00 0123456789abcdef 1 ../a.replay\n" +
                                        "place 2 1 0g 0123456789abcdef 1 a.replay\n" + "last x\n" + "wobble\n" +
                                        last + last);
    WriteFile(folder / "other-version", "shoals-kept-games 2\n" + vasya);
    WriteFile(folder / "empty", "");
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s SEEDS_FOLDER DATA_FOLDER REPLAYS_FOLDER\n"
                     "writes SEEDS_FOLDER/bitmap, mesh, replay, highscore, kept_index, wave, catalog and settings\n",
                     argv[0]);
        return 2;
    }
    const fs::path seeds = argv[1], data = argv[2], replays = argv[3];
    for (const char* target : {"bitmap", "mesh", "replay", "highscore", "kept_index", "wave", "catalog", "settings"}) {
        fs::remove_all(seeds / target); // a seed dropped from this program leaves no stale copy
        fs::create_directories(seeds / target);
    }
    WriteBitmapSeeds(seeds / "bitmap");
    WriteDataBitmapSeeds(seeds / "bitmap", data);
    WriteMeshSeeds(seeds / "mesh");
    if (fs::exists(data / "seeman.qze"))
        WriteFile(seeds / "mesh" / "seeman.qze", ReadHead(data / "seeman.qze", 1 << 20));
    WriteReplaySeeds(seeds / "replay", replays);
    WriteHighscoreSeeds(seeds / "highscore");
    WriteKeptIndexSeeds(seeds / "kept_index");
    WriteWaveSeeds(seeds / "wave", data);
    WriteCatalogSeeds(seeds / "catalog", data);
    WriteSettingsSeeds(seeds / "settings");
    return 0;
}
