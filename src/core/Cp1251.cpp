// Windows-1251 <-> UTF-8 through a table of the upper 128 bytes, so that no iconv is needed.
#include "core/Cp1251.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace shoals {
namespace {

// Converts text between Windows-1251 bytes and UTF-8, one character at a time, with a code point
// as the middle step. DecodeOne turns UTF-8 into a code point and CharacterOf does so for a byte;
// ByteOf and AppendUtf8 go the other way. DecodeOne leaves pos alone on failure, so a loop around
// it must either stop, as Utf8ToCp1251 and IsValidUtf8 do, or step one byte on by itself, as the
// more lenient functions do; otherwise it would never end.
constexpr char32_t kReplacement = 0xFFFD;

// The characters of bytes 0x80..0xFF; 0 marks 0x98, the one byte the code page leaves unassigned.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0: А..я run on to FF
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// Searches the table backwards, from character to byte. ASCII maps to itself and А..я by
// arithmetic (U+0416 gives 0xC0 + 6 = 0xC6), so only the 64 irregular entries of 0x80..0xBF need a
// scan.
std::optional<unsigned char> ByteOf(char32_t c) {
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F) // А..я run straight through C0..FF
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    for (int i = 0; i < 64; ++i) {
        if (kUpperHalf[i] != 0 && kUpperHalf[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    // U+FFFD ends up here too, so a byte 0x98 that went through Cp1251ToUtf8 cannot be turned
    // back.
    return std::nullopt;
}

char32_t CharacterOf(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    char16_t c = kUpperHalf[byte - 0x80];
    return c == 0 ? kReplacement : c;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Reads one strictly valid UTF-8 sequence at pos (no overlong forms, no surrogates, nothing past U+10FFFF)
// and moves pos past it; on failure pos is left alone.
std::optional<char32_t> DecodeOne(std::string_view text, size_t &pos) {
    // The caller must ensure pos < text.size(); an empty rest is not checked for here.
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    // smallest is the least value that needs a sequence of this length. The bytes C0 80 decode to
    // 0, which is below 0x80, and so are refused as overlong.
    char32_t c = 0, smallest = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte in lead position, or a lead of F8 and above, begins no sequence.
        return std::nullopt;
    }
    // The bytes left include the lead, so they must outnumber extra. A three-byte lead with two
    // bytes left gives 2 <= 2 and fails before the loop could read past the end.
    if (text.size() - pos <= static_cast<size_t>(extra))
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(next))
            return std::nullopt;
        // Each continuation byte adds six low bits: D0 96 starts with 0x10 and becomes 0x10 << 6 |
        // 0x16 = 0x416.
        c = (c << 6) | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    pos += extra + 1;
    return c;
}

} // namespace

void AppendUtf8(std::string &out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The controls U+0080..U+009F are refused as well, since no table entry holds them.
bool IsCp1251Character(char32_t c) {
    return c >= 0x20 && c != 0x7F && ByteOf(c).has_value();
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    for (char byte : bytes)
        AppendUtf8(out, CharacterOf(static_cast<unsigned char>(byte)));
    return out;
}

// utf8 must not view out's own buffer, because out is cleared before the first character is read.
bool Utf8ToCp1251(std::string_view utf8, std::string &out) {
    out.clear();
    for (size_t pos = 0; pos < utf8.size();) {
        std::optional<char32_t> c = DecodeOne(utf8, pos);
        std::optional<unsigned char> byte = c ? ByteOf(*c) : std::nullopt;
        if (!byte) {
            out.clear();
            return false;
        }
        out += static_cast<char>(*byte);
    }
    return true;
}

// No NUL is added after the bytes, so the caller has to go by the returned count.
size_t HoldableCp1251Prefix(std::string_view utf8, char *out, size_t capacity) {
    size_t count = 0;
    for (size_t pos = 0; pos < utf8.size() && count < capacity;) {
        std::optional<char32_t> c = DecodeOne(utf8, pos);
        if (!c)
            ++pos;
        // ByteOf can be dereferenced without a test because IsCp1251Character has just found a
        // byte for the character.
        if (c && IsCp1251Character(*c))
            out[count++] = static_cast<char>(*ByteOf(*c));
    }
    return count;
}

void KeepHoldableCharacters(std::string& utf8) {
    size_t kept = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        std::optional<char32_t> c = DecodeOne(utf8, pos);
        if (!c) {
            ++pos;
            continue;
        }
        // The kept bytes never overtake the ones still to be read, so a forward copy is safe.
        if (IsCp1251Character(*c)) {
            // With "A", a three-byte character outside the code page and "B", the "B" at index 4
            // is copied to index 1, and the final size is 2.
            std::copy(utf8.begin() + static_cast<std::ptrdiff_t>(start), utf8.begin() + static_cast<std::ptrdiff_t>(pos),
                      utf8.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += pos - start;
        }
    }
    utf8.resize(kept);
}

// Empty input counts as valid.
bool IsValidUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();)
        if (!DecodeOne(bytes, pos)) return false;
    return true;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (size_t pos = 0; pos < utf8.size();) {
        std::optional<char32_t> c = DecodeOne(utf8, pos);
        if (!c)
            ++pos;
        // A sequence cut short gives one U+FFFD for each of its bytes: E2 82 at the end of the
        // text becomes two.
        out += c.value_or(kReplacement);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

} // namespace shoals
