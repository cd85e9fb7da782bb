// Checking the kept games: each recording played headless, as fast as it goes, and what its last game reaches
// set against the entry of the table it is tied to. For --verify, and for the title's table (the state of
// each place).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Game.h"
#include "core/GameTexts.h"
#include "records/KeptGames.h"

namespace shoals {

// What a recording played headless came to.
struct GameReached {
    std::string Problem;   // it could not be read, or not played to its end: nothing below counts then
    bool Played = false;   // a game was started in it
    bool GameOver = false; // its last game reached game over
    int32_t Score = 0;     // that game's score at game over, or as it stood at the recording's end
    uint8_t Place = 0;     // 1..7: the place its last game's entry took on the recording's own table; 0: none
    HighscoreEntry Stored{}; // that entry
};

// Plays recordings one after another on one game (too big to make afresh for each), each in the language it
// was recorded in. Nothing is written: a replay's table is its own.
class RecordingPlayer {
  public:
    using TextsOf = std::function<GameTexts(const std::string& language)>;
    RecordingPlayer(std::string dataFolder, TextsOf textsOf);
    ~RecordingPlayer();

    // name: the recording's file, for the messages.
    GameReached Play(std::string_view bytes, const std::string& name);
    // A file as the data files are read: a regular file of at most KeptGameLargest bytes. hash: where given,
    // the hash of the bytes read (the same bytes that are played).
    GameReached PlayFile(const std::string& path, uint64_t* hash = nullptr);

  private:
    std::string DataFolder;
    TextsOf Texts;
    std::unique_ptr<Game> TheGame;
};

enum class Verdict {
    Empty,    // nobody stored a score there
    Verified, // its game reaches exactly that name and score, from the bytes kept
    Differs,  // its game reaches another score or name, or its recording changed after it was kept
    NoGame,   // no game is tied to it, or its recording is missing
    Damaged,  // its recording cannot be read or played to its end
};

struct PlaceVerdict {
    int Place = 0;
    HighscoreEntry Entry{};
    Verdict Result = Verdict::Empty;
    bool Changed = false; // the recording's bytes are not those the index kept
    GameReached Reached;  // for Verified and Differs
    std::string File;     // the recording's path, where one is tied
    std::string Problem;  // for NoGame and Damaged: why ("PATH: REASON"); empty when nothing is tied
};

// Each place of the listed table with its verdict. A kept game that cannot be read is Damaged and the rest
// are checked all the same.
std::array<PlaceVerdict, kHighscoreCount> VerifyKeptGames(const KeptGamesListing& listing,
                                                          RecordingPlayer& player);

} // namespace shoals
