// Official artwork of the great houses: the insignia on a lit, tooled
// leather ground in a gold frame, the house's name and home world below.
#include "heraldry.h"

namespace picgen {

namespace {

constexpr int kW = 640, kH = 480;

// One entry per house. It holds the house's emblem and its source rectangle for fitting, the
// house's name and world text, the leather tint and the glow colour behind the emblem.
struct Look {
    Emblem (*emblem)();
    QRectF (*box)();
    const char *name;
    const char *world;
    Col tint;
    QColor halo;
};

// Indexed by `house` in makeHouseArt, in the order Corvane, Drakmoor, Sylthe.
const Look kLooks[] = {
    {hawkEmblem, hawkBox, "HOUSE CORVANE", "MIRAVEL", rgb(40, 70, 150), QColor(70, 130, 255)},
    {ramEmblem, ramBox, "HOUSE DRAKMOOR", "TORRAK PRIME", rgb(130, 34, 26), QColor(255, 70, 30)},
    {snakeEmblem, snakeBox, "HOUSE SYLTHE", "OSTRA VELIS", rgb(34, 104, 56), QColor(70, 230, 110)},
};

const QPointF kLight(320, 190); // where the spotlight falls

// The shade combines fine grain, broad mottling and pebbles. Near cell borders f2 - f1 is small,
// so bump tends to 0 and the crease darkens by up to 14%. A Gaussian spotlight centred on kLight
// is applied on top. At kLight the light factor is 1.13, while at the corner (0,0) it falls to
// about 0.19.
void leather(Plate &plate, const Col &tint, uint32_t seed) {
    plate.shade([&](Col, QPointF p) {
        const float x = float(p.x()), y = float(p.y());
        const float grainy = fbm(x / 2.5f, y / 2.5f, seed, 3);
        const float mottled = fbm(x / 60.f, y / 60.f, seed + 1, 5);
        const Cell c = voronoi(x / 22.f, y / 22.f, seed + 2); // pebbled hide
        const float bump = smoothstep(0.f, 0.14f, c.f2 - c.f1);
        const float dx = (x - float(kLight.x())) / 300.f, dy = (y - float(kLight.y())) / 240.f;
        const float light = 0.18f + 0.95f * std::exp(-(dx * dx + dy * dy) * 2.4f);
        const float k = (0.5f + 0.35f * mottled + 0.2f * grainy) * (0.86f + 0.14f * bump) * light;
        return mix(rgb(26, 24, 24), tint, 0.55f) * k;
    });
}

// The ring is the region between two rectangles `width` apart. frameRing(12, 7) keeps the band
// from 12 to 19 units in from each edge.
QPainterPath frameRing(double inset, double width) {
    QPainterPath outer, inner;
    outer.addRect(QRectF(inset, inset, kW - 2 * inset, kH - 2 * inset));
    inner.addRect(QRectF(inset + width, inset + width, kW - 2 * (inset + width), kH - 2 * (inset + width)));
    return outer.subtracted(inner);
}

void frame(Plate &plate) {
    plate.raise(frameRing(12, 7), goldMetal(), bevelled(2.5).seeded(301));
    plate.raise(frameRing(24, 2), goldMetal(), bevelled(0.9).seeded(302));
    // The corner points are 15.5 in from each edge, the middle of the 12-to-19 outer band, so each
    // diamond stud sits on it. Each stud's shadow is laid before its raise so the stud sits above
    // its shadow.
    for (QPointF corner : {QPointF(15.5, 15.5), QPointF(kW - 15.5, 15.5), QPointF(15.5, kH - 15.5),
                           QPointF(kW - 15.5, kH - 15.5)}) {
        const QPainterPath stud = polygon({corner + QPointF(0, -11), corner + QPointF(11, 0),
                                           corner + QPointF(0, 11), corner + QPointF(-11, 0)});
        plate.shadow(stud, QPointF(1.5, 2.5), 2.5, 0.6f);
        plate.raise(stud, goldMetal(), bevelled(3).seeded(303));
    }
}

// Raised gold lettering with bars and studs either side.
void nameplate(Plate &plate, const QString &name, const QString &world) {
    const QPainterPath text = letterPathCentered(name, kW / 2.0, 364, 34, 1.25, 0.8);
    const QRectF r = text.boundingRect();
    QPainterPath bars;
    for (int side : {-1, 1}) {
        // The bars fill the room left beside the name, short of the frame.
        const double x0 = side < 0 ? r.left() - 18 : r.right() + 18, y = r.center().y();
        // A bar is up to 70 long but always stops 50 short of the picture edge. If the name's left
        // edge is at 200, then x0 = 182, the room is 132 and the bar is 70 long. The bar tapers
        // from 4 units tall at the name to 1 unit at its end, and a diamond stud sits at x0.
        const double x1 = x0 + side * std::min(70.0, (side < 0 ? x0 : kW - x0) - 50);
        bars.addPath(polygon({{x0, y - 2}, {x1, y - 0.5}, {x1, y + 0.5}, {x0, y + 2}}));
        bars.addPath(polygon({{x0 - 7, y}, {x0, y - 7}, {x0 + 7, y}, {x0, y + 7}}));
    }
    const QPainterPath under = letterPathCentered(world, kW / 2.0, 414, 15, 1.2, 1.4);
    const QPainterPath parts[] = {text, bars.simplified(), under};
    for (int i = 0; i < 3; ++i) {
        plate.shadow(parts[i], QPointF(2, 3.5), 2.5, 0.75f);
        // The name and the bars are gold and the world name below is silver. Every part gets its
        // shadow before its raise.
        plate.raise(parts[i], i == 2 ? silverMetal() : goldMetal(), bevelled(1.6).seeded(304));
    }
}

} // namespace

QImage makeHouseArt(int house, int scale) {
    const Look &look = kLooks[house];
    // The last argument is 2 at scale 1 and 1 at any larger scale.
    Plate plate(QSize(kW, kH), scale, std::max(1, 2 / scale));
    leather(plate, look.tint, 900 + uint32_t(house));
    const Emblem e = look.emblem();
    // The emblem's own box is fitted into the upper 420×300 area above the nameplate. The glow and
    // the shadow use the same outline so they line up with the emblem.
    const QTransform to = fitInto(look.box(), QRectF(110, 34, 420, 300));
    const QPainterPath outline = to.map(silhouette(e));
    plate.glow(outline, look.halo, 22, 0.35f);
    plate.shadow(outline, QPointF(6, 10), 8, 0.8f);
    drawEmblem(plate, e, to);
    nameplate(plate, look.name, look.world);
    frame(plate);
    // Final vignette. dx and dy run from -1 to 1 across the picture, so the squared radius reaches
    // 2 at the corners. Darkening starts at 0.5 and reaches its full 55% at 1.6.
    plate.shade([](Col c, QPointF p) {
        const float dx = float(p.x() / kW - 0.5) * 2, dy = float(p.y() / kH - 0.5) * 2;
        return c * (1.f - 0.55f * smoothstep(0.5f, 1.6f, dx * dx + dy * dy));
    });
    return plate.result();
}

} // namespace picgen
