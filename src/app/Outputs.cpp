// The files a run writes as it goes, and its end.
#include "app/Outputs.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "core/OutputFile.h"
#include "game/Events.h"
#include "game/StateDump.h"
#include "game/Startup.h"
#include "records/Highscore.h"

namespace shoals {
namespace {

// What cannot be written at path, as an output of this run.
std::optional<std::string> OutputProblem(const std::string& path, const RunConfig& config) {
    // Writing over the replay while it is being read would destroy the run's own input, so this
    // comes before the general check and gives its own reason.
    if (!config.Replay.empty() && SameFile(path, config.Replay)) return path + ": the replay being played";
    return CheckOutputFile(path);
}

// The frame times' file, opened as OpenOutputFile takes it.
std::FILE* OpenFrameTimes(const std::string& path, std::string& problem) {
    // The descriptor belongs to this function until fdopen succeeds; from then on the stream owns
    // it, and fclose in Finish closes both.
    const int fd = OpenOutputFile(path, problem);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    // The message is made before close, which may change errno. The descriptor has to be closed
    // here because no stream took it over.
    if (file == nullptr) {
        problem = path + ": " + std::strerror(errno);
        ::close(fd);
    }
    return file;
}

} // namespace

// Returns the first problem found and looks no further. OpenOutputs opens just the replay and the
// frame times; the state dump is written in Finish, after play, so this check is what can tell of
// a bad path for it beforehand.
std::optional<std::string> CheckOutputs(const RunConfig& config) {
    if (!config.Record.empty())
        if (auto error = OutputProblem(config.Record, config)) return "cannot write the replay " + *error;
    if (!config.FrameTimes.empty())
        if (auto error = OutputProblem(config.FrameTimes, config)) return "cannot write the frame times " + *error;
    if (!config.DumpState.empty())
        if (auto error = OutputProblem(config.DumpState, config)) return "cannot write the state dump " + *error;
    for (const ScreenshotRequest& shot : config.Screenshots)
        if (auto error = OutputProblem(shot.Path, config)) return "cannot write the screenshot " + *error;
    return std::nullopt;
}

std::optional<std::string> OpenOutputs(const RunSetup& run, uint32_t seed, Outputs& outputs,
                                       std::string* keptCopy) {
    const RunConfig& config = run.Config;
    outputs.Writer.CopyInto(keptCopy);
    // Three cases: with --record the writer opens a file; without it but with a copy wanted, it
    // begins with no file; with neither, Recording is left as it was and nothing is recorded.
    if (!config.Record.empty()) {
        if (!outputs.Writer.Open(config.Record, seed, run.Texts.Language))
            return "cannot write the replay " + outputs.Writer.Problem();
        // Points into outputs itself, so outputs must stay where it is, neither moved nor copied,
        // while the run uses the pointer.
        outputs.Recording = &outputs.Writer;
    } else if (keptCopy != nullptr) {
        outputs.Writer.Begin(seed, run.Texts.Language);
        outputs.Recording = &outputs.Writer;
    }
    if (!config.FrameTimes.empty()) {
        std::string problem;
        outputs.FrameTimes = OpenFrameTimes(config.FrameTimes, problem);
        if (outputs.FrameTimes == nullptr) return "cannot write the frame times " + problem;
    }
    return std::nullopt;
}

int Finish(Game& game, const RunSetup& run, const ReplayReader* reader, const Outputs& outputs,
           const LiveRecording* kept) {
    // Lives outside the try block because its notes are read after the shutdown, also when saving
    // failed. It stays empty when kept is null, as in the headless run, or when there are no games
    // to keep; ShutDownGame then gets a null pointer.
    std::optional<KeptGamesSave> keeping;
    if (GamesOfRun games = kept != nullptr ? kept->Games(game) : GamesOfRun{}; games.Any())
        keeping.emplace(game.HighscoreFile, std::move(games));
    // The text tells the table by the name the run chose for it: one in the data folder is named by the error alone.
    try {
        ShutDownGame(game, keeping ? &*keeping : nullptr);
    } catch (const HighscoreSaveError& error) {
        // This error knows what became of the stored table, so the text can say it. The general
        // handler below passes nothing, which gives the more careful "may not have been saved".
        // Neither one ends the function: the notes, the files and the exit code still follow.
        ReportError(game, HighscoreSaveFailureText(error.what(), run.HighscoreFile, error.StoredTable()),
                    error.Detail());
    } catch (const std::exception& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), run.HighscoreFile, std::nullopt));
    }
    if (keeping)
        for (const std::string& note : keeping->Notes()) std::cerr << "shoals: " << note << std::endl;
    if (outputs.FrameTimes != nullptr) std::fclose(outputs.FrameTimes);
    // A failed save of the table does not change the exit code; an error of the replay does.
    int exitCode = reader != nullptr && !reader->Error().empty() ? BadInputExitCode : 0;
    std::string problem;
    const std::string& dump = run.Config.DumpState;
    // Written after ShutDownGame, so it shows the state the shutdown left. A failed dump gives 1
    // only when the code is still 0, so that a bad replay keeps its own code.
    if (!dump.empty() && !WriteStateDump(game, dump, &problem)) {
        std::cerr << "shoals: cannot write the state dump " << problem << std::endl;
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

} // namespace shoals
