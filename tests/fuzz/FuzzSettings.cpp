// libFuzzer target: any bytes as the player's settings file, read as the program reads it (whole, and as the
// first bytes of a longer file). The notes are a screenful at most, each one line; every setting holds a value
// its key takes and writes back as the same; the three steering keys are three keys. Never a fault.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Choices.h"
#include "app/SettingsFile.h"

namespace {

using namespace shoals;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_settings: %s\n", what);
    std::abort();
}

void CheckRead(const SettingsRead& read) {
    // Ten notes, the count of the rest, the note of a file cut at the limit.
    Check(read.Notes.size() <= 12, "more notes than a screenful");
    for (const std::string& note : read.Notes) {
        Check(note.find('\n') == std::string::npos, "a note of more than one line");
        Check(note.size() < 400, "a note far too long for one line");
    }
    const Settings& values = read.Values;
    Check(values.MusicVolume >= 0 && values.MusicVolume <= 100, "music volume out of range");
    Check(values.EffectsVolume >= 0 && values.EffectsVolume <= 100, "effects volume out of range");
    const SteeringKeys& keys = values.Keys;
    Check(keys.Left != keys.Right && keys.Left != keys.Throttle && keys.Right != keys.Throttle,
          "two steering keys on one key");
    RunConfig config, again;
    config.Chosen = values;
    for (const Choice& key : SettingKeys()) {
        Check(!key.Read(key.Write(config), again), "a setting holds a value its key does not take");
        Check(key.Write(again) == key.Write(config), "a setting does not read back as itself");
    }
    Check(read.Lines.size() == SettingKeys().size(), "lines not kept for every key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRead(ReadSettingsText(text, false, "shoals.ini"));
    CheckRead(ReadSettingsText(text, true, "shoals.ini"));
    return 0;
}
