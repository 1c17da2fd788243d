/*
 * Paints a row of slanted seven-segment digits into an image and copies it onto the control. Each
 * digit cell is 60 scaled units wide. render first draws every segment of every cell in the ghost
 * colour, then draws the lit segments over them. In normal mode the lit segments come from the
 * decimal value; in demo mode they come from a 0/1 pattern string that a 150 ms timer advances
 * step by step. paintEvent resizes the control to displaySize before drawing, and the setters for
 * digit count and scale call applySize too.
 */
#include "widgets/TSiebenSeg.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdlib>

namespace tesselino {

namespace {

// Segment corners in units of the unscaled digit, segments A to G.
constexpr std::array<std::array<QPoint, 4>, 7> kSegments{{
    {{{51, 20}, {76, 20}, {75, 26}, {50, 26}}},
    {{{81, 22}, {89, 22}, {82, 58}, {74, 58}}},
    {{{73, 64}, {81, 64}, {75, 98}, {67, 98}}},
    {{{39, 95}, {63, 95}, {62, 101}, {38, 101}}},
    {{{31, 64}, {39, 64}, {34, 98}, {26, 98}}},
    {{{38, 22}, {46, 22}, {40, 58}, {32, 58}}},
    {{{44, 58}, {69, 58}, {68, 64}, {43, 64}}},
}};

// Bit i selects segment i of kSegments, so A is bit 0 and G is bit 6; kDigits[n] holds the lit
// segments of digit n, and kAll sets all seven bits.
constexpr unsigned A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64;
constexpr std::array<unsigned, 10> kDigits{
    A | B | C | D | E | F, B | C,         A | B | D | E | G,
    A | B | C | D | G,     B | C | F | G, A | C | D | F | G,
    A | C | D | E | F | G, A | B | C,     A | B | C | D | E | F | G,
    A | B | C | D | F | G,
};
constexpr unsigned kAll = 127;

const QColor kGhost(70, 70, 70);

// The cast truncates toward zero, so 0.5 * 5 = 2.5 gives 2.
int truncated(double v)
{
    return static_cast<int>(v);
}

}  // namespace

TSiebenSeg::TSiebenSeg(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 60);
    timer_ = new QTimer(this);
    timer_->setInterval(150);
    connect(timer_, &QTimer::timeout, this, &TSiebenSeg::demoTick);
}

// Only values above kMaxWert are reset to 0; setting the current value again skips the repaint.
void TSiebenSeg::setWert(int value)
{
    if (value > kMaxWert)
        value = 0;
    if (value == wert_)
        return;
    wert_ = value;
    update();
}

void TSiebenSeg::setStellen(int digits)
{
    // An out-of-range count leaves both the count and the control's size unchanged.
    if (digits < 1 || digits > 10)
        return;
    stellen_ = digits;
    applySize();
    update();
}

void TSiebenSeg::setSkalFaktor(float scale)
{
    skalFaktor_ = scale;
    applySize();
    update();
}

void TSiebenSeg::setSkipNull(bool skip)
{
    skipNull_ = skip;
    update();
}

void TSiebenSeg::setZifferFarbe(tfarbe colour)
{
    zifferFarbe_ = colour;
    update();
}

// Every mode change restarts the demonstration at step 1; leaving demo mode stops the timer and
// repaints at once instead of queueing an update.
void TSiebenSeg::setModus(tmodus mode)
{
    modus_ = mode;
    demoStep_ = 1;
    if (mode == mDemo) {
        timer_->start();
    } else {
        timer_->stop();
        repaint();
    }
}

QSize TSiebenSeg::displaySize() const
{
    const double s = skalFaktor_;
    // With the defaults (scale 0.5, 2 digits) the width is 0.5 * 60 * 2.8 = 84 and the height is
    // 0.5 * 116 = 58.
    return {truncated(s * 60 * (stellen_ + 0.8)), truncated(s * 116)};
}

void TSiebenSeg::applySize()
{
    if (size() != displaySize())
        resize(displaySize());
}

QColor TSiebenSeg::digitColour(tfarbe colour)
{
    switch (colour) {
    case zfRot: return QColor(255, 0, 0);
    case zfGelb: return QColor(255, 255, 0);
    case zfBlau: return QColor(0, 0, 255);
    // zfGruen, and any value outside the enum, falls through to green.
    case zfGruen: break;
    }
    return QColor(0, 255, 0);
}

void TSiebenSeg::drawSegments(QPainter& painter, int position, unsigned segments, const QColor& colour) const
{
    // Pen and brush in one colour: GDI-style polygons that include their outline.
    painter.setPen(colour);
    painter.setBrush(colour);
    const double s = skalFaktor_;
    // Cell p starts 60 scaled units to the right of cell p - 1, and every corner is lifted by 5
    // scaled units. At scale 0.5 in cell 2, left = 30 and lift = 2, so corner (51, 20) of segment
    // A lands at (55, 8).
    const int left = truncated(s * 60 * (position - 1));
    const int lift = truncated(s * 5);
    for (int i = 0; i < 7; ++i) {
        if (!(segments & (1u << i)))
            continue;
        QPolygon polygon;
        for (const QPoint& corner : kSegments[i])
            polygon << QPoint(left + truncated(s * corner.x()), truncated(s * corner.y()) - lift);
        painter.drawPolygon(polygon);
    }
}

QImage TSiebenSeg::render() const
{
    // The image always has the size from displaySize, whatever size the widget currently has.
    QImage image(displaySize(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    QPainter painter(&image);
    auto draw = [&](int position, unsigned segments, const QColor& colour) {
        drawSegments(painter, position, segments, colour);
    };
    for (int p = 1; p <= stellen_; ++p)
        draw(p, kAll, kGhost);

    const QColor lit = digitColour(zifferFarbe_);
    if (modus_ == mNormal) {
        // The magnitude is zero-padded to the digit count, and the sign is drawn separately at the
        // end; for example, wert 5 with 3 digits gives "005".
        QString text = QString::number(std::abs(static_cast<long long>(wert_)));
        if (text.size() < stellen_)
            text = QString(stellen_ - text.size(), QLatin1Char('0')) + text;
        bool seenNonZero = false;
        for (int p = 1; p <= stellen_; ++p) {
            const int digit = text.at(p - 1).digitValue();
            if (digit != 0)
                seenNonZero = true;
            // While SkipNull is on, leading zeros stay as ghosts, but the last cell always shows
            // its digit: "005" lights only cell 3, and a value of 0 shows a single 0 in the last
            // cell.
            if (!seenNonZero && skipNull_ && p != stellen_)
                continue;
            draw(p, kDigits[digit], lit);
        }
    } else {
        for (int p = 1; p <= stellen_; ++p) {
            unsigned segments = 0;
            for (int i = 0; i < 7; ++i) {
                // Each cell reads its own 7 characters of the pattern, with character i
                // controlling segment i; cells beyond the end of the pattern stay unlit.
                const int at = 7 * (p - 1) + i;
                if (at < pattern_.size() && pattern_.at(at) == QLatin1Char('1'))
                    segments |= 1u << i;
            }
            draw(p, segments, lit);
        }
    }
    // A negative value lights segment G of the first cell as a minus sign, on top of whatever that
    // cell already shows.
    if (wert_ < 0)
        draw(1, G, lit);
    return image;
}

void TSiebenSeg::paintEvent(QPaintEvent*)
{
    applySize();
    QPainter painter(this);
    painter.drawImage(0, 0, render());
}

// Steps 1 to 16 run through the eight kRun patterns twice, and steps not listed (such as 18, 20,
// 23, 24, 36, 38 and 39) give the all-zero pattern. Each pattern has 14 characters, enough for two
// cells.
QString TSiebenSeg::demoPatternOf(int step)
{
    static const char* const kRun[8] = {"10000000000000", "00000001000000", "00000000100000", "00000000010000",
                                        "00000000001000", "00010000000000", "00001000000000", "00000100000000"};
    static const char* const kLeft[5] = {"00000100000000", "00001000000000", "00010000000000", "00100000000000",
                                         "01000000000000"};
    static const char* const kRight[5] = {"00000000000010", "00000000000100", "00000000001000", "00000000010000",
                                          "00000000100000"};
    const char* pattern = "00000000000000";
    if (step >= 1 && step <= 16)
        pattern = kRun[(step - 1) % 8];
    else if (step == 17 || step == 19 || step == 35 || step == 37)
        pattern = "11111111111111";
    else if (step == 21)
        pattern = "10010011001001";
    else if (step == 22)
        pattern = "01101100110110";
    else if (step >= 25 && step <= 29)
        pattern = kLeft[step - 25];
    else if (step >= 30 && step <= 34)
        pattern = kRight[step - 30];
    return QString::fromLatin1(pattern);
}

void TSiebenSeg::demoTick()
{
    // After step kDemoSteps the count wraps back to 1.
    demoStep_ = demoStep_ >= kDemoSteps ? 1 : demoStep_ + 1;
    const QString next = demoPatternOf(demoStep_);
    // The control repaints only when the pattern changes, so consecutive steps with the same
    // pattern cost no paint.
    if (next != pattern_) {
        pattern_ = next;
        update();
    }
}

void TSiebenSeg::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TSiebenSeg::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press followed by a left release inside the control; pressing any other
    // button in between clears the pending press.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

}  // namespace tesselino
