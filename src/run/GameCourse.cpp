// The course of a game, from the game's state before and after each event.
#include "run/GameCourse.h"

#include <cstring>

namespace shoals {

void GameCourse::Before(const Game& game, const InputEvent& event) {
    StateBefore = game.GameState;
    TableWatched = event.Kind == EventKind::Enter || event.Kind == EventKind::Text;
    if (TableWatched) TableBefore = game.Records.Highscores;
}

CourseNews GameCourse::After(const Game& game) const {
    CourseNews news;
    const uint8_t state = game.GameState;
    news.Started = StateBefore == TitleState && state == PlayingState;
    news.GameOver = StateBefore != GameOverState && state == GameOverState;
    news.Ended = StateBefore == GameOverState && state == TitleState;
    if (!TableWatched) return news;
    // A new entry goes in at its place and moves the ones below it down: the first place that differs is its.
    for (int place = 0; place < kHighscoreCount; ++place) {
        if (std::memcmp(&TableBefore[place], &game.Records.Highscores[place], sizeof(HighscoreEntry)) == 0)
            continue;
        news.Place = static_cast<uint8_t>(place + 1);
        news.Stored = game.Records.Highscores[place];
        break;
    }
    return news;
}

} // namespace shoals
