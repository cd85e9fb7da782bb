// Start-up, the window's handlers and RenderFrame: the spine that calls every step in its fixed order.
#include "game/Frame.h"

#include <cstdio>

#include "core/Cp1251.h"
#include "core/GameError.h"
#include "core/Numbers.h"
#include "game/Hud.h"
#include "game/Rules.h"
#include "game/Sound.h"
#include "gl/GlTable.h"
#include "graphics/Overlays.h"
#include "graphics/QzObjects.h"
#include "graphics/QzTexture.h"
#include "records/Highscore.h"
#include "world/Boat.h"
#include "world/Particles.h"
#include "world/Pickups.h"
#include "world/Scene.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

void HidePanel(Game& game) { HideIfShown(game.Ui.Panel); }
void ShowPanel(Game& game) { ShowIfHidden(game.Ui.Panel); }
void HideScoreTable(Game& game) { HideIfShown(game.Ui.ScoreTable); }
void HideMemo(Game& game) { HideIfShown(game.Ui.Memo); }

// ---- start-up ----

// The context is made by the platform together with the window, before start-up runs: these three steps have
// nothing left to do on this platform and stay named for the order's sake.
void TakeWindowDeviceContext(Game&) {}
void SetupPixelFormat(Game&) {}
void CreateAndBindContext(Game&) {}

void LoadPictures(Game& game) {
    LoadTextureImage("TEXTURES\\logotip.bmp", game.LogoTexture);
    LoadTextureImage("TEXTURES\\logotip2.bmp", game.Logo2Texture);
    LoadTextureImage("TEXTURES\\gamover.bmp", game.GameOverTexture);
    LoadTextureImage("Textures\\sky_h.bmp", game.SkyTexture);
    for (int k = 0; k < 5; ++k)
        LoadTextureImage("textures\\level" + std::to_string(k + 1) + ".bmp", game.LevelTextures[k]);
    LoadTextureImage("Textures\\water.bmp", game.WaterTexture);
    constexpr uint8_t Smooth = 1;
    SetTextureEnv();
    SetTextureFilter(Smooth);
    KeepPicturesInTextures(game, Smooth);
}

void LoadBoatMesh(Game& game) {
    QZMesh mesh;
    LoadMesh(game, "seeman.qze", mesh);
    game.BoatMesh = mesh;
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
    game.TimeLeft = 50;
    game.Score = 1;
    game.CameraLift = Single(6.0);
}

// Without a table file the table stays empty and is not counted as loaded, so nothing is written at the exit.
void LoadTable(Game& game) {
    if (!game.HighscoreFile.empty()) LoadHighscores(game.Records, game.HighscoreFile);
}

// Runs the start-up steps that may fail. A failure is shown at once and kept, and the caller decides what
// follows. Given the failures a replay recorded, those steps fail again with the same texts instead of
// running, so that the run starts as it did on the machine that recorded it.
class StartupRun {
  public:
    StartupRun(Game& game, const StartupRecord& recorded) : TheGame(game), Recorded(recorded) {}

    bool Attempt(StartupStep step, void (*action)(Game&)) {
        if (step == StartupStep::Highscores && Recorded.Table) return TakeRecordedTable();
        if (const StartupFault* fault = RecordedFault(step)) {
            // A recording without its table starts from the table file it is given, as far as that goes.
            if (step == StartupStep::Highscores) ReadQuietly(action);
            Failed(step, fault->Text, {});
            return false;
        }
        try {
            action(TheGame);
            return true;
        } catch (const GameError& error) {
            Failed(step, error.what(), error.Detail());
        } catch (const std::exception& error) {
            Failed(step, error.what(), {});
        }
        return false;
    }

    StartupAttempt AsAttempt() {
        return [this](StartupStep step, void (*action)(Game&)) { return Attempt(step, action); };
    }

  private:
    const StartupFault* RecordedFault(StartupStep step) const {
        for (const StartupFault& fault : Recorded.Faults)
            if (fault.Step == step) return &fault;
        return nullptr;
    }
    // The replay's table, bytes and all, in place of any file: none is read, and with no file named none is
    // written at the exit. A load that failed when recorded fails again with its text, from the same bytes.
    bool TakeRecordedTable() {
        TheGame.Records = HighscoreRecords{*Recorded.Table, false};
        TheGame.HighscoreFile.clear();
        if (const StartupFault* fault = RecordedFault(StartupStep::Highscores)) {
            Failed(StartupStep::Highscores, fault->Text, {});
            return false;
        }
        return true;
    }
    void ReadQuietly(void (*action)(Game&)) {
        try {
            action(TheGame);
        } catch (const std::exception&) {
        }
    }
    void Failed(StartupStep step, const std::string& text, const std::string& detail) {
        TheGame.StartupFaults.push_back({step, text});
        ReportError(TheGame, text, detail);
    }

    Game& TheGame;
    const StartupRecord& Recorded;
};

// ---- the frame ----

void StartFrame(Game& game) {
    StartPicture(game.GameState, game.HighQuality, game.Platform.Screen->PictureScale());
}

void TitleFrame(Game& game, const FrameSteps& steps) {
    steps.DrawTitlePicture(game);
    const TitleLook look = TitleLookAt(game.FrameCounter, game.LogoAlpha);
    game.TitleOnScreen = {!look.Band, look.SecondLogo, look.LogoAlpha};
    if (game.Keys.Held(VkSpace)) steps.StartNewGame(game);
    HideScoreTable(game);
    steps.RefreshTitleSineTable(game);
    gl.glEnable(GL_DEPTH_TEST);
    HidePanel(game);
    HideMemo(game);
}

void PlayingFrame(Game& game, const FrameSteps& steps) {
    ShowPanel(game);
    steps.DrawLogoFade(game);
    steps.PlaceCamera(game);
    steps.DrawTerrain(game);
    steps.DrawWater(game);
    steps.DrawParticles(game);
    steps.DrawPickups(game);
    steps.DrawBoat(game);
    steps.AnimateWaves(game);
    steps.ReadQualityKeys(game);
    steps.SteerBoat(game);
    steps.MoveBoat(game);
    steps.AgeParticles(game);
    steps.MorphTerrain(game);
    steps.MusicStep(game);
    steps.CheckLevelEnd(game);
    steps.UpdatePickups(game);
    steps.CollectPickups(game);
    HideScoreTable(game);
    steps.AgePopups(game);
    steps.CheckGameOver(game);
    steps.RefreshHud(game);
}

void GameOverFrame(Game& game, const FrameSteps& steps) {
    steps.DrawGameOverPicture(game);
    HidePanel(game);
}

// F12 before F11; only the display width is compared.
void DisplayModeKeys(Game& game) {
    Display& display = *game.Platform.Screen;
    if (game.Keys.Held(VkF12) && display.DisplayWidth() != 800) display.SetDisplayMode(800, 600, 32);
    if (game.Keys.Held(VkF11) && display.DisplayWidth() != 640) display.SetDisplayMode(640, 480, 16);
}

void EndFrame(Game& game) {
    DisplayModeKeys(game);
    gl.glPopMatrix();
    game.Platform.Screen->SwapBuffers();
}

const FrameSteps DefaultSteps = {
    .DrawTitlePicture = &shoals::DrawTitlePicture,
    .StartNewGame = &shoals::StartNewGame,
    .RefreshTitleSineTable = [](Game& game) { RefreshSineTable(game, 1000); },
    .DrawLogoFade = &shoals::DrawLogoFade,
    .PlaceCamera = &shoals::PlaceCamera,
    .DrawTerrain = [](Game& game) { shoals::DrawTerrain(game); },
    .DrawWater = [](Game& game) { shoals::DrawWater(game); },
    .DrawParticles = [](Game& game) { shoals::DrawParticles(game); },
    .DrawPickups = &shoals::DrawPickups,
    .DrawBoat = [](Game& game) { shoals::DrawBoat(game); },
    .AnimateWaves = &shoals::AnimateWaves,
    .ReadQualityKeys = &shoals::ReadQualityKeys,
    .SteerBoat = &shoals::SteerBoat,
    .MoveBoat = &shoals::MoveBoat,
    .AgeParticles = &shoals::AgeParticles,
    .MorphTerrain = &shoals::MorphTerrain,
    .MusicStep = &shoals::MusicStep,
    .CheckLevelEnd = &shoals::CheckLevelEnd,
    .UpdatePickups = &shoals::UpdatePickups,
    .CollectPickups = &shoals::CollectPickups,
    .AgePopups = &shoals::AgePopups,
    .CheckGameOver = &shoals::CheckGameOver,
    .RefreshHud = &shoals::RefreshHud,
    .DrawGameOverPicture = [](Game& game) { shoals::DrawGameOverPicture(game); },
};

} // namespace

void StartPicture(uint8_t gameState, uint8_t highQuality, double pictureScale) {
    // The title tests no depth, so its pictures clear the colours only.
    gl.glClear(gameState == 0 ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (highQuality == 1) {
        gl.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        gl.glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
        gl.glEnable(GL_LINE_SMOOTH);
    } else {
        gl.glDisable(GL_LINE_SMOOTH);
        gl.glDisable(GL_POLYGON_SMOOTH);
    }
    // Lines and points are sized in pixels: a picture drawn larger than the design draws them larger too.
    gl.glLineWidth(static_cast<float>(0.5 * pictureScale));
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glEnable(GL_POINT_SMOOTH);
    gl.glPointSize(static_cast<float>(15.0 * pictureScale));
    gl.glPushMatrix();
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

const FrameSteps& GameSteps() { return DefaultSteps; }

void PrepareGame(Game& game, const Services& services) {
    game = Game{};
    game.Platform = services;
    InitialiseWidgets(game.Ui);
}

void FormCreate(Game& game, uint32_t seed, const StartupRecord& recorded) {
    StartupRun run(game, recorded);
    game.Rng.Seed(seed);
    TakeWindowDeviceContext(game);
    SetupPixelFormat(game);
    CreateAndBindContext(game);
    if (run.Attempt(StartupStep::Pictures, &LoadPictures) && run.Attempt(StartupStep::Mesh, &LoadBoatMesh)) {
        PlaceBoat(game);
        GenerateGrids(game);
        game.CameraLift = Single(10.0);
        if (SoundStartup(game, run.AsAttempt())) {
            SetLevelTimeAndCamera(game);
            HidePanel(game);
            if (run.Attempt(StartupStep::Highscores, &LoadTable)) game.HighQuality = 1;
            return;
        }
    }
    // Broken data skips the rest of start-up, the quality flag included, but never the table: the game-over
    // screen shows it and the exit writes it back, new scores and all.
    run.Attempt(StartupStep::Highscores, &LoadTable);
}

void FormResize(Game&, int clientWidth, int clientHeight) {
    gl.glViewport(0, 0, clientWidth, clientHeight);
    // A square frustum: 90 degrees both across and up, so a wide window stretches the picture.
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glFrustum(-0.005, 0.005, -0.005, 0.005, 0.005, 10000.0);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
}

void FormClick(Game& game, int clientWidth, int clientHeight) { FormResize(game, clientWidth, clientHeight); }

void FormKeyDown(Game& game, int virtualKey) {
    if (virtualKey == VkEscape) game.Platform.Screen->CloseWindow();
}

// The title's next picture is the one on screen: no band before or after, the same logo at the same fade, no
// widget shown, no display mode asked for, and the platform still showing that step's picture.
bool TitlePictureStays(const Game& game) {
    if (game.GameState != 0 || !game.TitleOnScreen.Still || game.Platform.Screen == nullptr) return false;
    const int32_t next = NextTitleCounter(game.FrameCounter);
    const TitleLook look = TitleLookAt(next, TitleLogoAlpha(next, game.LogoAlpha));
    const TitleLook onScreen{false, game.TitleOnScreen.SecondLogo, game.TitleOnScreen.LogoAlpha};
    const Widgets& ui = game.Ui;
    const bool widgetShown = ui.Panel.Visible || ui.ScoreTable.Visible || ui.Memo.Visible || ui.NameEdit.Visible;
    return look == onScreen && !widgetShown && !game.Keys.Held(VkF11) && !game.Keys.Held(VkF12) &&
           game.Platform.Screen->MayKeepPicture();
}

// The title step whose picture stays on screen: every step runs as ever, its drawing goes to the does-nothing
// GL table, and the platform shows nothing new.
void KeepTitleOnScreen(Game& game, const FrameSteps& steps) {
    const GlTable drawing = gl;
    FillNullGl(gl);
    try {
        StartFrame(game);
        TitleFrame(game, steps);
    } catch (...) {
        gl = drawing;
        throw;
    }
    gl = drawing;
    game.Platform.Screen->KeepPicture();
}

void RenderFrame(Game& game, const FrameSteps& steps) {
    AdvanceSoundClock(game);
    if (TitlePictureStays(game)) {
        KeepTitleOnScreen(game, steps);
        return;
    }
    game.TitleOnScreen.Still = false;
    StartFrame(game);
    try {
        switch (game.GameState) {
        case 0: TitleFrame(game, steps); break;
        case 1: PlayingFrame(game, steps); break;
        case 3: GameOverFrame(game, steps); break;
        default: break;
        }
        EndFrame(game);
    } catch (...) {
        // The frame ends here, but the matrix it pushed is popped, or every later frame would start from the
        // camera of this one.
        gl.glPopMatrix();
        throw;
    }
}

// A table without a file (a replay's own, or a replay run without a data folder) is never written anywhere.
void FormDestroy(Game& game) {
    if (!game.HighscoreFile.empty()) SaveHighscores(game.Records, game.HighscoreFile);
}

void ReportError(Game& game, const std::string& text, const std::string& detail) {
    game.ErrorsShown.push_back(text);
    // The box keeps the game's own text; standard error says first which file and why.
    if (!detail.empty()) std::fprintf(stderr, "shoals: %s\n", detail.c_str());
    if (game.Platform.ShowError) game.Platform.ShowError(text);
}

void ApplyEvent(Game& game, const InputEvent& event) {
    bool nameBox = game.Ui.Focus == FocusOwner::NameEdit;
    try {
        switch (event.Kind) {
        case EventKind::Frame:
            game.Keys = event.Keys;
            RenderFrame(game);
            break;
        case EventKind::Clock: TimerTimer(game); break;
        case EventKind::Escape:
            if (!nameBox) FormKeyDown(game, VkEscape);
            break;
        case EventKind::Enter:
            if (nameBox) NameEditKeyPress(game, 13);
            else FormKeyPress(game, 13);
            break;
        case EventKind::Text:
            for (char32_t character : DecodeUtf8(event.Text)) {
                if (game.Ui.Focus == FocusOwner::NameEdit) NameEditKeyPress(game, character);
                else FormKeyPress(game, character);
            }
            break;
        case EventKind::Backspace:
            if (nameBox) NameEditBackspace(game);
            break;
        case EventKind::Delete:
            if (nameBox) NameEditDelete(game);
            break;
        case EventKind::CaretLeft:
            if (nameBox) NameEditCaretLeft(game);
            break;
        case EventKind::CaretRight:
            if (nameBox) NameEditCaretRight(game);
            break;
        case EventKind::CaretHome:
            if (nameBox) NameEditCaretHome(game);
            break;
        case EventKind::CaretEnd:
            if (nameBox) NameEditCaretEnd(game);
            break;
        case EventKind::Focus: game.WindowActive = event.Gained; break;
        case EventKind::MusicEnd: TrackEnded(game); break;
        case EventKind::MusicError:
            TrackWillNotOpen(game, event.Text);
            break;
        case EventKind::Close: game.Platform.Screen->CloseWindow(); break;
        }
    } catch (const GameError& error) {
        ReportError(game, error.what(), error.Detail());
    } catch (const std::exception& error) {
        ReportError(game, error.what());
    }
}

} // namespace shoals
