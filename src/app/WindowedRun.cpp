// The run in a window: the platform's window and loop, the game's steps, and the pictures drawn from them.
#include <iostream>
#include <memory>

#include "app/ClosingDisplay.h"
#include "app/CommandLine.h"
#include "app/Locations.h"
#include "app/Outputs.h"
#include "app/Runs.h"
#include "app/Session.h"
#include "app/TitleKeys.h"
#include "app/PlatformScreen.h"
#include "picture/WindowPictures.h"
#include "game/Hud.h"
#include "game/Startup.h"
#include "platform/SdlPlatform.h"

namespace shoals {
namespace {

// The run's settings (the player's file, the command line winning) as the platform takes them.
PlatformOptions PlatformOptionsOf(const Options& options, bool replaying) {
    const Settings& chosen = options.Chosen;
    PlatformOptions platformOptions;
    platformOptions.Windowed = chosen.Display == DisplayChoice::Window;
    platformOptions.DesktopFullscreen = chosen.Display == DisplayChoice::Desktop;
    platformOptions.SkipErrorBox = options.NoErrorBox;
    platformOptions.TickWithoutFocus = replaying;
    platformOptions.Screenshots = ParseScreenshots(options.Screenshots);
    platformOptions.Smooth = chosen.Smooth;
    platformOptions.Sharp = chosen.Sharp;
    platformOptions.Widescreen = chosen.Widescreen;
    platformOptions.Vsync = chosen.Vsync;
    platformOptions.KeepPictures = options.NoFallback;
    platformOptions.Keys = chosen.Keys;
    platformOptions.MusicVolume = chosen.MusicVolume;
    platformOptions.EffectsVolume = chosen.EffectsVolume;
    // A replay runs whatever has the focus; P pauses it.
    platformOptions.PauseWhenAway = chosen.PauseWhenAway && !replaying;
    platformOptions.DataFolder = options.DataFolder;
    return platformOptions;
}

} // namespace

int RunWindowed(const Options& options, ReplayReader* reader, uint32_t seed) {
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(PlatformOptionsOf(options, reader != nullptr), error)) {
        std::cerr << "shoals: " << error << std::endl;
        return 1;
    }
    Outputs outputs;
    if (auto failure = OpenOutputs(options, seed, outputs)) return RefuseInput(*failure);
    ClosingDisplay display(platform);
    // Too big for the stack; alive for the whole run (the platform is closed before they go) and freed at its
    // end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PlatformScreen screen(platform);
    const auto pictures =
        std::make_unique<WindowPictures>(screen, options.Chosen.Widescreen,
                                         TitleKeysLine(options.Texts, options.Chosen.Keys, options.Chosen.TitleKeys));
    RecordedMusic recordedMusic(platform.Music());
    PrepareGame(game, Services{&display, &platform.Sound(), &recordedMusic,
                               [&platform](const std::string& text) { platform.ShowError(text); }});
    UseTexts(game, options.Texts);
    game.HighscoreFile = TablePath(options.DataFolder, options.HighscoreFile);
    platform.Ui = &game.Ui;
    // FormResize and FormClick: the viewport and projection of the next picture.
    platform.OnResize = [&pictures](int width, int height) { pictures->FormResize(width, height); };
    platform.OnClick = [&pictures, &platform] {
        pictures->FormResize(platform.ClientWidth(), platform.ClientHeight());
    };
    Assets loaded; // the pictures and the boat's mesh start-up reads for the drawing side
    StartUp(game, seed, {options.DataFolder, &loaded}, reader, outputs.Recording);
    pictures->Prepare(game, loaded);
    platform.FirstShowing();
    platform.DrawPaused = [&pictures] { return pictures->DrawPaused(); };
    // --smooth: the platform draws pictures between the last step's and the next one's.
    if (options.Chosen.Smooth) {
        platform.DrawBetween = [&pictures](double fraction) { return pictures->DrawBetween(fraction); };
        platform.AfterBetween = [&outputs] { WriteFrameTime(outputs.FrameTimes, false); };
    }
    Session session(game, recordedMusic, outputs.Recording, reader, [&display] { return display.Closed; });
    session.Pictures = pictures.get();
    session.AfterFrame = [&outputs] { WriteFrameTime(outputs.FrameTimes, true); };
    platform.RunLoop(session);
    int exitCode = Finish(game, options, reader, outputs);
    platform.Close();
    return exitCode;
}

} // namespace shoals
