// The display mode of a full-screen run and the focus: what the platform asks of the screen when the focus goes
// and comes back, when an error box takes it, and at the end, on a recorder in place of SDL.
#include "platform/ScreenModes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shoals {
namespace {

// Records every call as text: "take 640x480x16", "give back minimised", "give back".
class RecordedModes : public ScreenModes {
  public:
    bool TakeScreen(int width, int height, int bitsPerPixel) override {
        Calls.push_back("take " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                        std::to_string(bitsPerPixel));
        return TakeWorks;
    }
    void GiveScreenBack(bool minimise) override { Calls.push_back(minimise ? "give back minimised" : "give back"); }
    std::vector<std::string> Calls;
    bool TakeWorks = true;
};

class ModeKeeperTest : public ::testing::Test {
  protected:
    // What the main loop does on one pass at time now: the keeper looks whether a loss has lasted.
    void PassAt(uint64_t now) { Keeper.Update(now); }
    std::vector<std::string> Take() {
        std::vector<std::string> calls = Modes.Calls;
        Modes.Calls.clear();
        return calls;
    }
    using Calls = std::vector<std::string>;
    RecordedModes Modes;
    ModeKeeper Keeper{Modes};
};

TEST_F(ModeKeeperTest, AltTabGivesTheDesktopItsModeAndTheFocusBringsTheGamesBack) {
    ASSERT_TRUE(Keeper.Take(640, 480, 16));
    EXPECT_EQ(Take(), Calls{"take 640x480x16"});
    Keeper.FocusChanged(false, 1000);
    PassAt(1000 + ModeKeeper::LossGrace - 1);
    EXPECT_EQ(Take(), Calls{}) << "given back before the loss has lasted";
    EXPECT_EQ(Keeper.WakeIn(1000 + ModeKeeper::LossGrace - 1), 1u);
    PassAt(1000 + ModeKeeper::LossGrace);
    EXPECT_EQ(Take(), Calls{"give back minimised"});
    EXPECT_FALSE(Keeper.FullScreen());
    PassAt(5000);
    EXPECT_EQ(Take(), Calls{}) << "given back twice";
    EXPECT_TRUE(Keeper.FocusChanged(true, 6000));
    EXPECT_EQ(Take(), Calls{"take 640x480x16"});
    EXPECT_TRUE(Keeper.FullScreen());
}

TEST_F(ModeKeeperTest, TheModeChosenLastComesBack) {
    Keeper.Take(640, 480, 16);
    Keeper.Take(800, 600, 32); // F12
    Keeper.FocusChanged(false, 100);
    PassAt(1000);
    Keeper.FocusChanged(true, 2000);
    EXPECT_EQ(Take(), (Calls{"take 640x480x16", "take 800x600x32", "give back minimised", "take 800x600x32"}));
}

TEST_F(ModeKeeperTest, AFlickerOfTheFocusChangesNothing) {
    // Window managers take the focus for an instant while they make a window full screen.
    Keeper.Take(640, 480, 16);
    Take();
    Keeper.FocusChanged(false, 1000);
    PassAt(1100);
    Keeper.FocusChanged(true, 1150);
    PassAt(2000);
    EXPECT_EQ(Take(), Calls{});
    EXPECT_TRUE(Keeper.FullScreen());
    EXPECT_EQ(Keeper.WakeIn(2000), UINT32_MAX);
}

TEST_F(ModeKeeperTest, AnErrorBoxDoesNotMinimiseTheGame) {
    // The box takes the focus while it is shown; the loop, blocked meanwhile, sees the loss only when the box has
    // closed, and the focus comes back a moment later.
    Keeper.Take(640, 480, 16);
    Take();
    Keeper.FocusChanged(false, 1000); // the box opens
    Keeper.ErrorBoxClosed(9000);      // eight seconds later the player closes it
    PassAt(9000);
    PassAt(9000 + ModeKeeper::LossGrace - 1);
    EXPECT_EQ(Take(), Calls{});
    Keeper.FocusChanged(true, 9000 + ModeKeeper::LossGrace - 1);
    PassAt(20000);
    EXPECT_EQ(Take(), Calls{});
    EXPECT_TRUE(Keeper.FullScreen());
}

TEST_F(ModeKeeperTest, AFocusThatStaysAwayAfterAnErrorBoxStillGivesTheModeBack) {
    Keeper.Take(640, 480, 16);
    Take();
    Keeper.FocusChanged(false, 1000);
    Keeper.ErrorBoxClosed(9000);
    PassAt(9000 + ModeKeeper::LossGrace);
    EXPECT_EQ(Take(), Calls{"give back minimised"});
}

TEST_F(ModeKeeperTest, TheEndGivesTheDesktopItsModeWithTheFocusOrWithout) {
    Keeper.Take(640, 480, 16);
    Keeper.Exit();
    EXPECT_EQ(Take(), (Calls{"take 640x480x16", "give back"}));
    Keeper.Exit();
    EXPECT_EQ(Take(), Calls{}) << "given back twice";

    ModeKeeper second{Modes};
    second.Take(640, 480, 16);
    second.FocusChanged(false, 0);
    second.Update(ModeKeeper::LossGrace);
    second.Exit(); // already the desktop's
    EXPECT_EQ(Take(), (Calls{"take 640x480x16", "give back minimised"}));
}

TEST_F(ModeKeeperTest, InTheBackgroundANewModeWaitsForTheFocus) {
    // A replay runs its frames in the background, F12 included.
    Keeper.Take(640, 480, 16);
    Keeper.FocusChanged(false, 0);
    PassAt(ModeKeeper::LossGrace);
    Take();
    EXPECT_TRUE(Keeper.Take(800, 600, 32));
    EXPECT_EQ(Take(), Calls{});
    Keeper.FocusChanged(true, 5000);
    EXPECT_EQ(Take(), Calls{"take 800x600x32"});
}

TEST_F(ModeKeeperTest, WithoutAFullScreenModeTheFocusTouchesNothing) {
    // Windowed and desktop full-screen runs never take a mode.
    Keeper.FocusChanged(false, 0);
    PassAt(10000);
    Keeper.FocusChanged(true, 20000);
    Keeper.Exit();
    EXPECT_EQ(Take(), Calls{});

    // Nor does a run whose mode could not be had, once it has given up.
    Modes.TakeWorks = false;
    EXPECT_FALSE(Keeper.Take(640, 480, 16));
    Keeper.Forget();
    Keeper.FocusChanged(false, 30000);
    PassAt(40000);
    Keeper.FocusChanged(true, 50000);
    Keeper.Exit();
    EXPECT_EQ(Take(), Calls{"take 640x480x16"});
}

TEST_F(ModeKeeperTest, AModeThatCannotBeHadAgainIsReported) {
    Keeper.Take(640, 480, 16);
    Keeper.FocusChanged(false, 0);
    PassAt(ModeKeeper::LossGrace);
    Modes.TakeWorks = false;
    EXPECT_FALSE(Keeper.FocusChanged(true, 1000));
    EXPECT_FALSE(Keeper.FullScreen());
    Keeper.Exit();
    EXPECT_EQ(Take(), (Calls{"take 640x480x16", "give back minimised", "take 640x480x16"}));
}

} // namespace
} // namespace shoals
