// House Corvane's hawk: wings spread, blue enamel feathers rimmed in silver,
// gold coverts and beak, a silver body.
#include "heraldry.h"

namespace picgen {

namespace {

constexpr double kCx = 125; // the hawk's body axis

const Col kDeepBlue = rgb(28, 72, 200);
const Col kSkyBlue = rgb(64, 128, 236);

// Design x is an offset from the body axis and y is absolute, so each part is drawn once for the
// right-hand side and mirrored onto the left.
QPointF at(double x, double y) { return {kCx + x, y}; }

// Mirrors across x = kCx, so at(30, y) becomes at(-30, y).
QPainterPath side(QPainterPath path, bool left) { return left ? mirrored(path, kCx) : path; }

// A feather as silver metal holding a blue enamel inlay.
void rimmedFeather(Emblem &e, QPointF root, QPointF tip, double width, Col blue, bool left) {
    const QPainterPath f = side(feather(root, tip, width), left);
    const QPainterPath spine = side(polyline({root + (tip - root) * 0.2, root + (tip - root) * 0.85}), left);
    // Pushed before the enamel so the enamel is drawn over it; this silver part alone casts the
    // feather's shadow.
    e.push_back({f, silverMetal(), bevelled(1.6), {}, 1.2});
    QPainterPath barbs; // fine vanes either side of the shaft, for the large copies
    // along is a ninth of the feather and across is perpendicular to it at 0.45 of its length; i =
    // 2..7 gives six pairs of vanes from 2/9 to 7/9 of the way, each splaying out to 2.2 times
    // across.
    const QPointF along = (tip - root) / 9, across(-along.y() * 0.45, along.x() * 0.45);
    for (int i = 2; i < 8; ++i) {
        const QPointF c = root + along * i;
        barbs.addPath(polyline({c + across, c + along * 0.9 + across * 2.2}));
        barbs.addPath(polyline({c - across, c + along * 0.9 - across * 2.2}));
    }
    // The barbs go in as the part's fine engraving, which drawEmblem adds only when the scaled
    // groove width reaches 0.9.
    e.push_back(
        {inset(f, width * 0.15), enamel(blue), bevelled(2.2).groove(spine, 1.4, 0.5), side(barbs, left)});
}

void wing(Emblem &e, bool left) {
    struct F {
        double rx, ry, tx, ty, w;
    };
    // Inner secondaries first, so each outer feather lies over its neighbour.
    static const F feathers[] = {
        {18, 56, 26, 98, 16},  {26, 52, 41, 100, 16}, {36, 48, 56, 98, 16},  {46, 44, 71, 93, 16},
        {56, 40, 86, 85, 15},  {64, 36, 99, 74, 15},  {72, 32, 110, 61, 14}, {78, 28, 118, 46, 14},
        {84, 24, 122, 30, 13}, {88, 20, 123, 14, 12},
    };
    // Counts the feathers in table order, so the first four inner secondaries get the lighter blue
    // and the other six the deeper one.
    int i = 0;
    for (const F &f : feathers)
        rimmedFeather(e, at(f.rx, f.ry), at(f.tx, f.ty), f.w, i++ < 4 ? kSkyBlue : kDeepBlue, left);

    // The spline through these five points has 4 × 12 + 1 = 49 samples, and the scallop loop
    // indexes into it.
    const QPolygonF arm = spline({at(4, 62), at(32, 40), at(62, 24), at(92, 13), at(106, 10)});
    const QPainterPath band = tube(
        arm, [](double s) { return 28 - 22 * s; }, false, false);
    QPainterPath rows; // the small covert feathers, as scallops along the band
    // s runs 0.1 to 0.82; for n = 6, int(0.82 × 48) = 39, so no scallop reaches the thin tip,
    // where the band is 28 − 22s wide and each scallop dips 7 − 4s.
    for (int n = 0; n < 7; ++n) {
        const double s = 0.1 + n * 0.12;
        const QPointF c = arm[int(s * (arm.size() - 1))];
        rows.addPath(polyline(spline({c + QPointF(-5, 2), c + QPointF(0, 7 - s * 4), c + QPointF(6, 1)}, 6)));
    }
    e.push_back({side(band, left), goldMetal(), bevelled(3.2).seeded(11), side(rows, left), 2.0});
}

void tail(Emblem &e) {
    // Outer feathers come first and the centre one last, so it lies on top; roots gather near the
    // axis at y 100 and tips fan out to y 154 (dx = 22: root x 4.4, tip x 22).
    const double spread[] = {-22, 22, -11, 11, 0};
    for (double dx : spread)
        rimmedFeather(e, at(dx * 0.2, 100), at(dx, 154), 15, kDeepBlue, false);
}

void legs(Emblem &e) {
    for (bool left : {false, true}) {
        e.push_back({side(feather(at(8, 96), at(22, 122), 14), left),
                     silverMetal(),
                     bevelled(2).seeded(15),
                     {},
                     1.5});
        QPainterPath claws;
        const QPointF heel = at(21, 118);
        // Three claws share the heel; each is bent by nudging its midpoint (1.5, −2) and united
        // into one path, so the gold part has a single outline.
        for (QPointF tip : {at(35, 120), at(32, 131), at(23, 134)}) {
            const QPointF mid = (heel + tip) / 2 + QPointF(1.5, -2);
            claws = claws.united(tube(spline({heel, mid, tip}, 6), [](double s) { return 4.5 - 3 * s; }));
        }
        e.push_back({side(claws, left), goldMetal(), bevelled(1.4).seeded(13), {}, 1.2});
    }
}

void body(Emblem &e) {
    QPainterPath b(at(0, 34));
    b.cubicTo(at(18, 36), at(25, 52), at(24, 72));
    b.cubicTo(at(23, 94), at(12, 110), at(0, 120));
    b.cubicTo(at(-12, 110), at(-23, 94), at(-24, 72));
    b.cubicTo(at(-25, 52), at(-18, 36), at(0, 34));
    QPainterPath chevrons;
    // Four rows at y 60, 73, 86 and 99, each narrower by 2.5; each row is two V shapes dipping 7
    // units, e.g. row 0 runs −17 → 0 → 17.
    for (int row = 0; row < 4; ++row) {
        const double y = 60 + row * 13, half = 17 - row * 2.5;
        for (double x0 : {-half, 0.0}) {
            const double xm = x0 + half / 2;
            chevrons.addPath(polyline(spline({at(x0, y), at(xm, y + 7), at(x0 + half, y)}, 6)));
        }
    }
    e.push_back({b, silverMetal(), bevelled(4.5).groove(chevrons, 2.2, 0.5).seeded(12), {}, 2.5});
    // Hackles: pointed neck feathers over the top of the breast.
    QPainterPath ruff;
    // Seven feathers whose tips spread wider than their roots and rise toward the sides (i = ±3
    // ends at ±19.5, 48); uniting them gives one shape and one shadow.
    for (int i = -3; i <= 3; ++i)
        ruff = ruff.united(feather(at(i * 4.5, 34), at(i * 6.5, 54 - std::abs(i) * 2), 10));
    e.push_back({ruff, silverMetal(), bevelled(1.8).seeded(16), {}, 1.5});
}

void head(Emblem &e) {
    // The crest is pushed before the head circle so the circle covers its roots.
    const QPainterPath crest = feather(at(6, 22), at(32, 12), 10).united(feather(at(6, 30), at(30, 30), 9));
    e.push_back({crest, silverMetal(), bevelled(1.8), {}, 1.2});
    e.push_back({circle(at(-2, 25), 17), silverMetal(), bevelled(4).seeded(14), {}, 2});
    QPainterPath beak(at(-14, 14));
    beak.cubicTo(at(-28, 13), at(-40, 24), at(-39, 40));
    beak.cubicTo(at(-36, 36), at(-33, 33), at(-29, 34));
    beak.cubicTo(at(-24, 36), at(-19, 38), at(-13, 35));
    beak.closeSubpath();
    e.push_back(
        {beak, goldMetal(), bevelled(2.2).groove(polyline({at(-33, 29), at(-17, 29)}), 1.4), {}, 1.2});
    // A heavy brow over the eye gives the bird its fierce look.
    QPainterPath brow(at(-21, 17));
    brow.cubicTo(at(-12, 12), at(0, 12), at(8, 17));
    brow.cubicTo(at(0, 16), at(-10, 18), at(-16, 22));
    brow.closeSubpath();
    e.push_back({brow, silverMetal(), bevelled(1.6), {}, 1.2});
    // A gold ring, then a smaller pupil pushed after it and set one unit toward the beak.
    e.push_back({circle(at(-7, 24), 4.2), goldMetal(), bevelled(1.4)});
    e.push_back({circle(at(-8, 24), 2.2), enamel(rgb(12, 14, 24)), bevelled(0.8)});
}

} // namespace

QRectF hawkBox() { return {0, 0, 250, 158}; }

// Parts are drawn in list order, so the emblem is built back to front: tail, both wings, legs,
// body, head.
Emblem hawkEmblem() {
    Emblem e;
    tail(e);
    wing(e, false);
    wing(e, true);
    legs(e);
    body(e);
    head(e);
    return e;
}

} // namespace picgen
