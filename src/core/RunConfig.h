// The run's configuration: the player's settings (the settings file's, the command line winning for one run) and
// what only the command line chooses. Made once as the program starts; the runner, the platform and the benchmark
// read it, and a change while the program runs is made to it in one place.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shoals {

enum class DisplayChoice {
    Fullscreen, // full screen at 640 x 480, as without options
    Desktop,    // full screen at the desktop's resolution, the picture scaled to fill it
    Window,     // a normal window
};

// The three keys the player steers with, as physical keys (the platform's scancodes, which are the USB usage
// numbers of the keys). Whatever they are, the frame's sample holds them as Left, Right and Up, so that a
// recording holds the keys as the game understood them and a replay does not depend on anyone's key settings.
struct SteeringKeys {
    int Left;
    int Right;
    int Throttle;
    bool operator==(const SteeringKeys&) const = default;
};

// The arrow keys Left, Right and Up.
inline constexpr SteeringKeys ArrowKeys{80, 79, 82};
inline SteeringKeys DefaultSteeringKeys() { return ArrowKeys; }

// The settings' word for "the desktop's language".
inline constexpr char DesktopLanguage[] = "auto";

// The player's settings, each at its default: the game as it runs without options.
struct Settings {
    DisplayChoice Display = DisplayChoice::Fullscreen;
    bool Smooth = false;
    bool Sharp = false;
    bool Widescreen = false;
    bool Vsync = true;
    std::string Language = DesktopLanguage; // or a language code: "en", "ru", one a catalog adds
    int MusicVolume = 100;   // 0 silent .. 100 the waves' own full volume
    int EffectsVolume = 100; // likewise
    SteeringKeys Keys = DefaultSteeringKeys();
    bool PauseWhenAway = false;
    bool TitleKeys = true;
    bool Attract = true; // the best kept game plays as a demo after half a minute on the title without a key
    bool operator==(const Settings&) const = default;
};

// A step's picture to save as a PNG file.
struct ScreenshotRequest {
    int Frame = 0;     // the step whose picture is taken (1 = the first; pictures between steps are not counted)
    std::string Path;  // PNG file
    bool operator==(const ScreenshotRequest&) const = default;
};

// What the benchmark plays (--bench and the options after it).
struct BenchChoices {
    int Frames = 0;            // frames timed; 0: no benchmark
    int Warmup = 100;          // frames run first and not timed
    int Level = 1;             // the level played (its number of pickups)
    int Width = 640, Height = 480; // the window's (the picture's at desktop full screen)
};

struct RunConfig {
    // The player's settings as this run uses them: the file's, with the command line's options winning.
    Settings Chosen;

    // What only the command line chooses, for one run.
    std::string DataDir;   // --data: the data folder named (else the one the program finds)
    std::optional<uint32_t> Seed; // --seed, taken mod 2^32 (else the clock's)
    std::string Record;    // --record
    std::string Replay;    // --replay
    bool Headless = false; // --headless
    std::string DumpState; // --dump-state
    std::string FrameTimes; // --frame-times
    // The steps' pictures to save (--screenshot).
    std::vector<ScreenshotRequest> Screenshots;
    // Errors go to standard error only, never into a box that waits for a click (--no-error-box).
    bool NoErrorBox = false;
    // Keep the pictures between steps and the sharp picture however long they take (--no-fallback).
    bool KeepPictures = false;
    BenchChoices Bench;
    // Play the kept games of the table, or one recording, and say what they reach (--verify [FILE]).
    bool Verify = false;
    std::string VerifyFile; // the one recording; empty: the kept games

    // What the program found as it started.
    // The data folder (absolute): every game file is read there by the name the game gives it.
    std::string DataFolder;
};

} // namespace shoals
