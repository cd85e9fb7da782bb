// The wave list, its voices and the music player on SDL2_mixer 2.6.2.
#include "platform/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <atomic>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/FilePaths.h"
#include "core/WaveLength.h"
#include "core/GameError.h"

namespace shoals {
namespace {

// The mixer is one per process, and its finished-hook is a plain function running on the audio thread with the
// mixer locked: all it may do is set this flag.
std::atomic<bool> TrackEndedFlag{false};

void SDLCALL OnTrackFinished() { TrackEndedFlag.store(true); }

constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
constexpr int ChunkSamples = 1024;
// 2.6.2 does not check the allocation behind Mix_AllocateChannels, so grow in steps rather than one at a time.
constexpr int ChannelStep = 8;

// A wave is handed to SDL whole, as one block of at most INT_MAX bytes.
constexpr uint64_t LargestWaveBlock = std::min<uint64_t>(LargestWaveFileBytes, INT_MAX);

// A pipe, a device or a folder in a wave's place cannot be opened as one; standard error says which file and
// why.
std::vector<uint8_t> ReadWholeFile(const std::string& dataFolder, const std::string& fileName) {
    const std::string path = ResolvePath(dataFolder, fileName);
    std::vector<uint8_t> bytes;
    const DataFileResult file = ReadDataFile(path, LargestWaveBlock, bytes);
    if (!file.Ok()) throw GameError("Cannot open file " + fileName, file.Problem(path));
    return bytes;
}

// Lets SDL read the bytes as a wave, which also tells whether they are one; returns the length in seconds.
// SDL's texts do not name the file: standard error adds it.
double CheckWave(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr)
        throw GameError(SDL_GetError(), fileName);
    SDL_FreeWAV(samples);
    const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) throw GameError("Invalid wave format", fileName);
    return static_cast<double>(length) / frameBytes / static_cast<double>(spec.freq);
}

// The seconds of sound the RIFF wave file at path really holds; -1 when it cannot be read or is no plain wave.
double WaveFileSeconds(const std::string& path) {
    if (!CheckDataFile(path, LargestWaveFileBytes).Ok()) return -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    return WaveSeconds(in).value_or(-1);
}

// 0..100 to the mixer's 0..MIX_MAX_VOLUME, rounded to the nearest: 100 is the mixer's full volume exactly.
int MixerVolume(int percent) {
    return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

std::string MixerError() {
    const char* text = Mix_GetError();
    return text != nullptr && *text != '\0' ? std::string(text) : std::string("Sound output failed");
}

// The mixer streams a track from the file it is given. It is given one already open, and only a regular file:
// a pipe in a track's place would make it wait for a writer in the middle of play.
Mix_Music* LoadTrack(const std::string& path, const std::string& fileName) {
    DataFileResult file;
    const int fd = OpenDataFile(path, LargestWaveFileBytes, file);
    if (fd < 0) throw GameError("Cannot open file " + fileName, file.Problem(path));
    std::FILE* stream = ::fdopen(fd, "rb");
    SDL_RWops* source = stream != nullptr ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (source == nullptr) {
        const DataFileResult failure{DataFileStatus::CannotOpen, errno};
        if (stream != nullptr) std::fclose(stream);
        else ::close(fd);
        throw GameError("Cannot open file " + fileName, failure.Problem(path));
    }
    // The track owns the stream from here and closes it when it is freed, or at once when it cannot be read.
    Mix_Music* track = Mix_LoadMUS_RW(source, 1);
    if (track == nullptr) throw GameError(MixerError(), fileName);
    return track;
}

} // namespace

SdlSound::SdlSound() { TrackEndedFlag.store(false); }

SdlSound::~SdlSound() {
    FreeTrack();
    CloseOutput();
}

double SdlSound::LoadWave(int index, const std::string& fileName) {
    if (index < 0) throw GameError("Invalid wave index");
    std::vector<uint8_t> bytes = ReadWholeFile(DataFolder, fileName);
    const double seconds = CheckWave(bytes, fileName);
    if (static_cast<size_t>(index) >= Waves.size()) Waves.resize(static_cast<size_t>(index) + 1);
    Wave& wave = Waves[static_cast<size_t>(index)];
    if (wave.Chunk != nullptr) {
        // A wave loaded again while the output is open replaces its chunk; its channels keep their group.
        Mix_HaltGroup(index);
        Mix_FreeChunk(wave.Chunk);
        wave.Chunk = nullptr;
    }
    wave.Bytes = std::move(bytes);
    if (MixerOpen) {
        wave.Chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.Bytes.data(), static_cast<int>(wave.Bytes.size())), 1);
        if (wave.Chunk == nullptr) throw GameError(MixerError());
        Mix_VolumeChunk(wave.Chunk, MixerVolume(EffectsPercent));
    }
    return seconds;
}

void SdlSound::Initialise() {
    FreeTrack();
    CloseOutput();
    OpenOutput();
    try {
        MakeChunks();
    } catch (...) {
        CloseOutput();
        throw;
    }
    // Opening the mixer sets the music to full volume and new chunks are at full volume.
    ApplyVolumes();
}

void SdlSound::SetVolumes(int musicPercent, int effectsPercent) {
    MusicPercent = std::clamp(musicPercent, 0, 100);
    EffectsPercent = std::clamp(effectsPercent, 0, 100);
    ApplyVolumes();
}

void SdlSound::ApplyVolumes() {
    if (!MixerOpen) return;
    Mix_VolumeMusic(MixerVolume(MusicPercent));
    for (Wave& wave : Waves)
        if (wave.Chunk != nullptr) Mix_VolumeChunk(wave.Chunk, MixerVolume(EffectsPercent));
}

int SdlSound::EffectsMixerVolume(int index) const {
    if (!MixerOpen || index < 0 || static_cast<size_t>(index) >= Waves.size()) return -1;
    Mix_Chunk* chunk = Waves[static_cast<size_t>(index)].Chunk;
    return chunk != nullptr ? Mix_VolumeChunk(chunk, -1) : -1;
}

int SdlSound::MusicMixerVolume() const {
    return MixerOpen ? Mix_VolumeMusic(-1) : -1;
}

void SdlSound::OpenOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw GameError(SDL_GetError());
    SubsystemUp = true;
    if (Mix_OpenAudio(OutputRate, AUDIO_S16SYS, OutputChannels, ChunkSamples) != 0) {
        const std::string text = MixerError();
        CloseOutput();
        throw GameError(text);
    }
    MixerOpen = true;
    // The mixer starts with channels of its own that belong to no wave: they are the first spares.
    TotalChannels = Mix_AllocateChannels(-1);
    NextSpare = 0;
    Mix_HookMusicFinished(&OnTrackFinished);
}

void SdlSound::MakeChunks() {
    for (Wave& wave : Waves) {
        wave.Channels = 0;
        if (wave.Bytes.empty()) continue;
        wave.Chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.Bytes.data(), static_cast<int>(wave.Bytes.size())), 1);
        if (wave.Chunk == nullptr) throw GameError(MixerError());
    }
}

void SdlSound::FreeChunks() {
    if (MixerOpen) Mix_HaltChannel(-1);
    for (Wave& wave : Waves) {
        if (wave.Chunk != nullptr) Mix_FreeChunk(wave.Chunk);
        wave.Chunk = nullptr;
        wave.Channels = 0;
    }
}

void SdlSound::CloseOutput() {
    FreeChunks();
    if (MixerOpen) {
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        MixerOpen = false;
    }
    if (SubsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SubsystemUp = false;
    }
    TotalChannels = 0;
    NextSpare = 0;
}

bool SdlSound::Ready() const { return MixerOpen; }

int SdlSound::ChannelCount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Waves.size()) return 0;
    return Waves[static_cast<size_t>(index)].Channels;
}

// A channel of the wave's group that has finished, or a new one for the group when all of them still sound.
int SdlSound::TakeChannel(int index) {
    const int finished = Mix_GroupAvailable(index);
    if (finished >= 0) return finished;
    if (NextSpare >= TotalChannels) {
        const int grown = Mix_AllocateChannels(TotalChannels + ChannelStep);
        if (grown <= TotalChannels) return -1;
        TotalChannels = grown;
    }
    const int channel = NextSpare++;
    Mix_GroupChannel(channel, index);
    ++Waves[static_cast<size_t>(index)].Channels;
    return channel;
}

void SdlSound::PlayWave(int index) {
    if (!MixerOpen || index < 0 || static_cast<size_t>(index) >= Waves.size()) return;
    Mix_Chunk* chunk = Waves[static_cast<size_t>(index)].Chunk;
    if (chunk == nullptr) return;
    const int channel = TakeChannel(index);
    if (channel >= 0) Mix_PlayChannel(channel, chunk, 0);
}

void SdlSound::FreeTrack() {
    if (Track == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(Track);
    Track = nullptr;
    TrackSeconds = 0;
    // Halting a track runs the finished-hook too; that is no end of the track for the game.
    TrackEndedFlag.store(false);
}

void SdlSound::Open(const std::string& fileName) {
    FreeTrack();
    if (!MixerOpen) throw GameError("Audio device hasn't been opened");
    const std::string path = ResolvePath(DataFolder, fileName);
    Mix_Music* track = LoadTrack(path, fileName);
    // 2.6.2 believes the data size in a wave's header; a cut file plays only what it holds.
    double seconds = Mix_MusicDuration(track);
    const double held = WaveFileSeconds(path);
    if (held >= 0 && (seconds < 0 || held < seconds)) seconds = held;
    Track = track;
    TrackSeconds = seconds < 0 ? 0 : seconds;
    TrackEndedFlag.store(false);
}

void SdlSound::Play() {
    if (Track == nullptr || !MixerOpen) return;
    TrackEndedFlag.store(false);
    if (Mix_PlayMusic(Track, 0) != 0) throw GameError(MixerError());
}

bool SdlSound::TakeTrackEnded() { return TrackEndedFlag.exchange(false); }

double SdlSound::TrackLength() const { return TrackSeconds; }

} // namespace shoals
