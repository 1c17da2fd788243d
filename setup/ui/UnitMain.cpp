/*
 * Runs the installer's full-screen background. The window paints a bitmap of blue bands, and the
 * banner and version line are later drawn onto that bitmap. A single-shot timer then runs the
 * setup wizard from the event loop, with this window as the parent of its pages. When the wizard
 * returns, the result is stored, finished() is emitted and the window closes.
 */
#include "setup/ui/UnitMain.h"

#include "setup/core/BackgroundBands.h"
#include "setup/core/SetupWizard.h"
#include "setup/core/WizardTexts.h"
#include "setup/ui/QtInstallProgress.h"
#include "setup/ui/QtWizardPages.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace tesselino::setup {

namespace {

// Arial at the given size, with a sans-serif hint for systems without Arial.
QFont Arial(int pointSize)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

TformMain::TformMain(std::filesystem::path programFolder, SetupDialogs& dialogs, SetupPlaces places)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), programFolder_(std::move(programFolder)),
      dialogs_(dialogs), places_(std::move(places))
{
    // The bitmap covers every pixel, so Qt need not clear the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 1);
    timer_.setSingleShot(true);
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, &TformMain::timerFired);
    timer_.start();
}

void TformMain::prepareBitmap()
{
    bitmap_ = QPixmap(size());
    QPainter painter(&bitmap_);
    for (int i = 0; i < kBackgroundBandCount; ++i) {
        // BackgroundBandAt gives the top and bottom rows and the blue level of band i for this
        // height; red and green stay 0.
        const BackgroundBand band = BackgroundBandAt(i, height());
        const QColor colour(0, 0, band.blue);
        painter.setPen(colour);
        painter.setBrush(colour);
        // With a pen, drawRect covers one pixel more than the given width and height, hence the -
        // 1 on both.
        painter.drawRect(0, band.top, width() - 1, band.bottom - band.top - 1);
    }
}

void TformMain::showEvent(QShowEvent*)
{
    // Rebuilt only when the size changed, which also drops anything drawn on the old bitmap.
    if (bitmap_.size() != size())
        prepareBitmap();
}

void TformMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmap_);
}

void TformMain::drawBanner(const QString& displayName, const QString& subtitle)
{
    QPainter painter(&bitmap_);
    const QString title = displayName + QStringLiteral(" - Setup");
    painter.setFont(Arial(20));
    painter.setPen(QColor(128, 128, 128));
    // A grey copy 2 pixels down and right, then white text on top, gives a drop shadow.
    painter.drawText(QRect(7, 7, width(), height()), Qt::AlignLeft | Qt::AlignTop, title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(5, 5, width(), height()), Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(Arial(10));
    painter.drawText(QRect(5, 34, width(), height()), Qt::AlignLeft | Qt::AlignTop, subtitle);
    painter.end();
    // repaint() paints at once instead of scheduling an update.
    repaint();
}

void TformMain::timerFired()
{
    timer_.stop();
    // The timer may fire before showEvent has made the bitmap, so it is made here in that case.
    if (bitmap_.isNull())
        prepareBitmap();
    {
        // Not repainted here: the line shows with the next paint.
        QPainter painter(&bitmap_);
        painter.setFont(Arial(9));
        painter.setPen(Qt::black);
        const QString line = QString::fromUtf8(texts::kVersionLine);
        const int textHeight = QFontMetrics(painter.font()).height();
        // Bottom-left, 5 pixels above the window's lower edge.
        painter.drawText(QRect(5, height() - textHeight - 5, width(), textHeight), Qt::AlignLeft | Qt::AlignTop, line);
    }
    // The pages, progress and wizard live only for this call; wizard.run blocks in the modal pages
    // until setup ends.
    QtWizardPages pages(*this, dialogs_);
    QtInstallProgress progress;
    SetupWizard wizard(pages, dialogs_, progress, places_);
    installed_ = wizard.run(programFolder_);
    emit finished();
    close();
}

}  // namespace tesselino::setup
