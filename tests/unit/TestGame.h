// A game on does-nothing services and the recording GL table, for tests of single steps and frames, and of the
// pictures drawn from the views its frames take.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/Game.h"
#include "core/NullPlatform.h"
#include "core/StepView.h"
#include "game/Events.h"
#include "game/Frame.h"
#include "game/Startup.h"
#include "gl/GlTable.h"
#include "picture/Painter.h"

namespace shoals::testing {

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, Recording);
        PrepareGame(TheGame, Services{&Screen, &Sound, &Music, [this](const std::string& text) {
                                          Shown.push_back(text);
                                      }});
    }
    void TearDown() override { FillNullGl(gl); }

    // A frame with these virtual keys held.
    void Frame(std::initializer_list<int> keys = {}) {
        InputEvent event;
        event.Kind = EventKind::Frame;
        for (int key : keys) event.Keys.Down[key] = true;
        ApplyEvent(TheGame, event);
    }
    // A frame with these keys held, and its picture drawn from the view it took (when it ran to its end).
    void FrameWithPicture(std::initializer_list<int> keys = {}) {
        InputEvent event;
        event.Kind = EventKind::Frame;
        for (int key : keys) event.Keys.Down[key] = true;
        if (ApplyEvent(TheGame, event, View.get())) Pictures.DrawStep(*View, PictureFrame{});
    }
    // Start-up on the game's own data (the does-nothing sound device reads its waves there too), without a
    // table file; the pictures and the mesh go to Loaded.
    void StartUpOnTheData(uint32_t seed) {
        Sound.DataFolder = SHOALS_DATA_DIR;
        StartUpGame(TheGame, seed, {SHOALS_DATA_DIR, &Loaded});
    }
    // The drawing side, after start-up: the pictures it read in their texture objects.
    void PreparePictures() { Pictures.Prepare(Loaded); }
    void Event(EventKind kind, std::string text = {}) {
        InputEvent event;
        event.Kind = kind;
        event.Text = std::move(text);
        ApplyEvent(TheGame, event);
    }

    GlRecording Recording;
    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    std::vector<std::string> Shown;
    // The game is large (three height grids): keep it off the stack.
    std::unique_ptr<Game> Owned = std::make_unique<Game>();
    Game& TheGame = *Owned;
    std::unique_ptr<StepView> View = std::make_unique<StepView>();
    Assets Loaded; // what start-up read for the drawing side
    Painter Pictures;
};

} // namespace shoals::testing
