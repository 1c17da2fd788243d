// The largest game through the real main window at 25 %, all but one of its
// 19,200 pieces laid as one group: the frames of carrying that group (a
// pointer move), picking it up and putting it down, each the mouse event
// and the paint that shows it; and a repaint of the whole view.
//
// The display scale is the offscreen platform's, 1 unless QT_SCALE_FACTOR
// says otherwise (counter display_scale): run with QT_SCALE_FACTOR=2 for
// the view at scale 2, drawn at device pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "LargestGameWindow.h"
#include "game/play/PlaySurface.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/UnitMain.h"
#include "testkit/Stopwatch.h"

using namespace tesselino;

namespace {

constexpr int kOrigin = 150;  // field place of the first piece's box

// One window whose game has every piece but the last in one group at its
// solved place (the whole puzzle would end the game at the first drop).
TformMain& GroupWindow()
{
    static GameWindows* windows = [] {
        GameWindows* w = MakeLargestGameWindow();
        TformMain& main = w->main();
        if (main.state().PieceCount != 19200)
            return w;
        GameState& game = main.state();
        const int s = game.SegmentSize;
        std::vector<int> recordOf(static_cast<std::size_t>(game.PieceCount) + 1, 0);
        for (int position = game.StoreCount; position >= 1; --position) {
            const int piece = game.Store[position];
            if (piece == game.PieceCount)
                continue;
            const GridCell cell = game.CellOf(piece);
            game.TakeFromStore(position);
            recordOf[piece] = game.AddFieldRecord(piece, kOrigin + cell.Column * s, kOrigin + cell.Row * s);
        }
        const int columns = game.Columns();
        for (int piece = 1; piece < game.PieceCount; ++piece) {
            const int k = recordOf[piece];
            const GridCell cell = game.CellOf(piece);
            if (cell.Column + 1 < columns && recordOf[piece + 1]) {
                game.Field[k].LinkRight = recordOf[piece + 1];
                game.Field[recordOf[piece + 1]].LinkLeft = k;
            }
            if (piece + columns < game.PieceCount && recordOf[piece + columns]) {
                game.Field[k].LinkBottom = recordOf[piece + columns];
                game.Field[recordOf[piece + columns]].LinkTop = k;
            }
        }
        main.apply(main.play().GameReplaced());  // the surface's groups follow the laid records
        main.setZoom({1, 4});
        QApplication::processEvents();
        return w;
    }();
    return windows->main();
}

void Send(QWidget* box, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

void Click(QWidget* box, QPoint at)
{
    Send(box, QEvent::MouseButtonPress, Qt::LeftButton, at);
    Send(box, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

bool Ready(TformMain& main, benchmark::State& state)
{
    if (main.state().FieldCount != 19199) {
        state.SkipWithError("the window made no game");
        return false;
    }
    state.counters["display_scale"] = main.feldPaintBox()->devicePixelRatioF();
    return true;
}

// The paint box point over the middle of the group.
QPoint GroupMiddle(TformMain& main)
{
    const GameState& game = main.state();
    const Zoom zoom = main.play().CurrentZoom();
    const Point scroll = main.play().FieldScroll();
    const int m = game.PieceMargin(), s = game.SegmentSize;
    const int fx = kOrigin + m + game.Columns() / 2 * s + s / 2, fy = kOrigin + m + game.Rows() / 2 * s + s / 2;
    return {zoom.ToViewCeil(fx - scroll.x), zoom.ToViewCeil(fy - scroll.y)};
}

// Arg 0: a move of the carried group; 1: picking it up; 2: putting it down.
// The iteration time is the frame's wall time; cpu_ms its processor time,
// which says more on a busy machine.
void BM_WindowCarryLargestGroup(benchmark::State& state)
{
    TformMain& main = GroupWindow();
    if (!Ready(main, state))
        return;
    QWidget* field = main.feldPaintBox();
    const QPoint on = GroupMiddle(main);
    const int kind = static_cast<int>(state.range(0));
    Send(field, QEvent::MouseMove, Qt::NoButton, on);
    if (kind == 0)
        Click(field, on);
    int n = 0;
    double cpu = 0;
    const auto timed = [&](auto&& frame) {
        const testing::Stopwatch watch;
        frame();
        const testing::Spent spent = watch.elapsed();
        state.SetIterationTime(spent.Wall / 1e3);
        cpu += spent.Cpu;
    };
    for (auto _ : state) {
        // Back and forth by a few view pixels, so each frame moves the group.
        const bool out = ++n % 2 == 1;
        const QPoint to = on + (out ? QPoint(3, 2) : QPoint(0, 0));
        if (kind == 0) {
            timed([&] { Send(field, QEvent::MouseMove, Qt::NoButton, to); });
            continue;
        }
        if (kind == 1) {
            timed([&] { Click(field, on); });
            Send(field, QEvent::MouseMove, Qt::NoButton, on + QPoint(1, 0));
            Click(field, on + QPoint(1, 0));
        } else {
            Click(field, on);
            Send(field, QEvent::MouseMove, Qt::NoButton, to);
            timed([&] { Click(field, to); });
        }
        Send(field, QEvent::MouseMove, Qt::NoButton, on);
        if (main.play().CarriedPiece() != 0) {
            state.SkipWithError("the group stayed in the hand");
            break;
        }
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    if (kind == 0)
        Click(field, on);
    QApplication::processEvents();
}
BENCHMARK(BM_WindowCarryLargestGroup)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole view scaled afresh from the field picture and painted.
void BM_WindowWholeView(benchmark::State& state)
{
    TformMain& main = GroupWindow();
    if (!Ready(main, state))
        return;
    const Zoom zoom = ZoomFromPercent(static_cast<int>(state.range(0)));
    main.setZoom(zoom);
    double cpu = 0;
    for (auto _ : state) {
        const testing::Stopwatch watch;
        main.setZoom(zoom);  // the same zoom: the view is drawn anew, nothing else changes
        cpu += watch.elapsed().Cpu;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    const QSize size = main.feldPaintBox()->size() * main.feldPaintBox()->devicePixelRatioF();
    state.counters["device_px"] = size.width() * size.height();
    main.setZoom({1, 4});
}
BENCHMARK(BM_WindowWholeView)->Arg(25)->Arg(50)->Arg(200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
