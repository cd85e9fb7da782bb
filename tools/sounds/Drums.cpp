// The drum kit: kick, snare, hats and crash made from swept sines and filtered noise.
#include "sounds/Noise.h"
#include "sounds/Render.h"

#include <cmath>

namespace shoals::sounds {

namespace {

// Noise that may be held for a few samples, the grain of an old game console's noise channel.
class HeldNoise {
  public:
    // A hold below 1 is raised to 1, which also keeps the modulo in Next from dividing by zero.
    HeldNoise(uint32_t seed, int hold) : Source(seed), Hold(hold < 1 ? 1 : hold) {}
    double Next() {
        // A new value is drawn on the first call and then once every Hold calls: with a hold of 3,
        // on calls 0, 3 and 6.
        if (Count++ % Hold == 0) {
            Value = Source.Bipolar();
        }
        return Value;
    }

  private:
    NoiseSource Source;
    int Hold;
    int Count = 0;
    double Value = 0.0;
};

// Seconds to render. The cymbal lengths are multiples of their decay time: after six of them the
// hat is down to about 0.25 %, but after three the crash is still near 5 %, so it leans on the
// closing fade in RenderDrumHit.
double HitLength(const DrumKit &kit, Drum kind) {
    switch (kind) {
    case Drum::Kick:
        return 0.45;
    case Drum::Snare:
        return 0.4;
    case Drum::Hat:
        return 6.0 * kit.HatDecay;
    case Drum::OpenHat:
        return 5.0 * kit.OpenHatDecay;
    case Drum::Crash:
        return 3.0 * kit.CrashDecay;
    }
    return 0.1;
}

void RenderKick(const DrumKit &kit, HeldNoise &noise, int rate, std::vector<double> &out) {
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch falls exponentially from KickStart towards KickEnd. Because it changes with
        // every sample, the phase is summed step by step; computing it as hz times t would bend
        // the sweep.
        const double hz = kit.KickEnd + (kit.KickStart - kit.KickEnd) * std::exp(-t / kit.KickSweep);
        const double step = hz / rate;
        const double body = Oscillate(kit.KickWave, phase, step, 0.5) * std::exp(-t / kit.KickDecay);
        const double click = 0.25 * noise.Next() * std::exp(-t / 0.003);
        out[i] = body + click;
        phase += step;
        // Oscillate expects a phase within 0..1, and its jump smoothing fails outside that range.
        phase -= std::floor(phase);
    }
}

void RenderSnare(const DrumKit &kit, HeldNoise &noise, int rate, std::vector<double> &out) {
    Biquad wires = Biquad::HighPass(kit.SnareCutoff, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double body =
            0.55 * std::sin(2.0 * Pi * kit.SnareTone * t) * std::exp(-t / kit.SnareToneDecay) +
            0.25 * std::sin(2.0 * Pi * 1.6 * kit.SnareTone * t) * std::exp(-t / kit.SnareToneDecay);
        // The decay is applied after the filter, so the filter works on steady noise and its own
        // ringing fades with the rest.
        out[i] = body + wires.Process(noise.Next()) * std::exp(-t / kit.SnareNoiseDecay);
    }
}

// Serves closed hat, open hat and crash, which differ only in cutoff and decay. Each filter keeps
// its own state, so one object could not be used for both passes.
void RenderHiss(double cutoff, double decay, HeldNoise &noise, int rate, std::vector<double> &out) {
    Biquad high = Biquad::HighPass(cutoff, 0.7, rate);
    Biquad again = Biquad::HighPass(cutoff, 0.7, rate); // steeper, so no thud leaks into a cymbal
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = again.Process(high.Process(noise.Next())) * std::exp(-t / decay);
    }
}

} // namespace

std::vector<double> RenderDrumHit(const DrumKit &kit, Drum kind, uint32_t seed, int rate) {
    // The renderers fill whatever length they are given, so the size chosen here alone decides how
    // long the hit lasts.
    std::vector<double> out(static_cast<size_t>(std::ceil(HitLength(kit, kind) * rate)), 0.0);
    HeldNoise noise(seed, kit.NoiseHold);
    switch (kind) {
    case Drum::Kick:
        RenderKick(kit, noise, rate, out);
        break;
    case Drum::Snare:
        RenderSnare(kit, noise, rate, out);
        break;
    case Drum::Hat:
        RenderHiss(kit.HatCutoff, kit.HatDecay, noise, rate, out);
        break;
    case Drum::OpenHat:
        RenderHiss(kit.HatCutoff, kit.OpenHatDecay, noise, rate, out);
        break;
    case Drum::Crash:
        RenderHiss(4000.0, kit.CrashDecay, noise, rate, out);
        break;
    }
    // A soft start and end: the stroke is cut to a length, and a cut must not click.
    const double length = static_cast<double>(out.size()) / rate;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The first factor rises over 0.8 ms and the second falls over the last 40 ms. Multiplying
        // them keeps both fades in force even when a very short hit makes them overlap.
        out[i] *= SmoothRamp(t / 0.0008) * SmoothRamp((length - t) / 0.04);
    }
    return out;
}

} // namespace shoals::sounds
