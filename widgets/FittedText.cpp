/*
 * Wraps text with QTextLayout at the given width and keeps at most maxLines trimmed lines. When
 * one more line exists, the last kept line is rebuilt from all the remaining text and shortened
 * until it fits with "..." added.
 */
#include "widgets/FittedText.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace tesselino {

QString FitText(const QString& text, const QFont& font, int width, int maxLines)
{
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return {};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qsizetype lastStart = 0;
    bool more = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A line beyond maxLines is created only to learn that text remains, and it is not kept.
        // With maxLines 2 and text that wraps to three lines, the third line sets more.
        if (lines.size() == maxLines) {
            more = true;
            break;
        }
        // lastStart is where the last kept line begins, and the line that ends in "..." starts
        // there.
        lastStart = line.textStart();
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (!more)
        return lines.join(QLatin1Char('\n'));

    // The last line takes what is left, as much as fits before "...".
    const QFontMetrics metrics(font);
    const QString dots = QStringLiteral("...");
    const QString rest = text.mid(lastStart).trimmed();
    qsizetype keep = rest.size();
    // Characters are dropped one at a time from the end; if none fit, the last line is just "...".
    while (keep > 0 && metrics.horizontalAdvance(rest.left(keep) + dots) > width)
        --keep;
    lines.back() = rest.left(keep).trimmed() + dots;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tesselino
