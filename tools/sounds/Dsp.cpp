// Envelopes, oscillators, filters and the room reverb behind every generated sound.
#include "sounds/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shoals::sounds {

// Supplies the arithmetic for making sound, from single values such as a pitch or an envelope
// level up to passes over a whole buffer. Oscillate and Adsr::At keep no state, so the caller
// advances phase and time. The filters and delay lines do carry state from one sample to the next
// and must be fed in order, with a separate object for each signal. Reverberate returns a new
// buffer, while RemoveOffset, Level and Normalise change theirs in place.
double MidiToHz(double pitch) {
    // Twelve semitones double the frequency: pitch 81 gives 440 * 2^1 = 880 Hz. Fractional pitches
    // work too.
    return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
}

double SmoothRamp(double x) {
    if (x <= 0.0) {
        return 0.0;
    }
    if (x >= 1.0) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(Pi * x);
}

namespace {

// With an Attack of zero the first branch is never taken, so there is no division by zero. The
// decay approaches Sustain without quite reaching it.
double HeldLevel(const Adsr &env, double t) {
    if (t < env.Attack) {
        return t / env.Attack;
    }
    return env.Sustain + (1.0 - env.Sustain) * std::exp(-(t - env.Attack) / env.Decay);
}

// The jump correction of polyBLEP: a two-sample polynomial that rounds off a step at phase 0.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 up to 1. For the saw this brings both sides of the jump to zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

} // namespace

double Adsr::At(double t, double held) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return HeldLevel(*this, t);
    }
    const double since = t - held;
    // Also covers a Release of zero, which would otherwise divide by zero below.
    if (since >= Release) {
        return 0.0;
    }
    // The release starts from the level actually reached, so a note let go during its attack does
    // not jump: held for half the attack, it falls from 0.5.
    return HeldLevel(*this, held) * (1.0 - since / Release);
}

double Oscillate(Wave wave, double phase, double step, double duty) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * Pi * phase);
    case Wave::Triangle:
        // Starts at zero and rising, like the sine, so a note never begins on a jump.
        return 1.0 - 4.0 * std::fabs(Wrap(phase + 0.25) - 0.5);
    case Wave::Saw:
        return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Wave::Pulse: {
        const double naive = phase < duty ? 1.0 : -1.0;
        // The pulse rises at phase 0 and falls at duty, hence one correction added and one
        // subtracted. The shift by 1 - duty moves the falling edge to phase 0, where PolyBlep
        // expects a jump.
        const double smoothed = naive + PolyBlep(phase, step) - PolyBlep(Wrap(phase + 1.0 - duty), step);
        // With a duty of 0.25 the mean is -0.5; taking it away leaves levels of 1.5 and -0.5, so
        // the result can exceed 1.
        return smoothed - (2.0 * duty - 1.0); // a narrow pulse would otherwise sit off centre
    }
    }
    return 0.0;
}

void OnePole::SetCutoff(double hz, double rate) {
    Coefficient = 1.0 - std::exp(-2.0 * Pi * std::min(hz, 0.49 * rate) / rate);
}

namespace {

struct CookbookTerms {
    double Cos, Alpha;
};

CookbookTerms Terms(double hz, double q, double rate) {
    // Holding the cutoff below half the sample rate keeps w0 under Pi, so the sine, and with it
    // Alpha, stays positive for positive hz and q.
    const double w0 = 2.0 * Pi * std::min(hz, 0.49 * rate) / rate;
    return {std::cos(w0), std::sin(w0) / (2.0 * q)};
}

// Dividing by a0 here lets Process do without it. The returned filter starts with cleared state.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.B0 = b0 / a0;
    f.B1 = b1 / a0;
    f.B2 = b2 / a0;
    f.A1 = a1 / a0;
    f.A2 = a2 / a0;
    return f;
}

} // namespace

Biquad Biquad::LowPass(double hz, double q, double rate) {
    const auto [c, alpha] = Terms(hz, q, rate);
    return Normalised((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

// The three b terms add up to zero, so a constant input is blocked, while the gain at half the
// sample rate is 1.
Biquad Biquad::HighPass(double hz, double q, double rate) {
    const auto [c, alpha] = Terms(hz, q, rate);
    return Normalised((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

Biquad Biquad::BandPass(double hz, double q, double rate) {
    const auto [c, alpha] = Terms(hz, q, rate);
    return Normalised(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile up into a pitch.
constexpr std::array<int, 6> CombLengths = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int, 3> AllPassLengths = {556, 441, 341};

// A feedback delay as long as Line, which must not be empty. Store is a low-pass inside the loop,
// so each round trip loses more of the highs.
struct Comb {
    std::vector<double> Line;
    size_t At = 0;
    double Store = 0.0;
    double Process(double x, double feedback, double damping) {
        const double out = Line[At];
        Store = out * (1.0 - damping) + Store * damping;
        Line[At] = x + Store * feedback;
        At = (At + 1) % Line.size();
        return out;
    }
};

// A single impulse of 1 comes out as -1 at once, then as 1 after one line length, 0.5 after two,
// and half as much each time after that.
struct AllPass {
    std::vector<double> Line;
    size_t At = 0;
    double Process(double x) {
        const double delayed = Line[At];
        Line[At] = x + delayed * 0.5;
        At = (At + 1) % Line.size();
        return delayed - x;
    }
};

// Keeps the delay times the same at other rates: 1116 becomes 558 at 22050 Hz. The minimum of one
// sample keeps the lines from being empty.
size_t Scaled(int length, double rate) {
    return static_cast<size_t>(std::max(1.0, std::nearbyint(length * rate / 44100.0)));
}

} // namespace

std::vector<double> Reverberate(const std::vector<double> &send, double rate, double roomSize,
                                double damping) {
    std::vector<Comb> combs;
    for (const int length : CombLengths) {
        combs.push_back({std::vector<double>(Scaled(length, rate), 0.0)});
    }
    std::vector<AllPass> allPasses;
    for (const int length : AllPassLengths) {
        allPasses.push_back({std::vector<double>(Scaled(length, rate), 0.0)});
    }
    // A roomSize of 0..1 maps to 0.7..0.98, which stays below 1 so the echoes die out.
    const double feedback = 0.7 + 0.28 * roomSize;
    // The result is as long as the input, so the reverb's tail is kept only where send itself ends
    // in enough silence.
    std::vector<double> wet(send.size(), 0.0);
    for (size_t i = 0; i < send.size(); ++i) {
        double sum = 0.0;
        for (Comb &comb : combs) {
            sum += comb.Process(send[i], feedback, damping);
        }
        double out = sum / static_cast<double>(combs.size());
        for (AllPass &pass : allPasses) {
            out = pass.Process(out);
        }
        wet[i] = out;
    }
    return wet;
}

void RemoveOffset(std::vector<double> &samples, double rate) {
    // A one-pole high-pass: y[n] = r * (y[n-1] + x[n] - x[n-1]).
    const double r = std::exp(-2.0 * Pi * 20.0 / rate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (double &sample : samples) {
        const double out = r * (previousOut + sample - previousIn);
        // The input has to be saved before the sample is overwritten with the output.
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

double Peak(const std::vector<double> &samples) {
    double peak = 0.0;
    for (const double sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

double Rms(const std::vector<double> &samples) {
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const double sample : samples) {
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

void Level(std::vector<double> &samples, double rms, double peak) {
    const double currentRms = Rms(samples);
    const double currentPeak = Peak(samples);
    if (currentRms <= 0.0) {
        return;
    }
    // The smaller gain wins: with an RMS of 0.1 and a peak of 0.6, targets of 0.2 and 0.9 ask for
    // 2 and 1.5, so 1.5 is used and the RMS ends at 0.15.
    const double gain = std::min(rms / currentRms, peak / currentPeak);
    for (double &sample : samples) {
        sample *= gain;
    }
}

void Normalise(std::vector<double> &samples, double peak) {
    const double current = Peak(samples);
    // Silence or an empty buffer has no peak to divide by.
    if (current <= 0.0) {
        return;
    }
    const double gain = peak / current;
    for (double &sample : samples) {
        sample *= gain;
    }
}

} // namespace shoals::sounds
