// A steady playing frame allocates nothing: every heap allocation of the process is counted here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "core/NullPlatform.h"
#include "game/DataFolder.h"
#include "game/Frame.h"
#include "game/InBetween.h"
#include "game/Rules.h"
#include "gl/GlTable.h"

namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace shoals {
namespace {

TEST(AllocationTest, SteadyPlayingFramesAllocateNothing) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 99, 10);
    Game& game = measured.TheGame;
    measured.Sound.Plays.reserve(100000); // the test's own record of plays must not count
    const InputEvent& frame = measured.SailingFrame;
    // Warm up: pickups placed, voices grown to their steady number, spray pool filled, texts written once.
    for (int i = 0; i < 200; ++i) {
        game.Life = 100;
        ApplyEvent(game, frame);
    }
    ASSERT_EQ(game.GameState, 1);
    long before = Allocations.load();
    for (int i = 0; i < 300; ++i) {
        game.Life = 100;
        ApplyEvent(game, frame);
    }
    EXPECT_EQ(Allocations.load() - before, 0) << "heap allocations in 300 playing frames";
}

// --smooth: keeping each step's view and drawing pictures between the steps allocates nothing either.
TEST(AllocationTest, PicturesBetweenStepsAllocateNothing) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 98, 10);
    Game& game = measured.TheGame;
    measured.Sound.Plays.reserve(100000);
    const InputEvent& frame = measured.SailingFrame;
    auto history = std::make_unique<StepHistory>(); // made once, at the start of a run
    for (int i = 0; i < 200; ++i) {
        game.Life = 100;
        ApplyEvent(game, frame);
        history->Capture(game);
    }
    long before = Allocations.load();
    for (int i = 0; i < 100; ++i) {
        game.Life = 100;
        ApplyEvent(game, frame);
        history->Capture(game);
        for (double fraction : {0.25, 0.5, 0.75}) EXPECT_TRUE(history->Draw(game, fraction));
    }
    EXPECT_EQ(Allocations.load() - before, 0) << "heap allocations in 100 steps and 300 pictures between them";
}

} // namespace
} // namespace shoals
