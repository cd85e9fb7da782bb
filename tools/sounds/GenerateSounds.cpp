// The sound generator: writes Sound/engine.wav, Sound/shot.wav and music/track1..4.wav under a data folder.
#include "sounds/Effects.h"
#include "sounds/Pieces.h"
#include "sounds/Render.h"
#include "sounds/Wav.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace shoals::sounds;
namespace fs = std::filesystem;

// A default-made one has rate 0 and must not reach Report, which divides the sample count by it:
// 22050 samples at 44100 print as 0.50 s.
struct Rendered {
    std::vector<double> Samples;
    int Rate = 0;
};

void Report(const fs::path &path, const Rendered &wave) {
    std::printf("%-24s %6.2f s  peak %.3f\n", path.filename().string().c_str(),
                static_cast<double>(wave.Samples.size()) / wave.Rate, Peak(wave.Samples));
}

void Save(const fs::path &path, const Rendered &wave) {
    WriteWave(path, wave.Samples, wave.Rate);
    Report(path, wave);
}

Rendered RenderTrack(int index) {
    const PieceDef piece = MakePiece(index);
    return {RenderPiece(piece, Compose(piece), MusicRate), MusicRate};
}

// The tracks take most of the time and do not depend on each other: two at a time, one per core.
std::vector<Rendered> RenderTracks() {
    std::vector<Rendered> tracks(PieceCount);
    std::vector<std::exception_ptr> failures(PieceCount);
    // The two workers step through alternate indices, so they never write the same element and
    // need no lock: with four pieces one renders 0 and 2, the other 1 and 3.
    auto work = [&](int first) {
        for (int i = first; i < PieceCount; i += 2) {
            // An exception leaving a std::thread's function ends the program, and one leaving
            // work(0) would destroy the other thread unjoined, with the same result. Both are kept
            // here instead, and the worker goes on to its next track.
            try {
                tracks[static_cast<size_t>(i)] = RenderTrack(i);
            } catch (...) {
                failures[static_cast<size_t>(i)] = std::current_exception();
            }
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    // Read only after the join, when no worker can still write. The failure with the lowest index
    // is rethrown and later ones are dropped.
    for (const auto &failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return tracks;
}

void Generate(const fs::path &root) {
    fs::create_directories(root / "Sound");
    fs::create_directories(root / "music");
    Save(root / "Sound" / "engine.wav", {RenderEngine(EffectRate), EffectRate});
    Save(root / "Sound" / "shot.wav", {RenderShot(EffectRate), EffectRate});
    // Every track is rendered before the first is saved, so a failure here leaves the two new
    // effects on disk but writes no track.
    const std::vector<Rendered> tracks = RenderTracks();
    for (int i = 0; i < PieceCount; ++i) {
        Save(root / "music" / ("track" + std::to_string(i + 1) + ".wav"), tracks[static_cast<size_t>(i)]);
    }
}

} // namespace

int main(int argc, char **argv) {
    CLI::App app{"Synthesises the game's sound effects and music tracks."};
    std::string root;
    app.add_option("data-folder", root, "Folder that receives Sound/ and music/")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        Generate(root);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "shoals_sounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
