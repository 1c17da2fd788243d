/*
 * The shared frame of the wizard's pages: a modal dialog of fixed size with a drawn picture on the
 * left, a content area with a wrapping text label, and three buttons in a bottom strip. Each
 * button ends the dialog through finishWith, a close by the window system goes through closeEvent,
 * and Escape goes through reject, which can only click Back. Each of these ends it with done,
 * passing a PageResult, and pageResult() holds the same value after the dialog returns.
 */
#include "setup/ui/PageFrame.h"

#include "setup/core/WizardTexts.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace tesselino::setup {

namespace {

constexpr int kStripHeight = 40;
constexpr int kPictureWidth = 120;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// A label wraps only between words, so a word wider than the label (a long
// product name without blanks) would be cut off: such words get a zero-width
// space after each character, where the line may then break.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int width)
{
    QString out;
    QString word;
    // A word that fits is added unchanged. A wider one gets a zero-width space after each
    // character but never after a high surrogate, so no break falls inside a surrogate pair. For
    // example, a name with no blanks that is wider than the label can then break after any letter.
    auto flush = [&] {
        if (metrics.horizontalAdvance(word) <= width) {
            out += word;
        } else {
            for (const QChar c : word) {
                out += c;
                if (!c.isHighSurrogate())
                    out += QChar(0x200B);
            }
        }
        word.clear();
    };
    for (const QChar c : text) {
        // Whitespace ends a word and is kept as it is, so the label still wraps at blanks and '\n'
        // line breaks survive.
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    // The last word has no blank after it, so it is flushed after the loop.
    flush();
    return out;
}

}  // namespace

QFont PageFont()
{
    // The style hint lets Qt choose another sans-serif face when the named one is not installed.
    QFont font(QStringLiteral("Liberation Sans"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void CentreOnScreen(QWidget* window)
{
    // Uses the primary screen's full geometry. For example, a 500 x 300 window on a 1920 x 1080
    // screen at the origin goes to (710, 390).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->move(screen.x() + (screen.width() - window->width()) / 2,
                 screen.y() + (screen.height() - window->height()) / 2);
}

QPixmap PagePicture()
{
    // The new pixmap starts unfilled, but the gradient then covers its whole rect.
    QPixmap picture(100, 200);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0, 0, 128));
    sky.setColorAt(1, QColor(0, 96, 200));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    // A box being unpacked: the installer's sign.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(210, 160, 80));
    painter.drawRect(22, 110, 56, 44);
    painter.setBrush(QColor(235, 190, 110));
    // The two flaps meet at x = 50, the middle of the box (22 + 56 / 2), and slope out past its
    // sides to x = 8 and x = 92.
    painter.drawPolygon(QPolygon({QPoint(22, 110), QPoint(8, 92), QPoint(50, 92), QPoint(50, 110)}));
    painter.drawPolygon(QPolygon({QPoint(78, 110), QPoint(92, 92), QPoint(50, 92), QPoint(50, 110)}));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawEllipse(QPoint(50, 62), 14, 14);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"), 11, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(0, 160, 100, 30), Qt::AlignCenter, QStringLiteral("Setup"));
    return picture;
}

PageFrame::PageFrame(const QString& caption, bool backEnabled, bool nextEnabled, bool cancelEnabled,
                     const QString& nextCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(caption);
    setFont(PageFont());
    setFixedSize(kWidth, kHeight);
    setModal(true);

    auto* strip = new QWidget(this);
    // The 40-pixel strip at the bottom holds the sunken line and the buttons; the picture strip
    // and the content area share the 260 pixels above it.
    strip->setGeometry(0, kHeight - kStripHeight, kWidth, kStripHeight);
    auto* line = new QFrame(strip);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(5, 0, kWidth - 10, 3);

    auto* pictureStrip = new QWidget(this);
    pictureStrip->setGeometry(0, 0, kPictureWidth, kHeight - kStripHeight);
    auto* picture = new QLabel(pictureStrip);
    const QPixmap pixmap = PagePicture();
    picture->setPixmap(pixmap);
    // Centres the 100 x 200 picture in the 120 x 260 strip, which gives an offset of (10, 30).
    picture->setGeometry((kPictureWidth - pixmap.width()) / 2, (kHeight - kStripHeight - pixmap.height()) / 2,
                         pixmap.width(), pixmap.height());

    content_ = new QWidget(this);
    // The content area takes the 380 pixels to the right of the picture.
    content_->setGeometry(kPictureWidth, 0, kWidth - kPictureWidth, kHeight - kStripHeight);
    label_ = new QLabel(content_);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->move(5, 5);

    // An empty nextCaption falls back to the standard next label.
    next_ = new QPushButton(nextCaption.isEmpty() ? QString::fromUtf8(texts::kNextButton) : nextCaption, strip);
    back_ = new QPushButton(QString::fromUtf8(texts::kBackButton), strip);
    cancel_ = new QPushButton(QString::fromUtf8(texts::kCancelButton), strip);
    // Buttons from right to left, 5 pixels apart: next at x 420, back at 340, cancel at 260.
    const int nextLeft = kWidth - kButtonWidth - 5;
    next_->setGeometry(nextLeft, 10, kButtonWidth, kButtonHeight);
    back_->setGeometry(nextLeft - 5 - kButtonWidth, 10, kButtonWidth, kButtonHeight);
    cancel_->setGeometry(nextLeft - 10 - 2 * kButtonWidth, 10, kButtonWidth, kButtonHeight);
    // Next is the default, so Enter presses it; the others have autoDefault off, so focus on them
    // does not take Enter over.
    next_->setDefault(true);
    back_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    next_->setEnabled(nextEnabled);
    back_->setEnabled(backEnabled);
    cancel_->setEnabled(cancelEnabled);
    // Each button leaves through finishWith, which sets the result before done, so a close event
    // that follows cannot overwrite it.
    connect(next_, &QPushButton::clicked, this, [this] { finishWith(PageResult::Next); });
    connect(back_, &QPushButton::clicked, this, [this] { finishWith(PageResult::Back); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(PageResult::Cancel); });
    CentreOnScreen(this);
}

void PageFrame::setText(const QString& text)
{
    // The wrapping width is 380 - 10 = 370, matching the 5-pixel margins. The label's height
    // follows the wrapped text, so labelBottom tells a page where its own controls may start.
    const int width = content_->width() - 10;
    label_->setText(BreakableText(text, label_->fontMetrics(), width));
    label_->resize(width, label_->heightForWidth(width));
}

int PageFrame::labelBottom() const
{
    return label_->y() + label_->height();
}

void PageFrame::finishWith(PageResult result)
{
    result_ = result;
    // closing_ marks that a result is already set; a close event that arrives afterwards then
    // keeps it instead of making it Cancel.
    closing_ = true;
    done(static_cast<int>(result));
}

void PageFrame::reject()
{
    // Escape ends up here. When Back is disabled nothing happens, so Escape cannot leave a page
    // that has no way back.
    if (back_->isEnabled())
        back_->click();
}

void PageFrame::closeEvent(QCloseEvent* event)
{
    // A window-system close before any button counts as Cancel. The event is accepted either way,
    // so the window closes.
    if (!closing_) {
        result_ = PageResult::Cancel;
        closing_ = true;
        done(static_cast<int>(PageResult::Cancel));
    }
    event->accept();
}

}  // namespace tesselino::setup
