// Does-nothing platform services: headless runs and tests.
// Each keeps a log of what it was asked to do, for tests to read; a long headless run turns the logs off
// (KeepLog false), or they would grow with every display switch, play and track of the run.
#pragma once
#include <string>
#include <vector>

#include "core/Platform.h"

namespace shoals {

class NullDisplay : public Display {
  public:
    int Width = 640, Height = 480;
    bool Closed = false;
    bool KeepLog = true;
    std::vector<std::string> ModesSet; // "800x600x32", in order
    int DisplayWidth() const override { return Width; }
    void SetDisplayMode(int width, int height, int bitsPerPixel) override {
        Width = width;
        Height = height;
        if (KeepLog)
            ModesSet.push_back(std::to_string(width) + "x" + std::to_string(height) + "x" +
                               std::to_string(bitsPerPixel));
    }
    void CloseWindow() override { Closed = true; }
    bool WindowClosed() const override { return Closed; }
};

// Reads the length of each wave from its file (so the voice bookkeeping matches a run with sound) and plays nothing.
class NullSoundDevice : public SoundDevice {
  public:
    std::string DataFolder; // where the waves are read (empty: the names as they stand, relative to the current folder)
    bool KeepLog = true;
    std::vector<int> Plays; // wave index of each play, in order
    double LoadWave(int index, const std::string& fileName) override;
    void Initialise() override {}
    void PlayWave(int index) override {
        if (KeepLog) Plays.push_back(index);
    }
};

class NullMusicDevice : public MusicDevice {
  public:
    bool KeepLog = true;
    std::vector<std::string> Opened;
    int PlayCount = 0;
    void Open(const std::string& fileName) override {
        if (KeepLog) Opened.push_back(fileName);
    }
    void Play() override { ++PlayCount; }
};

} // namespace shoals
