/*
 * Builds the edge designer dialog and runs its editing. Draw paints the current curve into
 * picture_, which PaintBox1 only copies to the screen, and records in handles_ where each stored
 * point landed. A mouse press hit-tests those handles, each move writes snapped coordinates
 * straight into the curve table and redraws, and release ends the drag. The spin box picks the
 * curve, and the two buttons append a copy of it or remove it while keeping the spin box range in
 * step with the table. prepare must run before the window shows, so that range, current curve and
 * picture match the table.
 */
#include "game/windows/designer/UnitPuzzleDesigner.h"

#include "game/engine/CurveTable.h"
#include "game/engine/EdgeCurves.h"
#include "game/engine/EngineTexts.h"
#include "game/engine/UserDialogs.h"
#include "game/windows/kit/CentreOnScreen.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/kit/ProgramPictures.h"
#include "game/windows/kit/ShowHelpTopic.h"
#include "widgets/KitFont.h"
#include "widgets/TFloat.h"
#include "widgets/TLabel90.h"
#include "widgets/TTexturpanel.h"
#include "widgets/TmvPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>

namespace tesselino {

namespace {

constexpr int kToolbarHeight = 41;
constexpr int kLeftPanelWidth = 104;

// Builds a full cell outline whose top side is the given curve reference and whose other sides use
// reference 0, then pins slot 0 to (0, 0), the point DrawOutline starts its path from.
OutlinePoints TopSideOutline(const CurveTable& curves, std::int32_t reference)
{
    OutlinePoints outline{};
    PlaceSide(outline, curves, PieceSide::Top, reference);
    PlaceSide(outline, curves, PieceSide::Right, 0);
    PlaceSide(outline, curves, PieceSide::Bottom, 0);
    PlaceSide(outline, curves, PieceSide::Left, 0);
    outline[0] = {0, 0};
    return outline;
}

// Shifts both axes by kOffset; since 100 is a multiple of 10, a snapped point such as (30, -20)
// lands on the grid lines at (130, 80).
QPoint Screen(const CurvePoint& p)
{
    return {p.x + TformPuzzleDesigner::kOffset, p.y + TformPuzzleDesigner::kOffset};
}

void DrawOutline(QPainter& painter, const OutlinePoints& outline, const QColor& colour)
{
    // After slot 0, each triple is one cubic segment: two control points, then its end point. The
    // loop stops before a triple would run past the array.
    QPainterPath path(Screen(outline[0]));
    for (std::size_t i = 1; i + 2 < outline.size(); i += 3)
        path.cubicTo(Screen(outline[i]), Screen(outline[i + 1]), Screen(outline[i + 2]));
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

}  // namespace

TformPuzzleDesigner::TformPuzzleDesigner(CurveTable& curves, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), curves_(curves), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("formPuzzleDesigner"));
    setWindowTitle(QStringLiteral("Kanten-Designer"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(kitFont(8));

    Label901_ = new TLabel90(this);
    Label901_->setObjectName(QStringLiteral("Label901"));
    Label901_->setCaption(QStringLiteral(" Kanten-Designer"));
    Label901_->setCaptionFont(kitFont(24));
    Label901_->setFontColor(QColor(192, 192, 192));
    Label901_->setBgColor(QColor(128, 128, 128));
    Label901_->setStil(TLabel90::Bottom);
    Label901_->move(0, 0);
    // The caption strip keeps its own width, and the right-hand panel is laid out from x = left.
    const int left = Label901_->width();
    setFixedSize(kClientWidth, 490);
    Label901_->resize(left, 490);

    auto* mvPanel1 = new TmvPanel(this);
    mvPanel1->setObjectName(QStringLiteral("mvPanel1"));
    mvPanel1->setGeometry(left, 0, width() - left, 490);
    // An ordinary face behind the left panel's controls, without a bevel.
    mvPanel1->setBevelOuter(BevelCut::bvNone);
    mvPanel1->setZeichnen(true);

    Texturpanel1 = new TTexturpanel(mvPanel1);
    Texturpanel1->setObjectName(QStringLiteral("Texturpanel1"));
    Texturpanel1->setGeometry(0, 0, mvPanel1->width(), kToolbarHeight);
    SetStonePictures(*Texturpanel1);
    Float1 = new TFloat(Texturpanel1);
    Float1->setObjectName(QStringLiteral("Float1"));
    Float1->setCaption1(QStringLiteral("Hilfe"));
    SetToolPictures(*Float1, ProgramPictureName::ToolHelp, ProgramPictureName::ToolHelpInactive);
    Float2 = new TFloat(Texturpanel1);
    Float2->setObjectName(QStringLiteral("Float2"));
    Float2->setCaption1(QStringLiteral("Beenden"));
    SetToolPictures(*Float2, ProgramPictureName::ToolExit, ProgramPictureName::ToolExitInactive);
    // Both tool buttons sit at y = 1; their x positions come from FormResize, which runs at the
    // end of the constructor.
    for (TFloat* f : {Float1, Float2}) {
        f->setTexturpanel(Texturpanel1);
        f->setCaptionFont(kitFont(8));
        f->setRand(false);
        f->move(0, 1);
    }

    auto* Panel1 = new QWidget(mvPanel1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, kToolbarHeight, kLeftPanelWidth, 490 - kToolbarHeight);
    auto* Label1 = new QLabel(QStringLiteral("Aktuelles Teil"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 10, 90, 16);
    SpinEdit1 = new QSpinBox(Panel1);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(8, 28, 88, 22);
    Button2 = new QPushButton(QStringLiteral("Teil löschen"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(8, 60, 88, 25);
    Button1 = new QPushButton(QStringLiteral("Neues Teil"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 90, 88, 25);

    PaintBox1 = new PaintBox(mvPanel1);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // Centres the drawing vertically below the toolbar: (490 - 41 - 450) / 2 truncates to 0, so it
    // starts right at y = 41.
    PaintBox1->setGeometry(kLeftPanelWidth, kToolbarHeight + (490 - kToolbarHeight - kDrawingSize) / 2, kDrawingSize,
                           kDrawingSize);
    PaintBox1->setMouseTracking(true);
    picture_ = QImage(kDrawingSize, kDrawingSize, QImage::Format_RGB888);
    PaintBox1->onPaint = [this](QPainter& painter) { painter.drawImage(0, 0, picture_); };
    PaintBox1->onMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
    PaintBox1->onMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
    PaintBox1->onMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };

    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TformPuzzleDesigner::SpinEdit1Change);
    connect(Button1, &QPushButton::clicked, this, &TformPuzzleDesigner::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TformPuzzleDesigner::Button2Click);
    connect(Float1, &TFloat::clicked, this, &TformPuzzleDesigner::Float1Click);
    connect(Float2, &TFloat::clicked, this, &TformPuzzleDesigner::Float2Click);
    FormResize();
}

void TformPuzzleDesigner::Open(bool gameRunning)
{
    if (gameRunning) {
        dialogs_.inform(kAbortGameCaption, kDesignerWhileRunningNotice);
        return;
    }
    CentreOnScreen(this);
    prepare();
    exec();
}

void TformPuzzleDesigner::prepare()
{
    dragged_ = -1;
    current_ = 1;
    // Blocks valueChanged, so setting the range and value does not call SpinEdit1Change; the
    // single Draw below shows curve 1. With an empty table the range is still 1..1.
    const QSignalBlocker quiet(SpinEdit1);
    SpinEdit1->setRange(1, std::max(1, curves_.CurveCount()));
    SpinEdit1->setValue(1);
    Draw();
}

void TformPuzzleDesigner::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TformPuzzleDesigner::FormResize()
{
    // Float2 ends 5 pixels from the toolbar's right edge, and Float1 ends 5 pixels to the left of
    // Float2.
    const int toolbar = Texturpanel1->width();
    Float2->move(toolbar - Float2->width() - 5, Float2->y());
    Float1->move(toolbar - Float2->width() - Float1->width() - 10, Float1->y());
}

void TformPuzzleDesigner::Draw()
{
    QPainter painter(&picture_);
    painter.fillRect(picture_.rect(), QColor(200, 200, 200));
    painter.fillRect(QRect(QPoint(10, 10), QPoint(439, 439)), QColor(210, 210, 210));
    // The lighter square starts at (kOffset, kOffset), exactly where curve point (0, 0) is drawn.
    painter.fillRect(QRect(QPoint(100, 100), QPoint(349, 349)), QColor(220, 220, 220));
    painter.setPen(QColor(200, 200, 200));
    for (int n = 10; n <= 440; n += 10) {
        painter.drawLine(n, 10, n, 440);
        painter.drawLine(10, n, 440, n);
    }
    // With no curve at current_, only the empty grid is drawn and handles_ keeps its earlier
    // positions.
    if (curves_.Holds(current_)) {
        const OutlinePoints outline = TopSideOutline(curves_, current_);
        DrawOutline(painter, outline, Qt::black);

        // Slot 0 is the start S, slots 1..15 hold P0..P14.
        painter.setPen(QColor(0, 255, 0));
        // For segment k, the lines run from its start slot 3k to its first control point and from
        // its second control point to its end slot 3k + 3.
        for (int segment = 0; segment < 5; ++segment) {
            const int start = 3 * segment;
            painter.drawLine(Screen(outline[start]), Screen(outline[start + 1]));
            painter.drawLine(Screen(outline[start + 2]), Screen(outline[start + 3]));
        }
        painter.setPen(Qt::NoPen);
        // Stores each point's screen position for pointAt. Point i sits in slot i + 1, so i % 3 ==
        // 2 marks a segment end (yellow): i = 2 is slot 3, the end of the first segment. Control
        // points are red.
        for (int i = 0; i < CurveRecord::kStoredPoints; ++i) {
            handles_[i] = Screen(outline[i + 1]);
            const bool onCurve = i % 3 == 2;
            painter.setBrush(onCurve ? QColor(255, 255, 0) : QColor(255, 0, 0));
            painter.drawEllipse(handles_[i], 3, 3);
        }
        DrawOutline(painter, TopSideOutline(curves_, current_ + kMirrorFlag), QColor(128, 128, 128));
    }
    painter.end();
    PaintBox1->update();
}

// The test uses strict bounds: a handle at (200, 150) matches x from 198 to 202 and y from 148 to
// 152.
int TformPuzzleDesigner::pointAt(int x, int y) const
{
    int found = -1;
    for (int i = 0; i < CurveRecord::kStoredPoints; ++i)
        if (handles_[i].x() - 3 < x && x < handles_[i].x() + 3 && handles_[i].y() - 3 < y && y < handles_[i].y() + 3)
            found = i;
    return found;
}

int TformPuzzleDesigner::SnapToGrid(int value)
{
    // Floor division, so negative values round the same way as positive ones.
    const int shifted = value + 5;
    // For 14, shifted is 19, giving 1 and then 10. For -15, shifted is -10, giving -1 and then
    // -10. For -16, shifted is -11; C++ division gives -1 with remainder -1, so q becomes -2 and
    // the result is -20.
    const int q = shifted / 10 - (shifted % 10 < 0 ? 1 : 0);
    return q * 10;
}

void TformPuzzleDesigner::PaintBox1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton || !curves_.Holds(current_))
        return;
    const int picked = pointAt(x, y);
    if (picked < 0)
        return;
    dragged_ = picked;
    // Storing where the drag started lets each move be computed from that start rather than from
    // the last snapped position, so small moves are not lost to rounding.
    mouseStart_ = {x, y};
    dragStart_ = curves_[current_].P[picked];
}

void TformPuzzleDesigner::PaintBox1MouseMove(int x, int y)
{
    PaintBox1->setCursor(pointAt(x, y) >= 0 ? Qt::CrossCursor : Qt::ArrowCursor);
    if (dragged_ < 0 || !curves_.Holds(current_))
        return;
    CurvePoint& p = curves_[current_].P[dragged_];
    // The new position is the original position plus the total mouse travel, snapped. A point at
    // 40 dragged 7 pixels becomes SnapToGrid(47) = 50, written into the table at once.
    p.x = SnapToGrid(dragStart_.x + x - mouseStart_.x());
    p.y = SnapToGrid(dragStart_.y + y - mouseStart_.y());
    Draw();
}

void TformPuzzleDesigner::PaintBox1MouseUp(Qt::MouseButton, int, int)
{
    dragged_ = -1;
}

void TformPuzzleDesigner::SpinEdit1Change(int value)
{
    if (value < 1 || value > curves_.CurveCount())
        return;
    selectCurve(value);
}

void TformPuzzleDesigner::selectCurve(int c)
{
    current_ = c;
    dragged_ = -1;
    Draw();
}

void TformPuzzleDesigner::Button1Click()
{
    // Edge references name curves with 6 bits: a 64th curve could never be cut.
    if (curves_.CurveCount() >= CurveTable::kMaxNamedCurve) {
        dialogs_.inform("Kanten-Designer", "Es gibt bereits 63 Kantenformen.\n"
                                           "Mehr Formen können in Puzzlespielen nicht verwendet werden.");
        return;
    }
    if (!curves_.Holds(current_))
        return;
    // Appends a copy of the current curve; a result of 0 means nothing was added, and the designer
    // stays as it was.
    const int added = curves_.Append(curves_[current_]);
    if (added == 0)
        return;
    // The maximum is raised before the value is set, or the spin box would clamp the new number.
    // This setValue is not blocked, so SpinEdit1Change selects and draws the copy.
    SpinEdit1->setMaximum(curves_.CurveCount());
    SpinEdit1->setValue(added);
}

void TformPuzzleDesigner::Button2Click()
{
    // New games need at least one curve to cut their pieces.
    if (curves_.CurveCount() <= 1) {
        dialogs_.inform("Kanten-Designer", "Die letzte Kantenform kann nicht gelöscht werden.\n"
                                           "Neue Puzzlespiele brauchen mindestens eine Kantenform.");
        return;
    }
    curves_.Remove(current_);
    // With signals blocked, lowering the maximum clamps the value silently: deleting curve 5 of 5
    // leaves 4. selectCurve then shows whichever curve has that number.
    const QSignalBlocker quiet(SpinEdit1);
    SpinEdit1->setMaximum(curves_.CurveCount());
    selectCurve(SpinEdit1->value());
}

void TformPuzzleDesigner::Float1Click()
{
    ShowHelpTopic("kantened");
}

void TformPuzzleDesigner::Float2Click()
{
    close();
}

}  // namespace tesselino
