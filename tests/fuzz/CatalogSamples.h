// Catalogs in gettext's binary form (.mo) made in tests and for the fuzz seeds, so that they may hold what msgfmt
// would never write: any messages, either byte order, with or without a hash table.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace shoals::catalogsamples {

using Messages = std::vector<std::pair<std::string, std::string>>;

// The header entry msgfmt writes first (its original is empty).
inline const std::string Utf8Header = "Content-Type: text/plain; charset=UTF-8\n";

inline void PutWord(std::string& out, uint32_t value, bool bigEndian) {
    for (int k = 0; k < 4; ++k) {
        const int shift = bigEndian ? 8 * (3 - k) : 8 * k;
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The messages (the header entry added unless header is empty) sorted by their bytes, as gettext's binary search
// wants them; hashSize empty slots of a hash table (0: none) after the tables; then the strings, each NUL-ended.
inline std::string MoFile(Messages messages, bool bigEndian = false, uint32_t hashSize = 0,
                          const std::string& header = Utf8Header) {
    if (!header.empty()) messages.emplace_back("", header);
    std::sort(messages.begin(), messages.end());
    const auto count = static_cast<uint32_t>(messages.size());
    const uint32_t originals = 28, translations = originals + 8 * count, hash = translations + 8 * count;
    const uint32_t strings = hash + 4 * hashSize;
    std::string head, originalTable, translationTable, hashTable(4 * size_t{hashSize}, '\0'), data;
    for (uint32_t value : {0x950412DEu, 0u, count, originals, translations, hashSize, hash})
        PutWord(head, value, bigEndian);
    uint32_t at = strings;
    auto put = [&](std::string& table, const std::string& text) {
        PutWord(table, static_cast<uint32_t>(text.size()), bigEndian);
        PutWord(table, at, bigEndian);
        data += text;
        data += '\0';
        at += static_cast<uint32_t>(text.size()) + 1;
    };
    for (const auto& message : messages) put(originalTable, message.first);
    for (const auto& message : messages) put(translationTable, message.second);
    return head + originalTable + translationTable + hashTable + data;
}

// The little-endian word at offset replaced by value.
inline std::string WithWord(std::string bytes, size_t offset, uint32_t value) {
    std::string word;
    PutWord(word, value, false);
    if (offset + 4 <= bytes.size()) bytes.replace(offset, 4, word);
    return bytes;
}

// The byte at offset replaced by value.
inline std::string WithByte(std::string bytes, size_t offset, unsigned char value) {
    if (offset < bytes.size()) bytes[offset] = static_cast<char>(value);
    return bytes;
}

} // namespace shoals::catalogsamples
