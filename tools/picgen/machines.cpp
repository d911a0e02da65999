// Side-view machines for the fan art, drawn in an oblique projection with
// the sun up and to the left.
#include "scenery.h"

namespace picgen {

namespace {

// The three outlines of a drawn box: the front face, the top face and the right-hand end. They are
// returned so that a caller can join them into a clip region afterwards.
struct Box {
    QPainterPath side, top, end;
};

// Front face, plus the top and right-hand end receding by `depth`.
Box obliqueBox(QPainter &p, QRectF s, QPointF depth, const QColor &base) {
    Box b;
    b.side.addRect(s);
    b.top.addPolygon(
        QPolygonF{s.topLeft(), s.topRight(), s.topRight() + depth, s.topLeft() + depth, s.topLeft()});
    b.end.addPolygon(QPolygonF{s.topRight(), s.topRight() + depth, s.bottomRight() + depth, s.bottomRight(),
                               s.topRight()});
    // The end is drawn first, then the top, then the front. The front's outline therefore lies
    // over the edges it shares with the other two faces. The end gets the darkest fill because it
    // faces away from the sun at the upper left.
    p.setPen(QPen(base.darker(300), 1.2));
    p.setBrush(base.darker(175));
    p.drawPath(b.end);
    // The top face's gradient runs from its back edge (lighter 125) to its front edge (lighter
    // 145), so the near lip catches the most light.
    QLinearGradient tg(s.topLeft() + depth, s.topLeft());
    tg.setColorAt(0, base.lighter(125));
    tg.setColorAt(1, base.lighter(145));
    p.setBrush(tg);
    p.drawPath(b.top);
    QLinearGradient sg(s.topLeft(), s.bottomLeft());
    sg.setColorAt(0, base.lighter(112));
    sg.setColorAt(1, base.darker(135));
    p.setBrush(sg);
    p.drawPath(b.side);
    p.setPen(QPen(base.lighter(170), 1.0));
    // A thin highlight is drawn one unit inside the front face's top edge. It marks the corner
    // where the top face meets the front face.
    p.drawLine(s.topLeft() + QPointF(1, 1), s.topRight() + QPointF(-1, 1));
    return b;
}

// Yellow warning stripes on a dark band. Each stripe is a parallelogram one band-height wide and
// slants at 45 degrees. Stripes repeat every two heights, so stripes and gaps are equal. The loop
// starts one height left of the band so that the first slant covers the left edge, and the clip
// trims whatever runs past either end.
void hazard(QPainter &p, QRectF r) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, QColor(30, 26, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 176, 40));
    for (double x = r.left() - r.height(); x < r.right(); x += r.height() * 2)
        p.drawPolygon(QPolygonF{{x, r.bottom()},
                                {x + r.height(), r.bottom()},
                                {x + 2 * r.height(), r.top()},
                                {x + r.height(), r.top()}});
    p.restore();
}

// Sunlight falls off across a face and bounced light fades towards its foot.
void shadeFace(QPainter &p, QRectF r) {
    QLinearGradient across(r.topLeft(), r.topRight());
    across.setColorAt(0, QColor(255, 245, 220, 46));
    across.setColorAt(1, QColor(0, 0, 0, 56));
    p.fillRect(r, across);
    QLinearGradient foot(0, r.bottom() - r.height() * 0.35, 0, r.bottom());
    foot.setColorAt(0, QColor(0, 0, 0, 0));
    foot.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(r, foot);
}

// Vertical seams start one spacing in and stop before the last 4 units. For the hull (left -215,
// width 420, spacing 70) this gives five seams, at x = -145, -75, -5, 65 and 135. The cab (110
// wide, spacing 200) gets none, because -46 is not left of -140; it gets only rivets.
void seams(QPainter &p, QRectF r, double spacing) {
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.2));
    for (double x = r.left() + spacing; x < r.right() - 4; x += spacing)
        p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom() - 2));
    p.setPen(Qt::NoPen);
    // Each rivet along the top is a light dot offset up-left with a dark dot offset down-right,
    // which matches a sun at the upper left.
    for (double x = r.left() + 6; x < r.right() - 3; x += 12) {
        p.setBrush(QColor(255, 240, 200, 120));
        p.drawEllipse(QPointF(x - 0.6, r.top() + 5.4), 1.4, 1.4);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawEllipse(QPointF(x + 0.6, r.top() + 6.6), 1.4, 1.4);
    }
}

// Only the size of `area` is used; its position is ignored. Blots are coarse fbm above a
// threshold. Streaks use noise stretched 23 times taller than wide, and they are weighted by
// y/height so they thicken towards the bottom. The alpha never exceeds 90.
QImage grime(QRectF area, uint32_t seed) {
    QImage img(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const float blot = smoothstep(0.5f, 0.78f, fbm(x / 30.f, y / 30.f, seed, 5));
            const float streak = smoothstep(0.6f, 0.9f, valueNoise(x / 3.f, y / 70.f, seed + 1)) * 0.6f;
            const int a = int(90 * clamp01(blot * 0.7f + streak * float(y) / img.height()));
            // The image is in premultiplied format, so the colour must be premultiplied by its
            // alpha before it is stored.
            row[x] = qPremultiply(qRgba(62, 42, 22, a));
        }
    }
    return img;
}

} // namespace

// Everything is drawn in local units with the ground line at y = 0 and `base` at the origin. Those
// units are then scaled by `scale`. The outer save and restore undo the translate, the scale and
// the Plus composition mode set near the end.
void drawHarvesterSide(QPainter &p, QPointF base, double scale, const Team &team, Rng &rng) {
    const QPointF depth(36, -24);
    const QColor ochre(206, 156, 58), rust(160, 88, 44);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(base);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 10, 110));
    // The ground shadow is skewed up and to the right along the same direction as `depth`, away
    // from the sun.
    p.drawPolygon(QPolygonF{{-230, 4}, {240, 4}, {440, -22}, {20, -22}});

    p.setBrush(QColor(30, 28, 26));
    // The dark underside is offset by `depth` and drawn before the hull, so only its part behind
    // the track shows.
    p.drawRoundedRect(QRectF(-205 + depth.x(), -74 + depth.y(), 420, 70), 32, 32);
    const Box hull = obliqueBox(p, QRectF(-215, -178, 420, 104), depth, ochre);
    // The hopper sits on the hull and the cab is drawn after both, so each later box covers the
    // earlier ones where they overlap.
    const Box hopper = obliqueBox(p, QRectF(-92, -288, 250, 110), depth, rust);
    p.setPen(QPen(rust.darker(160), 2));
    for (double x = -72; x < 158; x += 22)
        p.drawLine(QPointF(x, -284), QPointF(x, -182));
    // Broken ardite crystal heaped in the open hopper: a ragged pile of shards.
    QPainterPath heap(QPointF(-92, -288));
    const double tips[][2] = {{-70, -318}, {-52, -304}, {-30, -338}, {-8, -312},  {16, -344},
                              {38, -316},  {62, -340},  {86, -314},  {108, -334}, {132, -306}};
    for (const auto &t : tips)
        heap.lineTo(t[0], t[1]);
    heap.lineTo(158 + depth.x(), -288 + depth.y());
    heap.lineTo(-92 + depth.x(), -288 + depth.y());
    heap.closeSubpath();
    QLinearGradient hg(0, -336, 0, -290);
    hg.setColorAt(0, QColor(240, 130, 50));
    hg.setColorAt(1, QColor(170, 66, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(hg);
    p.drawPath(heap);
    p.setBrush(QColor(255, 170, 90, 160));
    // The 60 glints take their positions from `rng`. The same `rng` later supplies the grime seed.
    for (int i = 0; i < 60; ++i)
        p.drawEllipse(QPointF(rng.range(-70, 160), rng.range(-322, -292)), 1.2, 1.2);

    const Box cab = obliqueBox(p, QRectF(-246, -268, 110, 90), depth, ochre);
    for (int i = 0; i < 2; ++i) {
        // There are two windows 50 units apart, at x = -236 and x = -186, each 40 wide.
        const QRectF glass(-236 + i * 50, -256, 40, 38);
        QLinearGradient gg(glass.topLeft(), glass.bottomLeft());
        gg.setColorAt(0, QColor(190, 225, 245));
        gg.setColorAt(0.45, QColor(70, 110, 140));
        gg.setColorAt(1, QColor(20, 30, 40));
        p.setPen(QPen(QColor(40, 30, 20), 2.5));
        p.setBrush(gg);
        p.drawRect(glass);
    }
    // Intake drum at the front that chews up the sand.
    QPainterPath scoop(QPointF(-215, -150));
    scoop.lineTo(-300, -70);
    scoop.lineTo(-304, 0);
    scoop.lineTo(-215, 0);
    scoop.closeSubpath();
    QLinearGradient sg(-300, 0, -215, 0);
    sg.setColorAt(0, QColor(90, 84, 76));
    sg.setColorAt(1, QColor(150, 140, 126));
    p.setPen(QPen(QColor(30, 26, 22), 1.5));
    p.setBrush(sg);
    p.drawPath(scoop);
    // The gradient's focal point lies up and to the left of the drum's centre, which puts the
    // highlight on the sunlit side.
    QRadialGradient drum(QPointF(-266, -50), 46, QPointF(-276, -62));
    drum.setColorAt(0, QColor(190, 186, 176));
    drum.setColorAt(1, QColor(50, 48, 44));
    p.setBrush(drum);
    p.drawEllipse(QPointF(-262, -44), 30, 40);
    p.setPen(QPen(QColor(30, 28, 24), 3));
    // Ten spokes are spaced 36 degrees apart. Their ends use vertical-to-horizontal ratios of
    // 16:12 and 45:34, matching the drum's 40:30 oval.
    for (int i = 0; i < 10; ++i) {
        const double a = i * 36 * kPi / 180;
        p.drawLine(QPointF(-262, -44) + QPointF(std::cos(a) * 12, std::sin(a) * 16),
                   QPointF(-262, -44) + QPointF(std::cos(a) * 34, std::sin(a) * 45));
    }

    hazard(p, QRectF(-215, -92, 420, 12));
    p.fillRect(QRectF(-40, -166, 170, 40), team.base);
    p.fillRect(QRectF(-40, -166, 170, 5), team.light());
    const QPainterPath tag = letterPath("HV-07", 22, 1.3, 0.8).translated(-26, -157);
    p.fillPath(tag, QColor(240, 240, 236));

    // Each exhaust pipe is shifted by half of `depth`, so it stands midway back on the hopper top.
    // It rises from y = -352 to -192 after the shift.
    for (double x : {150.0, 176.0}) {
        QLinearGradient pipe(x - 8, 0, x + 8, 0);
        pipe.setColorAt(0, QColor(50, 46, 42));
        pipe.setColorAt(0.35, QColor(150, 140, 130));
        pipe.setColorAt(1, QColor(40, 36, 32));
        p.setPen(QPen(QColor(20, 18, 16), 1));
        p.setBrush(pipe);
        p.drawRect(QRectF(x - 7 + depth.x() * 0.5, -340 + depth.y() * 0.5, 14, 160));
    }

    // These are the same front rectangles that were given to obliqueBox. Shading them after the
    // team panel and lettering darkens those details along with the paint.
    for (QRectF face :
         {QRectF(-215, -178, 420, 104), QRectF(-92, -288, 250, 110), QRectF(-246, -268, 110, 90)})
        shadeFace(p, face);
    // The hull seams use a height of 86, which stops them at the top of the hazard band at y =
    // -92.
    seams(p, QRectF(-215, -178, 420, 86), 70);
    seams(p, QRectF(-246, -268, 110, 90), 200);
    // The grime clip covers all three fronts plus the hull and hopper ends. It leaves out the top
    // faces, the cab's end, the heap and the empty air around the machine.
    QPainterPath body = hull.side.united(hopper.side).united(cab.side).united(hull.end).united(hopper.end);
    p.save();
    p.setClipPath(body);
    // The 600 by 340 grime image spans x = -300 to 300 and y = -340 to 0 in local units, which
    // covers the whole body.
    p.drawImage(QPointF(-300, -340), grime(QRectF(0, 0, 600, 340), rng.seed32()));
    p.restore();

    // Track with road wheels in front of the hull.
    QLinearGradient tg(0, -80, 0, 0);
    tg.setColorAt(0, QColor(70, 66, 60));
    tg.setColorAt(1, QColor(20, 18, 16));
    p.setPen(QPen(QColor(10, 10, 10), 2));
    p.setBrush(tg);
    p.drawRoundedRect(QRectF(-222, -80, 444, 80), 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(48, 44, 40));
    for (double x = -206; x < 210; x += 14) {
        p.drawRect(QRectF(x, -84, 8, 5));
        p.drawRect(QRectF(x, -1, 8, 5));
    }
    // There are seven road wheels 60 units apart, centred at x = -180 through 180. Each has a
    // radial gradient lit from the upper left.
    for (int i = 0; i < 7; ++i) {
        const QPointF c(-180 + i * 60, -40);
        QRadialGradient wg(c - QPointF(6, 6), 28);
        wg.setColorAt(0, QColor(170, 160, 146));
        wg.setColorAt(0.7, QColor(80, 74, 66));
        wg.setColorAt(1, QColor(24, 22, 20));
        p.setBrush(wg);
        p.drawEllipse(c, 25, 25);
        p.setBrush(QColor(30, 28, 26));
        p.drawEllipse(c, 7, 7);
    }
    // Plus composition adds the beacon's light to what lies beneath it, so the glow brightens the
    // cab instead of covering it. The mode lasts until the final restore.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient beacon(QPointF(-200, -276), 16);
    beacon.setColorAt(0, QColor(255, 200, 80, 255));
    beacon.setColorAt(1, QColor(255, 100, 0, 0));
    p.setBrush(beacon);
    p.drawEllipse(QPointF(-200, -276), 16, 16);
    p.restore();
}

// Flat single-colour side view of a tank. The hull is a rounded base, a sloped deck and a turret
// joined into one path. simplified() merges the overlaps, so the shape fills as a single area.
void drawTankSilhouette(QPainter &p, QPointF base, double scale, double elevation, const QColor &colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(base);
    p.scale(scale, scale);
    QPainterPath hull;
    hull.addRoundedRect(QRectF(-40, -16, 80, 16), 8, 8);
    hull.addPolygon(QPolygonF{{-44, -16}, {-36, -30}, {38, -30}, {46, -16}});
    hull.addPolygon(QPolygonF{{-18, -30}, {-12, -42}, {16, -42}, {22, -30}});
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(hull.simplified());
    p.save();
    // The barrel pivots at the turret's front edge. Because y points down, rotating by -elevation
    // raises the muzzle for a positive elevation.
    p.translate(16, -37);
    p.rotate(-elevation);
    p.drawRect(QRectF(0, -2.5, 46, 5));
    p.restore();
    // Thin warm rim lines trace the top edges of the deck and the turret.
    p.setPen(QPen(QColor(255, 160, 90, 170), 1.2));
    p.drawLine(QPointF(-36, -30), QPointF(38, -30));
    p.drawLine(QPointF(-12, -42), QPointF(16, -42));
    p.restore();
}

} // namespace picgen
