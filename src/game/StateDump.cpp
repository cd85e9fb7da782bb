// Builds the state dump: the rules' variables, grid checksums, pools, widgets, the table and the sound state.
#include "game/StateDump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/Cp1251.h"
#include "core/FileCalls.h"
#include "core/OutputFile.h"
#include "game/Sound.h"
#include "records/FileSteps.h"
#include "records/Highscore.h"

namespace shoals {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back to the same single, held as the double of that decimal.
Json Single(float value) {
    // JSON has no number for infinity or NaN, so such a value goes in as text and stays visible in
    // the dump.
    if (!std::isfinite(value)) return std::to_string(value);
    char buffer[32];
    // Without a precision to_chars writes the fewest digits that identify the single: 0.1f gives
    // 0.1, where widening it straight to double would print 0.10000000149011612. It writes no
    // terminator, so one is added for strtod.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// Works on the raw bytes, so a difference in one byte, even 0 against -0, alters the result. The
// loop counts on the grid's singles lying in one block of sizeof(HeightGrid) bytes.
std::string GridChecksum(const HeightGrid& grid) {
    // FNV-1a over the bytes of the singles, row by row.
    uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(grid.data());
    for (size_t i = 0; i < sizeof(HeightGrid); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; zero padding keeps the width fixed, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

Json WidgetJson(const Widget& widget) { return {{"Caption", widget.Caption}, {"Visible", widget.Visible}}; }

// The keys are not the field names: Strip appears as Panel, TablePanel as Memo. Renaming a field
// must leave its key alone, or dumps from before and after no longer match.
Json WidgetsJson(const Widgets& ui) {
    Json widgets = Json::object();
    widgets["Panel"] = WidgetJson(ui.Strip);
    widgets["Shape1"] = WidgetJson(ui.StripLine);
    widgets["Levelbar"] = WidgetJson(ui.LevelLabel);
    widgets["Timebar"] = WidgetJson(ui.TimeLabel);
    widgets["ScoreBar"] = WidgetJson(ui.ScoreLabel);
    widgets["Lifebar"] = {{"Progress", ui.LifeGauge.Progress}, {"Visible", ui.LifeGauge.Visible}};
    widgets["ScoreTable"] = WidgetJson(ui.ScorePanel);
    widgets["PlaceLabel"] = WidgetJson(ui.PlaceLabel);
    widgets["NameEdit"] = {{"Text", EncodeUtf8(ui.NameBox.Text)},
                           {"Visible", ui.NameBox.Visible},
                           {"Focused", ui.Focus == FocusOwner::NameBox}};
    widgets["Memo"] = WidgetJson(ui.TablePanel);
    // Labels count from 1: TableLines[0] is Label1.
    for (size_t k = 0; k < ui.TableLines.size(); ++k) widgets["Label" + std::to_string(k + 1)] = WidgetJson(ui.TableLines[k]);
    return widgets;
}

// Slots with no frames left are skipped, and each live one carries its index: with slots 0 and 3
// live, the array has two entries that still tell where they sit.
Json ParticlesJson(const Game& game) {
    Json live = Json::array();
    for (size_t i = 0; i < game.Particles.size(); ++i) {
        const Particle& p = game.Particles[i];
        if (p.FramesLeft > 0)
            live.push_back({{"Slot", i}, {"X", Single(p.X)}, {"Y", Single(p.Y)}, {"Z", Single(p.Z)},
                            {"FramesLeft", p.FramesLeft}});
    }
    return live;
}

// Serves both pickups and popups. Whatever values an inactive slot still holds stay out of the
// dump.
Json SlotsJson(const std::array<PickupSlot, PickupSlots>& slots) {
    Json active = Json::array();
    for (size_t i = 0; i < slots.size(); ++i) {
        const PickupSlot& s = slots[i];
        if (!s.Active) continue;
        active.push_back({{"Slot", i}, {"CellX", s.CellX}, {"CellZ", s.CellZ}, {"Phase", Single(s.Phase)},
                          {"Fading", s.Fading != 0}, {"Countdown", s.Countdown}});
    }
    return active;
}

Json HighscoresJson(const Game& game) {
    Json table = Json::array();
    for (const HighscoreEntry& entry : game.Records.Highscores)
        table.push_back({{"Name", EntryNameUtf8(entry)}, {"Score", entry.Score}});
    return table;
}

} // namespace

// Reads the game without changing it. ordered_json keeps the keys in the order they are assigned
// here, so two dumps can be compared line by line; moving an assignment moves its key in the
// output.
std::string DumpState(const Game& game) {
    Json state = Json::object();
    state["GameState"] = game.GameState;
    state["Level"] = game.Level;
    state["Score"] = game.Score;
    state["Life"] = game.Life;
    state["TimeLeft"] = game.TimeLeft;
    state["FrameCounter"] = game.FrameCounter;
    state["LogoAlpha"] = Single(game.LogoAlpha);
    state["CameraLift"] = Single(game.CameraLift);
    state["HighQuality"] = game.HighQuality;
    state["TrackIndex"] = game.TrackIndex;
    state["LevelTextureIndex"] = game.LevelTextureIndex;
    state["MorphDone"] = game.MorphDone;
    state["BoatX"] = Single(game.BoatX);
    state["BoatZ"] = Single(game.BoatZ);
    state["Heading"] = Single(game.Heading);
    state["HeadingSin"] = Single(game.HeadingSin);
    state["HeadingCos"] = Single(game.HeadingCos);
    state["Speed"] = Single(game.Speed);
    state["TurnRate"] = Single(game.TurnRate);
    state["RandomState"] = game.Rng.State;
    state["BoatMesh"] = {{"Elements", game.BoatMeshElements}, {"StatusText", game.StatusText}};
    state["Terrain"] = GridChecksum(game.Terrain);
    state["TerrainTarget"] = GridChecksum(game.TerrainTarget);
    state["Ripples"] = GridChecksum(game.Ripples);
    Json sines = Json::array();
    for (int k = 0; k < 8; ++k) sines.push_back(Single(game.SineTable[k]));
    state["SineTable"] = sines;
    state["Particles"] = ParticlesJson(game);
    state["Pickups"] = SlotsJson(game.Pickups);
    state["Popups"] = SlotsJson(game.Popups);
    state["Highscores"] = HighscoresJson(game);
    state["Music"] = {{"Enabled", game.Sound.MusicEnabled}, {"TrackEnded", game.Sound.TrackEnded}};
    state["Voices"] = {{"Engine", VoiceCount(game, EngineWave)}, {"Shot", VoiceCount(game, ShotWave)}};
    state["Widgets"] = WidgetsJson(game.Ui);
    state["Errors"] = game.ErrorsShown;
    // Names, captions and error texts may hold any bytes (a replay's text, a table read from disk): a byte
    // that is not UTF-8 is written as U+FFFD instead of ending the program.
    return state.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// An empty failure text is what counts as success, so a step that goes wrong must leave its reason
// there.
bool WriteStateDump(const Game& game, const std::string& path, std::string* problem) {
    std::string failure;
    const int fd = OpenOutputFile(path, failure);
    if (fd >= 0) {
        const std::string text = DumpState(game);
        const int error = WriteFully(SystemFileCalls(), fd, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
        // kNothingWritten is a marker rather than an errno value, so it is reported as an I/O
        // error.
        if (error != 0) failure = path + ": " + std::strerror(error == kNothingWritten ? EIO : error);
        // The file is closed even after a failed write, and a close error is kept only when
        // nothing failed before it: the first reason wins.
        if (::close(fd) != 0 && failure.empty()) failure = path + ": " + std::strerror(errno);
    }
    // Assigned on success too, which clears any older text in the caller's string.
    if (problem != nullptr) *problem = failure;
    return failure.empty();
}

} // namespace shoals
