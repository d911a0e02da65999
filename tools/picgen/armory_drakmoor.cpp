// House Drakmoor: red and dark iron, heavy plates, fire and poison.
#include "armory_parts.h"
#include "armory_subjects.h"

namespace picgen::armory {

namespace {

const Kit kTrooper{QColor(170, 34, 26), QColor(56, 50, 48), QColor(255, 150, 60)};
const QColor kIron(78, 72, 70), kRust(120, 64, 40), kArdite(255, 150, 50), kToxin(120, 255, 60);

// Samples the concrete pattern over a square of side 2 × half centred on the origin and darkens it
// to 85%. With half = 4.5 the square runs from −4.5 to 4.5 on both axes. Stage::ground calls it
// only for pixels inside its ground ellipse, passing the world ground point under each pixel.
Col yard(double x, double y, double half) {
    return concrete(x, y, QRectF(-half, -half, 2 * half, 2 * half)) * 0.85f;
}

// A dish on the end of `axis` from `base`: a shallow bowl with a feed horn.
void dish(Stage &st, V3 base, V3 axis, double r) {
    st.add(lathe({{r * 0.1, 0}, {r, r * 0.3}, {r * 0.95, r * 0.36}, {r * 0.08, r * 0.08}}, base, axis, 22),
           Material{QColor(200, 196, 190), 0.4, 12, false, 0.45});
    // The horn offsets below are fractions of r along a unit axis, so the length of `axis` doesn't
    // matter. The outpost passes {0.5, 0.75, 0.45}, which is not unit length.
    const V3 a = normalized(axis);
    // The feed horn runs from 0.1r to 0.75r out along the axis. The ball at 0.78r caps its tip, so
    // for r = 2.2 the tip sits about 1.7 from `base`.
    st.add(tube(base + a * (r * 0.1), base + a * (r * 0.75), r * 0.04, r * 0.03, 6), smooth(kIron));
    st.add(ball(base + a * (r * 0.78), r * 0.08, 8), metal(QColor(184, 36, 26)));
}

// A tapering crystal of ardite standing on `foot`, leaning by `lean` degrees.
Solid crystal(V3 foot, double r, double h, double lean, double turn) {
    // Six points on a circle of radius r, 60 degrees apart, starting on +x.
    std::vector<QPointF> hex;
    for (int i = 0; i < 6; ++i)
        hex.push_back({r * std::cos(i * kPi / 3), r * std::sin(i * kPi / 3)});
    // The shaft fills the lower three quarters of h and the cap fills the rest. With h = 1.9 the
    // cap spans 1.425 to 1.9.
    Solid s = prism(hex, 0, h * 0.75, 0.85);
    s += prism(hex, h * 0.75, h, 0.0);
    // Lean is applied about Y before the turn about Z, so the tilt is made in the XZ plane and
    // then swung round to its heading. Only then is the crystal moved to `foot`. Swapping the
    // rotations would change which way it leans.
    return s.map([&](V3 v) { return rotZ(rotY(v, lean), turn) + foot; });
}

} // namespace

QImage outpost(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 30, 11.2, {78, 102}));
    st.ground([](double x, double y) { return yard(x, y, 4.5); }, {76, 90}, {90, 56}, h.top, h.bottom);
    // Steps replay in the order of the calls, and later calls paint over earlier ones. The block
    // goes in first so its roof storey, masts and tower cover it.
    st.add(box({-4, -3.5, 0}, {6, 5.5, 2.2}), paint(kIron));
    // The block spans y −3.5 to 2.0 and z 0 to 2.2, so this origin is the top corner of its +y
    // face. u runs along x and v runs down. The hint {0, 1, 0} keeps the normal pointing out of
    // that face, and the band covers 0.2 to 0.6 below the roof.
    st.decal({-4, 2.0, 2.2}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0.2, 6, 0.4), h.main, true, {0, 1, 0});
    st.decal({-4, 2.0, 2.2}, {1, 0, 0}, {0, 0, -1}, windows(0.6, 0.9, 4.8, 0.5, 5), QColor(255, 170, 80),
             true, {0, 1, 0});
    // x = 2.0 is the block's +x face (−4 + 6). Here u runs along −y and the hint is +x.
    st.decal({2.0, 2.0, 2.2}, {0, -1, 0}, {0, 0, -1}, stripes(0, 1.6, 5.5, 0.4, 0.6), QColor(214, 170, 40),
             true, {1, 0, 0});
    st.add(box({-3.6, -3.0, 2.2}, {2.4, 2.4, 0.9}), paint(h.main));
    // The mast tops are at 5.8 + 0.4x: x = −3.0 gives 4.6 and x = −2.2 gives 4.92. The beacon at z
    // 5.0 therefore just clears the second mast.
    for (double x : {-3.0, -2.2})
        st.add(tube({x, 1.2, 2.2}, {x, 1.2, 5.8 + x * 0.4}, 0.05, 0.03, 6), smooth(QColor(60, 60, 60)));
    st.add(ball({-2.2, 1.2, 5.0}, 0.12, 8), lamp(QColor(255, 60, 40)));
    st.glow({-2.2, 1.2, 5.0}, 6, QColor(255, 60, 40, 200));
    lattice(st, Frame::place({0.2, -0.8, 0}, 0), 2.2, 5.2, 0.9, 0.5, kIron.lighter(130));
    // The cap starts at z 5.2, the top of the lattice, and rises 0.7. The dish base at 6.1 is set
    // just above it.
    st.add(lathe({{0.7, 0}, {0.7, 0.5}, {0.4, 0.7}}, {0.2, -0.8, 5.2}, {0, 0, 1}, 14), metal(h.main));
    dish(st, {0.2, -0.8, 6.1}, {0.5, 0.75, 0.45}, 2.2);
    st.add(box({1.2, 1.0, 0}, {1.4, 1.6, 1.0}), paint(kRust));
    // Each picture passes its own seed to finish for the grain.
    return st.finish(109);
}

QImage refinery(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 30, 8.2, {72, 88}));
    // half = 6.5 gives a wider yard than the outpost's 4.5.
    st.ground([](double x, double y) { return yard(x, y, 6.5); }, {76, 88}, {90, 58}, h.top, h.bottom);
    for (int i = 0; i < 3; ++i) {
        // The silo centres step to x −4.2, −1.7 and 0.8, and to y −4.0, −3.6 and −3.2.
        const V3 c{-4.2 + i * 2.5, -4.0 + i * 0.4, 0};
        st.add(lathe({{1.1, 0}, {1.1, 6.2}, {0.7, 6.9}, {0.2, 7.1}}, c, {0, 0, 1}, 18),
               smooth(kIron.lighter(115)));
        // The band's radius of 1.13 is just outside the shell's 1.1, so it stays visible between
        // heights 4.2 and 4.8.
        st.add(lathe({{1.13, 4.2}, {1.13, 4.8}}, c, {0, 0, 1}, 18), smooth(h.main));
    }
    st.add(tube({-4.2, -4.0, 5.4}, {1.5, -1.0, 5.4}, 0.18, 0.18, 8), smooth(kRust));
    // The building spans x −5.5 to 2.0, y −1.8 to 3.2 and z 0 to 3.2. Its front face at y = 3.2
    // carries the decals below.
    st.add(box({-5.5, -1.8, 0}, {7.5, 5, 3.2}), paint(kIron));
    st.decal({-5.5, 3.2, 3.2}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0.2, 7.5, 0.5), h.main, true, {0, 1, 0});
    st.decal({-5.5, 3.2, 3.2}, {1, 0, 0}, {0, 0, -1}, windows(0.4, 1.1, 6.5, 0.45, 7), kArdite, true,
             {0, 1, 0});
    // The chimney starts at z 3.2, the roof, and its rim reaches 6.8. The glow at 7.2 sits just
    // above the rim.
    st.add(lathe({{0.5, 3.2}, {0.4, 6.5}, {0.5, 6.8}}, {-3.8, 0.2, 0}, {0, 0, 1}, 12), smooth(kRust));
    st.glow({-3.8, 0.2, 7.2}, 10, QColor(255, 120, 40, 120));
    // Open bay at the front where harvesters tip their ardite.
    st.add(box({2.0, -2.2, 0}, {4.2, 5.0, 0.9}), paint(h.main));
    // The glowing floor of the bay sits at 0.9, the top of the low box beneath it. It is inset by
    // 0.3 on each side and casts no shadow.
    st.add(box({2.3, -1.9, 0.9}, {3.6, 4.4, 0.05}), lamp(QColor(110, 40, 10)), false);
    // Each row gives x, y, radius, height and lean in degrees. The turn is taken as three times
    // the lean, so 14 becomes 42.
    const double shards[][5] = {{3.0, -1.0, 0.42, 1.9, 14},
                                {4.0, 0.1, 0.55, 2.6, -12},
                                {5.0, -0.9, 0.4, 1.7, 28},
                                {3.3, 1.3, 0.38, 1.5, 32},
                                {4.9, 1.2, 0.45, 2.0, -24}};
    const Material shine{kArdite, 0.9, 30, true, 0.55, true, 0.45};
    for (const auto &s : shards) {
        // Crystals stand on the bay floor at z 0.9 and cast no shadow.
        st.add(crystal({s[0], s[1], 0.9}, s[2], s[3], s[4], s[4] * 3), shine, false);
        // The glow is set 40% of the way up each crystal. For example, a height of 2.6 puts it at
        // z 1.94.
        st.glow({s[0], s[1], 0.9 + s[3] * 0.4}, 7, QColor(255, 150, 60, 110));
    }
    st.add(tube({2.0, 0.5, 2.4}, {-0.5, 0.5, 2.4}, 0.28, 0.28, 10), smooth(kIron.lighter(120)));
    return st.finish(110);
}

QImage bladeRaider(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 30, 20, {68, 86}));
    st.ground(rock, {75, 92}, {90, 54}, h.top, h.bottom);
    // Parts below are built in the vehicle's own axes and passed through f. Single points such as
    // the dust and glows go through f.p.
    const Frame f = Frame::place({0, 0, 0}, 22);
    dust(st, f.p({-3.0, 0.3, 0}), 20, QColor(120, 90, 70, 90));
    // These wheels on −y are added before the hull, and the +y pair is added last. Because steps
    // paint in call order, the hull covers the first pair and the second pair covers everything.
    for (double x : {-1.4, 1.2})
        wheel(st, f, {x, -1.15, 0.62}, 0.62, 0.5, kIron);
    const std::vector<QPointF> body{{-2.1, 0.5}, {1.7, 0.5},  {2.3, 0.95},
                                    {0.8, 1.45}, {-1.5, 1.5}, {-2.2, 1.05}};
    st.add(f(hull(body, 0.95, 0.75)), paint(h.main));
    decalIn(st, f, {-2.0, 0.96, 1.1}, {1, 0, 0}, {0, 0, -1}, stripes(0, 0, 3.6, 0.22, 0.5),
            QColor(30, 26, 24), {0, 1, 0});
    st.add(f(ball({0.5, 0, 1.45}, 0.5, 12, 0.5)), glass(QColor(90, 50, 36)));
    // Twin light cannons on a pintle behind the cab.
    st.add(f(box({-1.0, -0.4, 1.45}, {0.8, 0.8, 0.35})), metal(kIron));
    for (double y : {-0.2, 0.2})
        barrel(st, f, {-0.3, y, 1.65}, 2.0, 0.08, QColor(170, 166, 160));
    for (double y : {-0.45, 0.45})
        st.add(f(tube({-2.1, y, 0.9}, {-2.5, y, 1.3}, 0.09, 0.09, 8)), smooth(QColor(50, 46, 44)));
    // The saw: a great toothed disc on two arms at the prow, standing on edge so it reads as a blade.
    for (double y : {-0.55, 0.55})
        st.add(f(tube({1.9, y, 1.2}, {3.2, y * 0.45, 1.2}, 0.13, 0.11, 8)), metal(kIron));
    // The outline alternates between 44 points: a tip on radius 1.3 and a root on 0.84 × 1.3 =
    // 1.092. Each root is rotated 0.7 of a tooth pitch past its tip, about 0.2 rad, which gives
    // each tooth a raked back.
    std::vector<QPointF> saw;
    constexpr int kTeeth = 22;
    constexpr double kSawR = 1.3;
    for (int i = 0; i < kTeeth; ++i) {
        const double a = i * 2 * kPi / kTeeth, rake = 0.7 * 2 * kPi / kTeeth;
        saw.push_back({std::cos(a) * kSawR, std::sin(a) * kSawR});
        saw.push_back({std::cos(a + rake) * kSawR * 0.84, std::sin(a + rake) * kSawR * 0.84});
    }
    const V3 hub{3.3, 0, 1.25};
    // The rotX of 90 turns the flat outline upright, so its thickness of −0.05 to 0.05 ends up
    // across y. The disc is then moved to the hub.
    const auto onEdge = [hub](V3 p) { return rotX(p, 90) + hub; };
    st.add(f(prism(saw, -0.05, 0.05).map(onEdge)), metal(QColor(196, 192, 186)));
    st.add(f(tube(hub + V3{0, -0.2, 0}, hub + V3{0, 0.2, 0}, 0.3, 0.3, 12)), metal(h.main));
    // Sparks where the blade bites the rock.
    st.glow(f.p(hub + V3{0.5, 0, -1.2}), 5, QColor(255, 200, 90, 200));
    for (double x : {-1.4, 1.2})
        wheel(st, f, {x, 1.15, 0.62}, 0.62, 0.5, kIron);
    return st.finish(111);
}

QImage toxinArtillery(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 30, 15.5, {64, 100}));
    st.ground(rock, {70, 94}, {90, 54}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, -20);
    // The track on −1.35 comes before the body and the one on +1.35 after it, so the body paints
    // over the first and the second paints over the body.
    track(st, f, 5.6, -1.35, 0.9, 0.9);
    st.add(f(box({-2.5, -1.0, 0.25}, {5, 2, 0.7})), paint(h.dark));
    track(st, f, 5.6, 1.35, 0.9, 0.9);
    st.add(f(box({-2.8, -1.85, 0.95}, {5.6, 3.7, 0.3})), paint(h.main));
    // The tank lies along x from −2.5 to 0.1 with radius 0.9. The ring just outside it covers 0.9
    // to 1.6 of that length.
    st.add(f(lathe({{0.9, 0}, {0.9, 2.6}}, {-2.5, 0, 1.95}, {1, 0, 0}, 18)), smooth(kIron.lighter(110)));
    st.add(f(lathe({{0.92, 0.9}, {0.92, 1.6}}, {-2.5, 0, 1.95}, {1, 0, 0}, 18, false)),
           lamp(kToxin.darker(110)));
    // The barrel and breech are given in this nested frame's axes, which sit on the hull.
    const Frame gun = f.then({1.2, 0, 1.3}, 0, 48);
    st.add(gun(box({-0.6, -0.6, -0.3}, {1.2, 1.2, 0.7})), paint(h.main));
    st.add(gun(tube({0, 0, 0.2}, {2.6, 0, 0.2}, 0.3, 0.36, 14)), smooth(kIron));
    const V3 mouth = gun.p({2.7, 0, 0.2});
    QPainterPath arc;
    // The mouth is projected to logical picture coordinates, because paint steps run in a painter
    // already scaled by scale_. All the arc offsets are in those pixels.
    const QPointF m = st.cam().at(mouth);
    arc.moveTo(m);
    arc.quadTo(m + QPointF(26, -44), m + QPointF(52, -8));
    // With additive mixing, three strokes go from wide and faint to thin and bright: 6 wide at
    // alpha 70, then 3 and 1.2 at alpha 160.
    st.paint([arc](QPainter &p) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (double w : {6.0, 3.0, 1.2}) {
            p.setPen(QPen(QColor(60, 160, 20, w > 4 ? 70 : 160), w, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(arc);
        }
    });
    // The curve's x offset is 52t, so x = 40 means t ≈ 0.77, where the curve's y is about −20.
    const QPointF blob = m + QPointF(40, -27);
    st.paint([blob](QPainter &p) {
        // Offsetting the centre 1.5 up and left moves the bright core towards the top-left of the
        // blob.
        QRadialGradient g(blob - QPointF(1.5, 1.5), 6);
        g.setColorAt(0, QColor(230, 255, 180));
        g.setColorAt(0.5, QColor(120, 240, 50));
        g.setColorAt(1, QColor(40, 110, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(blob, 5.5, 4.5);
    });
    // This is the screen-point overload, because blob is already projected.
    st.glow(blob, 18, QColor(120, 255, 60, 170));
    st.glow(mouth, 9, QColor(140, 255, 80, 200));
    return st.finish(112);
}

} // namespace picgen::armory
