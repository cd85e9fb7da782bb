// How a part sounds: the settings of a melodic instrument and of a drum kit.
#pragma once
#include "sounds/Dsp.h"

namespace shoals::sounds {

struct Instrument {
    Wave Osc = Wave::Sine;
    double Duty = 0.5;   // pulse width, for Wave::Pulse
    double Detune = 0.0; // cents of a second oscillator beside the first; 0 plays one
    Adsr Env;
    double Cutoff = 20000.0;   // two one-pole low-passes; at or above half the rate they pass everything
    double CutoffEnv = 0.0;    // Hz the cutoff opens by at the envelope's peak (a pluck's brightness)
    double Vibrato = 0.0;      // depth in semitones
    double VibratoRate = 5.0;  // Hz
    double VibratoDelay = 0.2; // seconds before the vibrato fades in, so short notes stay steady
    double Gate = 0.9;         // fraction of the written length the note is held
    double Gain = 0.2;
    double Send = 0.2; // share of the note that goes to the room
};

struct DrumKit {
    Wave KickWave = Wave::Sine;
    double KickStart = 150.0; // Hz at the hit, falling to KickEnd
    double KickEnd = 48.0;
    double KickSweep = 0.03; // time constant of that fall
    double KickDecay = 0.28;
    double SnareTone = 190.0; // the drum's body under the noise of the wires
    double SnareToneDecay = 0.05;
    double SnareNoiseDecay = 0.12;
    double SnareCutoff = 1200.0; // high-pass on the wires
    double HatCutoff = 6500.0;
    double HatDecay = 0.035;
    double OpenHatDecay = 0.22;
    double CrashDecay = 0.9;
    int NoiseHold = 1; // samples each noise value is held; above 1 gives an old console's grain
    double KickGain = 0.5;
    double SnareGain = 0.3;
    double HatGain = 0.08;
    double OpenHatGain = 0.07;
    double CrashGain = 0.09;
    double Send = 0.1; // share of snare and cymbals that goes to the room
};

} // namespace shoals::sounds
