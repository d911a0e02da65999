// Angular stroke alphabet on a 4x6 grid. Each glyph is a list of polylines
// ("x,y x,y ...", separated by '|'); the strokes are widened into outlines
// with QPainterPathStroker, so the lettering never depends on installed fonts.
#include "common.h"

#include <QPainterPathStroker>
#include <QStringList>

namespace picgen {

namespace {

// clang-format off
const char *glyph(QChar c) {
    // Upper-cased, so lowercase text draws the capitals; any other character gets an empty glyph,
    // draws nothing but still advances the cursor.
    switch (c.toUpper().unicode()) {
    // x runs 0 to 4 and y runs 0 at the top to 6 at the baseline, in grid units that are scaled by
    // height / 6.
    case 'A': return "0,6 0,1 1,0 3,0 4,1 4,6|0,3.5 4,3.5";
    case 'B': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6";
    case 'C': return "4,0 1,0 0,1 0,5 1,6 4,6";
    case 'D': return "0,0 3,0 4,1 4,5 3,6 0,6 0,0";
    case 'E': return "4,0 0,0 0,6 4,6|0,3 3,3";
    case 'F': return "4,0 0,0 0,6|0,3 3,3";
    case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3";
    case 'H': return "0,0 0,6|4,0 4,6|0,3 4,3";
    case 'I': return "1,0 3,0|2,0 2,6|1,6 3,6";
    case 'J': return "4,0 4,5 3,6 1,6 0,5";
    case 'K': return "0,0 0,6|4,0 1,3 0,3|1,3 4,6";
    case 'L': return "0,0 0,6 4,6";
    case 'M': return "0,6 0,0 2,3 4,0 4,6";
    case 'N': return "0,6 0,0 4,6 4,0";
    case 'O': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case 'P': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
    case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6";
    case 'R': return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6";
    case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case 'T': return "0,0 4,0|2,0 2,6";
    case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
    case 'V': return "0,0 2,6 4,0";
    case 'W': return "0,0 1,6 2,3 3,6 4,0";
    case 'X': return "0,0 4,6|4,0 0,6";
    case 'Y': return "0,0 2,3 4,0|2,3 2,6";
    case 'Z': return "0,0 4,0 0,6 4,6";
    case '0': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.5,1 0.5,5";
    case '1': return "1,1 2,0 2,6|1,6 3,6";
    case '2': return "0,1 1,0 3,0 4,1 4,2 0,6 4,6";
    case '3': return "0,0 4,0 2,2.5 3,2.5 4,3.5 4,5 3,6 1,6 0,5";
    case '4': return "3,6 3,0 0,4 4,4";
    case '5': return "4,0 0,0 0,2.5 3,2.5 4,3.5 4,5 3,6 0,6";
    case '6': return "3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 3,2.5 0,2.5";
    case '7': return "0,0 4,0 1.5,6";
    case '8': return "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3";
    case '9': return "4,3.5 1,3.5 0,2.5 0,1 1,0 3,0 4,1 4,5 3,6 1,6";
    case ':': return "2,1.6 2,2|2,4.6 2,5";
    case '.': return "2,5.6 2,6";
    case '-': return "1,3 3,3";
    case '/': return "0.5,6 3.5,0";
    case '+': return "2,1.5 2,4.5|0.5,3 3.5,3";
    default: return "";
    }
}
// clang-format on

// Narrow glyphs get a tighter advance so words do not look gappy.
double advanceOf(QChar c) {
    switch (c.unicode()) {
    case ' ':
        return 2.6;
    case ':':
    case '.':
        return 1.6;
    default:
        return 4.0;
    }
}

// ':' and '.' sit at x = 2 of the cell; the shift pulls them toward the previous letter to match
// their 1.6 advance.
double offsetOf(QChar c) { return (c == ':' || c == '.') ? -1.2 : 0.0; }

} // namespace

QPainterPath letterPath(const QString &text, double height, double weight, double tracking) {
    const double unit = height / 6.0;
    QPainterPath centre;
    double cursor = 0.0;
    for (QChar c : text) {
        const QStringList strokes = QString::fromLatin1(glyph(c)).split('|', Qt::SkipEmptyParts);
        for (const QString &stroke : strokes) {
            const QStringList pts = stroke.split(' ', Qt::SkipEmptyParts);
            QPolygonF poly;
            for (const QString &pt : pts) {
                const QStringList xy = pt.split(',');
                // The cursor is in grid units and is converted to pixels together with the point.
                poly << QPointF((cursor + offsetOf(c) + xy[0].toDouble()) * unit, xy[1].toDouble() * unit);
            }
            centre.moveTo(poly.first());
            for (int i = 1; i < poly.size(); ++i)
                centre.lineTo(poly[i]);
            // A stroke that returns to its start is closed so the stroker mitres the corner there
            // instead of overlapping two square caps, as in 'D' and 'O'.
            if (poly.size() > 2 && poly.first() == poly.last())
                centre.closeSubpath();
        }
        // Weight is added because the stroke widens each glyph by half a weight on each side. For
        // height 12, weight 1 and tracking 0.5, the unit is 2 and the second letter starts at 5.5
        // × 2 = 11.
        cursor += advanceOf(c) + weight + tracking;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(weight * unit);
    stroker.setJoinStyle(Qt::MiterJoin);
    // A miter limit of 2 keeps sharp joins such as the point of 'V' from spiking far past the
    // stroke.
    stroker.setMiterLimit(2.0);
    // Square caps reach half the width beyond each end, so the short dot strokes of ':' and '.'
    // become squares.
    stroker.setCapStyle(Qt::SquareCap);
    QPainterPath outline = stroker.createStroke(centre).simplified();
    outline.setFillRule(Qt::WindingFill);
    // Shift so the visible ink starts at (0,0).
    const QRectF box = outline.boundingRect();
    // The returned outline is taller than height by about one stroke width, since ink reaches past
    // the grid on every side.
    return outline.translated(-box.left(), -box.top());
}

QPainterPath letterPathCentered(const QString &text, double centerX, double top, double height, double weight,
                                double tracking) {
    const QPainterPath path = letterPath(text, height, weight, tracking);
    // Centres the ink's width on centerX, with its top edge at top.
    return path.translated(centerX - path.boundingRect().width() / 2.0, top);
}

} // namespace picgen
