/*
 * Copies a name character by character, replacing each control character with a visible escape.
 */
#include "widgets/ShownFileName.h"

namespace tesselino {

QString ShownFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Beyond \n, \t and \r, other C0 codes, DEL and C1 codes become \xNN: U+001B gives \x1B.
        if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            out += QStringLiteral("\\x") + QString::number(u, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

}  // namespace tesselino
