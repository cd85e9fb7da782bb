// A live run's recording, kept in memory as it is played (nothing written while playing), and the games in it
// that the run keeps beside the table: each that stored an entry, and the last one played to its end.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/KeptGamesSave.h"
#include "run/GameCourse.h"
#include "run/Session.h"

namespace shoals {

class LiveRecording : public EventWatch {
  public:
    // Room reserved at the start and kept free whenever no game is in play, so that the lines of a game in
    // play are appended without allocating: a line is some 6 to 20 bytes, 30 frames a second, so 2 MiB last
    // well over an hour of play.
    static constexpr size_t FirstRoom = 4u << 20;
    static constexpr size_t RoomBeforePlay = 2u << 20;

    // now: the wall clock in seconds since 1970 (a test's own clock where given).
    explicit LiveRecording(int64_t (*now)() = nullptr);

    // Where the run's writer copies every line it writes (ReplayWriter::CopyInto).
    std::string* Copy() { return &Bytes; }
    const std::string& Recorded() const { return Bytes; }

    void Before(const Game& game, const InputEvent& event) override;
    void After(const Game& game, const InputEvent& event) override;

    // The games to keep once the run ends as the game stands: a game over not yet left (the player closed the
    // window there) is the last game, its recording all the run's. Views into Recorded().
    GamesOfRun Games(const Game& atTheEnd) const;

  private:
    // A game by where its recording ends (the bytes may move as they grow).
    struct StoredGame {
        HighscoreEntry Entry;
        size_t Length;
        int64_t EndedAt;
    };
    struct EndedGame {
        size_t Length;
        int64_t EndedAt;
        int32_t Score;
    };
    void KeepEntry(const CourseNews& news);
    void MakeRoom();

    std::string Bytes;
    int64_t (*Now)();
    GameCourse Course;
    std::vector<StoredGame> Entries; // the best seven of the run, as the run's table entries are kept
    std::optional<EndedGame> Last;
    int32_t GameOverScore = 0;
};

} // namespace shoals
