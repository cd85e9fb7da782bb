// Writing out a piece: the chords of every bar, then melody, bass, chord parts and drums section by section.
#include "sounds/Piece.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace shoals::sounds {

namespace {

// Turns a piece definition into lists of timed notes, with sections laid end to end and times
// given as steps from the start of the piece. The chord roots of the whole piece are worked out
// first, because the bass and chord writers look them up by absolute bar number. Compose then
// walks the sections once, and each writer appends to its own list in the shared Score. An empty
// chord list or a symbol that a writer here does not know stops the work with
// std::invalid_argument.
void WriteChordRoots(const PieceDef &piece, Score &score) {
    for (const SectionDef &section : piece.Sections) {
        if (section.Chords.empty()) {
            throw std::invalid_argument("a section without chords");
        }
        for (int b = 0; b < section.Bars; ++b) {
            // The chord list repeats to fill the section and starts afresh in the next one: three
            // chords over five bars give 0, 1, 2, 0, 1.
            score.BarChords.push_back(section.Chords[static_cast<size_t>(b) % section.Chords.size()]);
        }
    }
    score.TotalSteps = static_cast<int>(score.BarChords.size()) * piece.StepsPerBar;
}

// The offsets count scale degrees, not semitones, so they must be added to the chord's root before
// DegreePitch turns the sum into a pitch.
int BassOffset(char symbol) {
    switch (symbol) {
    case 'R':
        return 0;
    case 'T':
        return 2;
    case 'F':
        return 4;
    case 'O':
        return 7;
    default:
        throw std::invalid_argument(std::string("unknown bass note '") + symbol + "'");
    }
}

void WriteBass(const PieceDef &piece, const SectionDef &section, int firstBar, Score &score) {
    if (!section.Bass) {
        return;
    }
    // A section's own pattern replaces the piece's pattern entirely; the two are not merged.
    const std::string_view pattern = section.BassPattern.empty() ? piece.BassPattern : section.BassPattern;
    for (int b = firstBar; b < firstBar + section.Bars; ++b) {
        const int root = score.BarChords[static_cast<size_t>(b)];
        const int rootPitch = PlaceInOctave(DegreePitch(piece.Tonality, root), piece.BassLow);
        for (const Onset &onset : ParsePattern(pattern, piece.StepsPerBar)) {
            // Only the root is placed in the bass octave. The other notes keep their distance from
            // it, since placing each one separately could put a fifth below its own root.
            const int above = DegreePitch(piece.Tonality, root + BassOffset(onset.Symbol)) -
                              DegreePitch(piece.Tonality, root);
            const double velocity = onset.Step == 0 ? 1.0 : 0.85;
            score.Bass.push_back(
                {b * piece.StepsPerBar + onset.Step, onset.Length, rootPitch + above, velocity});
        }
    }
}

// The triad in close position around the part's centre, so chord changes move each voice only a little.
std::vector<int> Voicing(const PieceDef &piece, int root, int center) {
    std::vector<int> tones;
    for (const int third : {0, 2, 4}) {
        tones.push_back(PlaceInOctave(DegreePitch(piece.Tonality, root + third), center - 6));
    }
    // WriteChordPart's digits count from the lowest tone, so the order matters here.
    std::sort(tones.begin(), tones.end());
    return tones;
}

void WriteChordPart(const PieceDef &piece, const SectionDef &section, size_t part, int firstBar,
                    Score &score) {
    const ChordPart &def = piece.Chords[part];
    // An 'x' followed by dashes, such as "x-------" for eight steps, stands for one chord struck
    // at the start of the bar. The view taken below points into this string, which must therefore
    // outlive the loop.
    std::string held(static_cast<size_t>(piece.StepsPerBar), '-');
    held.front() = 'x';
    const std::string_view pattern = section.HoldChords ? std::string_view(held) : def.Pattern;
    for (int b = firstBar; b < firstBar + section.Bars; ++b) {
        const std::vector<int> tones = Voicing(piece, score.BarChords[static_cast<size_t>(b)], def.Center);
        for (const Onset &onset : ParsePattern(pattern, piece.StepsPerBar)) {
            const int step = b * piece.StepsPerBar + onset.Step;
            const double velocity = onset.Step % piece.StepsPerBeat == 0 ? 1.0 : 0.8;
            if (onset.Symbol == 'x') {
                for (const int tone : tones) {
                    score.Chords[part].push_back({step, onset.Length, tone, velocity});
                }
            } else if (onset.Symbol >= '0' && onset.Symbol <= '5') {
                const int index = onset.Symbol - '0';
                // Digits 0 to 2 pick a tone of the triad and 3 to 5 the same tones an octave
                // higher: '4' gives index 4, so tones[1] plus 12.
                const int tone = tones[static_cast<size_t>(index % 3)] + 12 * (index / 3);
                score.Chords[part].push_back({step, onset.Length, tone, velocity});
            } else {
                throw std::invalid_argument(std::string("unknown chord note '") + onset.Symbol + "'");
            }
        }
    }
}

void WriteDrumLine(std::string_view pattern, Drum kind, int barStep, int stepsPerBar, Score &score) {
    if (pattern.empty()) {
        return;
    }
    for (const Onset &onset : ParsePattern(pattern, stepsPerBar)) {
        if (onset.Symbol != 'x' && onset.Symbol != 'o') {
            throw std::invalid_argument(std::string("unknown drum hit '") + onset.Symbol + "'");
        }
        // An 'o' is a softer stroke of the same drum. The step is counted from the start of the
        // piece, as barStep already holds the bar's position.
        score.Drums.push_back({barStep + onset.Step, kind, onset.Symbol == 'x' ? 1.0 : 0.55});
    }
}

void WriteDrums(const PieceDef &piece, const SectionDef &section, int firstBar, Score &score) {
    // This comes before the early return so that a section without drums can still open with a
    // crash.
    if (section.Crash) {
        score.Drums.push_back({firstBar * piece.StepsPerBar, Drum::Crash, 1.0});
        if (section.Drums == 0) { // an ending: the cymbal still wants its kick
            score.Drums.push_back({firstBar * piece.StepsPerBar, Drum::Kick, 1.0});
        }
    }
    if (section.Drums == 0) {
        return;
    }
    for (int b = firstBar; b < firstBar + section.Bars; ++b) {
        // The fill replaces the groove in the last bar only, so a one-bar section with Fill set is
        // all fill.
        const bool fill = section.Fill && b == firstBar + section.Bars - 1;
        const Groove &groove = fill ? piece.Fill : (section.Drums == 2 ? piece.Main : piece.Light);
        const int barStep = b * piece.StepsPerBar;
        WriteDrumLine(groove.Kick, Drum::Kick, barStep, piece.StepsPerBar, score);
        WriteDrumLine(groove.Snare, Drum::Snare, barStep, piece.StepsPerBar, score);
        WriteDrumLine(groove.Hat, Drum::Hat, barStep, piece.StepsPerBar, score);
        WriteDrumLine(groove.OpenHat, Drum::OpenHat, barStep, piece.StepsPerBar, score);
    }
}

} // namespace

Score Compose(const PieceDef &piece) {
    Score score;
    WriteChordRoots(piece, score);
    // Parts are addressed by index, so their lists must exist before any section is written; a
    // part that is never switched on keeps an empty list.
    score.Chords.resize(piece.Chords.size());
    int firstBar = 0;
    for (const SectionDef &section : piece.Sections) {
        WriteMelody(piece, section, firstBar, score);
        WriteBass(piece, section, firstBar, score);
        for (size_t part = 0; part < piece.Chords.size(); ++part) {
            // Bit n of Parts switches on chord part n: a value of 5 plays parts 0 and 2.
            if ((section.Parts >> part) & 1u) {
                WriteChordPart(piece, section, part, firstBar, score);
            }
        }
        WriteDrums(piece, section, firstBar, score);
        // Must advance by the same count that WriteChordRoots used, or later sections would read
        // the wrong chords.
        firstBar += section.Bars;
    }
    return score;
}

} // namespace shoals::sounds
