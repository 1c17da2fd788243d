/*
 * Builds a rich-text label over the field whose two links are routed by their href, "neu" to
 * onNewGame and "weiter" to onContinue. showFor rebuilds the whole text on each call and stores
 * the last-game path that the "weiter" link hands on. It then sizes the label to the new text,
 * centres it in its parent and shows it.
 */
#include "game/windows/play/EmptyFieldHint.h"

#include "game/play/SurfaceTexts.h"
#include "widgets/KitFont.h"
#include "widgets/ShownFileName.h"

#include <QFileInfo>

namespace tesselino {

EmptyFieldHint::EmptyFieldHint(QWidget* field) : QLabel(field)
{
    setObjectName(QStringLiteral("EmptyFieldHint"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setFont(kitFont(10));
    // The fixed width gives the word wrap a width to break at, so adjustSize only has to find the
    // height for the current text.
    setFixedWidth(420);
    // The links take the keyboard too: Tab reaches them, Enter follows one.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::TabFocus);
    setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 160); border: 1px solid "
                                 "rgb(192, 192, 192); border-radius: 6px; padding: 14px; }"));
    // The href, not the shown text, chooses the callback, and an unset callback makes its link do
    // nothing. onContinue receives lastGame_ as the most recent showFor stored it.
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("neu") && onNewGame)
            onNewGame();
        else if (link == QLatin1String("weiter") && onContinue)
            onContinue(lastGame_);
    });
}

void EmptyFieldHint::showFor(const std::string& lastGame)
{
    lastGame_ = lastGame;
    const QString linkStyle = QStringLiteral("style=\"color: #FFFF80;\"");
    const QString newGame = QStringLiteral("<a href=\"neu\" %1>%2</a>")
                                .arg(linkStyle, QString::fromUtf8(kEmptyFieldNewGame).toHtmlEscaped());
    QString html = QStringLiteral("<p><b>%1</b></p><p>%2<br>%3</p>")
                       .arg(QString::fromUtf8(kEmptyFieldWelcome).toHtmlEscaped(),
                            QString::fromUtf8(kEmptyFieldHowToBegin).toHtmlEscaped().arg(newGame),
                            QString::fromUtf8(kEmptyFieldOrDrop).toHtmlEscaped());
    // An empty path adds no paragraph, so no "weiter" link exists to be activated.
    if (!lastGame.empty()) {
        // Only the file name, passed through ShownFileName, is shown; the full path stays in
        // lastGame_.
        const QString name = ShownFileName(QFileInfo(QString::fromStdString(lastGame)).fileName()).toHtmlEscaped();
        html += QStringLiteral("<p>%1</p>")
                    .arg(QString::fromUtf8(kEmptyFieldContinue)
                             .toHtmlEscaped()
                             .arg(QStringLiteral("<a href=\"weiter\" %1>%2</a>").arg(linkStyle, name)));
    }
    setText(html);
    // Sizing comes before centre, which computes from width() and height() and needs those of the
    // new text.
    adjustSize();
    centre();
    show();
}

void EmptyFieldHint::centre()
{
    // Without a parent nothing moves. In a field 300 wide, x = (300 - 420) / 2 = -60, so the hint
    // overhangs both sides equally.
    if (const QWidget* field = parentWidget())
        move((field->width() - width()) / 2, (field->height() - height()) / 2);
}

}  // namespace tesselino
