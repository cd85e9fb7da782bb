// Track 1: a sea shanty in D major, 6/8, on accordion, fiddle and a plucked bass.
#include "sounds/Pieces.h"

namespace shoals::sounds {

namespace {

// Twelve steps a bar, two dotted-quarter beats of six.
constexpr std::string_view LiltA = "x---x-x---x-"; // quarter eighth quarter eighth
constexpr std::string_view LiltB = "x-x-x-x---x-"; // three eighths, quarter, eighth
constexpr std::string_view Run = "x-x-x-x-x-x-";   // six eighths
constexpr std::string_view Broad = "x-----x-----"; // two dotted quarters
constexpr std::string_view Home = "x---------..";  // the long note a phrase ends on
constexpr std::string_view SwellA = "x-----x---x-";
constexpr std::string_view SwellB = "x---x-x-x-x-";
constexpr std::string_view SwellC = "x-x-x-x-----";

// I IV I V | I IV V I in the verse; the chorus sets out from the relative minor.
const std::vector<int> Verse = {0, 3, 0, 4, 0, 3, 4, 0};
const std::vector<int> Chorus = {5, 3, 0, 4, 5, 3, 4, 0};
const std::vector<std::string_view> VerseTune = {LiltA, LiltB, LiltA, Broad, LiltA, LiltB, Run, Home};
const std::vector<std::string_view> ChorusTune = {SwellA, SwellB, SwellA, SwellC, SwellA, SwellB, Run, Home};

constexpr unsigned Stabs = 1u;
constexpr unsigned Guitar = 2u;

Instrument Accordion() {
    // Two reeds a few cents apart: the musette shimmer.
    return {.Osc = Wave::Saw,
            .Detune = 7.0,
            .Env = {0.015, 0.25, 0.75, 0.08},
            .Cutoff = 2000.0,
            .CutoffEnv = 1400.0,
            .Vibrato = 0.12,
            .VibratoRate = 5.5,
            .VibratoDelay = 0.2,
            .Gate = 0.92,
            .Gain = 0.2,
            .Send = 0.25};
}

Instrument Fiddle() {
    return {.Osc = Wave::Pulse,
            .Duty = 0.5,
            .Env = {0.03, 0.3, 0.7, 0.1},
            .Cutoff = 1500.0,
            .Vibrato = 0.15,
            .VibratoRate = 6.0,
            .VibratoDelay = 0.15,
            .Gate = 0.92,
            .Gain = 0.07,
            .Send = 0.3};
}

Instrument PluckedBass() {
    return {.Osc = Wave::Triangle,
            .Env = {0.004, 0.2, 0.55, 0.06},
            .Cutoff = 1200.0,
            .Gate = 0.7,
            .Gain = 0.23,
            .Send = 0.05};
}

Instrument ReedStabs() {
    return {.Osc = Wave::Pulse,
            .Duty = 0.3,
            .Env = {0.008, 0.08, 0.6, 0.05},
            .Cutoff = 1300.0,
            .Gate = 0.8,
            .Gain = 0.055,
            .Send = 0.2};
}

Instrument Guitarish() {
    return {.Osc = Wave::Triangle,
            .Env = {0.003, 0.18, 0.15, 0.12},
            .Cutoff = 1500.0,
            .CutoffEnv = 1500.0,
            .Gate = 1.0,
            .Gain = 0.09,
            .Send = 0.3};
}

std::vector<SectionDef> Form() {
    return {
        {.Bars = 2, .Chords = {0, 4}, .Parts = Guitar, .Drums = 1, .Fill = true},
        {.Bars = 8, .Chords = Verse, .Melody = VerseTune, .Seed = 11, .Drums = 1, .Fill = true},
        {.Bars = 8,
         .Chords = Verse,
         .Melody = VerseTune,
         .Seed = 11,
         .AnswerSeed = 12,
         .Harmony = true,
         .Crash = true},
        {.Bars = 8,
         .Chords = Chorus,
         .Melody = ChorusTune,
         .Seed = 21,
         .Harmony = true,
         .Fill = true,
         .Crash = true},
        {.Bars = 8, .Chords = Verse, .Melody = VerseTune, .Seed = 11, .Fill = true, .Crash = true},
        // Plagal ending, IV to I, with everything held.
        {.Bars = 2,
         .Chords = {3, 0},
         .Melody = {Broad, "x-----------"},
         .Seed = 31,
         .HoldChords = true,
         .BassPattern = "R-----------",
         .Drums = 0,
         .Crash = true},
    };
}

} // namespace

PieceDef MakeShanty() {
    PieceDef piece;
    piece.Name = "shanty";
    piece.Tonality = {62, Mode::Major};
    piece.Bpm = 68.0; // dotted quarters
    piece.StepsPerBar = 12;
    piece.StepsPerBeat = 6;
    piece.MelodyLow = 0;
    piece.MelodyHigh = 11;
    piece.BassLow = 38;
    piece.BassPattern = "R-----F-----";
    piece.Lead = Accordion();
    piece.Second = Fiddle();
    piece.Bass = PluckedBass();
    piece.Chords = {{"..x-x-..x-x-", 66, ReedStabs()}, {"0-1-2-3-2-1-", 62, Guitarish()}};
    piece.Main = {"x.........o.", "......x.....", "x.o.o.x.o.o.", ""};
    piece.Light = {"x.....x.....", "", "o.o.o.o.o.o.", ""};
    piece.Fill = {"x.....x.....", "......x.o.xx", "x.o.o.......", ""};
    piece.Kit.KickStart = 130.0;
    piece.Kit.KickEnd = 52.0;
    piece.Kit.SnareTone = 210.0;
    piece.Kit.SnareNoiseDecay = 0.09;
    piece.Kit.KickGain = 0.31;
    piece.Kit.SnareGain = 0.35;
    piece.Kit.HatGain = 0.12;
    piece.Sections = Form();
    piece.ReverbLevel = 0.3;
    piece.RoomSize = 0.55;
    return piece;
}

} // namespace shoals::sounds
