// A catalog of the game's texts in another language (LANG/LC_MESSAGES/shoals.mo, gettext's binary form, as msgfmt
// writes it from po/LANG.po), checked whole before any text of it is used, the texts taken from the bytes checked.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/GameTexts.h"

namespace shoals {

// The most bytes a catalog may take: far more than the game's dozen texts need in any language.
inline constexpr size_t CatalogLimit = size_t{1} << 20;

struct CatalogReading {
    // Why the catalog cannot be used, in one short line; nothing when it can.
    std::optional<std::string> Problem;
    // The translation of each text (in the order of TextId), where the catalog gives one that is not empty.
    std::array<std::optional<std::string>, TextCount> Translations;
};

// Checks the bytes of a catalog whole and reads the game's texts from them: the header (either byte order,
// revision 0), the counts and every offset and length inside the file (the tables of originals and
// translations, the hash table and every entry in it), every string NUL-ended and valid UTF-8, a charset the
// header names being UTF-8, no text of the game given twice, and each of its translations standing for its
// original (TranslationProblem, and no NUL inside). Any failure refuses the whole catalog, with no translation
// given. An empty translation is no translation.
CatalogReading ReadCatalog(std::span<const uint8_t> bytes);

} // namespace shoals
