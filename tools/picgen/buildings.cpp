// Structures in an oblique 3/4 view: the roof is the footprint lifted
// straight up the screen and only the south wall shows, which keeps bases
// readable at small sizes.
#include "sprites.h"
#include "terrain.h"

#include <QPainterPathStroker>

namespace picgen {

namespace {

// Translucent black used for every cast shadow in these structures.
const QColor kShadow(0, 0, 0, 100);

// Shadow offset for something of the given height: the kShadowDx, kShadowDy direction scaled by
// 0.9 of the height, so taller parts throw longer shadows.
QPointF castVector(double height) { return QPointF(kShadowDx, kShadowDy) * (height * 0.9); }

// Fills r dark, then lays yellow parallelograms every 5 pixels, each slanting by r's height.
// Starting one height left of r and clipping to r keeps both ends of the strip covered.
void hazardStrip(QPainter &p, QRectF r) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, QColor(30, 28, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 170, 40));
    for (double x = r.left() - r.height(); x < r.right(); x += 5.0)
        p.drawPolygon(QPolygonF{{x, r.bottom()},
                                {x + 2.5, r.bottom()},
                                {x + 2.5 + r.height(), r.top()},
                                {x + r.height(), r.top()}});
    p.restore();
}

} // namespace

// Draws the shadow, then the south wall along the footprint's bottom, then the roof, which is the
// footprint lifted by height. Returns the roof so callers can decorate it; e.g. foot (0,20,40,30)
// at height 10 gives roof (0,10,40,30) and a wall from y 40 to 50.
QRectF drawBlock(QPainter &p, QRectF foot, double height, const QColor &roof, const QColor &wall) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF cast = castVector(height);
    QPainterPath shadow;
    // Winding fill keeps overlaps between the footprint, its cast copy and the joining polygon
    // filled, instead of cancelling them as odd-even fill would.
    shadow.setFillRule(Qt::WindingFill);
    shadow.addRect(foot);
    shadow.addRect(foot.translated(cast));
    // Joins the right and bottom edges of the footprint to the cast copy, filling the swept area
    // between them.
    shadow.addPolygon(QPolygonF{foot.topRight(), foot.topRight() + cast, foot.bottomRight() + cast,
                                foot.bottomLeft() + cast, foot.bottomLeft(), foot.topRight()});
    p.fillPath(shadow, kShadow);

    const QRectF front(foot.left(), foot.bottom() - height, foot.width(), height);
    QLinearGradient wg(front.topLeft(), front.bottomLeft());
    wg.setColorAt(0, wall);
    wg.setColorAt(1, wall.darker(160));
    p.setPen(QPen(wall.darker(250), 0.7));
    p.setBrush(wg);
    p.drawRect(front);
    const QRectF top = foot.translated(0, -height);
    QLinearGradient rg(top.topLeft(), top.bottomRight());
    rg.setColorAt(0, roof.lighter(118));
    rg.setColorAt(1, roof.darker(112));
    p.setBrush(rg);
    p.setPen(QPen(roof.darker(220), 0.7));
    p.drawRect(top);
    // Highlights the roof's left and top edges, inset half a pixel to sit inside the outline.
    p.setPen(QPen(roof.lighter(150), 0.8));
    p.drawPolyline(QPolygonF{top.bottomLeft() + QPointF(0.5, -0.5), top.topLeft() + QPointF(0.5, 0.5),
                             top.topRight() + QPointF(-0.5, 0.5)});
    p.restore();
    return top;
}

// Ends are ellipses half as tall as wide. The shadow is drawn first, as a round-capped stroke the
// cylinder's width along the cast vector, then the side, then the lit top.
void drawCylinder(QPainter &p, QPointF base, double radius, double height, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double ry = radius * 0.5;
    p.setPen(QPen(kShadow, radius * 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base + castVector(height));
    QPainterPath side;
    side.moveTo(base.x() - radius, base.y() - height);
    side.lineTo(base.x() - radius, base.y());
    // Sweeps the lower half of the base ellipse, closing the side along its front edge.
    side.arcTo(QRectF(base.x() - radius, base.y() - ry, radius * 2, ry * 2), 180, 180);
    side.lineTo(base.x() + radius, base.y() - height);
    side.closeSubpath();
    // A horizontal gradient brightest 30% in from the left, giving the side a rounded look.
    QLinearGradient g(base.x() - radius, 0, base.x() + radius, 0);
    g.setColorAt(0, color.darker(170));
    g.setColorAt(0.3, color.lighter(125));
    g.setColorAt(1, color.darker(220));
    p.setPen(QPen(color.darker(260), 0.6));
    p.setBrush(g);
    p.drawPath(side);
    const QPointF top(base.x(), base.y() - height);
    QRadialGradient tg(top - QPointF(radius * 0.4, ry * 0.4), radius * 1.2);
    tg.setColorAt(0, color.lighter(140));
    tg.setColorAt(1, color.darker(115));
    p.setBrush(tg);
    p.drawEllipse(top, radius, ry);
    p.restore();
}

// Tiles area with 12-pixel slabs, trimming the last row and column to fit. Each slab takes one
// number from rng in row-major order, so the same seed reproduces the same tones. Each slab gets a
// light top edge and dark right and bottom edges.
void drawConcrete(QPainter &p, QRectF area, Rng &rng) {
    p.save();
    p.setPen(Qt::NoPen);
    // The 0.5 tolerance avoids a sub-pixel sliver slab at the far edge.
    for (double y = area.top(); y < area.bottom() - 0.5; y += 12.0) {
        for (double x = area.left(); x < area.right() - 0.5; x += 12.0) {
            const int tone = 118 + rng.below(26);
            const QRectF slab(x, y, std::min(12.0, area.right() - x), std::min(12.0, area.bottom() - y));
            p.fillRect(slab, QColor(tone, tone - 2, tone - 8));
            p.fillRect(QRectF(slab.left(), slab.top(), slab.width(), 0.8), QColor(160, 158, 150));
            p.fillRect(QRectF(slab.right() - 0.8, slab.top(), 0.8, slab.height()), QColor(70, 68, 64));
            p.fillRect(QRectF(slab.left(), slab.bottom() - 0.8, slab.width(), 0.8), QColor(70, 68, 64));
        }
    }
    p.restore();
}

void drawConstructionYard(QPainter &p, QRectF foot, const Team &team) {
    // The hall takes the left 62% and the lower 80% of the footprint, leaving the right side for
    // the assembly pad and crane.
    const QRectF hall(foot.left(), foot.top() + foot.height() * 0.2, foot.width() * 0.62,
                      foot.height() * 0.8);
    const QRectF roof = drawBlock(p, hall, 14, QColor(150, 150, 146), QColor(110, 108, 102));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Team stripe 5 pixels tall, inset 3 from the roof's top corners.
    p.fillRect(QRectF(roof.left() + 3, roof.top() + 3, roof.width() - 6, 5), team.base);
    p.setPen(QPen(QColor(90, 90, 86), 0.8));
    for (double x = roof.left() + 6; x < roof.right() - 4; x += 5)
        p.drawLine(QPointF(x, roof.top() + 11), QPointF(x, roof.bottom() - 3));
    hazardStrip(p, QRectF(hall.left() + 6, hall.bottom() - 10, hall.width() - 12, 3));
    // Assembly pad under the crane, where new structures are put together: a square cradle with a
    // half-built frame on it. Not a landing pad, which only Drakmoor builds.
    const QPointF pad(foot.left() + foot.width() * 0.82, foot.top() + foot.height() * 0.55);
    // Pad half-size is 15% of the footprint width; the cradle is 2 by 1.6 of that.
    const double pr = foot.width() * 0.15;
    const QRectF cradle(pad.x() - pr, pad.y() - pr * 0.8, 2 * pr, 1.6 * pr);
    p.setPen(QPen(QColor(200, 190, 60), 1.2));
    p.setBrush(QColor(80, 80, 78));
    p.drawRect(cradle);
    const QRectF frame = cradle.adjusted(pr * 0.45, pr * 0.35, -pr * 0.45, -pr * 0.35);
    p.setPen(QPen(QColor(150, 150, 144), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.drawLine(frame.topLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomLeft());
    p.restore();
    // The mast stands near the top-right corner and is 26 tall. The jib runs from its top to a tip
    // 55% of the footprint width to the left.
    const QPointF mast(foot.right() - 4, foot.top() + 6);
    drawCylinder(p, mast, 3, 26, QColor(200, 170, 50));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF tip = mast + QPointF(-foot.width() * 0.55, -20);
    p.setPen(QPen(QColor(0, 0, 0, 90), 2.2));
    // The jib's shadow runs from the mast foot to the ground point under the tip, both shifted by
    // the cast of a 26-high object.
    p.drawLine(mast + castVector(26), tip + QPointF(0, 20) + castVector(26));
    // A thick yellow stroke, then a thin dark one along its centre.
    p.setPen(QPen(QColor(200, 170, 50), 2.0));
    p.drawLine(mast - QPointF(0, 26), tip);
    p.setPen(QPen(QColor(90, 70, 20), 0.6));
    p.drawLine(mast - QPointF(0, 26), tip);
    p.setPen(QPen(QColor(40, 40, 40), 0.7));
    p.drawLine(tip, tip + QPointF(0, 12));
    p.restore();
}

void drawFactory(QPainter &p, QRectF foot, const Team &team) {
    const QRectF roof = drawBlock(p, foot, 16, QColor(128, 130, 132), QColor(96, 96, 94));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Saw-tooth skylights.
    for (double x = roof.left() + 2; x < roof.right() - 6; x += 8) {
        // Each 8-wide bay shades from light to a hard change at 70 to 72 percent, where blue glass
        // begins.
        QLinearGradient g(x, 0, x + 8, 0);
        g.setColorAt(0, QColor(170, 172, 170));
        g.setColorAt(0.7, QColor(110, 112, 112));
        g.setColorAt(0.72, QColor(60, 90, 110));
        g.setColorAt(1, QColor(40, 60, 80));
        p.fillRect(QRectF(x, roof.top() + 2, 8, roof.height() - 4), g);
    }
    // Same rectangle drawBlock used for the front wall at height 16, so the team band sits on the
    // wall's top edge.
    const QRectF wall(foot.left(), foot.bottom() - 16, foot.width(), 16);
    p.fillRect(QRectF(wall.left(), wall.top(), wall.width(), 3), team.base);
    const QRectF door(wall.center().x() - 10, wall.top() + 4, 20, 12);
    // The hazard frame sticks out 2 pixels above and to each side of the door.
    hazardStrip(p, door.adjusted(-2, -2, 2, 0));
    p.fillRect(door, QColor(22, 22, 24));
    p.setPen(QPen(QColor(60, 60, 62), 0.6));
    for (double y = door.top() + 2; y < door.bottom(); y += 2.5)
        p.drawLine(QPointF(door.left(), y), QPointF(door.right(), y));
    p.restore();
    drawCylinder(p, QPointF(roof.right() - 6, roof.top() + 8), 3.2, 14, QColor(110, 100, 90));
}

// The base is a cylinder 7 * scale in radius and 5 * scale tall. The head is drawn in a frame
// lifted to the cylinder's top, squashed to 0.85 vertically and rotated by aim, so the two barrels
// along +x point aim degrees.
void drawGunTurret(QPainter &p, QPointF pos, double aim, const Team &team, double scale) {
    drawCylinder(p, pos, 7 * scale, 5 * scale, QColor(120, 120, 116));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(pos - QPointF(0, 5 * scale));
    p.scale(scale, scale * 0.85);
    p.rotate(aim);
    p.setPen(QPen(QColor(20, 20, 20), 0.4));
    QLinearGradient bg(0, -1, 0, 1);
    bg.setColorAt(0, QColor(170, 170, 165));
    bg.setColorAt(1, QColor(50, 50, 48));
    p.setBrush(bg);
    p.drawRect(QRectF(2, -2.6, 10, 1.6));
    p.drawRect(QRectF(2, 1.0, 10, 1.6));
    QRadialGradient head(QPointF(-1.5, -1.5), 6);
    head.setColorAt(0, team.light());
    head.setColorAt(1, team.dark());
    p.setBrush(head);
    p.setPen(QPen(team.dark().darker(150), 0.5));
    p.drawRoundedRect(QRectF(-4.5, -4, 8.5, 8), 2.5, 2.5);
    p.restore();
}

// Spaces silos 2.3 radii apart and drops every second one by 0.6 radius; count 0 draws nothing.
void drawSilos(QPainter &p, QPointF pos, const Team &team, int count, double radius) {
    for (int i = 0; i < count; ++i) {
        const QPointF base = pos + QPointF(i * radius * 2.3, (i % 2) * radius * 0.6);
        drawCylinder(p, base, radius, radius * 2.0, QColor(176, 174, 166));
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Team band 1.2 radii above each silo's base.
        p.fillRect(QRectF(base.x() - radius, base.y() - radius * 1.2, radius * 2, radius * 0.35), team.base);
        p.restore();
    }
}

void drawPowerPlant(QPainter &p, QRectF foot, const Team &team) {
    const QRectF roof = drawBlock(p, foot, 10, QColor(104, 110, 112), QColor(80, 84, 86));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(roof.left() + 2, roof.bottom() - 4, roof.width() - 4, 2), team.base);
    // Fits two domes across the roof with room above and below; e.g. a 54x36 roof gives min(11.7,
    // 15) = 11.7.
    const double r = std::min(roof.width() / 4.6, roof.height() / 2.4);
    for (int i = 0; i < 2; ++i) {
        const QPointF c(roof.left() + roof.width() * (0.28 + 0.44 * i), roof.center().y() - 2);
        QRadialGradient dome(c - QPointF(r * 0.4, r * 0.5), r * 1.4);
        dome.setColorAt(0, QColor(230, 240, 240));
        dome.setColorAt(0.5, QColor(140, 150, 156));
        dome.setColorAt(1, QColor(50, 56, 60));
        p.setBrush(dome);
        p.setPen(QPen(QColor(40, 44, 46), 0.6));
        p.drawEllipse(c, r, r * 0.9);
    }
    // Additive blending makes the cyan line glow over the wall.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(QPen(QColor(60, 180, 220), 1.2));
    p.drawLine(QPointF(foot.left() + 4, foot.bottom() - 5), QPointF(foot.right() - 4, foot.bottom() - 5));
    p.restore();
}

void drawRadar(QPainter &p, QRectF foot, const Team &team) {
    const QRectF roof = drawBlock(p, foot, 9, QColor(134, 132, 126), QColor(100, 98, 92));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Dish centre sits 6 above the roof centre on a short mast; the dish is 0.45 by 0.3 of the
    // roof width.
    const QPointF c = roof.center() - QPointF(0, 6);
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    p.drawLine(roof.center(), c);
    QRadialGradient dish(c + QPointF(-3, -2), roof.width() * 0.55);
    dish.setColorAt(0, QColor(240, 240, 236));
    dish.setColorAt(1, QColor(120, 120, 118));
    p.setBrush(dish);
    p.setPen(QPen(team.dark(), 1.0));
    p.drawEllipse(c, roof.width() * 0.45, roof.width() * 0.3);
    p.setPen(QPen(QColor(50, 50, 50), 0.8));
    p.drawLine(c, c + QPointF(roof.width() * 0.25, -roof.width() * 0.2));
    p.restore();
}

// One 7-pixel block per 7 pixels of length, at least one, centred at (i + 0.5) / n along the
// segment; e.g. a 150-long wall gets 21 blocks about 7.14 apart.
void drawWall(QPainter &p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const int n = std::max(1, int(len / 7.0));
    for (int i = 0; i < n; ++i) {
        const QPointF c = a + d * ((i + 0.5) / n);
        drawBlock(p, QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7), 5, QColor(150, 146, 136), QColor(108, 104, 96));
    }
}

} // namespace picgen
