// The program's window icon: a gold V on a blue shield.
#include "pictures.h"

namespace picgen {

QImage makeWindowIcon(int scale) {
    const int side = 32 * scale;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        QPainterPath shield;
        shield.moveTo(3, 3);
        shield.lineTo(29, 3);
        shield.lineTo(29, 15);
        // Sides that stay upright long and turn late into a round foot, so the
        // curve still reads at 32 pixels with a one-bit mask.
        shield.cubicTo(29, 25, 24, 28.5, 16, 30);
        shield.cubicTo(8, 28.5, 3, 25, 3, 15);
        shield.closeSubpath();
        QLinearGradient blue(0, 3, 0, 30);
        blue.setColorAt(0, QColor(90, 150, 240));
        blue.setColorAt(1, QColor(16, 36, 110));
        p.setPen(QPen(QColor(232, 190, 80), 2.0));
        p.setBrush(blue);
        p.drawPath(shield);
        const QPolygonF v{{8, 8}, {13, 8}, {16, 18}, {19, 8}, {24, 8}, {17.6, 24}, {14.4, 24}};
        QLinearGradient gold(0, 8, 0, 24);
        gold.setColorAt(0, QColor(255, 240, 170));
        gold.setColorAt(1, QColor(200, 140, 40));
        p.setPen(QPen(QColor(40, 24, 4), 0.8));
        p.setBrush(gold);
        p.drawPolygon(v);
    }
    // One-bit mask: pixels are either fully opaque or fully clear; smoothing
    // survives only in the colours inside the shape.
    QImage out(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int a = qAlpha(src[x]);
            dst[x] = a >= 128 ? qRgba(qRed(src[x]) * 255 / a, qGreen(src[x]) * 255 / a,
                                      qBlue(src[x]) * 255 / a, 255)
                              : qRgba(0, 0, 0, 0);
        }
    }
    return out;
}

} // namespace picgen
