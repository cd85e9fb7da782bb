// What the program starts a run with: the run's configuration, and what it found for the run before it starts.
#pragma once
#include <string>

#include "core/GameTexts.h"
#include "core/RunConfig.h"

namespace shoals {

struct RunSetup {
    RunConfig Config;
    GameTexts Texts;           // the run's texts, resolved before anything starts
    std::string HighscoreFile; // the table's file for this kind of run, as TableFileOfLiveRun or TableFileOfReplay name it
};

} // namespace shoals
