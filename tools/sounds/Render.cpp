// Mixing a score: every note through its instrument, the drums, the room, then level and fade.
#include "sounds/Render.h"

#include <array>
#include <cmath>

namespace shoals::sounds {

namespace {

// Vibrato and filter sweeps move slowly: recomputing them every 16 samples is inaudible and saves most of the
// time the build spends here.
constexpr size_t ControlInterval = 16;

// What one note carries from sample to sample. RenderNote makes a fresh one per note, so no phase
// or filter state leaks between notes. Both phases are counted in cycles and kept in 0..1.
struct Voice {
    double Phase = 0.0;
    double Detuned = 0.0;
    OnePole First, Second;
};

// Returns a factor for the frequency, not an offset: a depth of 0.1 semitones swings it by at most
// 2^(0.1/12), about 0.6 percent. The depth grows over the 0.3 s after VibratoDelay.
double VibratoFactor(const Instrument &sound, double t) {
    if (sound.Vibrato <= 0.0) {
        return 1.0;
    }
    const double depth = sound.Vibrato * SmoothRamp((t - sound.VibratoDelay) / 0.3);
    return std::pow(2.0, depth * std::sin(2.0 * Pi * sound.VibratoRate * t) / 12.0);
}

// Reads the oscillator at the current phase and only then advances, so a note starts at phase 0.
// Halving the sum of two oscillators keeps a detuned sound within the range of a single one.
double NextSample(const Instrument &sound, Voice &voice, double step, double detuneRatio) {
    double value = Oscillate(sound.Osc, voice.Phase, step, sound.Duty);
    voice.Phase += step;
    voice.Phase -= std::floor(voice.Phase);
    if (sound.Detune != 0.0) {
        const double other = step * detuneRatio;
        value = 0.5 * (value + Oscillate(sound.Osc, voice.Detuned, other, sound.Duty));
        voice.Detuned += other;
        voice.Detuned -= std::floor(voice.Detuned);
    }
    return value;
}

} // namespace

void RenderNote(const Instrument &sound, const Note &note, double stepSeconds, int rate,
                std::vector<double> &dry, std::vector<double> &send) {
    const double held = note.Length * stepSeconds * sound.Gate;
    // Placed from the start of the piece rather than from the previous note, so rounding never
    // adds up: at 132 beats a minute, step 1 falls on sample 2506 and step 2 on 5011, not 5012.
    const size_t first = static_cast<size_t>(std::nearbyint(note.Step * stepSeconds * rate));
    // The release comes after the held part, so a note may run on under the next one.
    const size_t count = static_cast<size_t>(std::ceil((held + sound.Env.Release) * rate));
    const double hz = MidiToHz(note.Pitch);
    const double detuneRatio = std::pow(2.0, sound.Detune / 1200.0);
    // Judged at the widest opening of the filter. At 22050 Hz the limit is 9922.5 Hz: a cutoff of
    // 2400 plus 2000 is filtered, while the default of 20000 skips both filters.
    const bool filtered = sound.Cutoff + sound.CutoffEnv < 0.45 * rate;
    Voice voice;
    double step = hz / rate;
    // A note that runs past the end of the mix is cut there. Only dry is checked, so send must be
    // at least as long.
    for (size_t i = 0; i < count && first + i < dry.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double level = sound.Env.At(t, held);
        // True at i = 0, so the filters have their cutoff before the first sample goes through
        // them.
        if (i % ControlInterval == 0) {
            step = hz * VibratoFactor(sound, t) / rate;
            if (filtered) {
                voice.First.SetCutoff(sound.Cutoff + sound.CutoffEnv * level, rate);
                // Both filters share one cutoff, so the coefficient is copied instead of worked
                // out twice.
                voice.Second.Coefficient = voice.First.Coefficient;
            }
        }
        double value = NextSample(sound, voice, step, detuneRatio);
        if (filtered) {
            value = voice.Second.Process(voice.First.Process(value));
        }
        const double sample = value * level * sound.Gain * note.Velocity;
        dry[first + i] += sample;
        send[first + i] += sample * sound.Send;
    }
}

namespace {

void RenderLine(const Instrument &sound, const std::vector<Note> &notes, double stepSeconds, int rate,
                std::vector<double> &dry, std::vector<double> &send) {
    for (const Note &note : notes) {
        RenderNote(sound, note, stepSeconds, rate, dry, send);
    }
}

double KitGain(const DrumKit &kit, Drum kind) {
    switch (kind) {
    case Drum::Kick:
        return kit.KickGain;
    case Drum::Snare:
        return kit.SnareGain;
    case Drum::Hat:
        return kit.HatGain;
    case Drum::OpenHat:
        return kit.OpenHatGain;
    case Drum::Crash:
        return kit.CrashGain;
    }
    // Reached only by a value outside the cases above, which then plays silently. With no default
    // label, compilers can warn when a new kind of drum is left out.
    return 0.0;
}

// Four takes of every stroke, played in turn, so that repeated hats do not sound like one sample looped.
constexpr int Takes = 4;

// Renders each kind of stroke Takes times up front; a hit then only scales and adds a finished
// take, which is far less work than synthesising it again.
void RenderDrums(const PieceDef &piece, const Score &score, int rate, std::vector<double> &dry,
                 std::vector<double> &send) {
    std::array<std::array<std::vector<double>, Takes>, DrumKinds> strokes;
    for (int kind = 0; kind < DrumKinds; ++kind) {
        for (int take = 0; take < Takes; ++take) {
            // Take stays below 31, so no two strokes share a seed, and the smallest seed is 1.
            // Kind 2, take 3 gives 66.
            const uint32_t seed = static_cast<uint32_t>(kind * 31 + take + 1);
            strokes[static_cast<size_t>(kind)][static_cast<size_t>(take)] =
                RenderDrumHit(piece.Kit, static_cast<Drum>(kind), seed, rate);
        }
    }
    // Counted per kind, so a kick between two hats does not disturb the order of the hats' takes;
    // the fifth hit of a kind returns to take 0.
    std::array<size_t, DrumKinds> played{};
    const double stepSeconds = piece.StepSeconds();
    for (const DrumHit &hit : score.Drums) {
        const size_t kind = static_cast<size_t>(hit.Kind);
        const auto &stroke = strokes[kind][played[kind]++ % Takes];
        const double gain = KitGain(piece.Kit, hit.Kind) * hit.Velocity;
        // The kick stays out of the room whatever the kit's Send says.
        const double share = hit.Kind == Drum::Kick ? 0.0 : piece.Kit.Send;
        const size_t first = static_cast<size_t>(std::nearbyint(hit.Step * stepSeconds * rate));
        for (size_t i = 0; i < stroke.size() && first + i < dry.size(); ++i) {
            dry[first + i] += stroke[i] * gain;
            send[first + i] += stroke[i] * gain * share;
        }
    }
}

// Multiplies in a 5 ms rise at the start, about 110 samples at 22050 Hz, and a fall over the last
// fadeOut seconds. It divides by fadeOut, which should be above zero.
void FadeEnds(std::vector<double> &samples, double fadeOut, int rate) {
    const double length = static_cast<double>(samples.size()) / rate;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        samples[i] *= SmoothRamp(t / 0.005) * SmoothRamp((length - t) / fadeOut);
    }
}

} // namespace

// All parts must be in dry and send before the room is computed, as it works on the complete send.
// The offset goes before levelling because it would count towards the RMS, and the fade comes last
// so that the quiet ending does not affect the measured loudness.
std::vector<double> RenderPiece(const PieceDef &piece, const Score &score, int rate) {
    const double stepSeconds = piece.StepSeconds();
    const size_t total = static_cast<size_t>(std::ceil((score.TotalSteps * stepSeconds + piece.Tail) * rate));
    std::vector<double> dry(total, 0.0);
    std::vector<double> send(total, 0.0);
    RenderLine(piece.Lead, score.Melody, stepSeconds, rate, dry, send);
    RenderLine(piece.Second, score.Harmony, stepSeconds, rate, dry, send);
    RenderLine(piece.Bass, score.Bass, stepSeconds, rate, dry, send);
    // Parts are paired by index, so the score needs a list of notes for each entry of
    // piece.Chords, even an empty one.
    for (size_t part = 0; part < piece.Chords.size(); ++part) {
        RenderLine(piece.Chords[part].Sound, score.Chords[part], stepSeconds, rate, dry, send);
    }
    RenderDrums(piece, score, rate, dry, send);
    const std::vector<double> wet = Reverberate(send, rate, piece.RoomSize, piece.Damping);
    for (size_t i = 0; i < total; ++i) {
        dry[i] += piece.ReverbLevel * wet[i];
    }
    RemoveOffset(dry, rate);
    Level(dry, MusicRms, MusicPeak);
    FadeEnds(dry, piece.FadeOut, rate);
    return dry;
}

} // namespace shoals::sounds
