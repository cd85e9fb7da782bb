// The files a run writes as it goes, and its end.
#include "app/Outputs.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "game/Events.h"
#include "game/StateDump.h"
#include "game/Startup.h"
#include "records/Highscore.h"

namespace shoals {
namespace {

const auto ProgramStart = std::chrono::steady_clock::now();

std::string SystemError(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

} // namespace

std::optional<std::string> CheckOutputs(const Options& options) {
    if (!options.Record.empty())
        if (auto error = CheckWritable(options.Record)) return "cannot write the replay " + *error;
    if (!options.FrameTimes.empty())
        if (auto error = CheckWritable(options.FrameTimes)) return "cannot write the frame times " + *error;
    return std::nullopt;
}

std::optional<std::string> OpenOutputs(const Options& options, uint32_t seed, Outputs& outputs) {
    if (!options.Record.empty()) {
        if (!outputs.Writer.Open(options.Record, seed, options.Texts.Language))
            return "cannot write the replay " + SystemError(options.Record);
        outputs.Recording = &outputs.Writer;
    }
    if (!options.FrameTimes.empty()) {
        outputs.FrameTimes = std::fopen(options.FrameTimes.c_str(), "w");
        if (outputs.FrameTimes == nullptr)
            return "cannot write the frame times " + SystemError(options.FrameTimes);
    }
    return std::nullopt;
}

void WriteFrameTime(std::FILE* file, bool step) {
    if (file == nullptr) return;
    std::fprintf(
        file, step ? "%.3f step\n" : "%.3f\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProgramStart).count());
}

int Finish(Game& game, const Options& options, const ReplayReader* reader, const Outputs& outputs) {
    // The text tells the table by the name the run chose for it: one in the data folder is named by the error alone.
    try {
        FormDestroy(game);
    } catch (const HighscoreSaveError& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), options.HighscoreFile, error.StoredTable()),
                    error.Detail());
    } catch (const std::exception& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), options.HighscoreFile, std::nullopt));
    }
    if (outputs.FrameTimes != nullptr) std::fclose(outputs.FrameTimes);
    int exitCode = reader != nullptr && !reader->Error().empty() ? BadInputExitCode : 0;
    if (!options.DumpState.empty() && !WriteStateDump(game, options.DumpState)) {
        std::cerr << "shoals: cannot write the state dump " << SystemError(options.DumpState) << std::endl;
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

} // namespace shoals
