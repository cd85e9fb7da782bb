// The whole state of a game: every variable of the rules, the world, the pools and the widgets.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/HighscoreTable.h"
#include "core/Platform.h"
#include "core/Random.h"
#include "core/Widgets.h"

namespace shoals {

inline constexpr int GridSize = 91; // points per side; cells are 0.05 apart
using HeightGrid = std::array<std::array<float, GridSize>, GridSize>;
// Empty ground: the single nearest to -0.1; "above sea level" means strictly greater than this stored value.
inline const float SeaLevel = static_cast<float>(-0.1);

struct Particle {
    float X = 0, Y = 0, Z = 0;
    int32_t FramesLeft = 0;
};
inline constexpr int ParticleSlots = 201;

struct PickupSlot {
    int32_t CellX = 0;
    int32_t CellZ = 0;
    uint8_t Active = 0;
    float Phase = 0;
    uint8_t Fading = 0;
    int32_t Countdown = 0;
};
inline constexpr int PickupSlots = 101;

inline constexpr int SineTableSize = 1001;

// One wave of the wave list with the bookkeeping of its voices: a play takes a finished voice or adds one.
struct WaveVoices {
    double LengthSeconds = 0;
    bool Loaded = false;
    std::vector<int64_t> VoiceEndMs; // when each voice finishes, on the sound clock
};

struct SoundState {
    std::array<WaveVoices, 2> Waves; // 0 engine, 1 shot
    bool OutputReady = false;
    int64_t ClockMs = 0;      // advances 33 ms a frame: voices finish in frame time, the same live and replayed
    bool MusicEnabled = false; // the music switch
    bool TrackEnded = false;   // the open track has played to its end (an event of the platform)
    bool TrackOpen = false;
};

// The game steps once every 33 ms: the frame timer's period, the sound's clock and the pictures' pacing count in it.
inline constexpr int StepMs = 33;
// A level lasts 50 ticks of the one-second clock.
inline constexpr int32_t LevelSeconds = 50;
// The camera's height over the boat as a level starts, and what it rises back to at a level's end.
inline constexpr double CameraTop = 6.0;

// The values GameState takes: no other is ever stored.
inline constexpr uint8_t TitleState = 0;
inline constexpr uint8_t PlayingState = 1;
inline constexpr uint8_t GameOverState = 3;

struct Game {
    // Rules
    uint8_t GameState = TitleState;
    int32_t Level = 0;
    int32_t Score = 0;
    int32_t Life = 0;
    int32_t TimeLeft = 0;
    int32_t FrameCounter = 0;
    float LogoAlpha = 0;
    float CameraLift = 0;
    uint8_t HighQuality = 0;
    int32_t TrackIndex = 0;
    int32_t LevelTextureIndex = 0;
    uint8_t MorphDone = 0;
    float BoatX = 0, BoatZ = 0;
    float Heading = 0;
    float HeadingSin = 0, HeadingCos = 0;
    float Speed = 0;
    float TurnRate = 0;

    // The keyboard sample of the current frame.
    KeyboardSample Keys;
    Random Rng;

    // What start-up's read of the boat's mesh said (the mesh itself is the drawing side's): the status line, new
    // until shown, and the records it read.
    std::string StatusText;
    uint8_t StatusNew = 0;
    size_t BoatMeshElements = 0;

    // World
    HeightGrid Terrain{}, TerrainTarget{}, Ripples{};
    std::array<float, SineTableSize> SineTable{};
    std::array<Particle, ParticleSlots> Particles{};
    std::array<PickupSlot, PickupSlots> Pickups{};
    std::array<PickupSlot, PickupSlots> Popups{};

    // Records, sound, widgets
    HighscoreRecords Records;
    // Where start-up reads the high-score table and the exit writes it: the path of the data folder's table or of
    // the player's own, as the run found it before start-up. Empty: no file at all, the table starts empty (or
    // as a replay brings it) and is never written.
    std::string HighscoreFile;
    SoundState Sound;
    Widgets Ui;

    Services Platform;
    bool WindowActive = true;             // the window has the keyboard focus
    std::vector<std::string> ErrorsShown; // every error shown in the error box, in order

    // The texts of this run, in its language: set before start-up, only read during play.
    GameTexts Texts;
};

} // namespace shoals
