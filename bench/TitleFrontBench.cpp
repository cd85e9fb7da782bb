// What the screens over the title cost a frame: the table drawn over the picture (its texts set by SDL2_ttf once,
// then drawn from their textures) with the does-nothing GL table, and a tick of a kept game watched at 1x, 2x and
// 4x (its steps with their views taken, as the window's pictures need them).
#include <benchmark/benchmark.h>

#include <string>

#include "core/NullPlatform.h"
#include "core/StepView.h"
#include "gl/GlTable.h"
#include "picture/TablePicture.h"
#include "platform/SdlTextSetter.h"
#include "run/Watching.h"
#include "support/PrivateDataFolder.h"

namespace shoals {
namespace {

FrontView FullTable() {
    FrontView view;
    view.Shown = FrontView::Screen::Table;
    view.Heading = "Лучшие игры";
    view.Hint = "Стрелки и Enter или номер — смотреть игру, Tab — закрыть";
    for (size_t row = 0; row < view.Rows.size(); ++row) {
        view.Rows[row] = {std::to_string(row + 1) + ".  " + std::to_string(9000 - 1000 * int(row)) + "  Вася",
                          false, true};
    }
    view.Marked = 2;
    return view;
}

// One iteration: the table drawn over one picture (a 960 x 720 sharp one, its texts at 1.5 times).
void TableOverAPicture(benchmark::State& state) {
    FillNullGl(gl);
    SdlTextSetter texts;
    TablePicture picture(texts);
    std::string error;
    if (!texts.Open(TablePicture::Faces(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrontView view = FullTable();
    const PictureFrame frame{960, 720, 1.5};
    picture.Draw(view, frame);
    for (auto _ : state) {
        view.Selected = (view.Selected + 1) % 8; // the chosen row moves: no text is set again
        picture.Draw(view, frame);
    }
}
BENCHMARK(TableOverAPicture)->Unit(benchmark::kMicrosecond);

// A recording of a game in play: Space, then the throttle held.
std::string PlayedRecording(int frames) {
    std::string text = "shoals-replay 1\nseed 20\nframe space\n";
    for (int frame = 1; frame < frames; ++frame) {
        text += "frame up\n";
        if (frame % 30 == 0) text += "clock\n";
    }
    return text;
}

// One iteration: one tick of a kept game watched at that many steps a tick, each step taking its view.
void WatchedTick(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    PrivateDataFolder folder(SHOALS_DATA_DIR);
    NullSoundDevice sound;
    NullMusicDevice music;
    sound.KeepLog = music.KeepLog = false;
    sound.DataFolder = folder.DataFolder();
    Watching watching(sound, music, folder.DataFolder(), nullptr);
    const std::string recording = PlayedRecording(1500);
    auto view = std::make_unique<StepView>();
    std::string problem;
    for (auto _ : state) {
        state.PauseTiming();
        if (!watching.Active() || watching.Over()) {
            if (!watching.Start(recording, "bench", problem)) {
                state.SkipWithError(problem.c_str());
                return;
            }
        }
        state.ResumeTiming();
        for (int step = 0; step < steps; ++step) watching.Step(view.get());
    }
    state.counters["steps a tick"] = steps;
}
BENCHMARK(WatchedTick)->ArgName("speed")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace shoals
