// The one description of the game's keys, and what is checked against it: the key map reads every key it names,
// the steering keys are the ones it lets steer, the README and the manual page name every key, and the title's line
// of keys names only keys it has.
#include "core/GameKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Language.h"
#include "platform/KeyMap.h"

namespace shoals {
namespace {

std::vector<std::string> NamesOf(const GameKey& key) {
    std::vector<std::string> names;
    std::istringstream list(key.Names);
    for (std::string name; std::getline(list, name, ',');) {
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        names.push_back(name);
    }
    return names;
}

std::string SourceText(const std::string& path) {
    std::ifstream file(std::string(SHOALS_SOURCE_DIR) + "/" + path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    return text;
}

TEST(GameKeys, TheKeyMapReadsEveryKeyAndOnlyTheSteeringKeysMaySteer) {
    std::set<int> steering;
    for (const GameKey& key : GameKeys())
        for (const PhysicalKey& physical : key.Keys) {
            if (physical.Scancode == 0) continue;
            const bool held = VirtualKeyOf(physical.Scancode) != 0;
            const bool event = KeyOf(physical.Scancode) != Key::Other;
            EXPECT_TRUE(held || event) << key.Names << ": the key map does not read " << physical.Scancode;
            EXPECT_EQ(OtherUseOfKey(physical.Scancode), physical.OtherUse) << key.Names;
            if (physical.OtherUse == nullptr) steering.insert(physical.Scancode);
        }
    const SteeringKeys arrows = DefaultSteeringKeys();
    EXPECT_EQ(steering, (std::set<int>{arrows.Left, arrows.Right, arrows.Throttle}));
    EXPECT_EQ(OtherUseOfKey(ScancodeFromKeyName("A").value()), nullptr) << "a key the game does not use";
}

TEST(GameKeys, TheReadmeAndTheManualPageNameEveryKey) {
    const std::string readme = SourceText("README.md"), manual = SourceText("packaging/shoals.6.in");
    for (const GameKey& key : GameKeys())
        for (const std::string& name : NamesOf(key)) {
            EXPECT_NE(readme.find(name), std::string::npos) << name << " not in the README";
            EXPECT_NE(manual.find(name), std::string::npos) << name << " not in the manual page";
        }
}

// Every key the English line of keys names (its words in capitals) is a key of the game.
TEST(GameKeys, TheTitlesLineNamesOnlyKeysOfTheGame) {
    std::set<std::string> names;
    for (const GameKey& key : GameKeys())
        for (const std::string& name : NamesOf(key)) names.insert(name);
    const GameTexts texts = ResolveTexts("en", FindCatalogFolder(SHOALS_DATA_DIR));
    for (const std::string& line : {texts[TextId::Keys], texts[TextId::ChosenKeys]}) {
        ASSERT_FALSE(line.empty());
        std::string word;
        for (char c : line + " ") {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                word += c;
                continue;
            }
            if (!word.empty() && std::isupper(static_cast<unsigned char>(word[0])) != 0) {
                EXPECT_TRUE(names.count(word) == 1) << word << " in '" << line << "' is no key of the game";
            }
            word.clear();
        }
    }
}

} // namespace
} // namespace shoals
