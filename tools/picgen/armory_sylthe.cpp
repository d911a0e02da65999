// House Sylthe buildings: green and bronze, cranes, hatches and landing decks.
#include "armory_parts.h"
#include "armory_subjects.h"

namespace picgen::armory {

namespace {

// Draws four Sylthe building portraits, each built the same way: make a Stage with a Camera, lay
// the ground, add solids with materials, paste decals onto faces, add glows, and return the image
// from finish. The scenes share the kBronze and kHull colours, the slab ground pattern, and the
// crane and thrust helpers. Where a scene has a raised deck or pad, shadowPlane is called with
// that surface's top height. The call comes after the surface is added and before the things that
// stand on it.
const QColor kBronze(192, 140, 66), kHull(118, 128, 112);

// Concrete ground clipped to a square centred on the origin with side 2 * half; with half 7.5, as
// each call here passes, it spans -7.5 to 7.5 on both axes.
Col slab(double x, double y, double half) { return concrete(x, y, QRectF(-half, -half, 2 * half, 2 * half)); }

// Tower crane: lattice mast, a jib reaching along local -x, counterweight behind and a hanging load.
void crane(Stage &st, const Frame &f, double height, double reach, const QColor &load) {
    // The mast rises from 0 to `height`, and every part above it is offset from that top, with the
    // turntable block taking the next 0.9.
    lattice(st, f, 0, height, 0.45, 0.45, kBronze);
    st.add(f(box({-0.6, -0.6, height}, {1.2, 1.2, 0.9})), paint(kBronze.darker(120)));
    // The jib runs from x = -reach to x = 2.4, so it overhangs 2.4 behind the mast, over the
    // counterweight at x 1.3 to 2.4.
    st.add(f(box({-reach, -0.25, height + 0.9}, {reach + 2.4, 0.5, 0.45})), paint(kBronze));
    st.add(f(box({1.3, -0.55, height + 0.4}, {1.1, 1.1, 0.7})), paint(QColor(70, 70, 66)));
    st.add(f(tube({0, 0, height + 0.9}, {0, 0, height + 2.6}, 0.12, 0.08, 6)), smooth(kBronze));
    // The pendant cable ends at height + 1.35, the jib's top (height + 0.9 + 0.45), meeting it at
    // 95% of the reach.
    st.add(f(tube({0, 0, height + 2.6}, {-reach * 0.95, 0, height + 1.35}, 0.03, 0.03, 4)),
           smooth(QColor(40, 40, 40)));
    // The hook line is 40% of the mast height; for the 7.0 mast that is 2.8.
    const double drop = height * 0.4;
    st.add(f(tube({-reach * 0.8, 0, height + 0.9}, {-reach * 0.8, 0, height + 0.9 - drop}, 0.06, 0.06, 4)),
           smooth(QColor(30, 30, 30)));
    // The load box is 1.2 wide, centred on the hook line at 0.8 * reach, with its top at the
    // line's lower end.
    st.add(f(box({-reach * 0.8 - 0.6, -0.5, height + 0.9 - drop - 0.8}, {1.2, 1.0, 0.8})), paint(load));
}

// Faint downward wash of a lift engine onto a deck at height `deck`.
void thrust(Stage &st, V3 from, double deck) {
    // Both ends are projected to screen points, the engine and the spot straight below it on the
    // deck, so the wash is drawn flat rather than as a solid.
    const QPointF a = st.cam().at(from), b = st.cam().at({from.x, from.y, deck});
    st.paint([a, b](QPainter &p) {
        // Additive blending, so the wash only brightens what is already painted.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        QLinearGradient g(a, b);
        g.setColorAt(0, QColor(90, 220, 150, 110));
        g.setColorAt(1, QColor(90, 220, 150, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        const double w = 4;
        // A trapezoid 8 units wide at the engine widens to 20 at the deck, and the gradient fades
        // it out toward the deck.
        p.drawPolygon(QPolygonF{a + QPointF(-w, 0), a + QPointF(w, 0), b + QPointF(w * 2.5, 0),
                                b + QPointF(-w * 2.5, 0)});
    });
}

} // namespace

QImage constructionYard(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 7.8, {74, 102}));
    st.ground([](double x, double y) { return slab(x, y, 7.5); }, {76, 92}, {90, 58}, h.top, h.bottom);
    // The back crane stands at the hall's rear corner and carries a load in the house colour; the
    // second crane, in front, carries bronze.
    crane(st, Frame::place({-5.6, -4.4, 0}, 215), 7.0, 5.5, h.main);
    st.add(box({-6, -3.2, 0}, {7.5, 6, 3.2}), paint(kHull));
    // The roof prism covers the hall's footprint exactly (x -6 to 1.5, y -3.2 to 2.8) and rises
    // from the wall top at 3.2 to 4.4.
    st.add(prism({{-6, -3.2}, {1.5, -3.2}, {1.5, 2.8}, {-6, 2.8}}, 3.2, 4.4, 0.8), paint(h.main));
    // Decals on the front wall at y = 2.8 start at its top-left corner, with u along +x and v
    // pointing down, so path coordinates are metres along and below the eaves.
    st.decal({-6, 2.8, 3.2}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0.2, 7.5, 0.35), kBronze, true, {0, 1, 0});
    st.decal({-6, 2.8, 3.2}, {1, 0, 0}, {0, 0, -1}, windows(0.5, 0.9, 6.5, 0.5, 7), QColor(255, 210, 120),
             true, {0, 1, 0});
    // On the end wall x = 1.5, u runs along -y; the door's v from 1.2 to 3.2 puts it between
    // heights 2.0 and 0, right down to the ground.
    st.decal({1.5, 2.8, 3.2}, {0, -1, 0}, {0, 0, -1}, rectPath(1.2, 1.2, 3.2, 2.0), QColor(30, 32, 30), true,
             {1, 0, 0});
    // The striped band at v 0.9 to 1.2 sits directly above the door's top edge.
    st.decal({1.5, 2.8, 3.2}, {0, -1, 0}, {0, 0, -1}, stripes(1.0, 0.9, 3.6, 0.3, 0.6), QColor(214, 170, 40),
             true, {1, 0, 0});
    // Assembly pad in front, where the next structure is put together.
    st.add(box({2.4, -2.5, 0}, {4.6, 5.6, 0.3}), paint(QColor(96, 96, 90)));
    // Both hazard strips sit at z 0.31, just over the pad's 0.3 top, along its long edges at y
    // -2.3 and 2.65 (the pad runs y -2.5 to 3.1).
    st.decal({2.6, -2.3, 0.31}, {1, 0, 0}, {0, 1, 0}, stripes(0, 0, 4.2, 0.35, 0.7), QColor(214, 170, 40));
    st.decal({2.6, 2.65, 0.31}, {1, 0, 0}, {0, 1, 0}, stripes(0, 0, 4.2, 0.35, 0.7), QColor(214, 170, 40));
    st.shadowPlane(0.3);
    // The block being assembled stands on the pad, so its base is at the pad's height of 0.3.
    st.add(box({3.4, -0.8, 0.3}, {2.2, 2.2, 1.2}), paint(h.main.darker(115)));
    crane(st, Frame::place({6.2, 3.2, 0}, 160), 5.6, 4.4, kBronze);
    return st.finish(117);
}

QImage factory(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 8.4, {74, 94}));
    st.ground([](double x, double y) { return slab(x, y, 7.5); }, {76, 92}, {90, 58}, h.top, h.bottom);
    // Two stacks behind the hall, each a lathe profile of radius 0.45 up to 7.5 that flares to a
    // 0.55 lip at 7.7.
    for (double x : {-4.8, -2.6})
        st.add(lathe({{0.45, 0}, {0.45, 7.5}, {0.55, 7.7}}, {x, -4.6, 0}, {0, 0, 1}, 12),
               smooth(kBronze.darker(110)));
    st.add(box({-6, -4, 0}, {10, 7, 3.6}), paint(kHull));
    for (int i = 0; i < 5; ++i) { // saw-tooth roof with its glazing facing the viewer's side
        // Teeth are 2.0 wide, so five of them cover the hall's length from x -6 to 4.
        const double x = -6 + i * 2.0;
        // Each tooth profile rises from the wall top at 3.6 to 5.0 at its +x end, giving the
        // vertical face that carries the glazing.
        const std::vector<QPointF> tooth{{x, 3.6}, {x + 2.0, 3.6}, {x + 2.0, 5.0}};
        // The shift of -0.5 in y centres the extrusion on the hall, whose y range is -4 to 3.
        st.add(hull(tooth, 3.5, 3.5).map([](V3 v) { return v + V3{0, -0.5, 0}; }), paint(h.main));
        // Glazing on each tooth's vertical face at x + 2.0 runs 6.2 along +y from y -3.9, between
        // heights 3.75 and 4.85.
        st.decal({x + 2.0, -3.9, 3.65}, {0, 1, 0}, {0, 0, 1}, rectPath(0.3, 0.1, 6.2, 1.1),
                 QColor(150, 200, 190), true, {1, 0, 0});
    }
    st.decal({-6, 3.0, 3.6}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0.1, 10, 0.4), kBronze, true, {0, 1, 0});
    // The bay door spans u 4.5 to 8.9 and v 0.9 to 3.6 on the front wall y = 3.0, which is x -1.5
    // to 2.9 and height 2.7 down to the ground; the new tank at x 0.7 sits within that span.
    st.decal({-6, 3.0, 3.6}, {1, 0, 0}, {0, 0, -1}, rectPath(4.5, 0.9, 4.4, 2.7), QColor(24, 26, 24), true,
             {0, 1, 0});
    st.decal({-6, 3.0, 3.6}, {1, 0, 0}, {0, 0, -1}, stripes(4.2, 0.6, 5.0, 0.3, 0.6), QColor(214, 170, 40),
             true, {0, 1, 0});
    st.decal({-6, 3.0, 3.6}, {1, 0, 0}, {0, 0, -1}, windows(0.3, 1.0, 3.9, 0.6, 4), QColor(255, 210, 120),
             true, {0, 1, 0});
    // A new tank rolls out of the bay door.
    const Frame tank = Frame::place({0.7, 4.0, 0}, 90, 0.8);
    // Tracks at local y -1.1 and 1.1, one either side of the hull.
    track(st, tank, 4.0, -1.1, 0.7, 0.7);
    track(st, tank, 4.0, 1.1, 0.7, 0.7);
    st.add(tank(hull({{-1.9, 0.6}, {1.6, 0.6}, {2.1, 0.95}, {1.5, 1.3}, {-1.8, 1.3}}, 1.35, 1.1)),
           paint(h.main));
    st.add(tank(dome({-0.2, 0, 1.3}, 0.9, 0.6, 14)), smooth(h.main));
    barrel(st, tank, {0.5, 0, 1.6}, 2.0, 0.09, kBronze);
    // A lower annex, 2.2 high, against the hall's x = 4 end.
    st.add(prism({{4, -4}, {6.2, -2.8}, {6.2, 1.2}, {4, 1.6}}, 0, 2.2), paint(kHull.darker(110)));
    return st.finish(118);
}

QImage starport(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 28, 5.4, {72, 104}));
    st.ground(sand, {76, 100}, {90, 50}, h.top, h.bottom);
    // Four piers at (±6, ±6), 1.6 high, under the deck that starts at that height.
    for (double x : {-6.0, 6.0})
        for (double y : {-6.0, 6.0})
            st.add(box({x - 0.6, y - 0.6, 0}, {1.2, 1.2, 1.6}), paint(kHull.darker(120)));
    // The deck is 15 by 15 and 0.7 thick, so its top is at 2.3, the height used for the decals,
    // shadowPlane and the engine wash.
    st.add(box({-7.5, -7.5, 1.6}, {15, 15, 0.7}), paint(kHull));
    // A ring between radii 4.4 and 5.0, plus a cross whose arms reach 3.4, which leaves a gap
    // between cross and ring.
    QPainterPath mark = discPath(0, 0, 5.0).subtracted(discPath(0, 0, 4.4));
    mark.addRect(QRectF(-0.45, -3.4, 0.9, 6.8));
    mark.addRect(QRectF(-3.4, -0.45, 6.8, 0.9));
    // Deck markings sit at 2.31, a hair above the deck top.
    st.decal({0, 0, 2.31}, {1, 0, 0}, {0, 1, 0}, mark, kBronze);
    st.decal({-7.3, 7.3, 2.3}, {1, 0, 0}, {0, 0, -1}, stripes(0, 0.1, 14.6, 0.45, 1.0), QColor(214, 170, 40),
             true, {0, 1, 0});
    st.shadowPlane(2.3);
    // The control tower stands at the (-6.2, -6.2) corner, its shaft running from the deck at 2.3
    // to 8.2, where the glass cap is centred.
    st.add(lathe({{1.2, 2.3}, {1.0, 7.0}, {1.7, 7.3}, {1.7, 8.2}}, {-6.2, -6.2, 0}, {0, 0, 1}, 14),
           smooth(kHull));
    st.add(dome({-6.2, -6.2, 8.2}, 1.7, 1.1, 14), glass(QColor(60, 120, 90)));
    // Landing lights go on the three corners the tower does not occupy.
    for (const QPointF &q : {QPointF(7.1, 7.1), QPointF(7.1, -7.1), QPointF(-7.1, 7.1)}) {
        st.add(ball({q.x(), q.y(), 2.45}, 0.2, 8), lamp(QColor(120, 255, 140)), false);
        st.glow({q.x(), q.y(), 2.45}, 6, QColor(120, 255, 140, 220));
    }
    // A Guild freighter hangs over the deck in the Guild's gold and violet,
    // the cartel's green containers slung under its belly.
    const QColor guildGold(204, 168, 92), guildViolet(110, 44, 170);
    // The freighter's frame floats at height 11; all its parts, decals and engine points are given
    // in that frame and mapped through ship or ship.p.
    const Frame ship = Frame::place({1.0, 1.0, 11.0}, -40, 1.3);
    for (double x : {-3.2, -0.6, 2.0})
        st.add(ship(box({x, -1.0, -1.7}, {2.3, 2.0, 1.5})),
               paint(x > 1 ? h.main.darker(130) : h.main.darker(105)));
    st.add(
        ship(hull({{-5.8, -0.3}, {3.6, -0.3}, {6.4, 0.5}, {4.4, 1.5}, {-4.2, 1.6}, {-6.0, 0.9}}, 2.0, 1.7)),
        paint(guildGold));
    st.add(ship(hull({{-5.2, 1.5}, {-1.8, 1.5}, {-2.4, 2.6}, {-4.8, 2.6}}, 1.1, 0.9)),
           paint(guildGold.darker(112)));
    decalIn(st, ship, {-4.9, 1.0, 2.4}, {1, 0, 0}, {0, 0, -1}, windows(0.2, 0.1, 2.6, 0.35, 5),
            QColor(255, 236, 180), {0, 1, 0});
    decalIn(st, ship, {-5.5, 1.96, 0.9}, {1, 0, 0}, {0, 0, -1}, rectPath(0, -0.1, 10.5, 0.45), guildViolet,
            {0, 1, 0});
    QPainterPath rings; // the Guild's three linked rings on the flank
    // The centres sit 0.55 apart in a triangle, and each ring is a band between radii 0.2 and
    // 0.32.
    for (const QPointF &c : {QPointF(6.6, 0.15), QPointF(7.15, 0.15), QPointF(6.875, 0.6)})
        rings.addPath(discPath(c.x(), c.y(), 0.32).subtracted(discPath(c.x(), c.y(), 0.2)));
    decalIn(st, ship, {-5.5, 1.97, 1.45}, {1, 0, 0}, {0, 0, -1}, rings, guildViolet, {0, 1, 0});
    decalIn(st, ship, {-5.5, 1.96, 0.9}, {1, 0, 0}, {0, 0, -1}, windows(4.4, 0.45, 5.4, 0.25, 8),
            QColor(255, 220, 140), {0, 1, 0});
    for (double y : {-2.6, 2.6}) {
        // Two engine pods lie along local -x at y ±2.6.
        st.add(ship(lathe({{0, 0}, {0.75, 0.6}, {0.85, 3.4}, {0.65, 4.2}}, {1.8, y, 0.5}, {-1, 0, 0}, 14)),
               smooth(kBronze));
        st.glow(ship.p({-0.4, y, -0.4}), 11, QColor(255, 220, 150, 220), 0.5);
        // The wash runs from under each pod down to the deck top at 2.3.
        thrust(st, ship.p({-0.4, y, -0.3}), 2.3);
    }
    st.glow(ship.p({-6.1, 0, 0.6}), 10, QColor(255, 220, 150, 200));
    return st.finish(123);
}

QImage popUpTurret(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 18, {74, 100}));
    st.ground(sand, {76, 96}, {90, 54}, h.top, h.bottom);
    // The pit's rim slab runs from z -0.1 to 0.2, and its top matches shadowPlane(0.2).
    st.add(box({-2.3, -2.3, -0.1}, {4.6, 4.6, 0.3}), paint(QColor(96, 96, 88)));
    // A dark 3.2-square opening on the slab top, centred on the origin.
    st.decal({-1.6, -1.6, 0.21}, {1, 0, 0}, {0, 1, 0}, rectPath(0, 0, 3.2, 3.2), QColor(12, 12, 10), false);
    // Two striped bands along opposite slab edges, at v 0 and 3.95, merged into one path.
    st.decal({-2.2, -2.2, 0.21}, {1, 0, 0}, {0, 1, 0},
             stripes(0, 0, 4.4, 0.45, 0.7).united(stripes(0, 3.95, 4.4, 0.45, 0.7)), QColor(214, 170, 40));
    // Hatch doors flung open on their hinges.
    const Solid door = box({0, -1.6, 0}, {1.6, 3.2, 0.18});
    // The first door swings 115 and moves to x = -1.6, the opening's -x edge.
    st.add(door.map([](V3 v) { return rotY(v, 115) + V3{-1.6, 0, 0.2}; }), paint(h.main.darker(120)));
    st.shadowPlane(0.2);
    // The base starts at -0.5, below the slab, so it rises out of the pit, and it flares to 1.05
    // at 1.8, where the head sits.
    st.add(lathe({{0.85, -0.5}, {0.85, 1.6}, {1.05, 1.8}}, {}, {0, 0, 1}, 18), metal(kHull));
    const Frame t = Frame::place({0, 0, 1.8}, 30);
    st.add(t(dome({}, 1.3, 1.1, 20)), smooth(h.main));
    // The bronze band at radius 1.32 sits just outside the dome's 1.3.
    st.add(t(lathe({{1.32, 0}, {1.32, 0.22}}, {}, {0, 0, 1}, 20, false)), metal(kBronze));
    st.add(t(box({0.6, -0.5, 0.2}, {0.8, 1.0, 0.6})), metal(kBronze));
    for (double y : {-0.25, 0.25})
        barrel(st, t, {1.3, y, 0.5}, 2.2, 0.09, QColor(160, 160, 150));
    st.add(t(ball({-0.2, 0.6, 0.9}, 0.14, 8)), lamp(QColor(255, 80, 40)));
    // The second door pivots about (1.6, 0, 0), the opening's +x edge, turning -115 the other way.
    st.add(door.map([](V3 v) {
        return rotY(v, -115, {1.6, 0, 0}) + V3{0, 0, 0.2};
    }),
           paint(h.main.darker(120)));
    dust(st, {1.6, 1.8, 0.2}, 22, QColor(180, 130, 80, 80));
    return st.finish(124);
}

} // namespace picgen::armory
