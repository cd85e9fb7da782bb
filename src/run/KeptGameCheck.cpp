// Playing a kept game headless and setting what it reaches against its entry.
#include "run/KeptGameCheck.h"

#include <cerrno>

#include "core/DataFile.h"
#include "core/FilePaths.h"
#include "core/NullPlatform.h"
#include "game/Hud.h"
#include "game/Replay.h"
#include "game/Startup.h"
#include "run/GameCourse.h"
#include "run/RecordedFaults.h"
#include "run/Session.h"

namespace shoals {
namespace {

// Follows the course of the recording's games: what its last one reached.
class ReachWatch : public EventWatch {
  public:
    explicit ReachWatch(GameReached& reached) : Reached(reached) {}
    void Before(const Game& game, const InputEvent& event) override { Course.Before(game, event); }
    void After(const Game& game, const InputEvent&) override {
        const CourseNews news = Course.After(game);
        // A new game replaces everything noted so far, so a recording of several games reports
        // only its last: a first game's score, game over and place are gone once a second one
        // starts.
        if (news.Started) Reached = GameReached{"", true};
        if (news.GameOver) {
            Reached.GameOver = true;
            Reached.Score = game.Score;
        }
        // The place comes with a later event than the game over when the name is entered on the
        // game-over screen, so it is added to what is already noted instead of replacing it.
        if (news.Place != 0) {
            Reached.Place = news.Place;
            Reached.Stored = news.Stored;
        }
    }

  private:
    GameReached& Reached;
    GameCourse Course;
};

} // namespace

RecordingPlayer::RecordingPlayer(std::string dataFolder, TextsOf textsOf)
    : DataFolder(std::move(dataFolder)), Texts(std::move(textsOf)), TheGame(std::make_unique<Game>()) {}

RecordingPlayer::~RecordingPlayer() = default;

GameReached RecordingPlayer::Play(std::string_view bytes, const std::string& name) {
    GameReached reached;
    ReplayReader reader;
    if (auto error = reader.OpenBytes(bytes, name)) {
        reached.Problem = *error;
        return reached;
    }
    NullDisplay display;
    NullSoundDevice sound;
    NullMusicDevice music;
    display.KeepLog = sound.KeepLog = music.KeepLog = false;
    sound.DataFolder = DataFolder;
    RecordedMusic recordedMusic(music);
    Game& game = *TheGame;
    // The errors the recording's run met are its game's, not this check's: they are shown nowhere.
    PrepareGame(game, Services{&display, &sound, &recordedMusic, [](const std::string&) {}});
    UseTexts(game, Texts(reader.Language()));
    // This has to come before StartUp, so that the replay runs without the path of a highscore
    // file.
    game.HighscoreFile.clear();
    // The watch writes straight into reached while the replay runs, so a replay that fails midway
    // returns partial results beside its Problem.
    ReachWatch watch(reached);
    // Only starting up and replaying are guarded: what PrepareGame or the Texts callback throws
    // goes on to the caller.
    try {
        StartUp(game, reader.Seed(), {DataFolder}, &reader, nullptr);
        Session(game, recordedMusic, nullptr, &reader, &watch).RunWholeReplay();
    } catch (const std::exception& failure) {
        reached.Problem = name + ": " + failure.what();
        return reached;
    }
    // A replay can also end without an exception while the reader holds an error, so a normal
    // return alone does not prove that it was played through.
    if (!reader.Error().empty()) {
        reached.Problem = name + ": " + reader.Error();
        return reached;
    }
    // A finished game keeps the score the watch took at its game over; only one still going when
    // the recording ends takes the score as it stands now. With no game started, it stays 0.
    if (reached.Played && !reached.GameOver) reached.Score = game.Score;
    return reached;
}

GameReached RecordingPlayer::PlayFile(const std::string& path, uint64_t* hash) {
    std::vector<uint8_t> bytes;
    // On failure the caller's hash is left as it was, and the problem is returned in a result of
    // its own.
    if (const DataFileResult read = ReadDataFile(path, KeptGameLargest, bytes); !read.Ok()) {
        GameReached reached;
        reached.Problem = "cannot open replay " + read.Problem(path);
        return reached;
    }
    // The view does not copy: it holds only while bytes does, which covers both the hashing and
    // the playing.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (hash != nullptr) *hash = RecordingHash(text);
    return Play(text, path);
}

std::array<PlaceVerdict, kHighscoreCount> VerifyKeptGames(const KeptGamesListing& listing,
                                                          RecordingPlayer& player) {
    std::array<PlaceVerdict, kHighscoreCount> verdicts;
    for (int place = 0; place < kHighscoreCount; ++place) {
        PlaceVerdict& verdict = verdicts[place];
        verdict.Place = place + 1;
        verdict.Entry = listing.Table[place];
        if (IsEmptyEntry(verdict.Entry)) continue;
        // Set ahead of the two checks below, so that leaving at either one, no tie or no file,
        // reports NoGame.
        verdict.Result = Verdict::NoGame;
        const std::optional<EntryTie>& tie = listing.Ties[place];
        if (!tie) continue;
        verdict.File = JoinPath(listing.Folder, tie->File.Name);
        // Only a file that does not exist counts as having no game. Any other failure, such as a
        // file that is too large, falls through to PlayFile, whose Problem then makes the verdict
        // Damaged.
        if (const DataFileResult there = CheckDataFile(verdict.File, KeptGameLargest);
            there.Status == DataFileStatus::CannotOpen && there.Error == ENOENT) {
            verdict.Problem = there.Problem(verdict.File);
            continue;
        }
        uint64_t hash = 0;
        verdict.Reached = player.PlayFile(verdict.File, &hash);
        if (!verdict.Reached.Problem.empty()) {
            verdict.Problem = verdict.Reached.Problem;
            verdict.Result = Verdict::Damaged;
            continue;
        }
        // Compared only once the recording has played to its end, so a changed file that no longer
        // plays is Damaged, with Changed still false.
        verdict.Changed = hash != tie->File.Hash;
        const GameReached& reached = verdict.Reached;
        // The place reached need not be this one, since the recording plays on its own table: an
        // entry third here may have come first there and still match. Zero means that its last
        // game stored nothing.
        const bool same = reached.Place != 0 && SameEntry(reached.Stored, verdict.Entry);
        verdict.Result = same && !verdict.Changed ? Verdict::Verified : Verdict::Differs;
    }
    return verdicts;
}

} // namespace shoals
