// The run in a window: the platform's window, the game's steps, the pictures drawn from them, and the loop that
// drives them.
#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "app/Outputs.h"
#include "app/Runs.h"
#include "app/TitleKeys.h"
#include "game/Hud.h"
#include "game/Startup.h"
#include "picture/WindowPictures.h"
#include "platform/SdlPlatform.h"
#include "run/Runner.h"
#include "run/Session.h"
#include "run/TitleFront.h"
#include "run/Watching.h"
#include "run/WindowDisplay.h"

namespace shoals {

int RunWindowed(const RunSetup& run, ReplayReader* reader, uint32_t seed) {
    const RunConfig& config = run.Config;
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(config, error)) {
        std::cerr << "shoals: " << error << std::endl;
        return 1;
    }
    Outputs outputs;
    // A live game is recorded in memory as it is played, so that the games worth keeping are kept at the end.
    std::optional<LiveRecording> kept;
    if (reader == nullptr) kept.emplace();
    if (auto failure = OpenOutputs(run, seed, outputs, kept ? kept->Copy() : nullptr))
        return RefuseInput(*failure);
    WindowDisplay display(platform);
    // Too big for the stack; alive for the whole run (the platform is closed before they go) and freed at its
    // end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    const auto pictures = std::make_unique<WindowPictures>(
        platform.Texts(), TitleKeysLine(run.Texts, config.Chosen.Keys, config.Chosen.TitleKeys));
    // Without its fonts the HUD still draws its panels, strip and gauge: an error to show, not to stop for.
    if (!pictures->OpenFaces(error)) platform.ShowError(error);
    RecordedMusic recordedMusic(platform.Music());
    PrepareGame(game, Services{&display, &platform.Sound(), &recordedMusic,
                               [&platform](const std::string& text) { platform.ShowError(text); }});
    UseTexts(game, run.Texts);
    game.HighscoreFile = TablePath(config.DataFolder, run.HighscoreFile);
    Assets loaded; // the pictures and the boat's mesh start-up reads for the drawing side
    StartUp(game, seed, {config.DataFolder, &loaded}, reader, outputs.Recording);
    pictures->Prepare(game, loaded);
    platform.FirstShowing();
    Session session(game, recordedMusic, outputs.Recording, reader, kept ? &*kept : nullptr);
    Runner runner(platform, display, session, game, pictures.get(), config, outputs.FrameTimes);
    // A live game's title shows the table and plays the kept games; a replay plays only itself. The game
    // watched is made here, before play begins.
    std::optional<Watching> watching;
    std::optional<TitleFront> front;
    if (kept) {
        watching.emplace(platform.Sound(), platform.Music(), config.DataFolder, TextsOfReplays(config.DataFolder));
        const std::string table = game.HighscoreFile;
        front.emplace(game, TitleGames(&*kept, ListKeptGames(table)), *watching, config.Chosen.Attract,
                      [table] { return KeptGamesWritable(table); });
        runner.UseFront(*front);
    }
    runner.Run();
    int exitCode = Finish(game, run, reader, outputs, kept ? &*kept : nullptr);
    pictures->ReleaseTextures();
    platform.Close();
    return exitCode;
}

} // namespace shoals
