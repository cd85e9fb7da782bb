// Scales, chord tones, strong beats and the reading of step patterns.
#include "sounds/Piece.h"

#include <array>
#include <stdexcept>
#include <string>

namespace shoals::sounds {

namespace {

// Turns scale degrees into MIDI pitches and back, and step patterns into onsets. Degrees count
// from 0 at the tonic, with 7 to the octave, and may be negative, so the pitch functions use
// FloorDiv and Modulo in place of / and %. A malformed pattern is reported by an exception.
constexpr std::array<int, 7> MajorSteps = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MinorSteps = {0, 2, 3, 5, 7, 8, 10}; // natural minor

const std::array<int, 7> &Steps(Mode mode) {
    return mode == Mode::Major ? MajorSteps : MinorSteps;
}

// Rounds down for b above zero: FloorDiv(-1, 7) is -((1 + 6) / 7) = -1, where -1 / 7 would give 0.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int Modulo(int a, int b) {
    return a - b * FloorDiv(a, b);
}

} // namespace

// With tonic 64 in minor, degree -1 gives 64 - 12 + 10 = 62, the note just below the tonic.
int DegreePitch(const Key &key, int degree) {
    return key.Tonic + 12 * FloorDiv(degree, 7) + Steps(key.Scale)[static_cast<size_t>(Modulo(degree, 7))];
}

// Undoes DegreePitch. For a pitch outside the scale it returns false and leaves degree untouched.
bool PitchDegree(const Key &key, int pitch, int &degree) {
    const int octave = FloorDiv(pitch - key.Tonic, 12);
    const int within = Modulo(pitch - key.Tonic, 12);
    const auto &steps = Steps(key.Scale);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == within) {
            degree = 7 * octave + static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool IsChordTone(int degree, int chordRoot) {
    const int above = Modulo(degree - chordRoot, 7);
    return above == 0 || above == 2 || above == 4;
}

// Keeps the note name and moves it into low..low + 11: pitch 64 with low 40 becomes 40.
int PlaceInOctave(int pitch, int low) {
    return low + Modulo(pitch - low, 12);
}

// A note of a beat or longer counts as strong even when it starts off the beat.
bool IsStrong(const PieceDef &piece, int stepInBar, int length) {
    return stepInBar % piece.StepsPerBeat == 0 || length >= piece.StepsPerBeat;
}

std::vector<Onset> ParsePattern(std::string_view pattern, int stepsPerBar) {
    if (static_cast<int>(pattern.size()) != stepsPerBar) {
        throw std::invalid_argument("pattern \"" + std::string(pattern) + "\" is not " +
                                    std::to_string(stepsPerBar) + " steps long");
    }
    std::vector<Onset> onsets;
    bool sounding = false;
    for (int step = 0; step < stepsPerBar; ++step) {
        const char symbol = pattern[static_cast<size_t>(step)];
        if (symbol == '-') {
            if (!sounding) {
                throw std::invalid_argument("pattern \"" + std::string(pattern) + "\" holds a silence");
            }
            // There is an onset to lengthen here, since sounding is set only after one has been
            // added.
            ++onsets.back().Length;
        } else if (symbol == '.') {
            sounding = false;
        } else {
            onsets.push_back({step, 1, symbol});
            sounding = true;
        }
    }
    return onsets;
}

} // namespace shoals::sounds
