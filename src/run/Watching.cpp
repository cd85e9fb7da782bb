// A kept game played in the window: started from its recording, stepped a frame at a time, ended.
#include "run/Watching.h"

#include <exception>

#include "game/Hud.h"
#include "game/Startup.h"

namespace shoals {

Watching::Watching(SoundDevice& sound, MusicDevice& music, std::string dataFolder, TextsOf textsOf)
    : DataFolder(std::move(dataFolder)), Texts(std::move(textsOf)), TheGame(std::make_unique<Game>()), Sound(sound),
      Music(music) {
    Sound.Lengths.DataFolder = DataFolder;
    Sound.Lengths.KeepLog = false;
}

Watching::~Watching() = default;

bool Watching::Start(std::string bytes, const std::string& name, std::string& problem) {
    Playing.reset();
    Failure.clear();
    Bytes = std::move(bytes);
    Reader.emplace();
    if (auto error = Reader->OpenBytes(Bytes, name)) {
        problem = *error;
        return false;
    }
    Screen.Closed = false;
    Game& game = *TheGame;
    // The errors the recorded run met are its game's: the watcher sees the game, not its error boxes.
    PrepareGame(game, Services{&Screen, &Sound, &Music, [](const std::string&) {}});
    UseTexts(game, Texts ? Texts(Reader->Language()) : GameTexts{});
    game.HighscoreFile.clear(); // a replay's table is its own and is never written
    try {
        StartUp(game, Reader->Seed(), {DataFolder}, &*Reader, nullptr);
    } catch (const std::exception& failure) {
        problem = name + ": " + failure.what();
        return false;
    }
    Playing.emplace(game, Music, nullptr, &*Reader);
    return true;
}

Delivery Watching::Step(StepView* view) {
    if (!Playing || Over()) return {};
    InputEvent frame;
    frame.Kind = EventKind::Frame;
    try {
        const Delivery delivered = Playing->Deliver(frame, view);
        if (Over() && !Reader->Error().empty()) Failure = Reader->Error();
        return delivered;
    } catch (const std::exception& failure) {
        Failure = failure.what();
        Screen.Closed = true;
    }
    return {};
}

bool Watching::Over() const {
    return Screen.Closed;
}

} // namespace shoals
