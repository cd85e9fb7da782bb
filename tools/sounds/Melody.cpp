// The melody writer: chord tones on the beats, steps between them, phrases that ask and answer.
#include "sounds/Piece.h"

#include "sounds/Noise.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace shoals::sounds {

namespace {

int Modulo7(int degree) {
    return ((degree % 7) + 7) % 7;
}

// Walks through the melody's range one note at a time, remembering where it is and which way it is heading.
class MelodyWriter {
  public:
    MelodyWriter(const PieceDef &piece, int start) : Piece(piece), Rng(1), Previous(start) {}

    void Reseed(uint32_t seed) { Rng = NoiseSource(seed); }
    // Where an answer leaves the bars it shares with its question, it sets off its own way.
    void ChooseDirection() { Direction = Rng.Uniform() < 0.5 ? 1 : -1; }
    void Play(int degree) { Previous = degree; }
    int Last() const { return Previous; }

    // A chord tone a little way along the current direction: small leaps, seldom the same note twice.
    int StrongTone(int root) {
        const int target = Previous + 2 * Direction;
        int best = Previous;
        double bestScore = 1e9;
        for (int d = Piece.MelodyLow; d <= Piece.MelodyHigh; ++d) {
            if (!IsChordTone(d, root)) {
                continue;
            }
            const int leap = std::abs(d - Previous);
            const double score =
                std::abs(d - target) + (leap == 0 ? 3.0 : 0.0) + (leap > 4 ? 2.5 : 0.0) + 1.5 * Rng.Uniform();
            if (score < bestScore) {
                bestScore = score;
                best = d;
            }
        }
        TurnAfter(best);
        return best;
    }

    // A scale step (now and then a skip or a repeat) between two chord tones.
    int PassingTone() {
        const double r = Rng.Uniform();
        const int size = r < 0.05 ? 0 : (r < 0.85 ? 1 : 2);
        int next = Previous + Direction * size;
        if (next > Piece.MelodyHigh || next < Piece.MelodyLow) {
            Direction = -Direction;
            next = Previous + Direction * std::max(size, 1);
        }
        return std::clamp(next, Piece.MelodyLow, Piece.MelodyHigh);
    }

    // The last note of a phrase: home on the tonic for an answer, an open chord tone for a question.
    int Closing(int root, bool home) {
        int best = 0;
        int bestCost = 1000;
        for (int d = Piece.MelodyLow; d <= Piece.MelodyHigh; ++d) {
            const bool tonic = Modulo7(d) == 0;
            const bool fits = home ? tonic : (IsChordTone(d, root) && !tonic);
            // Arriving by a step sounds more like an ending than sitting on the note already playing.
            const int cost = std::abs(d - Previous) + (d == Previous ? 3 : 0);
            if (fits && cost < bestCost) {
                bestCost = cost;
                best = d;
            }
        }
        return bestCost < 1000 ? best : StrongTone(root);
    }

    // The chord tone nearest a repeated note that no longer fits the chord under it.
    int NearestChordTone(int degree, int root) const {
        for (int offset = 0; offset < 7; ++offset) {
            for (const int d : {degree - offset, degree + offset}) {
                if (d >= Piece.MelodyLow && d <= Piece.MelodyHigh && IsChordTone(d, root)) {
                    return d;
                }
            }
        }
        return degree;
    }

  private:
    void TurnAfter(int degree) {
        if (Rng.Uniform() < 0.3) {
            Direction = -Direction;
        }
        if (degree >= Piece.MelodyHigh - 1) {
            Direction = -1;
        } else if (degree <= Piece.MelodyLow + 1) {
            Direction = 1;
        }
    }

    const PieceDef &Piece;
    NoiseSource Rng;
    int Previous;
    int Direction = 1;
};

// A third under the melody, or on the beat the chord tone just under that, so the two voices agree.
int HarmonyDegree(int degree, int root, bool strong) {
    if (strong) {
        for (int h = degree - 2; h >= degree - 5; --h) {
            if (IsChordTone(h, root)) {
                return h;
            }
        }
    }
    return degree - 2;
}

double Accent(int stepInBar, bool strong) {
    if (stepInBar == 0) {
        return 1.0;
    }
    return strong ? 0.9 : 0.78;
}

struct PhraseEnd {
    int Bar = -1;
    size_t Onset = 0;
};

PhraseEnd LastOnset(const PieceDef &piece, const SectionDef &section, int firstBar, int endBar) {
    PhraseEnd end;
    for (int b = firstBar; b < endBar; ++b) {
        const auto onsets = ParsePattern(section.Melody[static_cast<size_t>(b)], piece.StepsPerBar);
        if (!onsets.empty()) {
            end = {b, onsets.size() - 1};
        }
    }
    return end;
}

} // namespace

void WriteMelody(const PieceDef &piece, const SectionDef &section, int firstBar, Score &score) {
    if (section.Melody.empty()) {
        return;
    }
    if (static_cast<int>(section.Melody.size()) != section.Bars) {
        throw std::invalid_argument("a section's melody needs one rhythm per bar");
    }
    // Every section starts from the same place, so a section written again with its seed comes back
    // unchanged.
    MelodyWriter writer(piece, std::clamp(7, piece.MelodyLow, piece.MelodyHigh));
    std::vector<std::vector<int>> barDegrees(static_cast<size_t>(section.Bars));
    const int phrases = (section.Bars + 3) / 4;
    for (int p = 0; p < phrases; ++p) {
        const int phraseBar = 4 * p;
        const int endBar = std::min(phraseBar + 4, section.Bars);
        const bool answering = p % 2 == 1;
        const bool home = answering || p == phrases - 1;
        const uint32_t base = answering && section.AnswerSeed != 0 ? section.AnswerSeed : section.Seed;
        writer.Reseed(base * 7919u + static_cast<uint32_t>(p) * 104729u);
        const PhraseEnd end = LastOnset(piece, section, phraseBar, endBar);
        for (int b = phraseBar; b < endBar; ++b) {
            const size_t bar = static_cast<size_t>(b);
            const int root = score.BarChords[static_cast<size_t>(firstBar + b)];
            // An answer opens like its question: the same two bars again where the rhythm allows.
            const bool repeat =
                answering && b - phraseBar < 2 && section.Melody[bar] == section.Melody[bar - 4];
            if (answering && !repeat && b == phraseBar + 2) {
                writer.ChooseDirection();
            }
            const auto onsets = ParsePattern(section.Melody[bar], piece.StepsPerBar);
            for (size_t k = 0; k < onsets.size(); ++k) {
                const Onset &onset = onsets[k];
                const bool strong = IsStrong(piece, onset.Step, onset.Length);
                const bool closing = b == end.Bar && k == end.Onset;
                int degree = 0;
                if (closing) {
                    degree = writer.Closing(root, home);
                } else if (repeat) {
                    degree = barDegrees[bar - 4][k];
                    if (strong && !IsChordTone(degree, root)) {
                        degree = writer.NearestChordTone(degree, root);
                    }
                } else {
                    degree = strong ? writer.StrongTone(root) : writer.PassingTone();
                }
                writer.Play(degree);
                barDegrees[bar].push_back(degree);
                const int step = (firstBar + b) * piece.StepsPerBar + onset.Step;
                const double velocity = Accent(onset.Step, strong);
                if (closing && home) {
                    score.Cadences.push_back(score.Melody.size());
                }
                score.Melody.push_back({step, onset.Length, DegreePitch(piece.Tonality, degree), velocity});
                if (section.Harmony) {
                    const int below = HarmonyDegree(degree, root, strong || closing);
                    score.Harmony.push_back(
                        {step, onset.Length, DegreePitch(piece.Tonality, below), velocity});
                }
            }
        }
    }
}

} // namespace shoals::sounds
