// The catalog check: every count, offset and length of a .mo file is looked at before a byte it points to is
// read, and the game's texts are taken from the bytes that passed.
#include "core/Catalog.h"

#include <string_view>
#include <vector>

#include "core/Cp1251.h"
#include "core/Excerpt.h"

namespace shoals {
namespace {

constexpr uint32_t Magic = 0x950412DE;
constexpr size_t HeaderBytes = 28;
constexpr size_t EntryBytes = 8; // a length and an offset

uint32_t Swapped(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The charset a catalog's header names ("Content-Type: text/plain; charset=UTF-8"), or "" when it names none.
std::string_view CharsetOf(std::string_view header) {
    constexpr std::string_view Key = "charset=";
    const size_t at = header.find(Key);
    if (at == std::string_view::npos) return {};
    size_t end = at + Key.size();
    while (end < header.size() && !IsBlank(header[end])) ++end;
    return header.substr(at + Key.size(), end - at - Key.size());
}

bool IsUtf8Name(std::string_view name) {
    std::string lower;
    for (char c : name) lower += Lower(c);
    return lower == "utf-8" || lower == "utf8";
}

// The file's words in its own byte order, each read only where the file has room for it.
class CatalogBytes {
  public:
    explicit CatalogBytes(std::span<const uint8_t> bytes) : Bytes(bytes) {}

    uint64_t Size() const { return Bytes.size(); }
    bool Has(uint64_t offset, uint64_t length) const { return offset <= Size() && length <= Size() - offset; }

    // The magic number in either byte order decides how every later word is read.
    bool ReadMagic() {
        const uint32_t first = RawWord(0);
        MustSwap = first == Swapped(Magic);
        return first == Magic || MustSwap;
    }
    uint32_t Word(uint64_t offset) const { return MustSwap ? Swapped(RawWord(offset)) : RawWord(offset); }

    // The string of entry index of the table at table: inside the file with its NUL after it, and valid UTF-8.
    std::optional<std::string> String(uint64_t table, uint32_t index, const char* what, std::string_view& text) const {
        const uint64_t entry = table + uint64_t{index} * EntryBytes;
        const uint32_t length = Word(entry), offset = Word(entry + 4);
        const std::string place = std::string(what) + " " + std::to_string(index) + " (" + std::to_string(length) +
                                  " bytes at offset " + std::to_string(offset) + ")";
        if (!Has(offset, uint64_t{length} + 1)) return place + " lies outside the file";
        if (Bytes[offset + length] != 0) return place + " is not ended by a NUL byte";
        text = std::string_view(reinterpret_cast<const char*>(Bytes.data()) + offset, length);
        if (!IsValidUtf8(text)) return place + " is not valid UTF-8";
        return std::nullopt;
    }

  private:
    uint32_t RawWord(uint64_t offset) const {
        return uint32_t{Bytes[offset]} | uint32_t{Bytes[offset + 1]} << 8 | uint32_t{Bytes[offset + 2]} << 16 |
               uint32_t{Bytes[offset + 3]} << 24;
    }

    std::span<const uint8_t> Bytes;
    bool MustSwap = false;
};

// The header's fields, each checked to lie inside the file.
struct Layout {
    uint32_t Count = 0, Originals = 0, Translations = 0, HashSize = 0, HashTable = 0;
};

std::optional<std::string> ReadLayout(CatalogBytes& file, Layout& layout) {
    if (file.Size() < HeaderBytes)
        return "shorter than the header of a catalog (" + std::to_string(HeaderBytes) + " bytes)";
    if (!file.ReadMagic()) return "not a gettext catalog (its first four bytes are no catalog's)";
    if (const uint32_t revision = file.Word(4); revision != 0)
        return "of revision " + std::to_string(revision) + ", which the game does not read";
    layout = {file.Word(8), file.Word(12), file.Word(16), file.Word(20), file.Word(24)};
    const auto outside = [&file](const char* what, uint32_t count, uint32_t offset) {
        return std::string(what) + " (" + std::to_string(count) + " entries at offset " + std::to_string(offset) +
               ") lies outside its " + std::to_string(file.Size()) + " bytes";
    };
    const uint64_t tableBytes = uint64_t{layout.Count} * EntryBytes;
    if (!file.Has(layout.Originals, tableBytes))
        return outside("its table of originals", layout.Count, layout.Originals);
    if (!file.Has(layout.Translations, tableBytes))
        return outside("its table of translations", layout.Count, layout.Translations);
    if (layout.HashSize == 1 || layout.HashSize == 2)
        return "a hash table of " + std::to_string(layout.HashSize) + " entries, which no catalog has";
    if (!file.Has(layout.HashTable, uint64_t{layout.HashSize} * 4))
        return outside("its hash table", layout.HashSize, layout.HashTable);
    return std::nullopt;
}

// Each hash entry is empty (0) or names a message (its index plus one).
std::optional<std::string> CheckHashTable(const CatalogBytes& file, const Layout& layout) {
    for (uint32_t k = 0; k < layout.HashSize; ++k) {
        const uint32_t message = file.Word(layout.HashTable + uint64_t{k} * 4);
        if (message > layout.Count)
            return "hash table entry " + std::to_string(k) + " names message " + std::to_string(message) +
                   " of " + std::to_string(layout.Count);
    }
    return std::nullopt;
}

// The game's text an original is, if it is one.
std::optional<size_t> TextOf(std::string_view original) {
    for (size_t k = 0; k < TextCount; ++k)
        if (original == TextSpecs[k].Original) return k;
    return std::nullopt;
}

// What stops a translation from standing for the game's text k.
std::optional<std::string> TranslationTrouble(size_t k, std::string_view translation) {
    const std::string quoted = "the translation '" + Excerpt(translation) + "' of '" + TextSpecs[k].Original + "'";
    if (translation.find('\0') != std::string_view::npos) return quoted + " holds a NUL byte";
    if (std::optional<std::string> problem = TranslationProblem(static_cast<TextId>(k), translation))
        return quoted + " " + *problem;
    return std::nullopt;
}

} // namespace

CatalogReading ReadCatalog(std::span<const uint8_t> bytes) {
    CatalogReading reading;
    CatalogBytes file(bytes);
    Layout layout;
    auto refuse = [&reading](std::string problem) {
        reading.Problem = std::move(problem);
        reading.Translations = {};
        return reading;
    };
    if (auto problem = ReadLayout(file, layout)) return refuse(*problem);
    if (auto problem = CheckHashTable(file, layout)) return refuse(*problem);
    std::array<bool, TextCount> given{};
    for (uint32_t i = 0; i < layout.Count; ++i) {
        std::string_view original, translation;
        if (auto problem = file.String(layout.Originals, i, "original", original)) return refuse(*problem);
        if (auto problem = file.String(layout.Translations, i, "translation", translation)) return refuse(*problem);
        if (original.empty()) {
            const std::string_view charset = CharsetOf(translation);
            if (!charset.empty() && !IsUtf8Name(charset))
                return refuse("its header names the charset '" + Excerpt(charset) +
                              "'; the game reads catalogs in UTF-8");
            continue;
        }
        const std::optional<size_t> k = TextOf(original);
        if (!k) continue; // a text the game no longer has, or another program's
        if (given[*k]) return refuse("it gives '" + std::string(original) + "' twice");
        given[*k] = true;
        if (translation.empty()) continue; // no translation: the original stays
        if (auto problem = TranslationTrouble(*k, translation)) return refuse(*problem);
        reading.Translations[*k] = std::string(translation);
    }
    return reading;
}

} // namespace shoals
