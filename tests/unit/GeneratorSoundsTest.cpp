// Tests of the sound generator: wave files, scales and patterns, the composed tracks and the two effects.
#include "sounds/Effects.h"
#include "sounds/Noise.h"
#include "sounds/Pieces.h"
#include "sounds/Render.h"
#include "sounds/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace shoals::sounds {
namespace {

// Checks generated sound at three levels: the bytes of wave files, the music theory behind the
// tracks, and the rendered samples. Little and Tag pick fields out of encoded bytes. The piece
// tests run once per track on a fixture that composes the score, and those that need sound take it
// from Rendered, which keeps each track after its first rendering. Slice cuts time windows for the
// level checks on tracks and effects, and the held-engine test mixes many copies of one effect as
// the game would.
uint32_t Little(const std::vector<uint8_t> &bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return value;
}

std::string Tag(const std::vector<uint8_t> &bytes, size_t at) {
    return {bytes.begin() + at, bytes.begin() + at + 4};
}

TEST(GeneratorSoundsWave, HeaderStatesTheExactFormatAndSizes) {
    // The samples are chosen to expose the encoding: -2 must appear as 0xFFFE in two's complement,
    // and the two bytes of 0x1234 differ, so a swapped order would show.
    const std::vector<uint8_t> bytes = EncodeWave({1, -2, 0x1234}, 22050);
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 50 - 8 = 42.
    EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(Little(bytes, 16, 4), 16u);
    EXPECT_EQ(Little(bytes, 20, 2), 1u); // plain PCM
    EXPECT_EQ(Little(bytes, 22, 2), 1u); // mono
    EXPECT_EQ(Little(bytes, 24, 4), 22050u);
    EXPECT_EQ(Little(bytes, 28, 4), 44100u); // bytes a second
    EXPECT_EQ(Little(bytes, 32, 2), 2u);
    EXPECT_EQ(Little(bytes, 34, 2), 16u);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(Little(bytes, 40, 4), 6u);
    EXPECT_EQ(Little(bytes, 44, 2), 1u);
    EXPECT_EQ(Little(bytes, 46, 2), 0xFFFEu);
    EXPECT_EQ(Little(bytes, 48, 2), 0x1234u);
}

TEST(GeneratorSoundsWave, SamplesRoundToNearestEvenAndHoldAtFullScale) {
    struct Case {
        double In;
        int16_t Out;
    };
    // Full scale is 32767 on both sides, so -1.0 gives -32767 and -32768 is not used. Values
    // beyond the range are held at its ends, and NaN becomes silence.
    const std::vector<Case> cases = {
        {0.0, 0},       {1.0, 32767},       {-1.0, -32767},
        {0.5, 16384},                                           // 16383.5 goes to the even 16384
        {-0.5, -16384}, {0.5 / 32767.0, 0}, {2.5 / 32767.0, 2}, // ties to even, not away
        {1.5, 32767},   {-2.0, -32767},     {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    std::vector<double> in;
    for (const Case &c : cases) {
        in.push_back(c.In);
    }
    // Starts at a count that cannot occur, so a function that never wrote it would be noticed.
    int clipped = -1;
    const std::vector<int16_t> out = ToPcm16(in, &clipped);
    ASSERT_EQ(out.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(out[i], cases[i].Out) << "sample " << cases[i].In;
    }
    // 1.5, -2.0 and NaN count as clipped; exactly 1.0 and -1.0 do not.
    EXPECT_EQ(clipped, 3);
}

class GeneratorSoundsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not disturb each
        // other's files. Removing the folder first clears what an aborted run may have left, which
        // would upset the count of files.
        Folder =
            std::filesystem::temp_directory_path() /
            ("shoals-sounds-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::filesystem::path Folder;
};

TEST_F(GeneratorSoundsFile, WritesExactlyTheEncodedBytesAndNoLeftovers) {
    const std::vector<double> samples = {0.0, 0.25, -0.25, 0.999};
    WriteWave(Folder / "a.wav", samples, 44100);
    std::ifstream file(Folder / "a.wav", std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodeWave(ToPcm16(samples), 44100));
    // The folder must hold one entry only, so a temporary file left beside the wave would fail
    // here.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(GeneratorSoundsFile, RefusesToWriteAWaveThatWouldClip) {
    EXPECT_THROW(WriteWave(Folder / "loud.wav", {0.5, 1.2}, 22050), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(Folder / "loud.wav"));
}

TEST(GeneratorSoundsTheory, DegreesMapToScalePitchesBothWays) {
    const Key major{60, Mode::Major};
    const Key minor{57, Mode::Minor};
    struct Case {
        Key K;
        int Degree, Pitch;
    };
    // Degrees count from 0 at the tonic, seven to an octave, and negative ones go down. Minor -8
    // is two octaves down and six steps up the scale: 57 - 24 + 10 = 43.
    const std::vector<Case> cases = {{major, 0, 60},  {major, 2, 64},  {major, 6, 71},  {major, 7, 72},
                                     {major, -1, 59}, {major, -7, 48}, {minor, 2, 60},  {minor, 5, 65},
                                     {minor, 6, 67},  {minor, -1, 55}, {minor, -8, 43}, {minor, 9, 72}};
    for (const Case &c : cases) {
        EXPECT_EQ(DegreePitch(c.K, c.Degree), c.Pitch) << "degree " << c.Degree;
        // No case expects 99, so a PitchDegree that returned true without setting the degree would
        // fail.
        int degree = 99;
        ASSERT_TRUE(PitchDegree(c.K, c.Pitch, degree));
        EXPECT_EQ(degree, c.Degree);
    }
    int degree = 0;
    EXPECT_FALSE(PitchDegree(major, 61, degree)); // C sharp is not in C major
    EXPECT_FALSE(PitchDegree(minor, 56, degree)); // A minor without its leading note
}

// The second argument is the degree of the chord's root. A tone belongs if its distance from the
// root, wrapped into 0 to 6, is 0, 2 or 4: degree 1 over root 4 is -3, which wraps to 4, the
// fifth. The negative cases catch a plain % that keeps the sign.
TEST(GeneratorSoundsTheory, ChordTonesAreRootThirdAndFifthInAnyOctave) {
    EXPECT_TRUE(IsChordTone(0, 0));
    EXPECT_TRUE(IsChordTone(2, 0));
    EXPECT_TRUE(IsChordTone(11, 0)); // the fifth an octave up
    EXPECT_TRUE(IsChordTone(-3, 0)); // the fifth an octave down
    EXPECT_FALSE(IsChordTone(1, 0));
    EXPECT_FALSE(IsChordTone(3, 0));
    EXPECT_TRUE(IsChordTone(1, 4)); // the fifth of the chord on degree 4
    EXPECT_FALSE(IsChordTone(0, 4));
}

TEST(GeneratorSoundsTheory, PatternsGiveOnsetsLengthsAndSymbols) {
    // A hyphen lengthens the note before it and a dot is a rest: x-- lasts three steps from step
    // 0, R- two from step 4, and o one at step 6.
    const std::vector<Onset> onsets = ParsePattern("x--.R-o.", 8);
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_EQ(onsets[0].Step, 0);
    EXPECT_EQ(onsets[0].Length, 3);
    EXPECT_EQ(onsets[1].Step, 4);
    EXPECT_EQ(onsets[1].Length, 2);
    EXPECT_EQ(onsets[1].Symbol, 'R');
    EXPECT_EQ(onsets[2].Step, 6);
    EXPECT_EQ(onsets[2].Length, 1);
    // The three refusals are a pattern of the wrong length, a hyphen with no note before it, and a
    // hyphen after a rest.
    EXPECT_THROW(ParsePattern("x---", 8), std::invalid_argument);
    EXPECT_THROW(ParsePattern("-x------", 8), std::invalid_argument);
    EXPECT_THROW(ParsePattern("x.-.....", 8), std::invalid_argument);
}

// ---- The four tracks ----

std::vector<double> Slice(const std::vector<double> &samples, double from, double to, int rate) {
    // Times are cut down to whole samples: 0.005 s at 22050 Hz ends at sample 110. Both ends must
    // lie within the samples, since nothing clamps them.
    return {samples.begin() + static_cast<long>(from * rate), samples.begin() + static_cast<long>(to * rate)};
}

const std::vector<double> &Rendered(int index) {
    // Lives until the program ends, so each track is rendered at most once for all its callers.
    // References into a std::map survive later insertions, so the returned one stays good while
    // other tracks are added.
    static std::map<int, std::vector<double>> cache;
    auto found = cache.find(index);
    if (found == cache.end()) {
        const PieceDef piece = MakePiece(index);
        found = cache.emplace(index, RenderPiece(piece, Compose(piece), MusicRate)).first;
    }
    return found->second;
}

int BarOf(const PieceDef &piece, const Note &note) {
    return note.Step / piece.StepsPerBar;
}

class GeneratorSoundsPiece : public ::testing::TestWithParam<int> {
  protected:
    GeneratorSoundsPiece() : Piece(MakePiece(GetParam())), Written(Compose(Piece)) {}
    // Must be declared before Written: members are initialised in order of declaration, and
    // Compose reads Piece to fill Written.
    PieceDef Piece;
    Score Written;
};

TEST_P(GeneratorSoundsPiece, EveryNoteBelongsToTheKey) {
    std::vector<const std::vector<Note> *> lines = {&Written.Melody, &Written.Harmony, &Written.Bass};
    for (const auto &part : Written.Chords) {
        lines.push_back(&part);
    }
    for (const auto *line : lines) {
        for (const Note &note : *line) {
            int degree = 0;
            EXPECT_TRUE(PitchDegree(Piece.Tonality, note.Pitch, degree)) << "pitch " << note.Pitch;
        }
    }
}

TEST_P(GeneratorSoundsPiece, MelodyOnTheBeatAndBassAlwaysSoundTheChord) {
    ASSERT_FALSE(Written.Melody.empty());
    for (const Note &note : Written.Melody) {
        const int inBar = note.Step % Piece.StepsPerBar;
        // Notes that IsStrong turns down are skipped altogether, so neither the chord rule nor the
        // melody's range is checked for them here.
        if (!IsStrong(Piece, inBar, note.Length)) {
            continue;
        }
        int degree = 0;
        ASSERT_TRUE(PitchDegree(Piece.Tonality, note.Pitch, degree));
        // BarChords has one root degree per bar, looked up by the bar in which the note starts.
        EXPECT_TRUE(IsChordTone(degree, Written.BarChords[static_cast<size_t>(BarOf(Piece, note))]))
            << "melody note " << note.Pitch << " at step " << note.Step;
        EXPECT_GE(degree, Piece.MelodyLow);
        EXPECT_LE(degree, Piece.MelodyHigh);
    }
    ASSERT_FALSE(Written.Bass.empty());
    for (const Note &note : Written.Bass) {
        int degree = 0;
        ASSERT_TRUE(PitchDegree(Piece.Tonality, note.Pitch, degree));
        EXPECT_TRUE(IsChordTone(degree, Written.BarChords[static_cast<size_t>(BarOf(Piece, note))]))
            << "bass note " << note.Pitch << " at step " << note.Step;
    }
}

TEST_P(GeneratorSoundsPiece, AnswersAndTheWholePieceEndOnTheTonic) {
    ASSERT_GE(Written.Cadences.size(), 3u);
    // Compared modulo 12, so the tonic counts in any octave: 60 and 72 both give 0.
    const int tonicClass = Piece.Tonality.Tonic % 12;
    for (const size_t index : Written.Cadences) {
        EXPECT_EQ(Written.Melody[index].Pitch % 12, tonicClass) << "cadence note " << index;
    }
    // Cadences holds indices into Melody, and the last one must point at the very last melody
    // note.
    EXPECT_EQ(Written.Cadences.back(), Written.Melody.size() - 1);
    EXPECT_EQ(Written.BarChords.back(), 0);
}

// The notes of bars [first, first + count) moved to start at bar 0, for comparing two passages.
std::vector<std::pair<int, int>> Passage(const PieceDef &piece, const std::vector<Note> &notes, int first,
                                         int count) {
    std::vector<std::pair<int, int>> passage;
    for (const Note &note : notes) {
        const int bar = BarOf(piece, note);
        if (bar >= first && bar < first + count) {
            // Steps are counted from the start of the passage, so the same phrase compares equal
            // wherever it stands: with 16 steps a bar and first = 4, step 70 becomes 6. Lengths
            // are not kept, so passages differing only in those compare equal.
            passage.emplace_back(note.Step - first * piece.StepsPerBar, note.Pitch);
        }
    }
    return passage;
}

// A running total of bars: sections of 4, 8 and 8 bars start at bars 0, 4 and 12.
std::vector<int> SectionStarts(const PieceDef &piece) {
    std::vector<int> starts;
    int bar = 0;
    for (const SectionDef &section : piece.Sections) {
        starts.push_back(bar);
        bar += section.Bars;
    }
    return starts;
}

TEST_P(GeneratorSoundsPiece, AnAnswerOpensWithTheBarsOfItsQuestion) {
    const std::vector<int> starts = SectionStarts(Piece);
    int answers = 0;
    for (size_t s = 0; s < Piece.Sections.size(); ++s) {
        const SectionDef &section = Piece.Sections[s];
        // Picks sections whose rhythm in bars 4 and 5 repeats that of bars 0 and 1, the mark of an
        // answer to a question. The size and emptiness tests come first, before Melody is indexed.
        if (section.Bars < 8 || section.Melody.empty() || section.Melody[0] != section.Melody[4] ||
            section.Melody[1] != section.Melody[5]) {
            continue;
        }
        ++answers;
        EXPECT_EQ(Passage(Piece, Written.Melody, starts[s], 2),
                  Passage(Piece, Written.Melody, starts[s] + 4, 2))
            << "section " << s;
    }
    // Without this the test would pass on a piece where every section had been skipped.
    EXPECT_GE(answers, 2);
}

TEST_P(GeneratorSoundsPiece, ASectionComesBackAsWrittenAndAVariationKeepsItsQuestion) {
    const std::vector<int> starts = SectionStarts(Piece);
    for (size_t a = 0; a < Piece.Sections.size(); ++a) {
        for (size_t b = a + 1; b < Piece.Sections.size(); ++b) {
            const SectionDef &first = Piece.Sections[a];
            const SectionDef &later = Piece.Sections[b];
            // Two sections count as the same material when melody patterns, chords and seed all
            // agree; other pairs are not compared.
            if (first.Melody.empty() || first.Melody != later.Melody || first.Chords != later.Chords ||
                first.Seed != later.Seed) {
                continue;
            }
            // A different AnswerSeed may change only the answer, so bars 0 to 3 must still match
            // and bars 4 to 7 must differ. With equal seeds the whole section must match.
            const bool varied = first.AnswerSeed != later.AnswerSeed;
            const int compared = varied ? 4 : first.Bars;
            EXPECT_EQ(Passage(Piece, Written.Melody, starts[a], compared),
                      Passage(Piece, Written.Melody, starts[b], compared))
                << "sections " << a << " and " << b;
            if (varied) {
                EXPECT_NE(Passage(Piece, Written.Melody, starts[a] + 4, 4),
                          Passage(Piece, Written.Melody, starts[b] + 4, 4));
            }
        }
    }
}

TEST_P(GeneratorSoundsPiece, LastsAMinuteAtAnEvenLevelAndFadesToSilence) {
    const std::vector<double> &samples = Rendered(GetParam());
    const double seconds = static_cast<double>(samples.size()) / MusicRate;
    EXPECT_GE(seconds, 62.0);
    EXPECT_LE(seconds, 70.0);
    EXPECT_LE(Peak(samples), MusicPeak + 1e-9);
    EXPECT_NEAR(Rms(samples), MusicRms, 0.015);
    // No click at either end: it rises from silence and ends faded out.
    EXPECT_LT(std::fabs(samples.front()), 1e-6);
    EXPECT_LT(Peak(Slice(samples, 0.0, 0.0005, MusicRate)), 0.02);
    EXPECT_LT(Peak(Slice(samples, seconds - 0.05, seconds, MusicRate)), 0.01);
    // Every stretch of two seconds before the fade has something playing.
    for (size_t at = 0; at + 2 * MusicRate < samples.size() - 3 * MusicRate; at += MusicRate) {
        const std::vector<double> stretch(samples.begin() + static_cast<long>(at),
                                          samples.begin() + static_cast<long>(at + 2 * MusicRate));
        EXPECT_GT(Rms(stretch), 0.02) << "silence at " << at / MusicRate << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(AllTracks, GeneratorSoundsPiece, ::testing::Range(0, PieceCount));

TEST(GeneratorSoundsPieces, DifferInKeyTempoAndSound) {
    std::set<std::pair<int, Mode>> keys;
    std::set<double> tempos;
    for (int i = 0; i < PieceCount; ++i) {
        const PieceDef piece = MakePiece(i);
        // Sets drop duplicates, so a size equal to PieceCount means no two tracks agree. The key
        // is pitch class plus mode: the same tonic an octave higher would be a repeat, but major
        // and minor on one tonic are not.
        keys.insert({piece.Tonality.Tonic % 12, piece.Tonality.Scale});
        tempos.insert(piece.Bpm);
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(PieceCount));
    EXPECT_EQ(tempos.size(), static_cast<size_t>(PieceCount));
    EXPECT_THROW(MakePiece(PieceCount), std::out_of_range);
}

TEST(GeneratorSoundsPieces, SameSamplesOnEveryRun) {
    const PieceDef piece = MakePiece(1);
    // Compares a new rendering with the kept one, sample for sample and without tolerance, so
    // random state carried over from one call to the next would fail here.
    EXPECT_EQ(RenderPiece(piece, Compose(piece), MusicRate), Rendered(1));
    EXPECT_EQ(RenderEngine(EffectRate), RenderEngine(EffectRate));
    EXPECT_EQ(RenderShot(EffectRate), RenderShot(EffectRate));
}

TEST(GeneratorSoundsPieces, MalformedPatternsAreRejected) {
    PieceDef piece = MakePiece(2);
    piece.BassPattern = "R-O-";
    EXPECT_THROW(Compose(piece), std::invalid_argument);
    // Starting again from a fresh piece leaves only one defect in each case, so one error cannot
    // mask another.
    piece = MakePiece(2);
    piece.BassPattern = "R-Q-R-O-R-O-R-O-"; // no such chord tone
    EXPECT_THROW(Compose(piece), std::invalid_argument);
    piece = MakePiece(2);
    // Leaves the second section one melody pattern short.
    piece.Sections[1].Melody.pop_back();
    EXPECT_THROW(Compose(piece), std::invalid_argument);
}

// ---- The effects ----

TEST(GeneratorSoundsEngine, HalfASecondModestAndSoftAtBothEnds) {
    const std::vector<double> engine = RenderEngine(EffectRate);
    const double seconds = static_cast<double>(engine.size()) / EffectRate;
    EXPECT_GE(seconds, 0.45);
    EXPECT_LE(seconds, 0.55);
    EXPECT_GE(Peak(engine), 0.05);
    EXPECT_LE(Peak(engine), 0.12);
    // The ends are measured against the effect's own peak. Copies start and stop in the middle of
    // others, so an abrupt end would add a click with every copy.
    EXPECT_LT(Peak(Slice(engine, 0.0, 0.005, EffectRate)), 0.1 * Peak(engine));
    EXPECT_LT(Peak(Slice(engine, seconds - 0.005, seconds, EffectRate)), 0.1 * Peak(engine));
}

// The game starts a copy every 33 ms frame while Up is held; the mixer may start it only at the beginning of
// its next buffer, and frames jitter. Whatever the schedule, the pile of copies must neither clip, nor click,
// nor cancel itself into silence.
struct Schedule {
    const char *Name;
    int Quantum;   // samples of the mixer's buffer; 1 starts copies exactly
    double Jitter; // seconds either way
};

class GeneratorSoundsEngineHeld : public ::testing::TestWithParam<Schedule> {};

TEST_P(GeneratorSoundsEngineHeld, OverlappingCopiesStayBelowFullScaleAndAudible) {
    const Schedule schedule = GetParam();
    const std::vector<double> engine = RenderEngine(EffectRate);
    // Sixty frames start copies for about two seconds, and the third second gives the last
    // half-second copy room to finish.
    std::vector<double> held(3 * EffectRate, 0.0);
    // A fixed seed makes the jittered schedule the same on every run.
    NoiseSource jitter(99);
    for (int frame = 0; frame < 60; ++frame) {
        // Jitter can put frame 0 before time zero; without the clamp, a negative value would be
        // converted to an unsigned index.
        const double when = std::max(0.0, frame * FrameSeconds + schedule.Jitter * jitter.Bipolar());
        size_t start = static_cast<size_t>(std::nearbyint(when * EffectRate));
        const size_t quantum = static_cast<size_t>(schedule.Quantum);
        // Rounds up to the next buffer start: with a quantum of 512, sample 700 moves to 1024
        // while 512 stays put. A quantum of 1 changes nothing.
        start = (start + quantum - 1) / quantum * quantum;
        for (size_t i = 0; i < engine.size() && start + i < held.size(); ++i) {
            held[start + i] += engine[i];
        }
    }
    EXPECT_LT(Peak(held), 0.9);
    // The largest jump between neighbouring samples stands for a click: a smooth sum moves in
    // small steps, while a copy that starts or stops abruptly leaves a tall one.
    double largestStep = 0.0;
    for (size_t i = 1; i < held.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(held[i] - held[i - 1]));
    }
    EXPECT_LT(largestStep, 0.05);
    // By 0.6 s the first copy has ended, so the overlap is at its steady depth, and 1.8 s comes
    // before the last copies start. A level too low here would mean that the copies cancel one
    // another.
    EXPECT_GT(Rms(Slice(held, 0.6, 1.8, EffectRate)), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Schedules, GeneratorSoundsEngineHeld,
                         ::testing::Values(Schedule{"Exact", 1, 0.0}, Schedule{"Buffer512", 512, 0.0},
                                           Schedule{"Buffer1024", 1024, 0.0},
                                           Schedule{"Buffer2048", 2048, 0.0}, Schedule{"Jittered", 1, 0.004}),
                         [](const auto &info) { return std::string(info.param.Name); });

// Estimates pitch by counting changes of sign, with zero taken as positive. A tone crosses twice
// in each period, so 1 kHz gives about 2000 a second, hence the factor of 2 in the brightness
// check of the shot.
double CrossingsPerSecond(const std::vector<double> &samples, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0) != (samples[i] < 0.0) ? 1 : 0;
    }
    return crossings * static_cast<double>(rate) / static_cast<double>(samples.size());
}

TEST(GeneratorSoundsShot, ShortBrightRisingChimeThatTwoCanPlayAtOnce) {
    const std::vector<double> shot = RenderShot(EffectRate);
    const double seconds = static_cast<double>(shot.size()) / EffectRate;
    EXPECT_GE(seconds, 0.2);
    EXPECT_LE(seconds, 0.4);
    // The worst case for two shots is both peaks falling on the same sample, which doubles the
    // peak.
    EXPECT_LT(2.0 * Peak(shot), 0.9);
    const double early = CrossingsPerSecond(Slice(shot, 0.005, 0.04, EffectRate), EffectRate);
    const double late = CrossingsPerSecond(Slice(shot, 0.15, 0.2, EffectRate), EffectRate);
    EXPECT_GT(early, 2.0 * 1000.0); // above 1 kHz: bright
    EXPECT_GT(late, 1.5 * early);   // and climbing
    EXPECT_LT(Peak(Slice(shot, seconds - 0.002, seconds, EffectRate)), 0.01);
}

} // namespace
} // namespace shoals::sounds
