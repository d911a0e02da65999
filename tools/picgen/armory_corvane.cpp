// House Corvane: blue and silver, clean lines, domes and arches.
#include "armory_parts.h"
#include "armory_subjects.h"

namespace picgen::armory {

namespace {

// These three colours dress every soldier drawn here: the barracks guards and the trike rider.
const Kit kTrooper{QColor(44, 96, 204), QColor(60, 64, 74), QColor(120, 220, 255)};

// Concrete in a square of side 2*half centred on the origin. For example, half 3.4 gives a pad
// from -3.4 to 3.4 on both axes. It serves as the ground callback for the turret (3.4) and the
// palace (8.5).
Col padAround(double x, double y, double half) {
    return concrete(x, y, QRectF(-half, -half, 2 * half, 2 * half));
}

// Delta-winged strike craft, nose along local +x, about 6 m long.
void jet(Stage &st, const Frame &f, const House &h, bool gearDown) {
    // The gear is three struts 0.75 high standing on the ground: one under the nose at x 1.8 and
    // two at x -1.0, 0.9 to either side. They are added only for a parked craft.
    if (gearDown)
        for (V3 leg : {V3{1.8, 0, 0}, V3{-1.0, 0.9, 0}, V3{-1.0, -0.9, 0}})
            st.add(f(tube(leg, leg + V3{0, 0, 0.75}, 0.06, 0.06, 6)), smooth(QColor(60, 60, 64)));
    // Lifts every part of the craft. When it stands on its gear, the wing (z ± 0.06) sits at 0.84
    // to 0.96, just over the 0.75 struts. In flight z is 0, and the caller's frame alone sets the
    // height.
    const double z = gearDown ? 0.9 : 0;
    // The wing in plan: the apex at x 1.0, the tips at y ±2.6 between x -2.2 and -2.9, and a notch
    // at (-2.5, 0) in the trailing edge. It is 0.12 thick between z-0.06 and z+0.06.
    const std::vector<QPointF> wing{{1.0, 0},  {-2.2, 2.6},  {-2.9, 2.6},
                                    {-2.5, 0}, {-2.9, -2.6}, {-2.2, -2.6}};
    st.add(f(prism(wing, z - 0.06, z + 0.06)), metal(h.trim));
    // side is -1 then 1, so each part below is mirrored onto both wings.
    for (double side : {-1.0, 1.0}) {
        // Lies at z+0.07, 0.01 over the wing's top face at z+0.06.
        decalIn(st, f, {-2.2, 2.2 * side, z + 0.07}, {1, 0, 0}, {0, side, 0}, rectPath(-0.7, 0, 0.9, 0.4),
                h.main, {0, 0, 1});
        // Two missiles per side: one 0.2 under the wing at y ±1.3, and one at y ±2.62, just past
        // the 2.6 tip.
        for (V3 root :
             {V3{-1.4, 1.3 * side, z - 0.2}, V3{-2.6, 2.62 * side, z}}) { // under the wing and on its tip
            // A white body 1.9 long. The red piece after it narrows from radius 0.11 to 0, making
            // a cone that points along +x.
            st.add(f(tube(root, root + V3{1.9, 0, 0}, 0.11, 0.11, 8)), smooth(QColor(226, 228, 232)));
            // The cone's base starts at root+1.9, the exact end of the white body, so the two meet
            // without a gap.
            st.add(f(tube(root + V3{1.9, 0, 0}, root + V3{2.3, 0, 0}, 0.11, 0.0, 8)),
                   smooth(QColor(210, 40, 30)));
        }
    }
    // Lathe profiles are (radius, distance along the axis), as the palace towers show: radius 1.1
    // up to 7.2, where the dome sits at 7.7. Here the profile runs back from the nose at x 3.3
    // toward -x. It is widest (0.5) 3.0 back and ends with radius 0.36 at x -2.9.
    const std::vector<QPointF> body{{0, 0}, {0.3, 0.7}, {0.46, 1.6}, {0.5, 3.0}, {0.46, 5.2}, {0.36, 6.2}};
    st.add(f(lathe(body, {3.3, 0, z + 0.1}, {-1, 0, 0}, 16)), smooth(h.main));
    // The canopy is turned along -x from x 2.5 back to 0.8. Its axis is 0.32 above the body's
    // axis, so it bulges out of the upper body.
    st.add(f(lathe({{0, 0}, {0.24, 0.35}, {0.3, 0.9}, {0.2, 1.5}, {0, 1.7}}, {2.5, 0, z + 0.42}, {-1, 0, 0},
                   12)),
           glass(QColor(40, 90, 130)));
    // The fin outline reaches from x -1.4 to -3.2 and rises 1.5.
    for (double side : {-1.0, 1.0}) {
        const std::vector<QPointF> fin{{-1.4, 0}, {-2.8, 0}, {-3.2, 1.5}, {-2.6, 1.5}};
        // The fin is turned about x by -20° times side, so the two fins lean opposite ways. It is
        // then moved 0.4 out to its side and up to z+0.2.
        const Solid s = hull(fin, 0.05, 0.04).map([&](V3 v) {
            return rotX(v, -20 * side) + V3{0, 0.4 * side, z + 0.2};
        });
        st.add(f(s), paint(h.trim));
    }
    // The engine glow sits at x -2.95, just behind the body's tail at x -2.9.
    st.glow(f.p({-2.95, 0, z + 0.1}), 7, QColor(120, 200, 255, 230));
}

} // namespace

// The lower block spans x -4.2..3.0 and y -3.2..1.0 up to 2.6. The decals that follow hang from
// its roof line on the +y face (y 1.0) and the +x face (x 3.0), with v running down.
QImage barracks(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(45, 30, 11.5, {80, 76}));
    st.ground([](double x, double y) { return concrete(x, y, QRectF(-5.5, -4.5, 11, 10)); }, {76, 86},
              {90, 58}, h.top, h.bottom);
    st.add(box({-4.2, -3.2, 0}, {7.2, 4.2, 2.6}), paint(h.trim));
    st.decal({-4.2, 1.0, 2.6}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0, 7.2, 0.45), h.main, true, {0, 1, 0});
    st.decal({3.0, 1.0, 2.6}, {0, -1, 0}, {0, 0, -1}, rectPath(0, 0, 4.2, 0.45), h.main, true, {1, 0, 0});
    st.decal({-4.2, 1.0, 2.6}, {1, 0, 0}, {0, 0, -1}, windows(0.2, 0.7, 6.8, 0.55, 9), QColor(250, 220, 140),
             true, {0, 1, 0});
    st.decal({3.0, 1.0, 2.6}, {0, -1, 0}, {0, 0, -1}, windows(0.2, 0.7, 3.8, 0.55, 5), QColor(250, 220, 140),
             true, {1, 0, 0});
    // The upper storey spans y -2.9..0.1 and z 2.6..3.8, so its window band hangs from (…, 0.1,
    // 3.8) on the +y face.
    st.add(box({-3.8, -2.9, 2.6}, {3.8, 3.0, 1.2}), paint(h.main));
    st.decal({-3.8, 0.1, 3.8}, {1, 0, 0}, {0, 0, -1}, windows(0.2, 0.35, 3.4, 0.4, 5), QColor(140, 210, 250),
             true, {0, 1, 0});
    st.add(box({1.0, -2.6, 2.6}, {1.2, 1.2, 0.5}), metal(QColor(120, 124, 132)));
    // The mast rises from the upper roof at 3.8 to 6.2. The banner and its stripe hang from 6.15,
    // just below the top.
    st.add(tube({-0.4, -0.4, 3.8}, {-0.4, -0.4, 6.2}, 0.05, 0.04, 6), smooth(QColor(200, 200, 205)));
    QPainterPath banner;
    banner.addPolygon(QPolygonF{{0, 0}, {1.7, 0.15}, {1.4, 0.5}, {1.75, 0.9}, {0, 0.85}});
    st.decal({-0.4, -0.4, 6.15}, {1, 0, 0}, {0, 0, -1}, banner, h.trim, true, {0, 1, 0});
    st.decal({-0.4, -0.4, 6.15}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0.3, 1.5, 0.26), h.main, true, {0, 1, 0});
    // A porch 1.0 deep brings the front out to y 2.0. The door decal there is 1.4 tall, dropping
    // from z 1.4 to the ground.
    st.add(box({-1.1, 1.0, 0}, {1.9, 1.0, 1.7}), paint(h.main));
    st.decal({-0.8, 2.0, 1.4}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0, 1.3, 1.4), QColor(30, 32, 40), true,
             {0, 1, 0});
    // Three guards at x -2.6, -1.45 and -0.3. The middle one (i = 1) stands 0.25 further out, at y
    // 3.55, and all are turned 82°.
    for (int i = 0; i < 3; ++i) {
        Pose rest;
        rest.handL = {0.28, 0.1, 1.0};
        const V3 gunTip{0.35, -0.2, 1.55}, gunFoot{0.3, -0.2, 0.6};
        // The rifle tube is placed with the same frame as the guard, so it stands beside him
        // wherever he is put. The frame is rebuilt inline with the same values.
        soldier(st, Frame::place({-2.6 + i * 1.15, 3.3 + (i % 2) * 0.25, 0}, 82), rest, kTrooper,
                {{Frame::place({-2.6 + i * 1.15, 3.3 + (i % 2) * 0.25, 0},
                               82)(tube(gunFoot, gunTip, 0.04, 0.04, 6)),
                  smooth(QColor(50, 50, 56))}});
    }
    return st.finish(101);
}

QImage gunnerTurret(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(45, 30, 15, {76, 88}));
    st.ground([](double x, double y) { return padAround(x, y, 3.4); }, {76, 90}, {88, 56}, h.top, h.bottom);
    // Two walls, 6 long, run out along -x and -y from -8.5 to -2.5. They stop just beyond the
    // octagon's 2.4 radius.
    st.add(box({-8.5, -0.75, 0}, {6, 1.5, 1.5}), paint(QColor(150, 150, 154)));
    st.add(box({-0.75, -8.5, 0}, {1.5, 6, 1.5}), paint(QColor(150, 150, 154)));
    std::vector<QPointF> octagon;
    // Vertices lie at (i+0.5)·45°, so the octagon's flat sides, not its corners, face the axes.
    for (int i = 0; i < 8; ++i)
        octagon.push_back({2.4 * std::cos((i + 0.5) * kPi / 4), 2.4 * std::sin((i + 0.5) * kPi / 4)});
    st.add(prism(octagon, 0, 1.6, 0.86), paint(h.trim.darker(112)));
    for (int i = 0; i < 8; ++i) {
        // Scaling by 1.005 puts each stripe decal just outside its face. u follows the edge, so
        // the stripes run along that side, and {o.x, o.y, 0} points outward.
        const QPointF a = octagon[i] * 1.005, b = octagon[(i + 1) % 8] * 1.005;
        const V3 o{a.x(), a.y(), 0.6}, u{b.x() - a.x(), b.y() - a.y(), 0};
        st.decal(o, u, {0, 0, -1}, stripes(0, 0, 1, 0.45, 0.28), QColor(214, 170, 40), true, {o.x, o.y, 0});
    }
    st.add(lathe({{1.7, 0}, {1.7, 0.3}, {1.4, 0.45}}, {0, 0, 1.6}, {0, 0, 1}, 20), metal(QColor(90, 92, 98)));
    // Every part added through t turns 62° together and sits from z 2.0, on the ring.
    const Frame t = Frame::place({0, 0, 2.0}, 62);
    const std::vector<QPointF> head{{-1.6, 0}, {1.0, 0}, {1.6, 0.5}, {1.1, 1.25}, {-1.3, 1.25}, {-1.7, 0.7}};
    st.add(t(hull(head, 1.25, 1.0)), paint(h.main));
    decalIn(st, t, {-1.3, 1.1, 0.9}, {1, 0, 0}, {0, 0.1, -1}, rectPath(0, 0, 2.2, 0.2), h.trim, {0, 1, 0});
    st.add(t(box({1.2, -0.45, 0.25}, {0.5, 0.9, 0.75})), metal(h.trim));
    // The barrel starts at x 1.6, the head outline's front point.
    barrel(st, t, {1.6, 0, 0.62}, 3.3, 0.17, h.trim);
    st.add(t(box({-0.8, 0.35, 1.25}, {0.9, 0.55, 0.4})), metal(QColor(70, 74, 82)));
    decalIn(st, t, {0.1, 0.45, 1.5}, {0, 1, 0}, {0, 0, -1}, discPath(0.17, 0.12, 0.1), QColor(255, 60, 40),
            {1, 0, 0});
    return st.finish(102);
}

QImage palace(int scale) {
    const House h = corvane();
    const QColor stone(214, 216, 224), glassBlue(40, 70, 130);
    Stage st(scale, Camera(45, 30, 7.2, {75, 92}));
    st.ground([](double x, double y) { return padAround(x, y, 8.5); }, {75, 92}, {90, 60}, h.top, h.bottom);
    st.add(box({-7.5, -7.5, 0}, {15, 15, 0.6}), paint(stone.darker(115)));
    st.add(box({-6.6, -6.6, 0.6}, {13.2, 13.2, 0.6}), paint(stone.darker(105)));
    // Tower shaft: radius 1.1 from the plinth top (1.2) to 7.2, then flaring to 1.3 at 7.7. The
    // dome starts at 7.7, and the spire's tip narrows from 0.08 to 0.
    auto tower = [&](double x, double y) {
        st.add(lathe({{1.1, 1.2}, {1.1, 7.2}, {1.3, 7.4}, {1.3, 7.7}}, {x, y, 0}, {0, 0, 1}, 16),
               smooth(stone));
        st.add(dome({x, y, 7.7}, 1.2, 1.4, 16), smooth(h.main));
        st.add(tube({x, y, 9.0}, {x, y, 10.2}, 0.08, 0.0, 6), smooth(h.trim));
    };
    // Three towers go in before the main block. The one at (5.2, 5.2), on the corner between the
    // two fronts that have the colonnade, is added last of all.
    tower(-5.2, -5.2);
    tower(-5.2, 5.2);
    tower(5.2, -5.2);
    st.add(box({-4.6, -4.6, 1.2}, {9.2, 9.2, 3.6}), paint(stone));
    // These are the top corners of the block's +y and +x faces (1.2 + 3.6 = 4.8). u runs along
    // each face, and out is that face's normal.
    for (V3 o : {V3{-4.6, 4.6, 4.8}, V3{4.6, 4.6, 4.8}}) {
        const V3 u = o.x < 0 ? V3{1, 0, 0} : V3{0, -1, 0}, out = o.x < 0 ? V3{0, 1, 0} : V3{1, 0, 0};
        QPainterPath arches;
        // Five arches 0.9 wide at a pitch of 1.65, starting 0.8 in. The last ends at 8.3, inside
        // the 9.2 face, and each reaches from 1.0 to 3.2 below the top.
        for (int i = 0; i < 5; ++i) {
            arches.addRoundedRect(QRectF(0.8 + i * 1.65, 1.0, 0.9, 2.2), 0.45, 0.45);
        }
        st.decal(o, u, {0, 0, -1}, arches, glassBlue, true, out);
        st.decal(o, u, {0, 0, -1}, rectPath(0, 0, 9.2, 0.45), h.main, true, out);
    }
    // The drum rises from the block top at 4.8 to 6.4, where the main dome starts.
    st.add(lathe({{3.3, 4.8}, {3.3, 6.2}, {3.5, 6.4}}, {0, 0, 0}, {0, 0, 1}, 24), smooth(stone));
    st.add(dome({0, 0, 6.4}, 3.4, 3.6, 28), Material{h.main, 0.7, 24, false, 0.42});
    st.add(lathe({{0.5, 9.9}, {0.5, 10.6}, {0.0, 12.2}}, {0, 0, 0}, {0, 0, 1}, 12), metal(h.trim));
    // Six columns per front, at -3.8 to 3.8 in steps of 1.52. They stand 5.3 out, 0.7 beyond the
    // block's faces, and rise 3.3 from 1.2 to 4.5, where the beams below start.
    for (int i = 0; i < 6; ++i) { // colonnade along the two visible fronts
        for (int side = 0; side < 2; ++side) {
            const double along = -3.8 + i * 1.52;
            const V3 base = side ? V3{5.3, along, 1.2} : V3{along, 5.3, 1.2};
            st.add(tube(base, base + V3{0, 0, 3.3}, 0.24, 0.22, 10), smooth(stone.lighter(105)));
        }
    }
    // The +y beam runs along x to 5.6 and the +x beam along y to 4.9, so the two cover the corner
    // between them.
    st.add(box({-4.6, 4.9, 4.5}, {10.2, 0.8, 0.5}), paint(stone));
    st.add(box({4.9, -4.6, 4.5}, {0.8, 9.5, 0.5}), paint(stone));
    tower(5.2, 5.2);
    return st.finish(103);
}

QImage hangar(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(45, 30, 9.4, {68, 80}));
    st.ground([](double x, double y) { return concrete(x, y, QRectF(-8, -6, 17, 12)); }, {76, 88}, {90, 58},
              h.top, h.bottom);
    // Hazard stripes on the ground at z 0.01, just over it, on both sides of the apron at y -3.2
    // and 3.0.
    st.decal({2.0, -3.2, 0.01}, {1, 0, 0}, {0, 1, 0}, stripes(0, 0, 6.5, 0.35, 0.7), QColor(214, 170, 40));
    st.decal({2.0, 3.0, 0.01}, {1, 0, 0}, {0, 1, 0}, stripes(0, 0, 6.5, 0.35, 0.7), QColor(214, 170, 40));
    std::vector<QPointF> arch;
    // 15 points of a half ellipse from angle 0 to π: 4.2 out to each side and 4.0 high.
    for (int i = 0; i <= 14; ++i)
        arch.push_back({4.2 * std::cos(kPi * i / 14), 4.0 * std::sin(kPi * i / 14)});
    const Solid shell = hull(arch, 5, 5).map([](V3 v) { return rotZ(v, -90) + V3{-3.0, 0, 0}; });
    st.add(shell, Material{h.trim, 0.45, 16, true, 0.42});
    QPainterPath mouth;
    mouth.moveTo(-3.4, 0);
    for (int i = 0; i <= 12; ++i)
        mouth.lineTo(3.4 * std::cos(kPi * i / 12), -3.3 * std::sin(kPi * i / 12));
    mouth.closeSubpath();
    st.decal({2.02, 0, 0}, {0, -1, 0}, {0, 0, -1}, mouth, QColor(16, 18, 26), false, {1, 0, 0});
    st.decal({2.02, 0, 3.75}, {0, -1, 0}, {0, 0, -1}, rectPath(-1.0, 0, 2.0, 0.25), h.main, true, {1, 0, 0});
    st.decal({-8.0, 4.05, 1.2}, {1, 0, 0}, {0, 0, -1}, rectPath(0, 0, 10, 0.4), h.main, true, {0, 1, 0});
    // The jet stands on its gear in front of the opening, turned 12°.
    jet(st, Frame::place({4.6, 0.3, 0}, 12), h, true);
    return st.finish(104);
}

QImage quadTank(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(45, 32, 14.5, {74, 82}));
    st.ground(sand, {75, 90}, {86, 52}, h.top, h.bottom);
    const Frame f = Frame::place({0.4, 0, 0}, 14);
    // Tracks at y ±1.75. The hull box goes in between the left and the right track, and the skirts
    // at ±2.35 go outside both.
    track(st, f, 7.2, -1.75, 1.2, 1.15);
    st.add(f(box({-3.3, -1.3, 0.3}, {6.6, 2.6, 0.8})), paint(h.dark));
    track(st, f, 7.2, 1.75, 1.2, 1.15);
    // Side skirts hang over the upper run of the tracks.
    for (double y : {-2.35, 2.35})
        st.add(f(box({-3.2, y - 0.12, 0.55}, {6.3, 0.24, 0.55})), paint(h.main.darker(115)));
    // A side profile of (x, height): the deck is 1.05 to 1.85 high, with its nose point at x 4.0.
    // The stripe decal at y 2.47 and the grille decal at height 1.86 each sit 0.01–0.02 outside
    // it.
    const std::vector<QPointF> deck{{-3.7, 1.05}, {3.2, 1.05},  {4.0, 1.4},
                                    {3.2, 1.85},  {-3.4, 1.85}, {-3.8, 1.45}};
    st.add(f(hull(deck, 2.45, 2.2)), paint(h.main));
    decalIn(st, f, {-3.3, 2.47, 1.05}, {1, 0, 0}, {0, 0, -1}, stripes(0, -0.3, 6.4, 0.22, 0.45), h.trim,
            {0, 1, 0});
    decalIn(st, f, {-3.2, -1.6, 1.86}, {1, 0, 0}, {0, 1, 0}, windows(0, 0.2, 1.6, 2.8, 5), h.dark, {0, 0, 1});
    // Headlamps at height 1.45, beside the nose point, from x 3.6 to 3.85.
    for (double y : {-1.3, 1.3})
        st.add(f(tube({3.6, y, 1.45}, {3.85, y, 1.45}, 0.16, 0.16, 8)), lamp(QColor(240, 240, 210)));
    // The turret frame is built on the hull frame: 0.5 back, on the deck top at 1.85, and turned
    // 10° more. Turret and guns follow wherever f puts the hull.
    const Frame t = f.then({-0.5, 0, 1.85}, 10);
    const std::vector<QPointF> ring{{-2.2, -1.45}, {1.3, -1.65}, {2.3, -0.9},
                                    {2.3, 0.9},    {1.3, 1.65},  {-2.2, 1.45}};
    st.add(t(prism(ring, 0, 1.05, 0.84)), paint(h.main));
    decalIn(st, t, {-1.6, 1.5, 0.5}, {1, 0.05, 0}, {0, 0, -1}, rectPath(0, 0, 2.6, 0.16), h.trim, {0, 1, 0});
    st.add(t(lathe({{0.5, 0}, {0.5, 0.22}, {0.38, 0.32}}, {-1.1, 0.45, 1.0}, {0, 0, 1}, 14)), metal(h.trim));
    st.add(t(tube({-1.7, -0.8, 1.0}, {-1.9, -0.8, 2.8}, 0.03, 0.02, 4)), smooth(QColor(40, 40, 40)));
    // Two mantlets, each carrying a pair of guns.
    for (double y : {-0.7, 0.7}) {
        st.add(t(box({1.9, y - 0.5, 0.15}, {0.65, 1.0, 0.75})), metal(h.trim));
        // Guns at y ±0.7 ± 0.25 give barrels at ±0.45 and ±0.95. All of them fit inside the
        // 1.0-wide mantlets, and they start at x 2.5, inside the mantlets' 2.55 front.
        for (double dy : {-0.25, 0.25})
            barrel(st, t, {2.5, y + dy, 0.5}, 3.3, 0.12, h.trim.darker(110));
    }
    return st.finish(105);
}

QImage missileJet(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(45, 38, 16, {70, 108}));
    st.ground(sand, {84, 96}, {90, 56}, h.top, h.bottom);
    // Gear is up, so z is 0, and the height of 3.2 comes from the frame, which then takes a
    // further turn.
    jet(st, Frame::place({0, 0, 3.2}, -18).then({}, 0, 4, -26), h, false);
    return st.finish(106);
}

QImage trike(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(45, 28, 35, {78, 90}));
    st.ground(sand, {75, 92}, {90, 52}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, 18);
    dust(st, f.p({-2.6, 0, 0.2}), 26, QColor(170, 120, 70, 120));
    wheel(st, f, {-1.0, -0.78, 0.46}, 0.46, 0.38, h.trim);
    // The front wheel and its fork are added through steer: x 1.45 forward, turned 12° more than
    // the body. They turn together while the rest stays.
    const Frame steer = f.then({1.45, 0, 0}, 12);
    wheel(st, steer, {0, 0, 0.4}, 0.4, 0.26, h.trim);
    for (double y : {-0.17, 0.17})
        st.add(steer(tube({0, y, 0.4}, {-0.25, y, 1.15}, 0.04, 0.04, 6)), smooth(h.trim));
    const std::vector<QPointF> body{{-1.45, 0.35}, {0.7, 0.3},  {1.35, 0.72},
                                    {0.95, 0.95},  {-0.2, 0.9}, {-1.5, 0.95}};
    st.add(f(hull(body, 0.42, 0.3)), paint(h.main));
    st.add(f(box({-1.75, -0.45, 0.45}, {0.55, 0.9, 0.55})), metal(QColor(120, 124, 130)));
    // The exhaust pipes widen from radius 0.07 to 0.08 and splay out to y·1.2 behind.
    for (double y : {-0.3, 0.3})
        st.add(f(tube({-1.5, y, 0.5}, {-2.05, y * 1.2, 0.62}, 0.07, 0.08, 8)), smooth(QColor(90, 80, 70)));
    st.add(f(box({-0.9, -0.25, 0.9}, {0.75, 0.5, 0.18})), matte(QColor(40, 40, 44)));
    st.add(f(tube({0.85, -0.42, 1.22}, {0.85, 0.42, 1.22}, 0.03, 0.03, 6)), smooth(QColor(60, 60, 64)));
    st.add(f(tube({1.2, 0.0, 0.86}, {2.1, 0.0, 0.86}, 0.05, 0.05, 6)), smooth(QColor(70, 72, 78)));
    st.add(f(ball({1.36, 0, 0.78}, 0.12, 10)), lamp(QColor(255, 240, 190)));
    // A seated pose: hips at 1.05 over the seat, knees forward at the same height, feet down at
    // 0.55, and hands out at x 0.82 toward the bar at 0.85.
    Pose ride;
    ride.hipL = {-0.45, 0.13, 1.05};
    ride.hipR = {-0.45, -0.13, 1.05};
    ride.kneeL = {0.1, 0.3, 1.05};
    ride.kneeR = {0.1, -0.3, 1.05};
    ride.footL = {0.25, 0.34, 0.55};
    ride.footR = {0.25, -0.34, 0.55};
    ride.chest = {-0.2, 0, 1.45};
    ride.shoulderL = {-0.1, 0.22, 1.62};
    ride.shoulderR = {-0.1, -0.22, 1.62};
    ride.elbowL = {0.3, 0.34, 1.4};
    ride.elbowR = {0.3, -0.34, 1.4};
    ride.handL = {0.82, 0.36, 1.24};
    ride.handR = {0.82, -0.36, 1.24};
    ride.head = {0.0, 0, 1.86};
    soldier(st, f, ride, kTrooper);
    // The second rear wheel, on the +y side, is added last, after the rider. Its twin at -0.78
    // went in first.
    wheel(st, f, {-1.0, 0.78, 0.46}, 0.46, 0.38, h.trim);
    return st.finish(108);
}

} // namespace picgen::armory
