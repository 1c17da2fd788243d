// The main window's view as it is kept with a game, and bringing it back.
#include "game/engine/GameState.h"
#include "game/play/PlaySurface.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/play/UnitMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace tesselino {

ViewState TformMain::currentView() const
{
    ViewState view;
    // A maximised window comes back maximised over the size it had before.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    view.WindowWidth = normal.width();
    view.WindowHeight = normal.height();
    view.Maximised = isMaximized();
    view.ZoomPercent = play_->CurrentZoom().Percent();
    view.FieldX = xscrollTeileX_->value();
    view.FieldY = xscrollTeileY_->value();
    view.StorePosition = repositoryScrollbar_->value();
    view.StoreRows = storeRowsChosen_;
    return view;
}

void TformMain::restoreView(const std::optional<ViewState>& view)
{
    if (!view) {
        // An older game: its pieces in the middle of the view.
        if (state_.FieldCount == 0)
            return;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        const int b = state_.PieceBoxSize();
        for (int k = 1; k <= state_.FieldCount; ++k) {
            // Copied out: the record is packed, std::min would bind a misaligned reference.
            const int x = state_.Field[k].X, y = state_.Field[k].Y;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + b);
            bottom = std::max(bottom, y + b);
        }
        const Point span = play_->FieldViewSpan();
        xscrollTeileX_->setValue((left + right) / 2 - span.x / 2);
        xscrollTeileY_->setValue((top + bottom) / 2 - span.y / 2);
        return;
    }
    if (isMaximized() && !view->Maximised)
        showNormal();
    if (view->WindowWidth > 0 && view->WindowHeight > 0) {
        // Never beyond the screen it comes back on, never below the minimum.
        QSize size(view->WindowWidth, view->WindowHeight);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize());
        resize(size.expandedTo(minimumSize()));
        // Grown from where the smaller window stood, it would reach off the screen.
        CentreOnScreen(this);
    }
    if (view->Maximised && !isMaximized())
        showMaximized();
    // A zoom that is no step shows the field at 100 %.
    setZoom(ZoomFromPercent(view->ZoomPercent));
    // The scroll bars hold the positions within their ranges.
    xscrollTeileX_->setValue(view->FieldX);
    xscrollTeileY_->setValue(view->FieldY);
    // The rows before the store's position: they decide its range.
    storeRowsChosen_ = std::clamp(view->StoreRows, 1, kMaxStoreRows);
    updateStoreRows();
    repositoryScrollbar_->setValue(view->StorePosition);
}

}  // namespace tesselino
