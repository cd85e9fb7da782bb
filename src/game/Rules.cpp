// Game states and the rules that move between them.
#include "game/Rules.h"

#include "core/Cp1251.h"
#include "core/Numbers.h"
#include "game/Hud.h"
#include "records/Highscore.h"
#include "world/Scene.h"
#include "world/Terrain.h"

namespace shoals {

void StartNewGame(Game& game) {
    game.GameState = PlayingState;
    ShowIfHidden(game.Ui.Strip);
    game.Life = 100;
    game.Score = 0;
    for (PickupSlot& pickup : game.Pickups) pickup.Active = 0;
    game.TimeLeft = LevelSeconds;
    game.BoatX = Single(2.225);
    game.BoatZ = Single(2.225);
    game.Level = 1;
}

void StartGameAtLevel(Game& game, int32_t level) {
    // The title frame in which Space is pressed hides the game-over widgets (shown by design at start); a game
    // started without one must hide them too, or every frame would draw the score table and the seven lines
    // over the sea.
    HideIfShown(game.Ui.ScorePanel);
    HideIfShown(game.Ui.TablePanel);
    StartNewGame(game);
    game.Level = level;
}

void ClockTick(Game& game) {
    if (game.GameState != PlayingState) return;
    if (game.TimeLeft > 0) game.TimeLeft -= 1;
    // Level 1 costs nothing; from level 2 on the clock drains life, half the level rounded to even.
    if (game.Life > 0) game.Life -= RoundEven(static_cast<double>(game.Level) / 2.0);
}

void ReadQualityKeys(Game& game) {
    if (game.Keys.Held(VkF1)) game.HighQuality = 0;
    if (game.Keys.Held(VkF2)) game.HighQuality = 1;
}

void CheckLevelEnd(Game& game) {
    if (game.TimeLeft != 0) return;
    if (game.CameraLift < CameraTop) {
        RaiseCamera(game);
        return;
    }
    FlattenTerrain(game);
    game.Level += 1;
    game.LevelTextureIndex = game.LevelTextureIndex < 4 ? game.LevelTextureIndex + 1 : 0;
    game.TimeLeft = LevelSeconds;
}

void CheckGameOver(Game& game) {
    if (game.Life > 0) return;
    game.GameState = GameOverState;
    ShowGameOverScreen(game);
}

void WindowKeyPress(Game& game, char32_t character) {
    if (game.GameState == GameOverState && HighscorePlace(game.Records.Highscores, game.Score) == 0 &&
        character == VkEnter)
        game.GameState = TitleState;
}

void NameBoxKeyPress(Game& game, char32_t character) {
    if (character != VkEnter) {
        NameBoxType(game, character);
        return;
    }
    StoreHighscore(game.Records, EncodeUtf8(game.Ui.NameBox.Text), game.Score);
    HideNameBox(game);
    game.GameState = TitleState;
}

} // namespace shoals
