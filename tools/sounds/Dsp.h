// The synthesiser's building blocks: envelopes, band-limited oscillators, filters and a small room reverb.
#pragma once
#include <vector>

namespace shoals::sounds {

inline constexpr double Pi = 3.14159265358979323846;

// Equal temperament around A4 = MIDI 69 = 440 Hz.
double MidiToHz(double pitch);

// 0 at x <= 0, 1 at x >= 1, a half cosine between: ramps without a corner, so nothing clicks.
double SmoothRamp(double x);

// Attack, decay towards the sustain level while the note is held, then a straight release to silence.
struct Adsr {
    double Attack = 0.01; // seconds from silence to the peak
    double Decay = 0.1;   // time constant of the fall from the peak towards the sustain level
    double Sustain = 0.8; // level while held, after the decay
    double Release = 0.1; // seconds from the level at note-off to silence
    // The level t seconds after the note starts, for a note held for `held` seconds.
    double At(double t, double held) const;
};

enum class Wave { Sine, Triangle, Saw, Pulse };

// One sample of an oscillator at `phase` (cycles, 0..1) that advances by `step` cycles a sample. Saw and
// pulse have their jumps smoothed (polyBLEP) so that high notes do not alias into a fizz at 22 kHz.
double Oscillate(Wave wave, double phase, double step, double duty);

// A single-pole low-pass: 6 dB per octave, cheap enough to retune every few samples.
struct OnePole {
    double Coefficient = 1.0;
    double State = 0.0;
    void SetCutoff(double hz, double rate);
    double Process(double x) {
        State += Coefficient * (x - State);
        return State;
    }
};

// A two-pole filter after the well-known audio cookbook formulas.
struct Biquad {
    double B0 = 1.0, B1 = 0.0, B2 = 0.0, A1 = 0.0, A2 = 0.0;
    double Z1 = 0.0, Z2 = 0.0;
    static Biquad LowPass(double hz, double q, double rate);
    static Biquad HighPass(double hz, double q, double rate);
    static Biquad BandPass(double hz, double q, double rate);
    double Process(double x) {
        const double y = B0 * x + Z1;
        Z1 = B1 * x - A1 * y + Z2;
        Z2 = B2 * x - A2 * y;
        return y;
    }
};

// The wet signal of a small room (parallel damped combs into series all-passes) fed with `send`.
// roomSize 0..1 sets how long it rings, damping 0..1 how quickly the highs die away.
std::vector<double> Reverberate(const std::vector<double> &send, double rate, double roomSize,
                                double damping);

// Removes any slow offset (a 20 Hz high-pass), so a normalised mix uses its headroom for sound.
void RemoveOffset(std::vector<double> &samples, double rate);

// Largest absolute sample.
double Peak(const std::vector<double> &samples);

// Root mean square of the samples (0 for none).
double Rms(const std::vector<double> &samples);

// Scales the samples so their peak becomes `peak` (silence stays silence).
void Normalise(std::vector<double> &samples, double peak);

// Scales the samples to the given RMS, or less if their peak would then pass `peak`.
void Level(std::vector<double> &samples, double rms, double peak);

} // namespace shoals::sounds
