// The cost of one edit of a full name box: the HUD drawn (its texts measured and set by SDL2_ttf) with the
// does-nothing GL table, after a character typed at the end or at the start of the name and after it is erased.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Widgets.h"
#include "gl/GlTable.h"
#include "picture/HudPicture.h"
#include "platform/SdlTextSetter.h"

namespace shoals {
namespace {

// One iteration is two edits, each followed by a frame's drawing: a character typed, then erased again.
void NameBoxEdit(benchmark::State& state) {
    const bool atStart = state.range(0) != 0;
    FillNullGl(gl);
    SdlTextSetter texts;
    HudPicture renderer(texts);
    std::string error;
    if (!texts.Open(HudPicture::Faces(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Widgets ui;
    InitialiseWidgets(ui);
    ui.Strip.Visible = false;
    ui.NameBox.Visible = true;
    ui.Focus = FocusOwner::NameBox;
    std::u32string name;
    while (name.size() + 1 < static_cast<size_t>(NameBoxMaxLength))
        name += U"Вася"[name.size() % 4];
    ui.NameBox.Text = name;
    ui.NameBox.Caret = static_cast<int32_t>(name.size());
    renderer.Draw(ui, PictureFrame{632, 453});
    const size_t at = atStart ? 0 : name.size();
    const long measuredBefore = renderer.NameMeasurements();
    for (auto _ : state) {
        ui.NameBox.Text.insert(at, 1, U'ж');
        ui.NameBox.Caret = static_cast<int32_t>(at + 1);
        renderer.Draw(ui, PictureFrame{632, 453});
        ui.NameBox.Text.erase(at, 1);
        ui.NameBox.Caret = static_cast<int32_t>(at);
        renderer.Draw(ui, PictureFrame{632, 453});
    }
    state.counters["measured per edit"] =
        benchmark::Counter(static_cast<double>(renderer.NameMeasurements() - measuredBefore) /
                           (2.0 * static_cast<double>(state.iterations())));
    state.counters["characters"] = static_cast<double>(NameBoxMaxLength);
}
BENCHMARK(NameBoxEdit)->ArgName("at_start")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace shoals
