// The headless run: a replay on the does-nothing platform, as fast as it goes, with no picture at all.
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "app/Outputs.h"
#include "app/Runs.h"
#include "run/Session.h"
#include "core/NullPlatform.h"
#include "game/Hud.h"
#include "game/Startup.h"

namespace shoals {
namespace {

void ShowErrorOnStandardError(const std::string& text) {
    std::string shown = text;
    if (shown.empty() || shown.back() != '.') shown += '.';
    std::cerr << "shoals: " << shown << std::endl;
}

} // namespace

int RunHeadless(const RunSetup& run, ReplayReader& reader) {
    const std::string& dataFolder = run.Config.DataFolder;
    Outputs outputs;
    if (auto error = OpenOutputs(run, reader.Seed(), outputs)) return RefuseInput(*error);
    NullDisplay display;
    NullSoundDevice sound;
    NullMusicDevice music;
    display.KeepLog = sound.KeepLog = music.KeepLog = false; // a replay may be as long as it likes
    sound.DataFolder = dataFolder;
    RecordedMusic recordedMusic(music);
    // Too big for the stack; alive for the whole run and freed at its end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PrepareGame(game, Services{&display, &sound, &recordedMusic, &ShowErrorOnStandardError});
    UseTexts(game, run.Texts);
    game.HighscoreFile = TablePath(dataFolder, run.HighscoreFile);
    StartUp(game, reader.Seed(), {dataFolder}, &reader, outputs.Recording);
    // No pictures: the steps take no views, and nothing is drawn.
    Session session(game, recordedMusic, outputs.Recording, &reader);
    std::FILE* frameTimes = outputs.FrameTimes;
    session.RunWholeReplay([frameTimes] { WriteFrameTime(frameTimes, true); });
    return Finish(game, run, &reader, outputs);
}

} // namespace shoals
