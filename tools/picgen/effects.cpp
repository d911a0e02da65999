// Battle effects: fire, smoke, craters, track marks and weapon fire. Light
// sources use additive blending so they brighten whatever lies beneath.
#include "sprites.h"

namespace picgen {

namespace {

// Shaded ball: the focal point sits 0.3 r left of and 0.35 r above c, so the inner colour peaks
// there as a highlight and fades to outer at the rim. It uses whatever pen is set; callers here
// set NoPen.
void blob(QPainter &p, QPointF c, double r, const QColor &inner, const QColor &outer) {
    QRadialGradient g(c, r, c - QPointF(r * 0.3, r * 0.35));
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Fades to the same colour at zero alpha, so only opacity changes across the radius.
void glow(QPainter &p, QPointF c, double r, const QColor &color) {
    QRadialGradient g(c, r);
    g.setColorAt(0, color);
    QColor edge = color;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Points along a route, one per `step` pixels, with the local direction.
struct RoutePoint {
    QPointF at;
    // Unit vector at right angles to the route's direction, used to offset marks to either side.
    QPointF normal;
};

// Samples at arc lengths 0, step, 2·step and so on up to the length, converting each to a percent
// because pointAtPercent and angleAtPercent take percent. step must be positive or the loop never
// ends.
std::vector<RoutePoint> sampleRoute(const QPainterPath &route, double step) {
    std::vector<RoutePoint> out;
    const double len = route.length();
    for (double d = 0; d <= len; d += step) {
        const double t = route.percentAtLength(d);
        // angleAtPercent counts degrees anticlockwise with y up; negating and converting to
        // radians gives the screen direction (cos a, sin a), and (−sin a, cos a) is that turned a
        // quarter turn.
        const double a = -route.angleAtPercent(t) * kPi / 180.0;
        out.push_back({route.pointAtPercent(t), QPointF(-std::sin(a), std::cos(a))});
    }
    return out;
}

} // namespace

void drawFire(QPainter &p, QPointF c, double radius, Rng &rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    glow(p, c, radius * 3.0, QColor(255, 110, 30, 70));
    for (int i = 0; i < 5; ++i) {
        const QPointF at = c + QPointF(rng.range(-0.6, 0.6), rng.range(-0.6, 0.6)) * radius;
        const double r = radius * rng.range(0.4, 0.8);
        QRadialGradient g(at, r);
        g.setColorAt(0, QColor(255, 250, 210, 230));
        g.setColorAt(0.35, QColor(255, 190, 70, 200));
        g.setColorAt(0.75, QColor(220, 70, 10, 110));
        g.setColorAt(1, QColor(120, 20, 0, 0));
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    }
    p.restore();
}

// Seven grey smoke blobs with normal blending, then additive glow and nine sparks from 0.6–1.0 to
// 1.3–2.1 radius, fire at 0.8 radius, and last a white-hot core on top.
void drawExplosion(QPainter &p, QPointF c, double radius, Rng &rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double a = rng.range(0, 2 * kPi), d = rng.range(0.4, 0.9) * radius;
        blob(p, c + QPointF(std::cos(a), std::sin(a)) * d, radius * rng.range(0.45, 0.7),
             QColor(90, 80, 72, 200), QColor(30, 26, 24, 0));
    }
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    glow(p, c, radius * 2.6, QColor(255, 120, 40, 90));
    p.setPen(QPen(QColor(255, 220, 140, 200), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 9; ++i) {
        const double a = rng.range(0, 2 * kPi);
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * radius * rng.range(0.6, 1.0), c + dir * radius * rng.range(1.3, 2.1));
    }
    p.restore();
    drawFire(p, c, radius * 0.8, rng);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    glow(p, c, radius * 0.55, QColor(255, 255, 240, 255));
    p.restore();
}

void drawSmoke(QPainter &p, QPointF start, QPointF drift, int puffs, double size, const QColor &tint,
               Rng &rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < puffs; ++i) {
        // t runs from 0 to 1 across the puffs; max(1, ...) keeps a single puff from dividing by
        // zero and gives it t = 0.
        const double t = double(i) / std::max(1, puffs - 1);
        // Scatter grows with t from 0.3 to 1.3 times size, radius from 0.6 to 2.2 times (±20%),
        // and alpha falls from 170 to 42, so the plume widens and thins as it drifts.
        const QPointF at = start + drift * t + QPointF(rng.range(-1, 1), rng.range(-1, 1)) * size * (0.3 + t);
        const double r = size * (0.6 + 1.6 * t) * rng.range(0.8, 1.2);
        const int alpha = int(170 * (1.0 - 0.75 * t));
        QColor inner = tint.lighter(135), outer = tint.darker(150);
        inner.setAlpha(alpha);
        outer.setAlpha(0);
        blob(p, at, r, inner, outer);
    }
    p.restore();
}

void drawCrater(QPainter &p, QPointF c, double radius, Rng &rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPolygonF scorch;
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2 * kPi / 14, r = radius * rng.range(1.3, 2.0);
        scorch << c + QPointF(std::cos(a), std::sin(a)) * r;
    }
    p.setBrush(QColor(15, 12, 10, 60));
    p.drawPolygon(scorch);
    // Focal point shifted down-right; the floor stays dark through 0.65, a pale ring sits near
    // 0.85, then the edge is transparent.
    QRadialGradient g(c, radius, c + QPointF(radius * 0.25, radius * 0.25));
    g.setColorAt(0, QColor(20, 16, 12, 210));
    g.setColorAt(0.65, QColor(50, 42, 34, 150));
    g.setColorAt(0.85, QColor(210, 196, 170, 70));
    g.setColorAt(1, QColor(210, 196, 170, 0));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setBrush(QColor(30, 26, 22, 170));
    for (int i = 0; i < 8; ++i) {
        const double a = rng.range(0, 2 * kPi), d = radius * rng.range(1.0, 1.9);
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * d, 0.8, 0.8);
    }
    p.restore();
}

void drawTracks(QPainter &p, const QPainterPath &route, double gauge, const QColor &color) {
    // Samples every 2 units. With gauge 20 and alpha 80: bands 10 either side of the route, 5.6
    // wide, crossed by 5.6-long grouser lines at alpha 160.
    const std::vector<RoutePoint> pts = sampleRoute(route, 2.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor tread = color;
    tread.setAlpha(std::min(255, color.alpha() * 2));
    for (int side : {-1, 1}) {
        QPolygonF band;
        for (const RoutePoint &rp : pts)
            band << rp.at + rp.normal * (side * gauge * 0.5);
        p.setPen(QPen(color, gauge * 0.28, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPolyline(band);
        // Grouser marks across each band.
        p.setPen(QPen(tread, 0.7, Qt::SolidLine, Qt::FlatCap));
        for (const RoutePoint &rp : pts) {
            const QPointF mid = rp.at + rp.normal * (side * gauge * 0.5);
            p.drawLine(mid - rp.normal * gauge * 0.14, mid + rp.normal * gauge * 0.14);
        }
    }
    p.restore();
}

void drawFootprints(QPainter &p, const QPainterPath &route, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    int i = 0;
    // One print per 6 units, alternating 4 units each side of the route, starting on the −normal
    // side.
    for (const RoutePoint &rp : sampleRoute(route, 6.0)) {
        const QPointF at = rp.at + rp.normal * ((i++ % 2) ? 4.0 : -4.0);
        p.drawEllipse(at, 2.2, 2.2);
    }
    p.restore();
}

void drawTracer(QPainter &p, QPointF from, QPointF to, const QColor &color, double length) {
    const QPointF d = to - from;
    // Clamping len avoids dividing by zero when from equals to. The tail sits length back from to,
    // or at from when the shot is shorter.
    const double len = std::max(1e-3, std::hypot(d.x(), d.y()));
    const QPointF tail = to - d * (std::min(length, len) / len);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QColor c = color;
    // Two passes, 5 wide at alpha 45 then 2.4 wide at 120, each fading from clear at the tail to
    // full at the head; a pale core then covers the front half.
    for (auto [width, alpha] : {std::pair{5.0, 45}, {2.4, 120}}) {
        c.setAlpha(alpha);
        QLinearGradient g(tail, to);
        QColor t = c;
        t.setAlpha(0);
        g.setColorAt(0, t);
        g.setColorAt(1, c);
        p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tail, to);
    }
    p.setPen(QPen(QColor(255, 255, 230, 230), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tail + (to - tail) * 0.5, to);
    p.restore();
}

void drawBeam(QPainter &p, QPointF from, QPointF to, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QColor c = color;
    for (auto [width, alpha] : {std::pair{7.0, 40}, {3.0, 110}, {1.2, 255}}) {
        c.setAlpha(alpha);
        // Widths 7, 3 and 1.2; the thin pass (below 2) ignores color and draws a near-white core.
        p.setPen(QPen(width < 2 ? QColor(230, 250, 255, 255) : c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    }
    p.setPen(Qt::NoPen);
    c.setAlpha(160);
    glow(p, to, 8, c);
    p.restore();
}

void drawMissile(QPainter &p, QPointF from, QPointF to, Rng &rng) {
    drawSmoke(p, from, (to - from) * 0.85, 10, 1.6, QColor(190, 186, 180), rng);
    const QPointF d = to - from;
    const double a = std::atan2(d.y(), d.x()) * 180.0 / kPi;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(to);
    p.rotate(a);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 220, 210));
    // After translate and rotate, x runs along the flight direction: the body spans −4 to 2, so
    // its nose reaches 2 units past to, and the exhaust glow sits at −5 behind it.
    p.drawRoundedRect(QRectF(-4, -0.9, 6, 1.8), 0.8, 0.8);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    glow(p, QPointF(-5, 0), 3.5, QColor(255, 190, 90, 230));
    p.restore();
}

void drawHealthBar(QPainter &p, QPointF centre, double width, double fraction) {
    const QRectF frame(centre.x() - width / 2, centre.y() - 1.5, width, 3);
    p.fillRect(frame, QColor(0, 0, 0, 200));
    // Above 0.6 green, above 0.3 yellow, otherwise red; the fill is inset half a unit inside the
    // 3-unit frame.
    const QColor fill =
        fraction > 0.6 ? QColor(60, 220, 60) : (fraction > 0.3 ? QColor(230, 200, 40) : QColor(230, 50, 30));
    p.fillRect(QRectF(frame.left() + 0.5, frame.top() + 0.5, (width - 1) * fraction, 2), fill);
}

void drawSelection(QPainter &p, QRectF box, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 1.0));
    // Corner arms are 30% of the shorter side, 13.2 for a 44 by 44 box; sx and sy turn each pair
    // inward. Antialiasing is off so the one-unit lines stay crisp.
    const double k = std::min(box.width(), box.height()) * 0.3;
    for (QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double sx = corner.x() < box.center().x() ? 1 : -1, sy = corner.y() < box.center().y() ? 1 : -1;
        p.drawLine(corner, corner + QPointF(sx * k, 0));
        p.drawLine(corner, corner + QPointF(0, sy * k));
    }
    p.restore();
}

} // namespace picgen
