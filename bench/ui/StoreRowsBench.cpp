// The store of the largest game (19,200 pieces) through the real main
// window: a full repaint of the strip and one scroll step, with 6 rows at
// 25 % drawn at the field's zoom, against 6 rows and one row at 100 %.
// Each is the strip drawn anew and painted into the window.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QScrollBar>

#include "LargestGameWindow.h"
#include "game/play/PlaySurface.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/UnitMain.h"

using namespace tesselino;

namespace {

// One window with the largest game, made once without the dialog.
TformMain& StoreWindow()
{
    static GameWindows* windows = MakeLargestGameWindow();
    return windows->main();
}

// Args: rows, zoom in percent (the store zoomed along when not 100), and
// 0 for a full repaint or 1 for a scroll step.
void BM_WindowStore(benchmark::State& state)
{
    TformMain& main = StoreWindow();
    if (main.state().PieceCount != 19200) {
        state.SkipWithError("the window made no game");
        return;
    }
    const int rows = static_cast<int>(state.range(0));
    const int percent = static_cast<int>(state.range(1));
    const bool scroll = state.range(2) == 1;
    main.setZoom(ZoomFromPercent(percent));
    QAction* zoomed = main.action(QStringLiteral("LagerMitzoomen1"));
    if (zoomed->isChecked() != (percent != 100))
        zoomed->trigger();
    main.setStoreRows(rows);
    QApplication::processEvents();
    if (main.play().StoreRows() != rows) {
        state.SkipWithError("the rows do not fit");
        return;
    }
    QScrollBar* bar = main.repositoryScrollbar();
    bar->setValue(bar->maximum() / 2);
    int step = 0;
    for (auto _ : state) {
        if (scroll) {
            // Back and forth, so every step is a real move.
            bar->setValue(bar->value() + (++step % 2 ? bar->singleStep() : -bar->singleStep()));
        } else {
            main.play().RedrawStore();
            main.teilePaintBox()->repaint();
        }
    }
    const int width = main.teilePaintBox()->width();
    state.counters["strip_px"] = width * main.teilePaintBox()->height();
    state.counters["pieces_in_view"] = main.play().StoreSpan(width) / main.state().PieceBoxSize() * rows;
}
BENCHMARK(BM_WindowStore)
    ->Args({6, 25, 0})
    ->Args({6, 25, 1})
    ->Args({6, 100, 0})
    ->Args({6, 100, 1})
    ->Args({1, 100, 0})
    ->Args({1, 100, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
