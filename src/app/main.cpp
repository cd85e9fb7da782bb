// shoals: the program entry. Reads the options, finds the data folder, and starts the run they ask for.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <cerrno>
#include <cfenv>
#include <chrono>
#include <iostream>
#include <system_error>

#include "app/Bench.h"
#include "app/Choices.h"
#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Locations.h"
#include "app/RunSetup.h"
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
std::optional<int> FindData(RunConfig& config) {
    DataFolderSearch dataFolder = FindDataFolder(config.DataDir);
    if (!dataFolder.Found) {
        // A --data that names no folder is a bad option value; no folder found without one, a missing install.
        if (!config.DataDir.empty())
            return RefuseInput("--data: no folder " + config.DataDir + ": " + WhyNoFolder(config.DataDir));
        std::cerr << "shoals: " << DataFolderMissingText(dataFolder) << std::endl;
        return 1;
    }
    MakePathsAbsolute(config);
    config.DataFolder = *dataFolder.Found;
    // Every file of the game is named inside it: a folder that cannot be entered holds none of them.
    if (::access(config.DataFolder.c_str(), X_OK) == 0) return std::nullopt;
    std::string text = "cannot enter " + config.DataFolder + ": " + std::generic_category().message(errno);
    if (!config.DataDir.empty()) return RefuseInput(text);
    std::cerr << "shoals: " << text << std::endl;
    return 1;
}

// The run's configuration: the player's settings (for the runs that read them), the command line winning over them;
// what the file said amiss goes to standard error. languagePlace: where the file chose the language ("PATH:LINE"),
// if it did.
RunConfig ChooseConfig(const RunConfig& commandLine, const CommandLineGiven& given, std::string& languagePlace) {
    // --verify reads the file as a replay in a window does: its language, never writing it.
    const RunKind run{!commandLine.Replay.empty() || commandLine.Verify, commandLine.Headless, false};
    SettingsRead file = LoadPlayerSettings(std::getenv("XDG_CONFIG_HOME"), HomeFolder(), run);
    std::vector<std::string> notes = file.Notes;
    RunConfig config = FoldChoices(file.Values, given, notes, file.PlaceOf("sharp"));
    for (const std::string& note : notes) std::cerr << "shoals: " << note << std::endl;
    languagePlace = file.PlaceOf("lang");
    config.DataFolder = commandLine.DataFolder;
    MakePathsAbsolute(config);
    return config;
}

// The run's texts, resolved before anything starts (read and checked once from the language's catalog): a
// replay's own language; else --lang, the settings file's, or the desktop's. A language the game has no texts in
// is refused on the command line and said of the settings file (the desktop's is taken then).
std::optional<int> ChooseTexts(RunSetup& run, const CommandLineGiven& given, const ReplayReader* reader,
                               const std::string& languagePlace) {
    const std::string catalogs = FindCatalogFolder(run.Config.DataFolder);
    const std::vector<std::string> languages = AvailableLanguages(catalogs);
    const std::string& language = run.Config.Chosen.Language;
    std::string asked = language == DesktopLanguage ? "" : language;
    if (auto error = CheckAskedLanguage(asked, languages)) {
        if (given.Sets("lang")) return RefuseInput("--lang: " + *error);
        std::cerr << "shoals: " << languagePlace << ": " << *error << "; the desktop's language is taken"
                  << std::endl;
        asked.clear();
    }
    run.Texts = ResolveTexts(reader != nullptr ? LanguageOfReplay(reader->Language())
                                               : ChooseLanguage(asked, PreferredLanguages(), languages),
                             catalogs);
    return std::nullopt;
}

// --verify prints in the run's language, chosen as a replay's watcher's is (the settings file read, never written).
int VerifyInTheRunsLanguage(const RunConfig& commandLine, const CommandLineGiven& given) {
    RunSetup run;
    std::string languagePlace;
    run.Config = ChooseConfig(commandLine, given, languagePlace);
    if (std::optional<int> exitCode = ChooseTexts(run, given, nullptr, languagePlace)) return *exitCode;
    return RunVerify(run);
}

} // namespace

int main(int argc, char** argv) {
    SetFloatingPointEnvironment();
    CLI::App app{"shoals: steer a boat among rising and sinking islands"};
    CommandLineGiven given;
    DeclareCommandLine(app, given);
    if (std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;
    // The command line alone says what kind of run this is and which files it names.
    std::vector<std::string> unused;
    RunConfig commandLine = FoldChoices(Settings{}, given, unused);
    if (commandLine.Headless && commandLine.Replay.empty() && commandLine.Bench.Frames == 0)
        return RefuseInput("--headless needs --replay FILE");
    if (std::optional<int> exitCode = FindData(commandLine)) return *exitCode;
    if (auto error = CheckOutputs(commandLine)) return RefuseInput(*error);
    const bool namedData = !commandLine.DataDir.empty();
    if (commandLine.Bench.Frames > 0)
        return RunBench(commandLine, commandLine.Seed.value_or(1),
                        TableFileOfLiveRun(namedData, commandLine.DataFolder));
    if (commandLine.Verify) return VerifyInTheRunsLanguage(commandLine, given);
    ReplayReader reader;
    const bool replaying = !commandLine.Replay.empty();
    if (replaying) {
        if (auto error = reader.Open(commandLine.Replay)) return RefuseInput(*error);
    }
    const uint32_t seed = replaying ? reader.Seed() : commandLine.Seed.value_or(ClockSeed());
    RunSetup run;
    run.HighscoreFile = replaying ? TableFileOfReplay(namedData, reader.Startup().Table.has_value())
                                  : TableFileOfLiveRun(namedData, commandLine.DataFolder);
    std::string languagePlace;
    run.Config = ChooseConfig(commandLine, given, languagePlace);
    if (std::optional<int> exitCode = ChooseTexts(run, given, replaying ? &reader : nullptr, languagePlace))
        return *exitCode;
    try {
        if (run.Config.Headless) return RunHeadless(run, reader);
        return RunWindowed(run, replaying ? &reader : nullptr, seed);
    } catch (const std::exception& failure) {
        // Caught so that the stack unwinds (the platform's destructor gives the desktop its display mode back) and
        // the run ends with one line and status 1, never an abort.
        std::cerr << "shoals: " << failure.what() << std::endl;
        return 1;
    }
}
