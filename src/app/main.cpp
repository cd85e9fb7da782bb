// shoals: the program entry. Reads the options, finds the data folder, and starts the run they ask for.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cerrno>
#include <cfenv>
#include <chrono>
#include <iostream>
#include <system_error>

#include "app/Bench.h"
#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Locations.h"
#include "app/Options.h"
#include "app/Outputs.h"
#include "app/Runs.h"
#include "app/SettingsFile.h"
#include "game/Replay.h"

namespace {

using namespace shoals;

// Masks every floating-point exception and rounds to nearest with ties to even, for the whole run.
void SetFloatingPointEnvironment() {
    std::fesetround(FE_TONEAREST);
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The game's own files are named relative to its data folder, which every reader is given; the program stays in
// the folder it was started in. Returns the exit code when the program must end here.
std::optional<int> FindData(Options& options) {
    DataFolderSearch dataFolder = FindDataFolder(options.DataDir);
    if (!dataFolder.Found) {
        // A --data that names no folder is a bad option value; no folder found without one, a missing install.
        if (!options.DataDir.empty())
            return RefuseInput("--data: no folder " + options.DataDir + ": " + WhyNoFolder(options.DataDir));
        std::cerr << "shoals: " << DataFolderMissingText(dataFolder) << std::endl;
        return 1;
    }
    MakePathsAbsolute(options);
    options.DataFolder = *dataFolder.Found;
    // Every file of the game is named inside it: a folder that cannot be entered holds none of them.
    if (::access(options.DataFolder.c_str(), X_OK) == 0) return std::nullopt;
    std::string text = "cannot enter " + options.DataFolder + ": " + std::generic_category().message(errno);
    if (!options.DataDir.empty()) return RefuseInput(text);
    std::cerr << "shoals: " << text << std::endl;
    return 1;
}

int RunBenchmark(Options& options) {
    options.Bench.Screenshots = ParseScreenshots(options.Screenshots);
    options.Bench.DesktopFullscreen = options.DesktopFullscreen;
    options.Bench.Smooth = options.Smooth;
    options.Bench.Sharp = options.Sharp;
    options.Bench.Widescreen = options.Widescreen;
    return RunBench(options.Bench, options.Headless, options.Seed().value_or(1), options.DataFolder,
                    TableFileOfLiveRun(!options.DataDir.empty(), options.DataFolder));
}

// The player's settings, the command line winning over them; what the file said amiss goes to standard error.
// languagePlace: where the file chose the language ("PATH:LINE"), if it did.
Settings ChooseSettings(const Options& options, bool replaying, std::string& languagePlace) {
    const RunKind run{replaying, options.Headless, false};
    SettingsRead file = LoadPlayerSettings(std::getenv("XDG_CONFIG_HOME"), HomeFolder(), run);
    std::vector<std::string> notes = file.Notes;
    Settings chosen = EffectiveSettings(file.Values, GivenOnTheCommandLine(options), notes, file.PlaceOf("sharp"));
    for (const std::string& note : notes) std::cerr << "shoals: " << note << std::endl;
    languagePlace = file.PlaceOf("lang");
    return chosen;
}

// The run's texts, resolved before anything starts (read and checked once from the language's catalog): a
// replay's own language; else --lang, the settings file's, or the desktop's. A language the game has no texts in
// is refused on the command line and said of the settings file (the desktop's is taken then).
std::optional<int> ChooseTexts(Options& options, const std::string& dataFolder, const ReplayReader* reader,
                               const std::string& languagePlace) {
    const std::string catalogs = FindCatalogFolder(dataFolder);
    const std::vector<std::string> languages = AvailableLanguages(catalogs);
    if (auto error = CheckAskedLanguage(options.Lang, languages)) return RefuseInput("--lang: " + *error);
    const std::string& language = options.Config.Chosen.Language;
    std::string asked = language == DesktopLanguage ? "" : language;
    if (auto error = CheckAskedLanguage(asked, languages)) {
        std::cerr << "shoals: " << languagePlace << ": " << *error << "; the desktop's language is taken"
                  << std::endl;
        asked.clear();
    }
    options.Texts = ResolveTexts(reader != nullptr ? LanguageOfReplay(reader->Language())
                                                   : ChooseLanguage(asked, PreferredLanguages(), languages),
                                 catalogs);
    return std::nullopt;
}

// --verify prints in the run's language, chosen as a replay's watcher's is (the settings file read, never written).
int VerifyInTheRunsLanguage(Options& options) {
    std::string languagePlace;
    options.Config.Chosen = ChooseSettings(options, true, languagePlace);
    if (std::optional<int> exitCode = ChooseTexts(options, options.DataFolder, nullptr, languagePlace))
        return *exitCode;
    return RunVerify(options);
}

} // namespace

int main(int argc, char** argv) {
    SetFloatingPointEnvironment();
    Options options;
    CLI::App app{"shoals: steer a boat among rising and sinking islands"};
    AddOptions(app, options);
    if (std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;
    options.Verify = app.count("--verify") > 0;
    if (options.Headless && options.Replay.empty() && options.Bench.Frames == 0)
        return RefuseInput("--headless needs --replay FILE");
    if (std::optional<int> exitCode = FindData(options)) return *exitCode;
    if (auto error = CheckOutputs(options)) return RefuseInput(*error);
    if (options.Bench.Frames > 0) return RunBenchmark(options);
    if (options.Verify) return VerifyInTheRunsLanguage(options);
    ReplayReader reader;
    if (!options.Replay.empty()) {
        if (auto error = reader.Open(options.Replay)) return RefuseInput(*error);
    }
    bool replaying = !options.Replay.empty();
    uint32_t seed = replaying ? reader.Seed() : options.Seed().value_or(ClockSeed());
    options.HighscoreFile = replaying ? TableFileOfReplay(!options.DataDir.empty(), reader.Startup().Table.has_value())
                                      : TableFileOfLiveRun(!options.DataDir.empty(), options.DataFolder);
    std::string languagePlace;
    options.Config.Chosen = ChooseSettings(options, replaying, languagePlace);
    options.Config.KeepPictures = options.NoFallback;
    options.Config.NoErrorBox = options.NoErrorBox;
    options.Config.Screenshots = ParseScreenshots(options.Screenshots);
    options.Config.Replaying = replaying;
    options.Config.DataFolder = options.DataFolder;
    if (std::optional<int> exitCode =
            ChooseTexts(options, options.DataFolder, replaying ? &reader : nullptr, languagePlace))
        return *exitCode;
    if (options.Headless) return RunHeadless(options, reader);
    try {
        return RunWindowed(options, replaying ? &reader : nullptr, seed);
    } catch (const std::exception& failure) {
        // Caught so that the stack unwinds: the platform's destructor gives the desktop its display mode back.
        std::cerr << "shoals: " << failure.what() << std::endl;
        return 1;
    }
}
