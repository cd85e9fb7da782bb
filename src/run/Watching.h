// A kept game played in the window beside the live one: a game of its own, made before play begins, driven by
// its recording one frame at a time, its sounds and music on the player's devices, its display modes and its
// errors kept to itself. The live game, the table and the settings never hear of it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Game.h"
#include "core/GameTexts.h"
#include "core/NullPlatform.h"
#include "game/Replay.h"
#include "run/RecordedFaults.h"
#include "run/Session.h"

namespace shoals {

class Watching {
  public:
    using TextsOf = std::function<GameTexts(const std::string& language)>;
    // The game is made here, before play begins. sound, music: the player's devices, which play its waves and
    // tracks. dataFolder: the pictures, sounds and music it starts up with.
    Watching(SoundDevice& sound, MusicDevice& music, std::string dataFolder, TextsOf textsOf);
    ~Watching();
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    // Starts playing the recording (its bytes are kept here); false with why where it cannot be read or its
    // start-up fails. name: the recording's, for the messages.
    bool Start(std::string bytes, const std::string& name, std::string& problem);
    // One frame of the recording: its events up to and including its next frame. view: filled for its picture.
    Delivery Step(StepView* view);
    // The recording has ended (its last event played, or the game in it closed its window): the title is back.
    bool Over() const;
    // Why the recording could not be played to its end, once it is over; empty when it played whole.
    const std::string& Problem() const { return Failure; }
    bool Active() const { return Playing.has_value(); }
    // Ends the watching: nothing of it runs any more.
    void Stop() { Playing.reset(); }
    const Game& Watched() const { return *TheGame; }

  private:
    // The recording's display: F11 and F12 in it change nothing of the window (a replay is the same game
    // whatever the display), its Esc and its end close it.
    class OwnDisplay : public Display {
      public:
        int DisplayWidth() const override { return 640; }
        void SetDisplayMode(int, int, int) override {}
        void CloseWindow() override { Closed = true; }
        bool WindowClosed() const override { return Closed; }
        bool Closed = false;
    };
    // The waves' lengths read from the data folder as start-up asks for them; their plays on the player's
    // device, which holds the same waves already.
    class Effects : public SoundDevice {
      public:
        explicit Effects(SoundDevice& player) : Player(player) {}
        double LoadWave(int index, const std::string& fileName) override { return Lengths.LoadWave(index, fileName); }
        void Initialise() override {}
        void PlayWave(int index) override { Player.PlayWave(index); }
        NullSoundDevice Lengths;

      private:
        SoundDevice& Player;
    };

    std::string DataFolder;
    TextsOf Texts;
    std::unique_ptr<Game> TheGame;
    OwnDisplay Screen;
    Effects Sound;
    RecordedMusic Music;
    std::string Bytes;
    std::optional<ReplayReader> Reader;
    std::optional<Session> Playing;
    std::string Failure;
};

} // namespace shoals
