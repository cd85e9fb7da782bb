// A game started up in a private data folder and put into play, for the benchmarks and the allocation test.
#pragma once
#include <cstdint>
#include <string>

#include "core/Assets.h"
#include "core/Events.h"
#include "core/Game.h"
#include "core/NullPlatform.h"

namespace shoals {

// A game on the does-nothing platform, started up in a private data folder and put into play at a level, with
// Up and Left held: what the benchmarks and the allocation test measure. Lives for the whole process.
struct MeasuredGame {
    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    Game TheGame;
    Assets Loaded;           // the pictures and the mesh, for the drawing side
    InputEvent SailingFrame; // a frame with Up and Left held
};

MeasuredGame& StartMeasuredGame(const std::string& dataDir, uint32_t seed, int level);

} // namespace shoals
