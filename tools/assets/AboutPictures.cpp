/*
 * Draws the two about-box pictures. drawAboutPicture cuts the cat's head and chest out of
 * drawCatMotif and scales that part to a 3 by 4 grid of 44-pixel cells. It then draws the grid
 * piece by piece through piecePath outlines, leaving one gap and one piece shifted and turned.
 * drawAboutBadge draws four coloured pieces with the name and the version text. Both functions
 * paint in unscaled units and let the painter's scale enlarge them for scale 2.
 */
#include "AboutPictures.h"

#include "CatMotif.h"
#include "PieceShape.h"

#include <QPainter>
#include <QPainterPath>

QImage drawAboutPicture(int scale)
{
    constexpr int kWidth = 158, kHeight = 197;
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The cat's head and chest, as a 3 x 4 grid of pieces of 44 pixels.
    constexpr int kCell = 44, kCols = 3, kRows = 4;
    // A 300 x 400 region of the motif becomes 132 x 176 at scale 1, since 3 * 44 = 132 and 4 * 44
    // = 176.
    QImage motif =
        drawCatMotif()
            .copy(QRect(250, 40, 300, 400))
            .scaled(kCols * kCell * scale, kRows * kCell * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drawn at the picture's coordinates whatever the scale, the motif at its own pixels.
    motif.setDevicePixelRatio(scale);
    // Tabs alternate so that neighbours fit: +1 out, -1 in.
    auto side = [](int col, int row, int k) { return ((col + row + k) % 2) ? 1 : -1; };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        p.scale(scale, scale);
    // The grid is centred across the picture at x (158 - 132) / 2 = 13 and starts 14 units from
    // the top.
    const QPointF origin((kWidth - kCols * kCell) / 2.0, 14);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            // Edges on the grid's border are flat (0); inner edges take the neighbour's value
            // negated, so a tab always meets a blank.
            const int top = row == 0 ? 0 : -side(col, row - 1, 2);
            const int bottom = row == kRows - 1 ? 0 : side(col, row, 2);
            // For example, side(0, 0, 1) is 1, so piece (0, 0) has a tab on its right and piece
            // (1, 0) gets -1, a blank, on its left.
            const int left = col == 0 ? 0 : -side(col - 1, row, 1);
            const int right = col == kCols - 1 ? 0 : side(col, row, 1);
            const QPainterPath piece = piecePath(kCell, {top, right, bottom, left});
            // One piece is still missing; its neighbour lies loose.
            const bool missing = row == 2 && col == 2;
            // Skipped before any painting, so cell (2, 2) stays black.
            if (missing)
                continue;
            const bool loose = row == 3 && col == 2;
            p.save();
            p.translate(origin + QPointF(col * kCell, row * kCell));
            if (loose) {
                // The loose piece is moved by (6, 10) and turned by 14 degrees about its own
                // top-left corner.
                p.translate(6, 10);
                p.rotate(-14);
            }
            p.setClipPath(piece);
            // The motif is offset by the cell's position, so each piece shows its own part of the
            // picture while clipped to its outline.
            p.drawImage(QPointF(-col * kCell, -row * kCell), motif);
            p.setClipping(false);
            // A dark edge and then a faint light edge offset by 0.8 give each piece a raised rim.
            p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawPath(piece);
            p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
            p.drawPath(piece.translated(0.8, 0.8));
            p.restore();
        }
    return image;
}

QImage drawAboutBadge(int scale)
{
    constexpr int kWidth = 100, kHeight = 61;
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        p.scale(scale, scale);
    const QColor colours[] = {QColor(230, 60, 50), QColor(250, 190, 40), QColor(60, 170, 80), QColor(60, 120, 230)};
    // Each entry gives the top, right, bottom and left edges in the same order as piecePath takes
    // above.
    const std::array<int, 4> shapes[] = {{0, 1, -1, 0}, {0, 0, 1, 1}, {1, -1, 0, 0}, {-1, 0, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        p.save();
        // The four pieces form a 2 by 2 grid of 14-unit cells starting at (6, 6).
        p.translate(6 + (i % 2) * 14, 6 + (i / 2) * 14);
        p.setPen(QPen(colours[i].darker(160), 1));
        p.setBrush(colours[i]);
        p.drawPath(piecePath(14, shapes[i]));
        p.restore();
    }
    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(15);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(235, 235, 235));
    p.drawText(QRect(0, 38, kWidth, 18), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tesselino"));
    QFont version = name;
    version.setPixelSize(11);
    version.setBold(false);
    p.setFont(version);
    p.setPen(QColor(170, 170, 170));
    // The newline puts "Version" and the number on two centred lines inside the box.
    p.drawText(QRect(40, 8, 56, 24), Qt::AlignCenter, QStringLiteral("Version\n1.02"));
    return image;
}
