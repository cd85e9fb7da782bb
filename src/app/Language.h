// The language of a run: the desktop's preferred languages, the choice among those the game has, --lang, the
// catalogs, and the texts read from them once before start-up.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTexts.h"

namespace shoals {

// The text domain of the game's catalogs: LANG/LC_MESSAGES/shoals.mo.
inline constexpr char TextDomain[] = "shoals";

// Reads one environment variable; nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;

// The languages the desktop prefers, best first, read from the environment as gettext reads it: the list in
// LANGUAGE (but not when the locale is "C" or "POSIX"), then the locale, the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty. Each comes without its codeset and modifier ("ru_RU.UTF-8" gives "ru_RU"); "C",
// "C.UTF-8" and "POSIX" name no language. Whether the machine has generated a locale plays no part.
std::vector<std::string> PreferredLanguages(const Environment& environment);
std::vector<std::string> PreferredLanguages(); // of this process

// The language of a live run: the one asked for (by --lang, or the settings file's unless it says "auto") when
// there is one; else the first preferred language the game has, a preferred "en_GB" taken by "en" when the game
// has no "en_GB"; else English.
std::string ChooseLanguage(std::string_view asked, const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);

// The language a replay plays in, wherever it is watched: the one it carries, else the original texts' (files
// from before the language line).
std::string LanguageOfReplay(std::string_view carried);

// The folder of the game's catalogs, beside its data folder ("data" and "locale" in the build tree,
// share/shoals and share/locale when installed).
std::string CatalogFolderBeside(const std::string& dataFolder);
// The catalogs of this run: beside the data folder in use, else (when --data names a folder with no catalogs
// beside it) beside the data folder the executable has of its own; empty when neither has any.
std::string FindCatalogFolder(const std::string& dataFolder);

// The languages the game has: the original texts' and each with a catalog in the folder, sorted.
std::vector<std::string> AvailableLanguages(const std::string& catalogFolder);

// The one-line error for a language asked for (by --lang or the settings file) that the game does not have.
std::optional<std::string> CheckAskedLanguage(std::string_view asked, const std::vector<std::string>& available);

// The texts of a language, read from its catalog once (the original texts need none): the catalog is read whole,
// checked (ReadCatalog) and its texts taken from the bytes checked, whatever locales the machine has and without
// touching the process's locale or environment. A catalog that is not there, cannot be read or fails the check
// (a translation that cannot stand for its original among the reasons) is not used at all: the original texts
// are shown, with one line on standard error naming the file and why. A text the catalog does not translate (or
// translates as nothing) keeps its original.
GameTexts ResolveTexts(const std::string& language, const std::string& catalogFolder);

} // namespace shoals
