// The state dump is valid JSON whatever bytes the run met: a byte that is not UTF-8 comes out as U+FFFD.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestGame.h"
#include "game/StateDump.h"

namespace shoals {
namespace {

using StateDumpTest = testing::GameTest;

TEST_F(StateDumpTest, BytesThatAreNotUtf8AreReplacedNotFatal) {
    // An error quoting a replay's broken line, and a caption holding broken bytes.
    ReportError(TheGame, "replay line 4: not an event: 'wob\xff\xfe"
                         "ble'");
    TheGame.Ui.Labels[0].Caption = "\xd0 - 7";
    std::string dump;
    ASSERT_NO_THROW(dump = DumpState(TheGame));
    nlohmann::json state = nlohmann::json::parse(dump);
    EXPECT_EQ(state["Errors"][0], "replay line 4: not an event: 'wob\xef\xbf\xbd\xef\xbf\xbd"
                                  "ble'");
    EXPECT_EQ(state["Widgets"]["Label1"]["Caption"], "\xef\xbf\xbd - 7");
}

TEST_F(StateDumpTest, ValidTextIsWrittenAsItIs) {
    ReportError(TheGame, "Нет файла «track1.wav»");
    nlohmann::json state = nlohmann::json::parse(DumpState(TheGame));
    EXPECT_EQ(state["Errors"][0], "Нет файла «track1.wav»");
}

} // namespace
} // namespace shoals
