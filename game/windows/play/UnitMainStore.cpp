// The main window's store: its rows (menu and grip), its zoom, and the note
// the strip shows when the edge filter leaves nothing to show.
#include "game/play/PlaySurface.h"
#include "game/play/SurfaceTexts.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/StoreRowsHandle.h"
#include "game/windows/play/UnitMain.h"
#include "widgets/KitFont.h"
#include "widgets/TTexturpanel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tesselino {

namespace {

// The menu offers up to this many rows; the grip goes further.
constexpr int kMenuRows = 12;
// Rows the menu offers before a game gave the slots their size.
constexpr int kMenuRowsWithoutGame = 6;

}  // namespace

int TformMain::maxStoreHeight() const
{
    // Most of the room store and field share: the field keeps a quarter.
    const QWidget* shared = teilePaintBox_->parentWidget();
    const int room =
        shared->height() - Texturpanel1_->height() - repositoryScrollbar_->height() - storeRowsHandle_->height();
    return room * 3 / 4;
}

void TformMain::setStoreRows(int rows)
{
    storeRowsChosen_ = std::clamp(rows, 1, kMaxStoreRows);
    updateStoreRows();
}

void TformMain::updateStoreRows()
{
    const int rows = std::min(storeRowsChosen_, play_->StoreRowsFitting(maxStoreHeight()));
    const int before = play_->StoreRows();
    if (rows == before)
        return;
    // The piece at the strip's left edge stays in sight.
    const int b = state_.PieceBoxSize();
    const long long firstSlot = b > 0 ? static_cast<long long>(repositoryScrollbar_->value()) / b * before : 0;
    apply(play_->SetStoreRows(rows));
    setStoreScrollSteps();
    if (b > 0)
        repositoryScrollbar_->setValue(static_cast<int>(firstSlot / rows * b));
}

void TformMain::dragStoreRows(int parentY)
{
    if (state_.PieceBoxSize() <= 0)
        return;
    // The grip's middle follows the pointer; the rows are the nearest whole number.
    const double rowHeight = static_cast<double>(play_->StoreHeight()) / play_->StoreRows();
    const int wanted = parentY - teilePaintBox_->y() - repositoryScrollbar_->height() - StoreRowsHandle::kHeight / 2;
    const int rows = static_cast<int>(std::lround(wanted / rowHeight));
    // What does not fit is not chosen: the grip stops where the store does.
    setStoreRows(std::clamp(rows, 1, play_->StoreRowsFitting(maxStoreHeight())));
}

void TformMain::fillStoreRowsMenu()
{
    storeRowsMenu_->clear();
    auto* group = new QActionGroup(storeRowsMenu_);
    const int offered = state_.PieceBoxSize() > 0 ? std::min(kMenuRows, play_->StoreRowsFitting(maxStoreHeight()))
                                                  : kMenuRowsWithoutGame;
    const int shown = state_.PieceBoxSize() > 0 ? play_->StoreRows() : storeRowsChosen_;
    for (int rows = 1; rows <= offered; ++rows) {
        const QString text =
            rows == 1 ? QString::fromUtf8(kMenuStoreOneRow) : QString::fromUtf8(kMenuStoreRowsOf).arg(rows);
        QAction* item = storeRowsMenu_->addAction(text);
        item->setObjectName(QStringLiteral("Lagerzeilen%1").arg(rows));
        item->setCheckable(true);
        item->setChecked(rows == shown);
        item->setActionGroup(group);
        connect(item, &QAction::triggered, this, [this, rows] { setStoreRows(rows); });
    }
}

void TformMain::LagerMitzoomen1Click()
{
    apply(play_->SetStoreZoomed(action(QStringLiteral("LagerMitzoomen1"))->isChecked()));
    // A zoomed-out row is lower: more of them may fit, or fewer zoomed in.
    updateStoreRows();
    setStoreScrollSteps();
}

void TformMain::paintEdgesDoneNote(QPainter& painter)
{
    // Over the empty checkerboard, in the strip's own area; too low for two
    // lines, it says it in one.
    const QRect area = teilePaintBox_->rect();
    QFont font = kitFont(8);
    painter.setFont(font);
    QString text = QString::fromUtf8(kStoreEdgesDoneNote);
    const QFontMetrics metrics(font);
    if (area.height() < 2 * metrics.lineSpacing() + 4)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QRect box = metrics.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text).adjusted(-8, -2, 8, 2);
    painter.fillRect(box.intersected(area), QColor(255, 255, 225));
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(box.intersected(area).adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace tesselino
