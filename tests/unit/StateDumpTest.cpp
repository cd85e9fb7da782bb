// The state dump stays valid JSON whatever bytes the texts it quotes hold.
#include "game/StateDump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/Replay.h"

#include "ScratchFolder.h"
#include "TestGame.h"

namespace shoals {
namespace {

using Json = nlohmann::json;

struct TextCase {
    const char* Name;
    std::string Text;
    std::string Dumped; // how the dump reads back
};

using StateDumpCaptionTest = testing::GameTest;

class StateDumpTextTest : public testing::GameTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StateDumpTextTest, ErrorTextReadsBackWithBrokenBytesReplaced) {
    ReportError(TheGame, GetParam().Text);
    const Json state = Json::parse(DumpState(TheGame)); // throws on anything but valid JSON
    ASSERT_EQ(state["Errors"].size(), 1u);
    EXPECT_EQ(state["Errors"][0], GetParam().Dumped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StateDumpTextTest,
    ::testing::Values(TextCase{"PlainUtf8", "replay line 3: not an event: 'Вася'", "replay line 3: not an event: 'Вася'"},
                      TextCase{"StrayBytes", "bad '\xff\xfe' line", "bad '\uFFFD\uFFFD' line"},
                      TextCase{"CutSequence", "cut \xd0", "cut \uFFFD"},
                      TextCase{"Overlong", "over \xc0\xaf!", "over \uFFFD\uFFFD!"},
                      TextCase{"Surrogate", "half \xed\xa0\x80.", "half \uFFFD\uFFFD\uFFFD."}),
    [](const auto& info) { return std::string(info.param.Name); });

// A widget's caption goes through the same writer as the error texts.
TEST_F(StateDumpCaptionTest, CaptionWithBrokenBytesReadsBackReplaced) {
    TheGame.Ui.TableLines[0].Caption = "\xd0 - 7";
    const Json state = Json::parse(DumpState(TheGame));
    EXPECT_EQ(state["Widgets"]["Label1"]["Caption"], "\uFFFD - 7");
}

// The way such a text arrives: a replay with binary bytes after its header ends with an error quoting them,
// and the dump written at the end still holds the whole state.
using StateDumpReplayTest = testing::GameTest;

TEST_F(StateDumpReplayTest, ReplayWithBinaryLineStillWritesTheDump) {
    testing::ScratchFolder scratch{"shoals-dump"};
    {
        std::ofstream replay("binary.replay", std::ios::binary);
        const std::string binary("\x01\xff\x80\xc3 \x00\xfe\n", 8);
        replay << ReplayMagic << "\nseed 7\nframe\n" << binary;
    }
    ReplayReader reader;
    ASSERT_FALSE(reader.Open("binary.replay").has_value());
    InputEvent event;
    while (reader.Next(event)) ApplyEvent(TheGame, event);
    ASSERT_FALSE(reader.Error().empty());
    ReportError(TheGame, reader.Error());

    ASSERT_TRUE(WriteStateDump(TheGame, "state.json"));
    std::ifstream written("state.json", std::ios::binary);
    const Json state = Json::parse(written);
    ASSERT_EQ(state["Errors"].size(), 1u);
    EXPECT_NE(state["Errors"][0].get<std::string>().find("\uFFFD"), std::string::npos);
    EXPECT_TRUE(state.contains("Widgets"));
}

// The dump is written at the end of a run, long after its name was checked: a pipe that took the name meanwhile
// is refused at once, without waiting for a reader, and the failure names the file.
TEST_F(StateDumpCaptionTest, APipeInTheDumpsPlaceIsRefusedWithoutWaiting) {
    testing::ScratchFolder scratch;
    ASSERT_EQ(::mkfifo("state.json", 0644), 0);
    std::string problem;
    EXPECT_FALSE(WriteStateDump(TheGame, "state.json", &problem));
    EXPECT_EQ(problem, "state.json: not a regular file");
    EXPECT_FALSE(WriteStateDump(TheGame, "none/state.json", &problem));
    EXPECT_EQ(problem, "none/state.json: No such file or directory");
    ASSERT_TRUE(WriteStateDump(TheGame, "written.json", &problem));
    EXPECT_EQ(problem, "");
}

} // namespace
} // namespace shoals
