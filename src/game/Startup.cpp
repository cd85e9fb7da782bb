// Start-up in its fixed order, and the game as the window is designed before it.
#include "game/Startup.h"

#include <functional>
#include <utility>

#include "core/FileCalls.h"
#include "core/GameError.h"
#include "core/Numbers.h"
#include "game/Events.h"
#include "game/Sound.h"
#include "graphics/QzObjects.h"
#include "graphics/QzTexture.h"
#include "records/Highscore.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

void HidePanel(Game& game) { HideIfShown(game.Ui.Strip); }

// ---- start-up ----

// The context is made by the platform together with the window, before start-up runs: these three steps have
// nothing left to do on this platform and stay named for the order's sake.
void TakeWindowDeviceContext(Game&) {}
void SetupPixelFormat(Game&) {}
void CreateAndBindContext(Game&) {}

// The pictures go into texture objects on the drawing side, once start-up has read them all.
void LoadPictures(Assets& loaded, const std::string& folder) {
    LoadTextureImage(folder, "TEXTURES\\logotip.bmp", loaded.LogoTexture);
    LoadTextureImage(folder, "TEXTURES\\logotip2.bmp", loaded.Logo2Texture);
    LoadTextureImage(folder, "TEXTURES\\gamover.bmp", loaded.GameOverTexture);
    LoadTextureImage(folder, "Textures\\sky_h.bmp", loaded.SkyTexture);
    for (int k = 0; k < LevelPictureCount; ++k)
        LoadTextureImage(folder, "textures\\level" + std::to_string(k + 1) + ".bmp", loaded.LevelTextures[k]);
    LoadTextureImage(folder, "Textures\\water.bmp", loaded.WaterTexture);
    loaded.PicturesRead = true;
}

// The mesh is the drawing side's; the game keeps what the read said of it.
void LoadBoatMesh(Game& game, QZMesh& boat, const std::string& folder) {
    QZMesh mesh;
    game.StatusText = LoadMesh(folder, "seeman.qze", mesh);
    game.StatusNew = 1;
    game.BoatMeshElements = mesh.size();
    boat = std::move(mesh);
}

void PlaceBoat(Game& game) {
    game.BoatX = Single(2.25);
    game.BoatZ = Single(2.25);
}

void GenerateGrids(Game& game) {
    GenerateHeightGrid(game.Rng, game.Terrain, 100);
    GenerateHeightGrid(game.Rng, game.TerrainTarget, 100);
}

void SetLevelTimeAndCamera(Game& game) {
    game.Level = 1;
    game.TimeLeft = LevelSeconds;
    game.Score = 1;
    game.CameraLift = Single(CameraTop);
}

// The table's file is a path as it stands (the run found it in the data folder, or it is the player's own).
// Without a table file the table stays empty and is not counted as loaded, so nothing is written at the exit.
void LoadTable(Game& game) {
    if (!game.HighscoreFile.empty()) LoadHighscores(game.Records, game.HighscoreFile);
}

// Runs the start-up steps that may fail, through the run's StartupStepRunner where it gives one. A failure is
// shown at once, and the caller decides what follows.
class StartupRun {
  public:
    StartupRun(Game& game, StartupStepRunner* steps) : TheGame(game), Steps(steps) {}

    bool Attempt(StartupStep step, const std::function<void()>& action) {
        try {
            if (Steps != nullptr)
                Steps->Run(step, action);
            else
                action();
            return true;
        } catch (const GameError& error) {
            ReportError(TheGame, error.what(), error.Detail());
        } catch (const std::exception& error) {
            ReportError(TheGame, error.what());
        }
        return false;
    }

    StartupAttempt AsAttempt() {
        return [this](StartupStep step, const std::function<void()>& action) { return Attempt(step, action); };
    }

  private:
    Game& TheGame;
    StartupStepRunner* Steps;
};

} // namespace

void PrepareGame(Game& game, const Services& services) {
    game = Game{};
    game.Platform = services;
    InitialiseWidgets(game.Ui);
}

void StartUpGame(Game& game, uint32_t seed, const StartupInputs& inputs) {
    StartupRun run(game, inputs.Steps);
    const std::string& folder = inputs.DataFolder;
    Assets dropped;
    Assets& loaded = inputs.Loaded != nullptr ? *inputs.Loaded : dropped;
    loaded = Assets{};
    const auto loadTable = [&game] { LoadTable(game); };
    game.Rng.Seed(seed);
    TakeWindowDeviceContext(game);
    SetupPixelFormat(game);
    CreateAndBindContext(game);
    if (run.Attempt(StartupStep::Pictures, [&] { LoadPictures(loaded, folder); }) &&
        run.Attempt(StartupStep::Mesh, [&] { LoadBoatMesh(game, loaded.BoatMesh, folder); })) {
        PlaceBoat(game);
        GenerateGrids(game);
        game.CameraLift = Single(10.0);
        if (SoundStartup(game, folder, run.AsAttempt())) {
            SetLevelTimeAndCamera(game);
            HidePanel(game);
            if (run.Attempt(StartupStep::Highscores, loadTable)) game.HighQuality = 1;
            return;
        }
    }
    // Broken data skips the rest of start-up, the quality flag included, but never the table: the game-over
    // screen shows it and the exit writes it back, new scores and all.
    run.Attempt(StartupStep::Highscores, loadTable);
}

// A table without a file (a replay's own, or a replay run without a data folder) is never written anywhere.
void ShutDownGame(Game& game, TableSaveCompanion* companion) {
    if (!game.HighscoreFile.empty())
        SaveHighscores(game.Records, game.HighscoreFile, SystemFileCalls(), companion);
    else if (companion != nullptr)
        companion->Abandon();
}

} // namespace shoals
