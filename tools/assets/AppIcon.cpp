/*
 * Produces the application icon in two forms from one set of constants. appIconSvg writes an SVG
 * document as text, and drawAppIcon paints a square image of any pixel size. Both take the piece
 * outline from piece(), so the SVG path and the painted path are the same curve. Both fill the
 * tile and the piece with the same top-to-bottom gradients.
 */
#include "AppIcon.h"

#include "PieceShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Side of the drawing canvas in units; drawAppIcon scales these units to its pixel size.
constexpr double kCanvas = 256;
const QRectF kTile(16, 16, 224, 224);
constexpr double kTileRadius = 40;
constexpr double kStroke = 6;
const QColor kTileTop(0x3a, 0x6e, 0xa5), kTileBottom(0x1d, 0x3b, 0x63);
const QColor kPieceTop(0xfb, 0xb9, 0x3c), kPieceBottom(0xe0, 0x74, 0x10), kPieceEdge(0x7a, 0x3e, 0x04);

// Tabs on top and right, blanks below and left, centred on the tile.
QPainterPath piece()
{
    constexpr double kSize = 112;
    // Edges in the order top, right, bottom, left, where 1 is a tab and -1 a blank.
    const QPainterPath path = piecePath(kSize, {1, 1, -1, -1});
    const QRectF box = path.boundingRect();
    // Moves the centre of the bounding box, tabs included, to the canvas centre (128, 128).
    return path.translated(kCanvas / 2 - box.center().x(), kCanvas / 2 - box.center().y());
}

QString number(double value)
{
    // Formats with two decimals and then strips trailing zeros and a bare point: 16.00 becomes
    // "16", 12.50 becomes "12.5" and 100.00 becomes "100".
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString svgPath(const QPainterPath& path)
{
    QString d;
    // A curve element is followed by two data elements, the second control point and the end
    // point; these are read here and skipped with i += 2.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
        }
    }
    // A single Z is appended after all the elements.
    return d + QStringLiteral("Z");
}

QString gradient(const char* id, const QColor& top, const QColor& bottom)
{
    // The coordinates 0,0 to 0,1 run along the filled shape's bounding box from top to bottom,
    // matching painterGradient.
    return QStringLiteral("<linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" stop-color=\"%3\"/>"
                          "</linearGradient>")
        .arg(QLatin1String(id), top.name(), bottom.name());
}

QLinearGradient painterGradient(const QRectF& box, const QColor& top, const QColor& bottom)
{
    // Runs from the box's top-left to its bottom-left, so the colour changes only vertically, as
    // in the SVG form.
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

}  // namespace

QString appIconSvg()
{
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        << "<defs>" << gradient("tile", kTileTop, kTileBottom) << gradient("piece", kPieceTop, kPieceBottom)
        << "</defs>\n"
        << "<rect x=\"" << number(kTile.x()) << "\" y=\"" << number(kTile.y()) << "\" width=\"" << number(kTile.width())
        << "\" height=\"" << number(kTile.height()) << "\" rx=\"" << number(kTileRadius) << "\" fill=\"url(#tile)\"/>\n"
        << "<path d=\"" << svgPath(piece()) << "\" fill=\"url(#piece)\" stroke=\"" << kPieceEdge.name()
        << "\" stroke-width=\"" << number(kStroke) << "\" stroke-linejoin=\"round\"/>\n"
        << "</svg>\n";
    return svg;
}

QImage drawAppIcon(int pixels)
{
    // Premultiplied ARGB filled transparent, so the corners outside the rounded tile stay clear.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For 32 pixels the factor is 0.125, so the tile's corner radius of 40 becomes 5 pixels.
    p.scale(pixels / kCanvas, pixels / kCanvas);
    p.setPen(Qt::NoPen);
    p.setBrush(painterGradient(kTile, kTileTop, kTileBottom));
    p.drawRoundedRect(kTile, kTileRadius, kTileRadius);
    const QPainterPath shape = piece();
    // The gradient spans the piece's own bounding box, as the SVG gradient does for its path.
    p.setBrush(painterGradient(shape.boundingRect(), kPieceTop, kPieceBottom));
    // Round caps and joins match the SVG's round stroke-linejoin, so the two forms have the same
    // corners.
    p.setPen(QPen(kPieceEdge, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    return image;
}
