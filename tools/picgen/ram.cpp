// House Drakmoor's ram: a dark iron head with curled, ridged horns and
// glowing eyes on a red lozenge rimmed in bronze.
#include "heraldry.h"

namespace picgen {

namespace {

// The head's axis of symmetry, the centre of the 250-wide box; head geometry is written as offsets
// from it.
constexpr double kCx = 125;

// Right-side shapes use positive x offsets, and mirroring about kCx gives the matching left side.
QPointF at(double x, double y) { return {kCx + x, y}; }

// Joins a right-side path with its mirror about kCx, so both sides are built from one description.
QPainterPath both(const QPainterPath &right) { return right.united(mirrored(right, kCx)); }

// Keeps iron's shine, mirror and texture but swaps in a darker, warmer ramp.
Material hornIron() {
    Material m = ironMetal();
    m.ramp = {{0.f, rgb(12, 8, 8)},
              {0.35f, rgb(46, 36, 34)},
              {0.6f, rgb(96, 84, 80)},
              {0.85f, rgb(160, 146, 138)},
              {1.f, rgb(224, 210, 200)}};
    return m;
}

// A bronze diamond fills the box from 2 to 248. A red enamel field, inset 16 units at each corner,
// is sunk into it. An engraved diamond line runs 12 units further in, and it repeats its first
// point so the border closes.
void lozenge(Emblem &e) {
    const QPainterPath outer = polygon({{125, 2}, {248, 125}, {125, 248}, {2, 125}});
    Material brown = bronzeMetal();
    brown.ramp = {{0.f, rgb(26, 12, 4)},
                  {0.35f, rgb(80, 42, 18)},
                  {0.6f, rgb(132, 80, 40)},
                  {0.85f, rgb(196, 140, 84)},
                  {1.f, rgb(240, 204, 150)}};
    e.push_back({outer, brown, bevelled(5).seeded(21)});
    const QPainterPath field = polygon({{125, 18}, {232, 125}, {125, 232}, {18, 125}});
    const QPainterPath border = polyline({{125, 30}, {220, 125}, {125, 220}, {30, 125}, {125, 30}});
    e.push_back({field, enamel(rgb(176, 22, 18)), bevelled(4).sink().groove(border, 1.6, 0.5).seeded(22)});
}

// The right horn's centre line, from its root on the crown to the curled tip.
QPolygonF hornLine() {
    return spline({at(16, 62), at(30, 40), at(52, 29), at(77, 32), at(97, 49), at(105, 76), at(101, 104),
                   at(88, 124), at(70, 130), at(55, 121), at(50, 104), at(57, 91), at(69, 92)});
}

// Tapers linearly with the fraction of length `s`: 32 at the root, 8 at the tip, and 20 halfway.
double hornWidth(double s) { return 32 - 24 * s; }

void horn(Emblem &e, bool left) {
    const QPolygonF line = hornLine();
    QPainterPath h = tube(line, hornWidth);
    // Growth ridges across the horn, closer together towards the tip.
    QPainterPath ridges;
    // Cumulative arc length at each spline point, so along[i] / along.back() is the fraction of
    // the horn's length reached there.
    std::vector<double> along{0};
    for (int i = 1; i < line.size(); ++i)
        along.push_back(along.back() +
                        std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y()));
    // Arc length the next ridge must reach. The step 10 - 5s shrinks from 10 near the root to 5
    // near the tip, and points that fall short of it are skipped.
    double next = 6;
    for (int i = 1; i + 1 < line.size(); ++i) {
        if (along[size_t(i)] < next)
            continue;
        const double s = along[size_t(i)] / along.back();
        // `d` is the central-difference tangent and `n` the unit normal. Each ridge is a small arc
        // across 85% of the local width, with its middle pushed a quarter of `d` towards the tip.
        const QPointF d = line[i + 1] - line[i - 1];
        const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
        const double half = hornWidth(s) / 2 * 0.85;
        ridges.addPath(polyline(spline({line[i] + n * half, line[i] + d * 0.25, line[i] - n * half}, 5)));
        next += 10 - 5 * s;
    }
    // The left horn is built as a right horn and mirrored with its ridges so the two match.
    // Different seeds keep their surface texture from being identical.
    if (left) {
        h = mirrored(h, kCx);
        ridges = mirrored(ridges, kCx);
    }
    e.push_back({h, hornIron(), bevelled(7).groove(ridges, 2.4, 0.55).seeded(left ? 23 : 24), {}, 4});
}

void face(Emblem &e) {
    const QPolygonF right = spline({at(0, 46), at(22, 50), at(36, 72), at(40, 98), at(35, 128), at(26, 160),
                                    at(27, 186), at(19, 203), at(0, 209)});
    // Right side from crown to chin, then the mirrored side in reverse. The loop skips the
    // mirrored side's first and last points so the places where the two sides meet are not
    // repeated.
    QPolygonF outline = right;
    const QPolygonF left = mirrored(right, kCx);
    for (int i = left.size() - 2; i > 0; --i)
        outline << left[i];
    const QPainterPath ear = feather(at(30, 116), at(72, 146), 26);
    e.push_back(
        {both(ear), hornIron(), bevelled(3.5).groove(both(polyline({at(38, 122), at(62, 140)})), 3), {}, 3});
    QPainterPath lines; // brows drawn down in a scowl and the ridge of the nose
    lines.addPath(both(polyline(spline({at(14, 91), at(26, 87), at(39, 84)}, 6))));
    lines.addPath(both(polyline(spline({at(11, 116), at(12, 144), at(14, 172)}, 6))));
    // The muzzle line crosses the axis itself, so it is added once instead of through both().
    lines.addPath(polyline(spline({at(-9, 199), at(0, 202), at(9, 199)}, 6)));
    e.push_back({polygon(outline), ironMetal(), bevelled(9).groove(lines, 2.6, 0.6).seeded(25), {}, 4});
    for (double side : {-1.0, 1.0}) {
        QPainterPath nostril;
        // One nostril at each side, 10 units from the axis, pressed in as dark enamel.
        nostril.addEllipse(at(side * 10, 189), 5, 3.2);
        e.push_back({nostril, enamel(rgb(20, 6, 6)), bevelled(2).sink()});
    }
}

void eyes(Emblem &e) {
    const QPainterPath eye = polygon({at(16, 97), at(35, 92), at(33, 103), at(20, 104)});
    Part glowing(both(eye), enamel(rgb(255, 120, 20)), bevelled(1.6));
    glowing.glow = QColor(255, 70, 10);
    e.push_back(glowing);
}

} // namespace

// Matches the lozenge, whose corners lie at 2 and 248.
QRectF ramBox() { return {0, 0, 250, 250}; }

Emblem ramEmblem() {
    Emblem e;
    lozenge(e);
    Emblem head;
    face(head);
    horn(head, false);
    horn(head, true);
    eyes(head);
    // The head is drawn at full size and set a little smaller on the lozenge.
    QTransform t;
    t.translate(125, 131);
    t.scale(0.88, 0.88);
    t.translate(-125, -133);
    appendMapped(e, head, t);
    return e;
}

} // namespace picgen
