// Windows-1251, the code page of the names in "highscore.dat", and the UTF-8 the rest of the game speaks.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace shoals {

// True for a character a stored name may hold: it has a Windows-1251 byte and is not a control character
// (below 0x20, or DEL).
bool IsCp1251Character(char32_t c);

// Every byte has a meaning except 0x98, which comes out as U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);

// Replaces out with the Windows-1251 bytes of utf8. Returns false, leaving out empty, when utf8 is not valid
// UTF-8 or holds a character Windows-1251 cannot hold.
bool Utf8ToCp1251(std::string_view utf8, std::string &out);

// Writes the Windows-1251 bytes of the leading characters of utf8 that a name may hold (see
// IsCp1251Character) into out, skipping every other character and every broken byte, until capacity bytes are
// written. Returns the count. Allocates nothing.
size_t HoldableCp1251Prefix(std::string_view utf8, char *out, size_t capacity);

// Leaves in utf8 only the characters a stored name may hold (see IsCp1251Character), as they were written,
// dropping every other character and every broken byte. Works in place: allocates nothing.
void KeepHoldableCharacters(std::string& utf8);

// Whether the bytes are strictly valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Decodes UTF-8; each byte that does not begin a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// Appends one code point as UTF-8 (surrogates and values above U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t c);

// Encodes code points as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

} // namespace shoals
