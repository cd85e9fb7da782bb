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

int RunHeadless(const Options& options, ReplayReader& reader) {
    Outputs outputs;
    if (auto error = OpenOutputs(options, reader.Seed(), outputs)) return RefuseInput(*error);
    NullDisplay display;
    NullSoundDevice sound;
    NullMusicDevice music;
    display.KeepLog = sound.KeepLog = music.KeepLog = false; // a replay may be as long as it likes
    sound.DataFolder = options.DataFolder;
    RecordedMusic recordedMusic(music);
    // Too big for the stack; alive for the whole run and freed at its end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PrepareGame(game, Services{&display, &sound, &recordedMusic, &ShowErrorOnStandardError});
    UseTexts(game, options.Texts);
    game.HighscoreFile = TablePath(options.DataFolder, options.HighscoreFile);
    StartUp(game, reader.Seed(), {options.DataFolder}, &reader, outputs.Recording);
    // No pictures: the steps take no views, and nothing is drawn.
    Session session(game, recordedMusic, outputs.Recording, &reader);
    std::FILE* frameTimes = outputs.FrameTimes;
    session.RunWholeReplay([frameTimes] { WriteFrameTime(frameTimes, true); });
    return Finish(game, options, &reader, outputs);
}

} // namespace shoals
