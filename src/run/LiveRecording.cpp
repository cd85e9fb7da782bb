// A live run's recording in memory, and the games of it to keep.
#include "run/LiveRecording.h"

#include <algorithm>
#include <chrono>

namespace shoals {
namespace {

int64_t WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

LiveRecording::LiveRecording(int64_t (*now)()) : Now(now != nullptr ? now : WallClockSeconds) {
    Bytes.reserve(FirstRoom);
    Entries.reserve(kHighscoreCount + 1);
}

void LiveRecording::Before(const Game& game, const InputEvent& event) {
    Course.Before(game, event);
}

void LiveRecording::After(const Game& game, const InputEvent&) {
    const CourseNews news = Course.After(game);
    if (news.GameOver) GameOverScore = game.Score;
    if (news.Place != 0) KeepEntry(news);
    if (news.Ended) Last = EndedGame{Bytes.size(), Now(), GameOverScore};
    if (game.GameState != PlayingState) MakeRoom();
}

// Past seven the weakest goes (the lowest score, of equal ones the last stored): it could never stand on a
// table of seven above seven better ones of its own run.
void LiveRecording::KeepEntry(const CourseNews& news) {
    Entries.push_back({news.Stored, Bytes.size(), Now()});
    if (Entries.size() <= static_cast<size_t>(kHighscoreCount)) return;
    auto weakest = Entries.begin();
    for (auto k = Entries.begin(); k != Entries.end(); ++k)
        if (k->Entry.Score <= weakest->Entry.Score) weakest = k;
    Entries.erase(weakest);
}

// Only between games does the recording grow its room; in play it has enough.
void LiveRecording::MakeRoom() {
    if (Bytes.capacity() - Bytes.size() < RoomBeforePlay) Bytes.reserve(2 * Bytes.capacity());
}

GamesOfRun LiveRecording::Games(const Game& atTheEnd) const {
    GamesOfRun games;
    const std::string_view recorded(Bytes);
    for (const StoredGame& game : Entries)
        games.Entries.push_back({game.Entry, recorded.substr(0, game.Length), game.EndedAt});
    if (Last) games.Last = LastGameOfRun{recorded.substr(0, Last->Length), Last->EndedAt, Last->Score};
    if (atTheEnd.GameState == GameOverState) games.Last = LastGameOfRun{recorded, Now(), GameOverScore};
    return games;
}

} // namespace shoals
