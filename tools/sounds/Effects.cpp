// Synthesis of the engine and pickup sounds.
#include "sounds/Effects.h"

#include "sounds/Dsp.h"
#include "sounds/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shoals::sounds {

namespace {

// The motor fires at two firings per frame, so a copy started one frame after another is exactly two cycles
// behind it: while the key is held the copies add up in step into one steady motor instead of cancelling
// into a warble. The firing strength alternates once per frame, the throb of a big slow engine.
constexpr double FiringHz = 2.0 / FrameSeconds;
constexpr std::array<double, 8> HarmonicLevels = {1.0, 0.75, 0.5, 0.55, 0.3, 0.22, 0.12, 0.08};
constexpr std::array<double, 8> HarmonicPhases = {0.0, 0.9, 2.1, 0.4, 1.7, 2.9, 1.1, 0.6};

double MotorTone(double t) {
    double tone = 0.0;
    for (size_t h = 0; h < HarmonicLevels.size(); ++h) {
        const double hz = FiringHz * static_cast<double>(h + 1);
        tone += HarmonicLevels[h] * std::sin(2.0 * Pi * hz * t + HarmonicPhases[h]);
    }
    const double throb = 1.0 + 0.35 * std::sin(2.0 * Pi * (FiringHz / 2.0) * t);
    return tone * throb;
}

// Each firing pushes a puff of exhaust: band-passed noise swelling with the firing cycle.
double ExhaustGate(double t) {
    const double s = std::max(0.0, std::sin(2.0 * Pi * FiringHz * t));
    return 0.3 + 0.7 * s * s;
}

} // namespace

std::vector<double> RenderEngine(int rate) {
    const size_t count = static_cast<size_t>(std::nearbyint(EngineSeconds * rate));
    std::vector<double> out(count, 0.0);
    NoiseSource noise(0x5EA5u);
    Biquad exhaust = Biquad::BandPass(260.0, 0.8, rate);
    Biquad rumble = Biquad::LowPass(700.0, 0.7, rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double puff = exhaust.Process(noise.Bipolar()) * ExhaustGate(t);
        const double motor = rumble.Process(MotorTone(t) + 2.2 * puff);
        // Soft ends: the overlapping copies then sum to a smooth level with no click at either end.
        const double envelope = SmoothRamp(t / 0.06) * SmoothRamp((EngineSeconds - t) / 0.2);
        out[i] = motor * envelope;
    }
    Normalise(out, EnginePeak);
    return out;
}

namespace {

struct Chime {
    double Pitch;
    double Start;
    double Decay;
};

// A rising major arpeggio, E6 G#6 B6 E7, each bell note 45 ms after the last; the top one rings longest.
constexpr std::array<Chime, 4> Arpeggio = {
    {{88.0, 0.000, 0.06}, {92.0, 0.045, 0.06}, {95.0, 0.090, 0.065}, {100.0, 0.135, 0.09}}};
constexpr double ShotSeconds = 0.3;

double Bell(const Chime &chime, double t) {
    const double local = t - chime.Start;
    if (local < 0.0) {
        return 0.0;
    }
    const double hz = MidiToHz(chime.Pitch);
    const double attack = SmoothRamp(local / 0.002);
    // Upper partials die first, which is what makes a struck bar sound bright and then pure.
    const double body =
        std::sin(2.0 * Pi * hz * local) * std::exp(-local / chime.Decay) +
        0.35 * std::sin(2.0 * Pi * 2.0 * hz * local) * std::exp(-local / (0.6 * chime.Decay)) +
        0.12 * std::sin(2.0 * Pi * 3.0 * hz * local) * std::exp(-local / (0.4 * chime.Decay));
    return attack * body;
}

} // namespace

std::vector<double> RenderShot(int rate) {
    const size_t count = static_cast<size_t>(std::nearbyint(ShotSeconds * rate));
    std::vector<double> out(count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double sum = 0.0;
        for (const Chime &chime : Arpeggio) {
            sum += Bell(chime, t);
        }
        out[i] = sum * SmoothRamp((ShotSeconds - t) / 0.03);
    }
    Normalise(out, ShotPeak);
    return out;
}

} // namespace shoals::sounds
