// The language of a run and its texts: the desktop's preferences, the choice, and the texts read from a catalog.
#include "app/Language.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Locations.h"
#include "core/Catalog.h"
#include "core/DataFile.h"
#include "core/Excerpt.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

// Cuts at whichever of the two marks comes first: "sr_RS@latin" gives "sr_RS". With neither mark
// find_first_of gives npos, and substr keeps the whole name. The result is a view into the
// caller's characters, so it must not outlive them.
std::string_view WithoutCodesetAndModifier(std::string_view name) { return name.substr(0, name.find_first_of(".@")); }

// Compares the whole name, so it matters whether the codeset was cut first. PreferredLanguages
// asks it about the raw locale before it reads LANGUAGE, so "C.UTF-8" still lets LANGUAGE count;
// add() cuts first, so the same "C.UTF-8" is then dropped as a language.
bool NamesNoLanguage(std::string_view name) { return name.empty() || name == "C" || name == "POSIX"; }

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Builds the path without looking at the disk. An empty folder would give a path relative to the
// current one, "ru/LC_MESSAGES/shoals.mo", so the callers test for an empty folder before they use
// the result.
fs::path CatalogFile(const std::string& catalogFolder, const std::string& language) {
    return fs::path(catalogFolder) / language / "LC_MESSAGES" / (std::string(TextDomain) + ".mo");
}

bool IsFile(const fs::path& path) {
    // With an error code a missing or unreachable path is simply no file, instead of an exception.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

std::vector<std::string> PreferredLanguages(const Environment& environment) {
    // Makes an unset variable and an empty one the same, and keeps a null pointer out of
    // string_view, which cannot be built from one. The views point into the environment's own
    // storage.
    auto value = [&environment](const char* name) {
        const char* text = environment(name);
        return std::string_view(text != nullptr ? text : "");
    };
    std::string_view locale;
    // An empty variable does not end the search: with LC_ALL="" and LANG="ru_RU.UTF-8" the locale
    // comes from LANG. When none has a value the locale stays empty, which NamesNoLanguage treats
    // like "C".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> preferred;
    auto add = [&preferred](std::string_view name) {
        name = WithoutCodesetAndModifier(name);
        if (!NamesNoLanguage(name)) preferred.emplace_back(name);
    };
    // As gettext does: a program in the plain "C" locale (none set is "C" too) keeps its own texts whatever
    // LANGUAGE says.
    if (!NamesNoLanguage(locale)) {
        std::string_view list = value("LANGUAGE");
        // The pieces lie between colons. For "en_GB:ru", 8 characters long, the first pass takes 0
        // to 5, the second 6 to 8, and start = 9 ends the loop. Moving past the end by one is what
        // stops it; an empty list or a doubled colon gives an empty piece, which add() drops.
        for (size_t start = 0; start <= list.size();) {
            size_t end = std::min(list.find(':', start), list.size());
            add(list.substr(start, end - start));
            start = end + 1;
        }
    }
    // Last, so that the entries of LANGUAGE win. The locale may repeat one of them; ChooseLanguage
    // takes the first match, so a repeat changes nothing.
    add(locale);
    return preferred;
}

std::vector<std::string> PreferredLanguages() {
    return PreferredLanguages([](const char* name) -> const char* { return std::getenv(name); });
}

std::string ChooseLanguage(std::string_view asked, const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
    // What was asked for is returned without a look at the available languages; CheckAskedLanguage
    // is what reports one the game lacks.
    if (!asked.empty() && asked != "auto") return std::string(asked);
    // Both forms of one preference are tried before the next preference: {"en_GB", "ru"} with "en"
    // and "ru" available gives "en", not "ru". A name without '_' is tried twice in the same form.
    for (const std::string& language : preferred) {
        if (Contains(available, language)) return language;
        std::string_view withoutTerritory = std::string_view(language).substr(0, language.find('_'));
        if (Contains(available, withoutTerritory)) return std::string(withoutTerritory);
    }
    return std::string(FallbackLanguage);
}

std::string LanguageOfReplay(std::string_view carried) {
    return std::string(carried.empty() ? OriginalLanguage : carried);
}

std::string CatalogFolderBeside(const std::string& dataFolder) {
    std::error_code error;
    // Normalized first, because parent_path only drops the last name: "/opt/bin/../share/shoals"
    // becomes "/opt/share/shoals", and its catalogs are then sought in "/opt/share/locale".
    fs::path folder = fs::absolute(dataFolder, error).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path(); // "data/" names "data"
    return (folder.parent_path() / "locale").string();
}

std::string FindCatalogFolder(const std::string& dataFolder) {
    std::vector<std::string> candidates = {CatalogFolderBeside(dataFolder)};
    // The empty name makes FindDataFolder look from the executable, whatever folder the run uses.
    // This candidate comes second, so catalogs beside the folder in use win.
    if (std::optional<std::string> own = FindDataFolder("").Found) candidates.push_back(CatalogFolderBeside(*own));
    // More than one, because AvailableLanguages lists the original language even for a folder that
    // does not exist; a single entry means no catalog was found for another language.
    for (const std::string& folder : candidates)
        if (AvailableLanguages(folder).size() > 1) return folder;
    return "";
}

std::vector<std::string> AvailableLanguages(const std::string& catalogFolder) {
    std::vector<std::string> languages = {std::string(OriginalLanguage)};
    std::error_code error;
    if (!catalogFolder.empty()) {
        // A folder that cannot be opened sets the error and gives an empty loop, so the original
        // language alone remains.
        for (const fs::directory_entry& entry : fs::directory_iterator(catalogFolder, error)) {
            const std::string name = entry.path().filename().string();
            if (IsLanguageCode(name) && IsFile(CatalogFile(catalogFolder, name))) languages.push_back(name);
        }
    }
    // The directory's order is not specified, and std::unique removes only neighbours, so the sort
    // must come first. A repeat arises when the folder also has a catalog for the original
    // language, which is in the list from the start.
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

std::optional<std::string> CheckAskedLanguage(std::string_view asked, const std::vector<std::string>& available) {
    // An empty name means that nothing was asked, which is no error. Asking for "de" when the game
    // has "en" and "ru" ends in "(it has en, ru)".
    if (asked.empty() || Contains(available, asked)) return std::nullopt;
    return "the game has no texts in '" + Excerpt(asked) + "' (it has " + Listed(available) + ")";
}

GameTexts ResolveTexts(const std::string& language, const std::string& catalogFolder) {
    GameTexts texts;
    // Set before anything can fail: each early return below still names the language asked for,
    // while the texts stay as GameTexts starts them.
    texts.Language = language;
    if (language == OriginalLanguage) return texts;
    const fs::path catalog = CatalogFile(catalogFolder, language);
    if (catalogFolder.empty() || !IsFile(catalog)) {
        std::cerr << "shoals: no texts in " << language << " (no catalog "
                  << (catalogFolder.empty() ? "found" : catalog.string()) << "): the original texts are shown"
                  << std::endl;
        return texts;
    }
    // The texts come from the very bytes that were checked: nothing reads the file again between the check and
    // the use, and no lookup depends on the process's locale or environment.
    std::vector<uint8_t> bytes;
    if (DataFileResult read = ReadDataFile(catalog.string(), CatalogLimit, bytes); !read.Ok()) {
        std::cerr << "shoals: cannot read the catalog " << read.Problem(catalog.string())
                  << ": the original texts are shown" << std::endl;
        return texts;
    }
    const CatalogReading reading = ReadCatalog(bytes);
    // A catalog is taken whole or not at all: with a problem reported, none of its translations is
    // copied, so the player never sees a mix from a refused file.
    if (reading.Problem) {
        std::cerr << "shoals: the catalog " << catalog.string() << " is refused: " << *reading.Problem
                  << "; the original texts are shown" << std::endl;
        return texts;
    }
    // The same index names one text in both arrays. An entry without a translation is skipped,
    // which leaves the original in its place.
    for (size_t k = 0; k < TextCount; ++k)
        if (reading.Translations[k]) texts.Texts[k] = *reading.Translations[k];
    return texts;
}

} // namespace shoals
