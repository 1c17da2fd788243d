/*
 * Checks FitText against a box exactly ten capital M wide. Each case runs its text through FitText
 * and splits the result at newlines. No case may have more rows than allowed or any row wider than
 * the box. A text that fits must keep every non-space character, and any other text must fill
 * every row and end in "...".
 */
#include "widgets/FittedText.h"

#include "WidgetTest.h"

#include <QFontMetrics>

using namespace tesselino;
using namespace tesselino::test;

namespace {

class FittedTextTest : public WidgetTest {};

TEST_F(FittedTextTest, ShortTextsStayWholeAndLongOnesBreakAnywhereAndEndInDots)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM"));
    const struct {
        QString text;
        int lines;
        bool whole;  // fits: every character kept, else cut with "..."
    } cases[] = {
        {QStringLiteral("Maria"), 1, true},
        {QStringLiteral("ab cd"), 1, true},
        {QString(15, QLatin1Char('M')), 2, true},
        {QString(15, QLatin1Char('M')), 1, false},
        {QString(64, QLatin1Char('M')), 2, false},
        {QStringLiteral("Der Himmel fehlt noch und die Wolken auch"), 2, false},
    };
    for (const auto& c : cases) {
        const QString fitted = FitText(c.text, font, width, c.lines);
        const QStringList lines = fitted.split(QLatin1Char('\n'));
        EXPECT_LE(lines.size(), c.lines) << fitted.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        if (c.whole) {
            // Spaces are dropped on both sides because a row break may take the place of a space,
            // so only the other characters must survive, in order.
            EXPECT_EQ(QString(fitted).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                      QString(c.text).remove(QLatin1Char(' ')));
        } else {
            EXPECT_EQ(lines.size(), c.lines) << fitted.toStdString();
            EXPECT_TRUE(fitted.endsWith(QStringLiteral("..."))) << fitted.toStdString();
        }
    }
    // An empty text gives an empty string, not a row of dots.
    EXPECT_EQ(FitText(QString(), font, width, 2), QString());
}

}  // namespace
