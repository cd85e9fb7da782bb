// Track 2: a calm ballad in A minor, a flute over piano arpeggios, a warm pad and brushed drums.
#include "sounds/Pieces.h"

namespace shoals::sounds {

namespace {

// Sixteen steps a bar, four beats of four.
constexpr std::string_view SighA = "x---x-x-x-------"; // quarter, two eighths, half
constexpr std::string_view SighB = "x-------x---x---"; // half, quarter, quarter
// Onsets fall on steps 0, 4, 8, 10 and 12. The one on step 10 is off the beat and only two steps
// long, so it is a passing tone; the others are chord tones.
constexpr std::string_view Walk = "x---x---x-x-x---";
constexpr std::string_view Rest = "x-----------...."; // a phrase's long last note
constexpr std::string_view RiseA = "x-------x---x-x-";
constexpr std::string_view RiseB = "x---x-x-x-------";
constexpr std::string_view Steps = "x---x---x-------";
constexpr std::string_view Lean = "x-x-x---x---x---";

// i VI III VII | i VI VII i, then a chorus that climbs VI VII III i.
const std::vector<int> Verse = {0, 5, 2, 6, 0, 5, 6, 0};
const std::vector<int> Chorus = {5, 6, 2, 0, 5, 6, 4, 0};
// One rhythm for each of the eight bars; WriteMelody throws if the count differs from the
// section's Bars. Bars 5 and 6 repeat the rhythms and the chords (0 and 5) of bars 1 and 2, so the
// answer opens with exactly the question's notes.
const std::vector<std::string_view> VerseTune = {SighA, SighB, SighA, Rest, SighA, SighB, Walk, Rest};
const std::vector<std::string_view> ChorusTune = {RiseA, RiseB, RiseA, Steps, RiseA, RiseB, Lean, Rest};

// Designated initialisers must follow the order in which Instrument declares its fields, and a
// field left out keeps its default.
Instrument Flute() {
    return {.Osc = Wave::Triangle,
            .Env = {0.06, 0.5, 0.75, 0.35},
            .Cutoff = 2200.0,
            .Vibrato = 0.18,
            .VibratoRate = 5.0,
            .VibratoDelay = 0.3,
            .Gate = 0.95,
            .Gain = 0.26,
            .Send = 0.45};
}

Instrument Voice() {
    return {.Osc = Wave::Sine,
            .Env = {0.08, 0.5, 0.7, 0.4},
            .Vibrato = 0.12,
            .VibratoRate = 4.6,
            .VibratoDelay = 0.35,
            .Gate = 0.95,
            .Gain = 0.13,
            .Send = 0.4};
}

Instrument RoundBass() {
    return {.Osc = Wave::Triangle,
            .Env = {0.01, 0.6, 0.6, 0.25},
            .Cutoff = 450.0,
            .Gate = 0.95,
            .Gain = 0.37,
            .Send = 0.05};
}

Instrument Piano() {
    return {.Osc = Wave::Triangle,
            .Env = {0.003, 0.35, 0.12, 0.4},
            .Cutoff = 1400.0,
            .CutoffEnv = 1800.0,
            .Gate = 1.0,
            .Gain = 0.14,
            .Send = 0.35};
}

Instrument Pad() {
    return {.Osc = Wave::Saw,
            .Detune = 10.0,
            .Env = {0.8, 1.0, 0.8, 1.0},
            .Cutoff = 700.0,
            .Gate = 1.0,
            .Gain = 0.05,
            .Send = 0.4};
}

// Single bits for a section's Parts, so they can be joined with |. They go with the order of
// piece.Chords in MakeBallad, the piano first and the pad second; reorder both together.
constexpr unsigned Arpeggio = 1u;
constexpr unsigned Strings = 2u;

// Twenty bars in all: at 76 beats a minute a step lasts 60 / (76 * 4) = 0.197 s and a bar 3.16 s,
// so the form runs about 63 s before the tail. The chorus sets neither Drums nor Parts and so gets
// the main groove and both chord parts.
std::vector<SectionDef> Form() {
    return {
        {.Bars = 2, .Chords = {0, 5}, .Parts = Arpeggio, .Drums = 0},
        {.Bars = 8, .Chords = Verse, .Melody = VerseTune, .Seed = 41, .Drums = 1, .Fill = true},
        {.Bars = 8,
         .Chords = Chorus,
         .Melody = ChorusTune,
         .Seed = 52,
         .Harmony = true,
         .Fill = true,
         .Crash = true},
        // VI to i, held, with the flute settling on the tonic.
        {.Bars = 2,
         .Chords = {5, 0},
         .Melody = {"x-------x-------", "x---------------"},
         .Seed = 61,
         .Parts = Arpeggio | Strings,
         .BassPattern = "R---------------",
         .Drums = 0},
    };
}

} // namespace

PieceDef MakeBallad() {
    PieceDef piece;
    piece.Name = "ballad";
    piece.Tonality = {57, Mode::Minor};
    piece.Bpm = 76.0;
    piece.StepsPerBar = 16;
    piece.StepsPerBeat = 4;
    // Degrees 4 to 12 hold a single tonic, degree 7, so every phrase that closes at home ends on
    // that one note, an octave above the key's 57: MIDI pitch 69.
    piece.MelodyLow = 4;
    piece.MelodyHigh = 12;
    // Two octaves below the tonic 57, which puts the tonic at the very bottom of the bass's root
    // octave, 33 to 44.
    piece.BassLow = 33;
    piece.BassPattern = "R-----------F---";
    piece.Lead = Flute();
    piece.Second = Voice();
    piece.Bass = RoundBass();
    piece.Chords = {{"0-1-2-3-4-3-2-1-", 60, Piano()}, {"x---------------", 57, Pad()}};
    piece.Main = {"x.......x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", ""};
    piece.Light = {"x.......x.......", "....o.......o...", "o...o...o...o...", ""};
    // The hat stops after step 10 and leaves the last beat to the snare, a full hit on step 12 and
    // soft ones on 14 and 15.
    piece.Fill = {"x.......x.......", "....x.......x.oo", "x.o.x.o.x.o.....", ""};
    piece.Kit.KickStart = 110.0;
    piece.Kit.KickEnd = 45.0;
    piece.Kit.KickDecay = 0.35;
    piece.Kit.KickGain = 0.4;
    piece.Kit.SnareTone = 180.0;
    piece.Kit.SnareNoiseDecay = 0.18; // brushes
    piece.Kit.SnareCutoff = 2500.0;
    piece.Kit.SnareGain = 0.25;
    piece.Kit.HatCutoff = 7000.0;
    piece.Kit.HatDecay = 0.03;
    piece.Kit.HatGain = 0.1;
    piece.Kit.Send = 0.3;
    piece.Sections = Form();
    piece.ReverbLevel = 0.45;
    piece.RoomSize = 0.85;
    piece.Damping = 0.5;
    // Tail and FadeOut are equal, so the fade starts just as the last bar ends. A longer fade
    // would start to dim the closing bar itself.
    piece.Tail = 3.0;
    piece.FadeOut = 3.0;
    return piece;
}

} // namespace shoals::sounds
