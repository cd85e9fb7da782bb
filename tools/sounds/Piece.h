// A piece of music as written down: key, tempo, sections, patterns and sounds, and the notes composed from
// it.
#pragma once
#include "sounds/Timbre.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace shoals::sounds {

enum class Mode { Major, Minor };

// Degrees count scale steps from the tonic: 0 is the tonic, 7 the tonic an octave up, -1 the step below.
struct Key {
    int Tonic = 60; // MIDI pitch of degree 0, in the melody's octave
    Mode Scale = Mode::Major;
};

int DegreePitch(const Key &key, int degree);
// The degree of a pitch of the scale; false when the pitch lies outside it.
bool PitchDegree(const Key &key, int pitch, int &degree);
// Whether a degree belongs to the triad built on `chordRoot` (root, third and fifth within the scale).
bool IsChordTone(int degree, int chordRoot);
// The pitch moved by whole octaves into low..low+11.
int PlaceInOctave(int pitch, int low);

// Patterns are strings with one character per step of a bar: an onset letter, '-' holding the note before,
// '.' silence. Melody onsets are 'x'; bass onsets name the chord tone (R root, T third, F fifth, O octave);
// chord onsets are 'x' for the whole chord or a digit 0..5 for one tone of an arpeggio; drums are 'x' for a
// full hit and 'o' for a soft one.
struct SectionDef {
    int Bars = 4;
    std::vector<int> Chords{};              // chord root degree of each bar, repeated when shorter
    std::vector<std::string_view> Melody{}; // one rhythm per bar; empty for no melody
    uint32_t Seed = 1;                      // the same seed over the same chords and rhythm repeats a tune
    uint32_t AnswerSeed = 0;                // a different seed varies the answering phrases; 0 keeps Seed
    bool Harmony = false;                   // a second voice a third or so under the melody
    bool Bass = true;
    unsigned Parts = ~0u;           // which chord parts play, one bit each
    bool HoldChords = false;        // chord parts hold the whole bar instead of their pattern
    std::string_view BassPattern{}; // empty: the piece's
    int Drums = 2;                  // 0 none, 1 the light groove, 2 the main groove
    bool Fill = false;              // the last bar's drums roll into the next section
    bool Crash = false;             // a cymbal and kick open the section
};

struct Groove {
    std::string_view Kick, Snare, Hat, OpenHat;
};

struct ChordPart {
    std::string_view Pattern;
    int Center = 60; // the chord tones are voiced within six semitones of it
    Instrument Sound;
};

struct PieceDef {
    std::string_view Name;
    Key Tonality;
    double Bpm = 120.0; // beats a minute
    int StepsPerBar = 16;
    int StepsPerBeat = 4;
    int MelodyLow = 0, MelodyHigh = 9; // the melody's range in degrees
    int BassLow = 36;                  // lowest MIDI pitch of the bass's root octave
    std::string_view BassPattern;
    Instrument Lead, Second, Bass;
    std::vector<ChordPart> Chords;
    Groove Main, Light, Fill;
    DrumKit Kit;
    std::vector<SectionDef> Sections;
    double ReverbLevel = 0.3;
    double RoomSize = 0.6;
    double Damping = 0.4;
    double Tail = 2.5;    // seconds after the last bar for the last notes and the room
    double FadeOut = 2.5; // seconds of fade at the very end

    double StepSeconds() const { return 60.0 / (Bpm * StepsPerBeat); }
};

struct Note {
    int Step = 0;
    int Length = 1;
    int Pitch = 60;
    double Velocity = 1.0;
};

enum class Drum { Kick, Snare, Hat, OpenHat, Crash };
inline constexpr int DrumKinds = 5;

struct DrumHit {
    int Step = 0;
    Drum Kind = Drum::Kick;
    double Velocity = 1.0;
};

struct Score {
    std::vector<int> BarChords; // chord root degree of every bar
    std::vector<Note> Melody, Harmony, Bass;
    std::vector<std::vector<Note>> Chords; // one list per chord part
    std::vector<DrumHit> Drums;
    std::vector<size_t> Cadences; // melody notes that close an answering phrase
    int TotalSteps = 0;
};

// A melody note carries the beat when it starts on one or lasts at least a beat: such notes are chord tones.
bool IsStrong(const PieceDef &piece, int stepInBar, int length);

// Writes out every note and drum hit of the piece. Throws std::invalid_argument on a malformed pattern.
Score Compose(const PieceDef &piece);

// The melody of one section (and its harmony voice), appended to the score. Used by Compose.
void WriteMelody(const PieceDef &piece, const SectionDef &section, int firstBar, Score &score);

struct Onset {
    int Step;
    int Length;
    char Symbol;
};
// The onsets of one bar's pattern. Throws std::invalid_argument when its length is not the bar's.
std::vector<Onset> ParsePattern(std::string_view pattern, int stepsPerBar);

} // namespace shoals::sounds
