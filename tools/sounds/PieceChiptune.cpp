// Track 3: an upbeat C major tune for pulse waves, a triangle bass and noise drums, like an old console.
#include "sounds/Pieces.h"

namespace shoals::sounds {

namespace {

constexpr std::string_view Skip = "x-x-x-x-x---x-x-";
constexpr std::string_view Hop = "x---x-x-x-x-x---";
constexpr std::string_view Dash = "x-x-x-x-x-x-x-x-";
constexpr std::string_view Ask = "x-------x---....";
constexpr std::string_view Land = "x-----------....";
// Lengths 3, 3, 2 in each half of the bar. Only steps 0 and 8 fall on a beat and no note lasts a
// full beat of four, so just those two are chord tones; the pushed notes are passing tones with
// the softer accent.
constexpr std::string_view SyncA = "x--x--x-x--x--x-"; // the offbeat push of the chorus
constexpr std::string_view SyncB = "x--x--x-x-------";
constexpr std::string_view Rush = "x-x-x-x-x-x-x---";
constexpr std::string_view Beats = "x---x---x-------";

// I vi IV V | I vi V I, and a chorus of IV V iii vi | IV V I I.
const std::vector<int> Verse = {0, 5, 3, 4, 0, 5, 4, 0};
const std::vector<int> Chorus = {3, 4, 2, 5, 3, 4, 0, 0};
// The second half opens with Skip and Hop over chords 0 and 5 again, so WriteMelody copies the
// question's notes there. From Dash on the rhythm is no longer compared, and the answer goes its
// own way.
const std::vector<std::string_view> VerseTune = {Skip, Hop, Skip, Ask, Skip, Hop, Dash, Land};
const std::vector<std::string_view> ChorusTune = {SyncA, SyncB, SyncA, Beats, SyncA, SyncB, Rush, Land};

Instrument SquareLead() {
    return {.Osc = Wave::Pulse,
            .Duty = 0.25,
            .Env = {0.003, 0.12, 0.7, 0.04},
            .Cutoff = 6000.0,
            .Vibrato = 0.2,
            .VibratoRate = 6.0,
            .VibratoDelay = 0.25,
            .Gate = 0.85,
            .Gain = 0.12,
            .Send = 0.15};
}

// The second voice has a wider pulse than the lead and about half its gain, 0.065 against 0.12, so
// the harmony sounds different and stays under the tune.
Instrument SquareEcho() {
    return {.Osc = Wave::Pulse,
            .Duty = 0.5,
            .Env = {0.003, 0.15, 0.6, 0.04},
            .Cutoff = 5000.0,
            .Gate = 0.85,
            .Gain = 0.065,
            .Send = 0.15};
}

Instrument TriangleBass() {
    return {.Osc = Wave::Triangle, .Env = {0.002, 0.05, 0.9, 0.02}, .Gate = 0.8, .Gain = 0.2, .Send = 0.0};
}

Instrument ThinArpeggio() {
    return {.Osc = Wave::Pulse,
            .Duty = 0.125,
            .Env = {0.002, 0.08, 0.5, 0.02},
            .Cutoff = 6000.0,
            .Gate = 0.7,
            .Gain = 0.07,
            .Send = 0.1};
}

// Sections with the same chords, rhythms and seed get the same tune, so the second chorus repeats
// the first with a harmony added. The second verse keeps seed 71 for its question, while
// AnswerSeed 72 rewrites only the last two bars of its answer, since the first two are copied. The
// 38 bars of 1.71 s each run about 65 s before the tail.
std::vector<SectionDef> Form() {
    return {
        {.Bars = 4, .Chords = Verse, .Drums = 1, .Fill = true},
        {.Bars = 8, .Chords = Verse, .Melody = VerseTune, .Seed = 71, .Crash = true},
        {.Bars = 8, .Chords = Chorus, .Melody = ChorusTune, .Seed = 83, .Fill = true, .Crash = true},
        {.Bars = 8,
         .Chords = Verse,
         .Melody = VerseTune,
         .Seed = 71,
         .AnswerSeed = 72,
         .Harmony = true,
         .Crash = true},
        {.Bars = 8,
         .Chords = Chorus,
         .Melody = ChorusTune,
         .Seed = 83,
         .Harmony = true,
         .Fill = true,
         .Crash = true},
        // V to I and a last chord.
        {.Bars = 2,
         .Chords = {4, 0},
         .Melody = {"x-------x-------", "x---------------"},
         .Seed = 91,
         .HoldChords = true,
         .BassPattern = "R---------------",
         .Drums = 0,
         .Crash = true},
    };
}

} // namespace

PieceDef MakeChiptune() {
    PieceDef piece;
    piece.Name = "chiptune";
    piece.Tonality = {72, Mode::Major};
    piece.Bpm = 140.0;
    piece.StepsPerBar = 16;
    piece.StepsPerBeat = 4;
    // Degrees -1 to 9 hold two tonics, 0 and 7, and a home cadence takes the one that is cheaper
    // to reach: from degree 5, the 7 costs 2 and the 0 costs 5.
    piece.MelodyLow = -1;
    piece.MelodyHigh = 9;
    piece.BassLow = 36;
    piece.BassPattern = "R-O-R-O-R-O-R-O-";
    piece.Lead = SquareLead();
    piece.Second = SquareEcho();
    piece.Bass = TriangleBass();
    // A new chord tone on every step, the four tones running through once a beat. At 140 beats a
    // minute each lasts 107 ms, quick enough to blur into a chord from a single voice.
    piece.Chords = {{"0123012301230123", 64, ThinArpeggio()}};
    piece.Main = {"x.......x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", ""};
    piece.Light = {"x.......x.......", "", "o.o.o.o.o.o.o.o.", ""};
    // The snare thickens towards the next section, on steps 4, 8 and 10 and then on all four steps
    // of the last beat, while the hat drops out after step 6.
    piece.Fill = {"x.......x.......", "....x...x.x.xxxx", "x.o.x.o.........", ""};
    piece.Kit.KickWave = Wave::Triangle;
    piece.Kit.KickStart = 180.0;
    piece.Kit.KickEnd = 50.0;
    piece.Kit.KickSweep = 0.02;
    piece.Kit.KickDecay = 0.15;
    piece.Kit.SnareTone = 220.0;
    piece.Kit.SnareToneDecay = 0.03;
    piece.Kit.SnareNoiseDecay = 0.08;
    piece.Kit.HatCutoff = 8000.0;
    piece.Kit.HatDecay = 0.02;
    piece.Kit.NoiseHold = 2;
    piece.Kit.KickGain = 0.4;
    piece.Kit.HatGain = 0.2;
    piece.Kit.Send = 0.05;
    piece.Sections = Form();
    piece.ReverbLevel = 0.15;
    piece.RoomSize = 0.45;
    piece.Tail = 1.5;
    // As long as Tail, so the fade begins where the last bar ends and leaves the final chord's bar
    // at full level.
    piece.FadeOut = 1.5;
    return piece;
}

} // namespace shoals::sounds
