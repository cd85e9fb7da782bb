// The language of a run and its texts: the desktop's preferences, the choice, the catalogs and gettext's lookup.
#include "app/Language.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/Locations.h"
#include "game/Replay.h"

// glibc's count of catalog changes: a lookup keeps what it found for the language it found it in until the count
// moves (gettext's manual says to raise it when LANGUAGE changes while the program runs).
extern "C" int _nl_msg_cat_cntr;

namespace shoals {
namespace {

namespace fs = std::filesystem;

std::string_view WithoutCodesetAndModifier(std::string_view name) { return name.substr(0, name.find_first_of(".@")); }

bool NamesNoLanguage(std::string_view name) { return name.empty() || name == "C" || name == "POSIX"; }

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

fs::path CatalogFile(const std::string& catalogFolder, const std::string& language) {
    return fs::path(catalogFolder) / language / "LC_MESSAGES" / (std::string(TextDomain) + ".mo");
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// While it lives, gettext looks up messages in one language whatever locales the machine has: LANGUAGE names
// the language, and LC_MESSAGES is the C.UTF-8 locale that glibc always has (gettext ignores LANGUAGE in the plain
// "C" locale, which is all a program has when the player's locale was never generated). Both are put back as they
// were at its end. Only before other threads run: the environment is changed.
class MessagesInLanguage {
  public:
    explicit MessagesInLanguage(const std::string& language) {
        const char* locale = std::setlocale(LC_MESSAGES, nullptr);
        SavedLocale = locale != nullptr ? locale : "C";
        if (const char* previous = std::getenv("LANGUAGE")) SavedLanguage = previous;
        ::setenv("LANGUAGE", language.c_str(), 1);
        Ready = std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr || std::setlocale(LC_MESSAGES, "C.utf8") != nullptr;
        ++_nl_msg_cat_cntr;
    }
    ~MessagesInLanguage() {
        if (SavedLanguage) ::setenv("LANGUAGE", SavedLanguage->c_str(), 1);
        else ::unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, SavedLocale.c_str());
        ++_nl_msg_cat_cntr;
    }
    MessagesInLanguage(const MessagesInLanguage&) = delete;
    MessagesInLanguage& operator=(const MessagesInLanguage&) = delete;

    bool Ready = false;

  private:
    std::string SavedLocale;
    std::optional<std::string> SavedLanguage;
};

} // namespace

std::vector<std::string> PreferredLanguages(const Environment& environment) {
    auto value = [&environment](const char* name) {
        const char* text = environment(name);
        return std::string_view(text != nullptr ? text : "");
    };
    std::string_view locale;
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
        for (size_t start = 0; start <= list.size();) {
            size_t end = std::min(list.find(':', start), list.size());
            add(list.substr(start, end - start));
            start = end + 1;
        }
    }
    add(locale);
    return preferred;
}

std::vector<std::string> PreferredLanguages() {
    return PreferredLanguages([](const char* name) -> const char* { return std::getenv(name); });
}

std::string ChooseLanguage(std::string_view asked, const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available) {
    if (!asked.empty() && asked != "auto") return std::string(asked);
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
    fs::path folder = fs::absolute(dataFolder, error).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path(); // "data/" names "data"
    return (folder.parent_path() / "locale").string();
}

std::string FindCatalogFolder(const std::string& dataFolder) {
    std::vector<std::string> candidates = {CatalogFolderBeside(dataFolder)};
    if (std::optional<std::string> own = FindDataFolder("").Found) candidates.push_back(CatalogFolderBeside(*own));
    for (const std::string& folder : candidates)
        if (AvailableLanguages(folder).size() > 1) return folder;
    return "";
}

std::vector<std::string> AvailableLanguages(const std::string& catalogFolder) {
    std::vector<std::string> languages = {std::string(OriginalLanguage)};
    std::error_code error;
    if (!catalogFolder.empty()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(catalogFolder, error)) {
            const std::string name = entry.path().filename().string();
            if (IsLanguageCode(name) && IsFile(CatalogFile(catalogFolder, name))) languages.push_back(name);
        }
    }
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

std::optional<std::string> CheckAskedLanguage(std::string_view asked, const std::vector<std::string>& available) {
    if (asked.empty() || Contains(available, asked)) return std::nullopt;
    return "the game has no texts in '" + Excerpt(asked) + "' (it has " + Listed(available) + ")";
}

GameTexts ResolveTexts(const std::string& language, const std::string& catalogFolder) {
    GameTexts texts;
    texts.Language = language;
    if (language == OriginalLanguage) return texts;
    const fs::path catalog = CatalogFile(catalogFolder, language);
    if (catalogFolder.empty() || !IsFile(catalog)) {
        std::cerr << "shoals: no texts in " << language << " (no catalog "
                  << (catalogFolder.empty() ? "found" : catalog.string()) << "): the original texts are shown"
                  << std::endl;
        return texts;
    }
    ::bindtextdomain(TextDomain, catalogFolder.c_str());
    ::bind_textdomain_codeset(TextDomain, "UTF-8");
    MessagesInLanguage messages(language);
    if (!messages.Ready) {
        std::cerr << "shoals: no C.UTF-8 locale to read the catalogs in: the original texts are shown" << std::endl;
        return texts;
    }
    for (size_t k = 0; k < TextCount; ++k) {
        const char* original = TextSpecs[k].Original;
        const char* found = ::dgettext(TextDomain, original);
        if (found == nullptr || std::strcmp(found, original) == 0) continue;
        if (std::optional<std::string> problem = TranslationProblem(static_cast<TextId>(k), found)) {
            std::cerr << "shoals: the " << language << " text '" << Excerpt(found) << "' for '" << original << "' "
                      << *problem << ": the original is shown" << std::endl;
            continue;
        }
        texts.Texts[k] = found;
    }
    return texts;
}

} // namespace shoals
