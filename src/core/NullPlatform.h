// Does-nothing platform services: headless runs and tests.
#pragma once
#include <string>
#include <vector>

#include "core/Platform.h"

namespace shoals {

class NullDisplay : public Display {
  public:
    int Width = 640, Height = 480;
    int Swaps = 0;
    bool Closed = false;
    std::vector<std::string> ModesSet; // "800x600x32", in order
    int DisplayWidth() const override { return Width; }
    void SetDisplayMode(int width, int height, int bitsPerPixel) override {
        Width = width;
        Height = height;
        ModesSet.push_back(std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bitsPerPixel));
    }
    void SwapBuffers() override { ++Swaps; }
    void CloseWindow() override { Closed = true; }
    int ClientWidth() const override { return Width; }
    int ClientHeight() const override { return Height; }
};

// Reads the length of each wave from its file (so the voice bookkeeping matches a run with sound) and plays nothing.
class NullSoundDevice : public SoundDevice {
  public:
    std::vector<int> Plays; // wave index of each play, in order
    double LoadWave(int index, const std::string& fileName) override;
    void Initialise() override {}
    void PlayWave(int index) override { Plays.push_back(index); }
};

class NullMusicDevice : public MusicDevice {
  public:
    std::vector<std::string> Opened;
    int PlayCount = 0;
    void Open(const std::string& fileName) override { Opened.push_back(fileName); }
    void Play() override { ++PlayCount; }
};

} // namespace shoals
