// The main window's side of the play surface: paint boxes, mouse events,
// scroll bars, and carrying out the surface's responses.
#include "game/engine/EngineTexts.h"
#include "game/engine/UserDialogs.h"
#include "game/play/PlaySurface.h"
#include "game/play/SurfaceTexts.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/play/EmptyFieldHint.h"
#include "game/windows/play/UnitMain.h"
#include "game/windows/play/UnitMotivFenster.h"
#include "widgets/PictureImage.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>

namespace tesselino {

namespace {

std::optional<MouseButton> PlayButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

void TformMain::connectPlaySurface()
{
    feldPaintBox_->onPaint = [this](QPainter& painter) {
        followDisplayScale(teilePaintBox_);
        if (!play_->CurrentZoom().Identity() || !play_->DisplayScale().Identity()) {
            // The surface keeps the view in device pixels; it fills the whole box.
            painter.save();
            toDevicePixels(painter);
            painter.drawImage(QPoint(0, 0), pictureImage(play_->ViewPicture()));
            paintFlash(painter);
            painter.restore();
            return;
        }
        const Rect view = play_->FieldViewRect();
        const QRect source(view.left, view.top, view.right - view.left, view.bottom - view.top);
        // A view larger than the field shows it in the middle (scroll below 0).
        const Point scroll = play_->FieldScroll();
        const QPoint at(view.left - scroll.x, view.top - scroll.y);
        painter.drawImage(at, pictureImage(std::as_const(state_.FieldPicture)), source);
        // and no pixels from outside it.
        const QRegion rest = QRegion(feldPaintBox_->rect()) - QRect(at, source.size());
        for (const QRect& r : rest)
            painter.fillRect(r, QColor(64, 64, 64));
        paintFlash(painter);
    };
    feldPaintBox_->onResize = [this](int w, int h) {
        applyWithScrollRanges(play_->SetFieldViewSize(w, h));
        emptyFieldHint_->centre();
    };
    feldPaintBox_->onMouseDown = [this](Qt::MouseButton b, int x, int y) {
        keepBeforePickUp();
        if (const auto button = PlayButton(b))
            apply(play_->feldPaintBoxMouseDown(*button, x, y, xscrollTeileX_->value(), xscrollTeileY_->value()));
    };
    feldPaintBox_->onMouseMove = [this](int x, int y) {
        apply(play_->feldPaintBoxMouseMove(x, y, xscrollTeileX_->value(), xscrollTeileY_->value()));
        // Carried near the view's edge: the view scrolls on, while the hand rests.
        if (play_->EdgeScrollStep() != Point{} && !edgeScrollTimer_->isActive())
            edgeScrollTimer_->start();
    };
    feldPaintBox_->onLeave = [this] {
        // Outside the box only a held button still reports the pointer.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            edgeScrollTimer_->stop();
    };
    flashTimer_ = new QTimer(this);
    flashTimer_->setSingleShot(true);
    flashTimer_->setInterval(PlaySurface::kFlashMs);
    connect(flashTimer_, &QTimer::timeout, this, [this] {
        if (!play_->Flashing())
            return;
        play_->EndFlash();
        feldPaintBox_->update();
    });
    edgeScrollTimer_ = new QTimer(this);
    edgeScrollTimer_->setInterval(20);
    connect(edgeScrollTimer_, &QTimer::timeout, this, [this] {
        const Point step = play_->EdgeScrollStep();
        const Point before = play_->FieldScroll();
        if (step != Point{})
            apply(play_->ScrollFieldBy(step.x, step.y));
        if (play_->FieldScroll() == before)
            edgeScrollTimer_->stop();
    });
    feldPaintBox_->onMouseUp = [this](Qt::MouseButton b, int x, int y) {
        if (const auto button = PlayButton(b))
            apply(play_->feldPaintBoxMouseUp(*button, x, y, xscrollTeileX_->value(), xscrollTeileY_->value()));
        tellKeepProblemOnceDropped();
    };
    feldPaintBox_->onWheel = [this](const QWheelEvent& event) {
        const QPoint at = event.position().toPoint();
        if (event.modifiers() & Qt::ControlModifier) {
            // A step per notch, so a fine wheel or a touchpad does not race through them.
            const int steps = zoomWheel_.Take(event.angleDelta().y(), 1);
            Zoom zoom = play_->CurrentZoom();
            for (int i = 0; i < std::abs(steps); ++i)
                zoom = steps > 0 ? ZoomIn(zoom) : ZoomOut(zoom);
            if (zoom != play_->CurrentZoom())
                setZoom(zoom, at);
            return true;
        }
        // View pixels; the wheel turned forward scrolls up (or left with Shift).
        QPoint move = -event.pixelDelta();
        if (move.isNull())
            move = {-fieldWheelX_.Take(event.angleDelta().x(), kWheelNotchPixels),
                    -fieldWheelY_.Take(event.angleDelta().y(), kWheelNotchPixels)};
        if (event.modifiers() & Qt::ShiftModifier)
            move = {move.x() + move.y(), 0};
        if (!move.isNull())
            apply(play_->ScrollFieldBy(move.x(), move.y()));
        return true;
    };

    teilePaintBox_->onPaint = [this](QPainter& painter) {
        followDisplayScale(feldPaintBox_);
        // The strip picture has device pixels.
        painter.save();
        toDevicePixels(painter);
        const Picture& strip = state_.StoreStripPicture;
        painter.drawImage(QPoint(0, 0), pictureImage(strip));
        // Until the strip picture has the box's size (no resize yet) the rest is grey.
        const Zoom scale = play_->DisplayScale();
        const QRect box(0, 0, scale.ToViewCeil(teilePaintBox_->width()), scale.ToViewCeil(teilePaintBox_->height()));
        for (const QRect& r : QRegion(box) - QRect(0, 0, strip.width(), strip.height()))
            painter.fillRect(r, QColor(128, 128, 128));
        painter.restore();
        if (play_->StoreEdgesDone())
            paintEdgesDoneNote(painter);
    };
    teilePaintBox_->onWheel = [this](const QWheelEvent& event) {
        // The store scrolls sideways whichever way the wheel turns, three
        // small steps to a notch as a scroll bar would.
        const QPoint pixels = event.pixelDelta();
        const int move = !pixels.isNull() ? -play_->StoreSpan(pixels.x() + pixels.y())
                                          : -storeWheel_.Take(event.angleDelta().x() + event.angleDelta().y(),
                                                              3 * repositoryScrollbar_->singleStep());
        repositoryScrollbar_->setValue(repositoryScrollbar_->value() + move);
        return true;
    };
    teilePaintBox_->onResize = [this](int w, int h) {
        apply(play_->SetStoreViewSize(w, h));
        setStoreScrollSteps();
    };
    teilePaintBox_->onMouseDown = [this](Qt::MouseButton b, int x, int y) {
        if (play_->StoreEdgesDone()) {
            // The note in the strip: every edge piece lies, show the others.
            action(QStringLiteral("NurRandteile1"))->setChecked(false);
            NurRandteile1Click();
            return;
        }
        keepBeforePickUp();
        const auto button = PlayButton(b);
        apply(play_->teilePaintBoxMouseDown(button.value_or(MouseButton::Left), x, y, repositoryScrollbar_->value()));
    };

    connect(xscrollTeileX_, &QScrollBar::valueChanged, this,
            [this](int x) { apply(play_->SetFieldScroll(x, xscrollTeileY_->value())); });
    connect(xscrollTeileY_, &QScrollBar::valueChanged, this,
            [this](int y) { apply(play_->SetFieldScroll(xscrollTeileX_->value(), y)); });
    connect(repositoryScrollbar_, &QScrollBar::valueChanged, this,
            [this](int position) { apply(play_->SetStoreScroll(position)); });
}

void TformMain::showField()
{
    feldPaintBox_->repaint();
}

void TformMain::showStore()
{
    repositoryScrollbar_->setMaximum(play_->StoreScrollMax());
    // The note of a finished edge is there to be clicked.
    if (play_->StoreEdgesDone())
        teilePaintBox_->setCursor(Qt::PointingHandCursor);
    else
        teilePaintBox_->unsetCursor();
    teilePaintBox_->repaint();
}

void TformMain::followDisplayScale(QWidget* other)
{
    // The window may have moved to a screen of another scale since the last paint.
    const Zoom scale = DisplayScaleOf(feldPaintBox_->devicePixelRatioF());
    if (scale == play_->DisplayScale())
        return;
    play_->SetDisplayScale(scale);
    other->update();
}

void TformMain::toDevicePixels(QPainter& painter) const
{
    const Zoom scale = play_->DisplayScale();
    painter.scale(static_cast<double>(scale.Den) / scale.Num, static_cast<double>(scale.Den) / scale.Num);
}

void TformMain::paintFlash(QPainter& painter)
{
    if (!play_->Flashing())
        return;
    const std::uint32_t c = PlaySurface::kFlashColour;
    const QColor colour(static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF));
    for (const Rect& r : play_->FlashRects())
        painter.fillRect(QRect(r.left, r.top, r.width(), r.height()), colour);
}

void TformMain::writeStatusCounts()
{
    for (int i = 0; i < 3; ++i)
        setStatusText(i, QString::fromStdString(play_->StatusPanel(i)));
}

void TformMain::apply(const SurfaceResponse& response)
{
    if (response.fieldScroll) {
        const QSignalBlocker blockX(xscrollTeileX_);
        const QSignalBlocker blockY(xscrollTeileY_);
        xscrollTeileX_->setValue(response.fieldScroll->x);
        xscrollTeileY_->setValue(response.fieldScroll->y);
    }
    if (response.pointer)
        QCursor::setPos(feldPaintBox_->mapToGlobal(QPoint(response.pointer->x, response.pointer->y)));
    if (response.storeHeight && *response.storeHeight != teilePaintBox_->height()) {
        // The new height reaches the surface through the paint box's resize.
        teilePaintBox_->setFixedHeight(*response.storeHeight);
        if (QLayout* l = teilePaintBox_->parentWidget()->layout())
            l->activate();
    }
    if (response.showStore)
        showStore();
    if (response.showField) {
        showField();
        // A game that ended takes its motif off the motif window too.
        if (!state_.Running && partners_.motivFenster)
            partners_.motivFenster->update();
    }
    if (response.statusChanged)
        writeStatusCounts();
    if (response.popup) {
        action(QStringLiteral("DiesesTeilzurckinsLager1"))->setEnabled(response.popup->singlePieceEnabled);
        PopupMenu1_->popup(feldPaintBox_->mapToGlobal(QPoint(response.popup->at.x, response.popup->at.y)));
    }
    if (response.congratulate) {
        keptGameEnded();  // a finished game is not resumed
        finishGame();
    }
    if (response.gameChanged)
        keepChanged();
    if (response.pulledOntoField)
        dialogs_.inform(kHintCaption, kPulledOntoFieldText);
    if (response.flash)
        flashTimer_->start();  // a flash under way starts again for the new group
    showStoreStripWhileNeeded();
    showEmptyFieldHintWhileNoGame();
}

void TformMain::setFieldScrollRanges()
{
    // Positions are field pixels at every zoom. A view larger than the
    // field has nothing more to show: one position, which centres it.
    const Point span = play_->FieldViewSpan();
    xscrollTeileX_->setPageStep(std::max(1, span.x - 20));
    xscrollTeileY_->setPageStep(std::max(1, span.y - 20));
    const Point min = play_->FieldScrollMin(), max = play_->FieldScrollMax();
    xscrollTeileX_->setRange(min.x, max.x);
    xscrollTeileY_->setRange(min.y, max.y);
}

void TformMain::setStoreScrollSteps()
{
    const int b = state_.PieceBoxSize();
    repositoryScrollbar_->setSingleStep(std::max(1, b / 2));
    repositoryScrollbar_->setPageStep(std::max(1, play_->StoreSpan(teilePaintBox_->width()) - b));
}

void TformMain::applyWithScrollRanges(const SurfaceResponse& response)
{
    {
        // Ranges and positions change together; the surface already has the positions.
        const QSignalBlocker blockX(xscrollTeileX_);
        const QSignalBlocker blockY(xscrollTeileY_);
        setFieldScrollRanges();
    }
    apply(response);
}

void TformMain::setZoom(Zoom zoom, std::optional<QPoint> keep)
{
    applyWithScrollRanges(
        play_->SetZoom(zoom, keep ? std::optional<Point>(Point{keep->x(), keep->y()}) : std::nullopt));
    if (play_->StoreZoomed()) {
        // Zoomed along, the rows are higher or lower: as many as fit now.
        updateStoreRows();
        setStoreScrollSteps();
    }
    writeZoomStatus();
}

void TformMain::writeZoomStatus()
{
    zoomPanel_->setText(QString::fromUtf8(kZoomPrefix) + QString::number(play_->CurrentZoom().Percent()) +
                        QString::fromUtf8(kZoomSuffix));
}

void TformMain::Vergroessern1Click()
{
    setZoom(ZoomIn(play_->CurrentZoom()));
}

void TformMain::Verkleinern1Click()
{
    setZoom(ZoomOut(play_->CurrentZoom()));
}

void TformMain::Originalgroesse1Click()
{
    setZoom({1, 1});
}

void TformMain::GanzesSpielfeld1Click()
{
    setZoom(
        ZoomToFit(feldPaintBox_->width(), feldPaintBox_->height(), GameState::kFieldWidth, GameState::kFieldHeight));
    // The whole field fits: the scroll range has one position on each axis
    // (below 0 where the view is larger, which centres the field).
    xscrollTeileX_->setValue(xscrollTeileX_->minimum());
    xscrollTeileY_->setValue(xscrollTeileY_->minimum());
}

void TformMain::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    std::optional<FieldKey> key;
    switch (event->key()) {
    case Qt::Key_Left: key = FieldKey::Left; break;
    case Qt::Key_Right: key = FieldKey::Right; break;
    case Qt::Key_Up: key = FieldKey::Up; break;
    case Qt::Key_Down: key = FieldKey::Down; break;
    case Qt::Key_PageUp: key = FieldKey::PageUp; break;
    case Qt::Key_PageDown: key = FieldKey::PageDown; break;
    case Qt::Key_Home: key = FieldKey::Home; break;
    case Qt::Key_End: key = FieldKey::End; break;
    default: break;
    }
    if (!key || !plain) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    apply(play_->ScrollFieldByKey(*key));
    event->accept();
}

void TformMain::NurRandteile1Click()
{
    apply(play_->SetEdgePiecesOnly(action(QStringLiteral("NurRandteile1"))->isChecked()));
}

void TformMain::LoseTeile1Click()
{
    apply(play_->SetOutlineLoosePieces(action(QStringLiteral("LoseTeile1"))->isChecked()));
}

void TformMain::DiesesTeilzurckinsLager1Click()
{
    apply(play_->ReturnPopupPiece());
}

void TformMain::AlleEinzelteilezurckinsLager2Click()
{
    apply(play_->ReturnSinglePiecesFromPopup());
}

void TformMain::AlleEinzelteilezurckinsLAger1Click()
{
    apply(play_->ReturnSinglePiecesFromMenu());
}

}  // namespace tesselino
