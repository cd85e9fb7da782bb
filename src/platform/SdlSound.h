// The sound effects and the music on SDL2_mixer: each wave with its own growing group of channels, one music track.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "core/Platform.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace shoals {

class SdlSound : public SoundDevice, public MusicDevice {
  public:
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // The folder the game's names of waves and tracks are found in (the data folder); empty: the names as they
    // stand, relative to the current folder.
    void ReadFrom(std::string dataFolder) { DataFolder = std::move(dataFolder); }

    // SoundDevice. LoadWave needs no open output. Initialise (re)opens the output (closing it first, and with it
    // any open track) and makes every loaded wave ready; PlayWave before it succeeded plays nothing.
    double LoadWave(int index, const std::string& fileName) override;
    void Initialise() override;
    void PlayWave(int index) override;

    // MusicDevice. Open needs the output open; on failure the player is left with no track.
    void Open(const std::string& fileName) override;
    void Play() override;

    // The loudness of the music and of the effects, each 0 (silent) to 100 (the waves as they are, the
    // mixer's full volume); a value outside is taken as the nearest end. Applies at once and to every output
    // Initialise opens later. Sound is output only: nothing of the game's state depends on it.
    void SetVolumes(int musicPercent, int effectsPercent);
    // The mixer's volume (0..MIX_MAX_VOLUME) of wave index's sound and of the music as the output has them
    // now; -1 without an open output or a loaded wave.
    int EffectsMixerVolume(int index) const;
    int MusicMixerVolume() const;

    // True once after the open track has played to its end (the main loop turns it into an event).
    bool TakeTrackEnded();
    // The length in seconds of the open track as its data really lasts; 0 without a track.
    double TrackLength() const;
    // Whether the sound output is open and every loaded wave is ready to play.
    bool Ready() const;
    // The mixer channels that wave index has taken so far: its most voices ever sounding at once.
    int ChannelCount(int index) const;

  private:
    struct Wave {
        std::vector<uint8_t> Bytes; // the whole file, kept so that a new output can make its chunk again
        Mix_Chunk* Chunk = nullptr;
        int Channels = 0;
    };

    void CloseOutput();
    void OpenOutput();
    void ApplyVolumes();
    void MakeChunks();
    void FreeChunks();
    void FreeTrack();
    int TakeChannel(int index);

    std::string DataFolder;
    std::vector<Wave> Waves;
    bool SubsystemUp = false;
    bool MixerOpen = false;
    int TotalChannels = 0; // channels the mixer has
    int NextSpare = 0;     // channels from here on belong to no wave yet
    Mix_Music* Track = nullptr;
    double TrackSeconds = 0;
    int MusicPercent = 100;
    int EffectsPercent = 100;
};

} // namespace shoals
