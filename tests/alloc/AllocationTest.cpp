// A steady playing frame allocates nothing: every heap allocation of the process is counted here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "core/NullPlatform.h"
#include "support/MeasuredGame.h"
#include "game/Events.h"
#include "gl/GlTable.h"
#include "picture/WindowPictures.h"
#include "run/LiveRecording.h"
#include "run/RecordedFaults.h"
#include "run/Session.h"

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
    ASSERT_EQ(game.GameState, PlayingState);
    long before = Allocations.load();
    for (int i = 0; i < 300; ++i) {
        game.Life = 100;
        ApplyEvent(game, frame);
    }
    EXPECT_EQ(Allocations.load() - before, 0) << "heap allocations in 300 playing frames";
}

// A live run records every frame in memory as it is played, to keep its games at the end: that costs no
// allocation either, once the game runs.
TEST(AllocationTest, RecordingALiveGameInMemoryAllocatesNothing) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 97, 10);
    Game& game = measured.TheGame;
    measured.Sound.Plays.reserve(100000);
    RecordedMusic music(measured.Music);
    LiveRecording kept;
    ReplayWriter writer;
    writer.CopyInto(kept.Copy());
    writer.Begin(97, "en");
    Session session(game, music, &writer, nullptr, &kept);
    InputEvent frame = measured.SailingFrame;
    frame.Keys.Down[VkRight] = true; // "frame left right up", longer than a short string holds without the heap
    InputEvent clock;
    clock.Kind = EventKind::Clock;
    for (int i = 0; i < 200; ++i) {
        game.Life = 100;
        session.Deliver(frame);
    }
    ASSERT_EQ(game.GameState, PlayingState);
    const size_t recorded = kept.Recorded().size();
    long before = Allocations.load();
    for (int i = 0; i < 300; ++i) {
        game.Life = 100;
        session.Deliver(frame);
        if (i % 30 == 29) session.Deliver(clock);
    }
    EXPECT_EQ(Allocations.load() - before, 0) << "heap allocations in 300 recorded playing frames";
    EXPECT_EQ(kept.Recorded().size() - recorded, 300 * std::string_view("frame left right up\n").size() + 10 * 6);
}

// A font renderer that sets no letters (the platform's own allocates as it sets a text; what is counted here is the
// drawing side's): every text is as wide as its bytes.
class LetterlessTextSetter : public TextSetter {
  public:
    bool Open(std::span<const FontSpec>, std::string&) override { return true; }
    void SetScale(double) override {}
    int LineHeight(const FontSpec&) override { return 16; }
    int Width(const FontSpec&, std::string_view utf8) override { return 8 * static_cast<int>(utf8.size()); }
    bool Set(const FontSpec&, std::string_view, TextImage& image) override {
        image.Width = image.Height = 0;
        return false;
    }
};

// In a window: each step's view taken, its picture and its HUD drawn, and (--smooth) pictures drawn between the
// steps, allocate nothing either.
TEST(AllocationTest, PicturesOfStepsAndBetweenThemAllocateNothing) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 98, 10);
    Game& game = measured.TheGame;
    measured.Sound.Plays.reserve(100000);
    const InputEvent& frame = measured.SailingFrame;
    FillNullGl(gl);
    LetterlessTextSetter texts;
    auto pictures = std::make_unique<WindowPictures>(texts); // made once, at the start of a run
    pictures->Prepare(game, measured.Loaded);
    const PictureFrame picture{640, 480};
    const auto step = [&] {
        game.Life = 100;
        if (ApplyEvent(game, frame, &pictures->ViewForNextStep())) {
            pictures->StepTaken(game, true);
            pictures->DrawStep(picture);
        }
    };
    for (int i = 0; i < 200; ++i) step();
    long before = Allocations.load();
    for (int i = 0; i < 100; ++i) {
        step();
        for (double fraction : {0.25, 0.5, 0.75}) EXPECT_TRUE(pictures->DrawBetween(fraction, picture));
    }
    EXPECT_EQ(Allocations.load() - before, 0) << "heap allocations in 100 steps and 300 pictures between them";
}

} // namespace
} // namespace shoals
