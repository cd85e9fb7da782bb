// Track 4: a driving E minor piece, saw lead and pumping bass over four-on-the-floor drums.
#include "sounds/Pieces.h"

namespace shoals::sounds {

namespace {

// Describes one piece as data: MakeDrive gathers rhythm patterns, chord roots, instruments, drum
// rows and the sections from Form into a PieceDef, and no sound is made here. In the tune patterns
// x starts a note, - holds it and . is silence. Each string is one bar of 16 steps, and
// ParsePattern throws on any other length. The chord and tune lists have eight entries to match
// the eight-bar sections that use them.
constexpr std::string_view Push = "x-x-x-x-x-x-x---";
constexpr std::string_view Stab = "x---x-x---x-x---";
constexpr std::string_view Climb = "x-x-x-x-x---x---";
constexpr std::string_view Ask = "x-------x---x---";
constexpr std::string_view Land = "x-----------....";
constexpr std::string_view Call = "x-------x-------"; // long notes over busy drums: the anthem
constexpr std::string_view March = "x---x---x---x---";
constexpr std::string_view Lift = "x-------x---x-x-";
constexpr std::string_view Surge = "x---x---x-x-x---";

// i VII VI VII | i VII VI i, the old rock turn; the chorus VI VII i iv | VI VII i i.
const std::vector<int> Verse = {0, 6, 5, 6, 0, 6, 5, 0};
const std::vector<int> Chorus = {5, 6, 0, 3, 5, 6, 0, 0};
const std::vector<std::string_view> VerseTune = {Push, Stab, Push, Ask, Push, Stab, Climb, Land};
const std::vector<std::string_view> ChorusTune = {Call, March, Call, Lift, Call, March, Surge, Land};

// A two-step note is held for about 0.2 s (2 x 0.114 s x 0.9), so it is let go before the vibrato
// sets in at 0.25 s; the wavering belongs to the longer notes.
Instrument SawLead() {
    return {.Osc = Wave::Saw,
            .Detune = 12.0,
            .Env = {0.01, 0.3, 0.7, 0.12},
            .Cutoff = 2400.0,
            .CutoffEnv = 2000.0,
            .Vibrato = 0.1,
            .VibratoRate = 5.5,
            .VibratoDelay = 0.25,
            .Gate = 0.9,
            .Gain = 0.25,
            .Send = 0.25};
}

Instrument SawSecond() {
    return {.Osc = Wave::Saw,
            .Env = {0.01, 0.3, 0.7, 0.12},
            .Cutoff = 1600.0,
            .Gate = 0.9,
            .Gain = 0.12,
            .Send = 0.25};
}

// The short gate makes the pump: a two-step note sounds for 0.136 s plus 0.04 s of release,
// leaving about 0.05 s of silence before the next. Send is 0 to keep the low end out of the
// reverb.
Instrument PumpingBass() {
    return {.Osc = Wave::Saw,
            .Env = {0.003, 0.12, 0.6, 0.04},
            .Cutoff = 450.0,
            .CutoffEnv = 900.0,
            .Gate = 0.6,
            .Gain = 0.29,
            .Send = 0.0};
}

Instrument WidePad() {
    return {.Osc = Wave::Saw,
            .Detune = 14.0,
            .Env = {0.25, 0.6, 0.8, 0.4},
            .Cutoff = 1000.0,
            .Gate = 1.0,
            .Gain = 0.07,
            .Send = 0.35};
}

// Sustain is 0, so the note dies away however long it is held, and the cutoff sinks with it from
// 3400 towards 1400 Hz.
Instrument Pluck() {
    return {.Osc = Wave::Pulse,
            .Duty = 0.5,
            .Env = {0.002, 0.12, 0.0, 0.05},
            .Cutoff = 1400.0,
            .CutoffEnv = 2000.0,
            .Gate = 1.0,
            .Gain = 0.08,
            .Send = 0.3};
}

// Separate bits, so they can be combined with |, in the same order as the two entries of
// piece.Chords in MakeDrive: pad, then pluck.
constexpr unsigned Strings = 1u;
constexpr unsigned Sequence = 2u;

// Every section gives one chord per bar, and one tune pattern per bar where it has a tune. The two
// choruses are written out twice with equal settings, so a change to one must be repeated in the
// other to keep them alike.
std::vector<SectionDef> Form() {
    return {
        {.Bars = 2, .Chords = {0, 6}, .Parts = Sequence, .Drums = 1, .Fill = true},
        {.Bars = 8, .Chords = Verse, .Melody = VerseTune, .Seed = 101, .Parts = Strings, .Crash = true},
        {.Bars = 8,
         .Chords = Chorus,
         .Melody = ChorusTune,
         .Seed = 113,
         .Harmony = true,
         .Fill = true,
         .Crash = true},
        {.Bars = 8, .Chords = Verse, .Melody = VerseTune, .Seed = 101, .AnswerSeed = 102, .Crash = true},
        {.Bars = 8,
         .Chords = Chorus,
         .Melody = ChorusTune,
         .Seed = 113,
         .Harmony = true,
         .Fill = true,
         .Crash = true},
        {.Bars = 1,
         .Chords = {0},
         .Melody = {"x---------------"},
         .Seed = 127,
         .Parts = Strings,
         .HoldChords = true,
         .BassPattern = "R---------------",
         .Drums = 0,
         .Crash = true},
    };
}

} // namespace

PieceDef MakeDrive() {
    PieceDef piece;
    piece.Name = "drive";
    piece.Tonality = {64, Mode::Minor};
    piece.Bpm = 132.0;
    piece.StepsPerBar = 16;
    piece.StepsPerBeat = 4;
    piece.MelodyLow = 0;
    piece.MelodyHigh = 10;
    piece.BassLow = 40;
    piece.BassPattern = "R-R-R-R-R-R-O-R-";
    piece.Lead = SawLead();
    piece.Second = SawSecond();
    piece.Bass = PumpingBass();
    piece.Chords = {{"x---------------", 64, WidePad()}, {"0.2.1.2.0.2.1.2.", 71, Pluck()}};
    piece.Main = {"x...x...x...x...", "....x.......x...", "x...x...x...x...", "..x...x...x...x."};
    piece.Light = {"x...x...x...x...", "", "", "..x...x...x...x."};
    piece.Fill = {"x...x...x...x...", "....x...x.x.xxxx", "x...x...........", ""};
    piece.Kit.KickStart = 160.0;
    piece.Kit.KickEnd = 45.0;
    piece.Kit.KickSweep = 0.035;
    piece.Kit.KickDecay = 0.3;
    piece.Kit.KickGain = 0.26;
    piece.Kit.SnareTone = 200.0;
    piece.Kit.SnareNoiseDecay = 0.15;
    piece.Kit.SnareGain = 0.32;
    piece.Kit.HatCutoff = 7000.0;
    piece.Kit.OpenHatDecay = 0.12;
    piece.Sections = Form();
    piece.ReverbLevel = 0.25;
    piece.RoomSize = 0.6;
    piece.Tail = 2.5;
    // As long as Tail, so the fade starts where the last step of the score ends; a longer fade
    // would already dim the final bar.
    piece.FadeOut = 2.5;
    return piece;
}

} // namespace shoals::sounds
