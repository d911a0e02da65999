// House Drakmoor, second part: the flame troops, the Juggernaut and the helipad.
#include "armory_parts.h"
#include "armory_subjects.h"

namespace picgen::armory {

namespace {

// kPlasma colours both the gun coils and the reactor ring.
const QColor kIron(78, 72, 70), kPlasma(255, 90, 220);

// Hips sit at 0.92 and the head at 1.7. The left foot is forward (x 0.32) and the right foot back
// (x −0.36). The right hand is low at 1.0 and the left reaches forward to 0.48, near the lance
// built in flamerTrooper.
Pose braced() {
    Pose q;
    q.hipL = {0, 0.12, 0.92};
    q.kneeL = {0.22, 0.2, 0.5};
    q.footL = {0.32, 0.22, 0.06};
    q.hipR = {0, -0.12, 0.92};
    q.kneeR = {-0.15, -0.18, 0.48};
    q.footR = {-0.36, -0.2, 0.06};
    q.chest = {0.02, 0, 1.3};
    q.elbowR = {-0.08, -0.34, 1.12};
    q.handR = {0.12, -0.17, 1.0};
    q.elbowL = {0.22, 0.32, 1.2};
    q.handL = {0.48, 0.02, 1.05};
    q.head = {0.05, 0, 1.7};
    return q;
}

// A plasma gun in its sponson beside the turret: a long, thick barrel with a heavy muzzle shroud and
// glowing coils along it, so it reads as a gun at the picture's real size.
void plasmaGun(Stage &st, const Frame &f, double side, const House &h) {
    // side = −1 or 1 mirrors the gun to y = ∓2.15 or ±2.15.
    const double y = 2.15 * side;
    // The sponson spans x −1.8 to 1.2 and z 4.4 to 5.8. Its centre height of 5.1 is the barrel's
    // axis.
    st.add(f(box({-1.8, y - 0.7, 4.4}, {3.0, 1.4, 1.4})), paint(h.main.darker(110)));
    // The barrel starts at x 1.0, inside the sponson's front at 1.2, so no gap shows between them.
    st.add(f(tube({1.0, y, 5.1}, {6.6, y, 5.1}, 0.42, 0.36, 14)), metal(kIron.darker(115)));
    // Four rings 0.9 apart, each 0.26 long with radius 0.5, stand out from the barrel, whose
    // radius is at most 0.42.
    for (double x : {1.8, 2.7, 3.6, 4.5})
        st.add(f(lathe({{0.5, 0}, {0.5, 0.26}}, {x, y, 5.1}, {1, 0, 0}, 14, false)),
               lamp(kPlasma.darker(150)));
    // The shroud spans x 6.2 to 7.2. The muzzle ball at 7.25 and its glow at 7.3 sit just past its
    // end.
    st.add(f(lathe({{0.52, 0}, {0.52, 0.9}, {0.44, 1.0}}, {6.2, y, 5.1}, {1, 0, 0}, 14)), metal(kIron));
    st.add(f(ball({7.25, y, 5.1}, 0.22, 10)), lamp(QColor(255, 220, 250)));
    st.glow(f.p({7.3, y, 5.1}), 5, QColor(255, 100, 230, 170));
}

} // namespace

QImage flamerTrooper(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 24, 52, {56, 122}));
    st.ground(rock, {70, 110}, {86, 44}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, -12);
    // Built once and shared by several kit parts.
    const Material iron = metal(kIron), red = smooth(h.main);
    // Parts are collected as solid/material pairs, the same form Stage::addSorted takes, and
    // handed to soldier.
    std::vector<std::pair<Solid, Material>> kit;
    // Two tanks stand at y ±0.12 behind the body (x −0.3), from height 0.95 up to 0.66 above it.
    // Each has an iron band of radius 0.115, just over the tank's 0.11, between 0.3 and 0.38.
    for (double y : {-0.12, 0.12}) {
        kit.push_back(
            {f(lathe({{0.1, 0}, {0.11, 0.55}, {0.05, 0.66}}, {-0.3, y, 0.95}, {0, 0, 1}, 12)), red});
        kit.push_back({f(lathe({{0.115, 0.3}, {0.115, 0.38}}, {-0.3, y, 0.95}, {0, 0, 1}, 12, false)), iron});
    }
    // The lance runs from the right side to x 0.95, and the nozzle from 0.9 to 1.02. The flame
    // starts at 1.04, just past it, pointing almost along +x.
    kit.push_back({f(tube({0.0, -0.12, 0.98}, {0.95, -0.03, 1.06}, 0.05, 0.04, 10)), iron});
    kit.push_back({f(box({0.05, -0.19, 0.9}, {0.45, 0.14, 0.12})), paint(kIron)});
    kit.push_back({f(tube({0.9, -0.03, 1.06}, {1.02, -0.03, 1.06}, 0.07, 0.08, 10)), iron});
    kit.push_back(
        {f(tube({-0.3, -0.12, 1.0}, {0.1, -0.16, 0.9}, 0.025, 0.025, 6)), matte(QColor(30, 30, 30))});
    soldier(st, f, braced(), {QColor(170, 34, 26), QColor(56, 50, 48), QColor(255, 150, 60)}, kit);
    flame(st, f.p({1.04, -0.03, 1.06}), f.d({1, 0.02, 0.05}), 1.5, 0.5, 1301);
    return st.finish(113);
}

// The Juggernaut: a tracked fortress twice a tank's height, a trooper at
// its tracks to show how big it is.
QImage juggernaut(int scale) {
    const House h = drakmoor();
    // Seen from the side so its length and its guns show; the trooper at its front gives the scale.
    Stage st(scale, Camera(34, 20, 8.2, {64, 100}));
    st.ground(rock, {74, 104}, {98, 46}, h.top, h.bottom);
    // Everything on the hull is built in f, which is turned −44.
    const Frame f = Frame::place({0, 0, 0}, -44);
    // Each side adds its track and then the skirt over it. The skirt is built centred and moved
    // out to the track's y by map before going through f.
    for (double y : {-3.0, 3.0}) {
        track(st, f, 11.0, y, 2.0, 2.6);
        // Armour skirts over the upper run of the tracks.
        st.add(
            f(hull({{-5.6, 1.5}, {5.0, 1.5}, {5.8, 2.1}, {5.2, 2.6}, {-5.6, 2.6}}, 1.15, 1.1).map([y](V3 p) {
                return p + V3{0, y, 0};
            })),
            paint(h.main.darker(125)));
    }
    // The body spans y −2 to 2, between the tracks at ±3.
    st.add(f(box({-5.0, -2.0, 0.6}, {10.0, 4.0, 1.8})), paint(h.dark));
    const std::vector<QPointF> deck{{-5.6, 2.4}, {4.8, 2.4},  {6.4, 3.0},
                                    {5.0, 4.3},  {-5.0, 4.3}, {-5.8, 3.4}};
    st.add(f(hull(deck, 4.2, 3.7)), paint(h.main));
    decalIn(st, f, {-5.0, 4.22, 3.8}, {1, 0, 0}, {0, 0, -1}, stripes(0, 0, 9.4, 0.35, 0.8),
            QColor(30, 26, 24), {0, 1, 0});
    // The lamps span x 5.9 to 6.25, just behind the deck's prow point at 6.4.
    for (double y : {-2.6, 2.6}) // headlamps
        st.add(f(tube({5.9, y, 3.2}, {6.25, y, 3.2}, 0.22, 0.22, 8)), lamp(QColor(255, 190, 120)));
    // The reactor at the back, its core showing through a ring of vents.
    st.add(f(lathe({{1.5, 0}, {1.5, 0.7}, {1.1, 1.2}}, {-3.6, 0, 4.3}, {0, 0, 1}, 18)), metal(kIron));
    st.add(f(lathe({{1.2, 0}, {1.2, 0.35}}, {-3.6, 0, 4.55}, {0, 0, 1}, 18, false)),
           lamp(kPlasma.darker(120)));
    st.glow(f.p({-3.6, 0, 5.3}), 7, QColor(255, 90, 220, 110));
    // The stacks lean back from x −5.0 to −5.2 as they rise from 4.2 to 7.2.
    for (double y : {-1.2, 1.2}) // exhaust stacks
        st.add(f(tube({-5.0, y, 4.2}, {-5.2, y, 7.2}, 0.3, 0.26, 10)), metal(kIron.darker(120)));
    // The −1 gun is added before the tower and the +1 gun after it, so the tower covers the first
    // and the second covers the tower.
    plasmaGun(st, f, -1, h);
    // The command tower: a sloped block with the driver's slit of orange glass.
    st.add(f(prism({{-1.6, -1.5}, {1.8, -1.3}, {2.7, 0}, {1.8, 1.3}, {-1.6, 1.5}}, 4.3, 6.4, 0.8)),
           paint(h.main));
    // The slit spans heights 5.5 to 6.1, inside the tower's 4.3 to 6.4 and near its front.
    st.add(f(hull({{1.9, 5.5}, {2.5, 5.5}, {2.15, 6.1}, {1.6, 6.1}}, 0.9, 0.7)), glass(QColor(255, 120, 40)));
    // A thin mast stands on the tower roof at 6.4 and rises to 8.4.
    st.add(f(tube({-1.0, 0.8, 6.4}, {-1.1, 0.8, 8.4}, 0.04, 0.03, 5)), smooth(QColor(40, 40, 40)));
    plasmaGun(st, f, 1, h);
    // A Drakmoor trooper standing before the near track, hardly up to its mudguard.
    Pose stand;
    // Only the feet and knees are set. The other joints keep their values from a
    // default-constructed Pose.
    stand.footL = {0.04, 0.15, 0.06};
    stand.footR = {-0.04, -0.15, 0.06};
    stand.kneeL = {0.02, 0.14, 0.5};
    stand.kneeR = {0.0, -0.14, 0.5};
    // The model point (7.4, 3.6) is past the prow's x of 6.4, beside the +y track. The trooper's
    // own frame takes a world heading of 170 rather than turning with f.
    soldier(st, Frame::place(f.p({7.4, 3.6, 0}), 170), stand,
            {QColor(170, 34, 26), QColor(56, 50, 48), QColor(255, 150, 60)});
    return st.finish(114);
}

QImage flamerTurret(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 28, 15, {60, 106}));
    // This is the same formula as yard in the first Drakmoor file with half = 2.6. That function
    // lives in an anonymous namespace there and can't be seen here.
    st.ground([](double x, double y) { return concrete(x, y, QRectF(-2.6, -2.6, 5.2, 5.2)) * 0.85f; },
              {66, 100}, {86, 54}, h.top, h.bottom);
    for (double y : {-1.7, -0.7})
        st.add(lathe({{0.45, 0}, {0.45, 2.0}, {0.2, 2.3}}, {-1.6, y, 0}, {0, 0, 1}, 12),
               smooth(QColor(150, 120, 40)));
    // The hose runs from between the two tanks (y −1.2) to the tower's axis at height 2.2.
    st.add(tube({-1.6, -1.2, 1.6}, {0, 0, 2.2}, 0.08, 0.08, 6), matte(QColor(30, 30, 30)));
    // The tower's profile ends at height 3.0. The turret frame below is placed at exactly that
    // height so it sits on top.
    st.add(
        lathe({{1.7, 0}, {1.7, 1.0}, {1.3, 1.4}, {1.15, 2.6}, {1.35, 2.8}, {1.35, 3.0}}, {}, {0, 0, 1}, 18),
        metal(kIron));
    // At heights 1.8 and 2.2 the tower's taper has radius 1.25 and 1.2. The band at 1.32 and 1.28
    // therefore stands about 0.07 proud of the tower.
    st.add(lathe({{1.32, 1.8}, {1.28, 2.2}}, {}, {0, 0, 1}, 18, false), smooth(h.main));
    const Frame t = Frame::place({0, 0, 3.0}, 10);
    st.add(t(dome({}, 1.2, 1.0, 18)), smooth(h.main));
    st.add(t(box({0.3, -0.45, 0.1}, {1.0, 0.9, 0.6})), paint(kIron));
    st.add(t(tube({1.2, 0, 0.4}, {2.0, 0, 0.4}, 0.2, 0.16, 12)), metal(QColor(60, 56, 54)));
    st.add(t(lathe({{0.26, 0}, {0.3, 0.25}}, {1.95, 0, 0.4}, {1, 0, 0}, 12)), metal(QColor(40, 36, 34)));
    // The flame starts at x 2.2, just beyond the muzzle lathe, and tips slightly down.
    flame(st, t.p({2.2, 0, 0.4}), t.d({1, 0, -0.08}), 5.5, 1.8, 1501);
    return st.finish(115);
}

QImage helipad(int scale) {
    const House h = drakmoor();
    Stage st(scale, Camera(45, 32, 10.2, {70, 92}));
    st.ground(rock, {75, 90}, {90, 56}, h.top, h.bottom);
    std::vector<QPointF> octagon;
    for (int i = 0; i < 8; ++i)
        octagon.push_back({4.8 * std::cos((i + 0.5) * kPi / 4), 4.8 * std::sin((i + 0.5) * kPi / 4)});
    for (QPointF &q : octagon)
        q *= 0.85;
    st.add(prism(octagon, 0, 0.5, 0.97), paint(kIron));
    // The annulus between radii 2.75 and 3.1 is 0.35 wide.
    QPainterPath ring = discPath(0, 0, 3.1).subtracted(discPath(0, 0, 2.75));
    // Decals at z 0.51 sit just above the pad's top at 0.5.
    st.decal({0, 0, 0.51}, {1, 0, 0}, {0, 1, 0}, ring, QColor(214, 170, 40));
    // Two uprights 0.5 wide and 2.2 tall, plus a bar from −1.3 to 1.3, make a mark centred on the
    // origin. Its decal takes u as world y, so path x runs along y.
    QPainterPath hMark = rectPath(-1.3, -1.1, 0.5, 2.2)
                             .united(rectPath(0.8, -1.1, 0.5, 2.2))
                             .united(rectPath(-1.3, -0.25, 2.6, 0.5));
    st.decal({0, 0, 0.51}, {0, 1, 0}, {1, 0, 0}, hMark, h.main);
    // This opens a new shadow layer at the pad's top. Solids added after it project onto z = 0.5,
    // and its draw step is queued here, so those shadows paint over the pad and its decals but
    // under the lamps and the craft.
    st.shadowPlane(0.5);
    for (const QPointF &q : octagon) {
        // Lamps sit at 90% of each vertex's radius and cast no shadow.
        st.add(ball({q.x() * 0.9, q.y() * 0.9, 0.6}, 0.14, 8), lamp(QColor(255, 90, 50)), false);
        st.glow({q.x() * 0.9, q.y() * 0.9, 0.6}, 5, QColor(255, 80, 40, 200));
    }
    const Frame g = Frame::place({0.4, 0.2, 0.5}, -18, 1.3);
    for (double y : {-0.8, 0.8}) {
        st.add(g(tube({-1.2, y, 0.05}, {1.6, y, 0.05}, 0.06, 0.06, 6)), smooth(QColor(50, 50, 50)));
        st.add(g(tube({0, y, 0.05}, {0, y * 0.6, 0.8}, 0.05, 0.05, 6)), smooth(QColor(50, 50, 50)));
    }
    const std::vector<QPointF> body{{0, 0}, {0.65, 0.6}, {0.95, 1.6}, {0.9, 2.8}, {0.55, 3.6}, {0.25, 4.2}};
    // The body runs along −x from 2.4 for its profile's 4.2, ending at −1.8, where the boom
    // starting at −1.7 picks up. The canopy similarly spans 2.35 to 0.75.
    st.add(g(lathe(body, {2.4, 0, 1.45}, {-1, 0, 0}, 16)), smooth(h.main));
    st.add(g(tube({-1.7, 0, 1.6}, {-5.2, 0, 1.9}, 0.22, 0.12, 10)), smooth(h.main));
    st.add(g(hull({{-4.6, 1.8}, {-5.3, 1.8}, {-5.6, 3.0}, {-5.1, 3.0}}, 0.06, 0.05)), paint(kIron));
    st.add(g(lathe({{0, 0}, {0.42, 0.5}, {0.5, 1.0}, {0.3, 1.4}, {0, 1.6}}, {2.35, 0, 1.7}, {-1, 0, 0}, 12)),
           glass(QColor(255, 140, 60)));
    for (double y : {-1.0, 1.0}) {
        // Mirrored stub wings: y > 0 gives 0.6 to 1.6 and y < 0 gives −1.6 to −0.6. The pods at
        // ±1.5 sit in each wing's span.
        st.add(g(box({-0.4, y > 0 ? 0.6 : -1.6, 1.4}, {0.9, 1.0, 0.12})), paint(kIron));
        st.add(g(tube({-0.6, 1.5 * y, 1.2}, {0.9, 1.5 * y, 1.2}, 0.2, 0.2, 10)), metal(QColor(60, 56, 54)));
    }
    st.add(g(tube({-0.2, 0, 2.1}, {-0.2, 0, 2.6}, 0.12, 0.1, 8)), metal(kIron));
    for (int i = 0; i < 4; ++i) {
        // The blades sit at 25, 115, 205 and 295 degrees.
        const double a = 25 + i * 90;
        const Solid blade = box({0.2, -0.13, 2.6}, {4.6, 0.26, 0.05}).map([&](V3 v) {
            // Each blade is first tipped 3 degrees about its root at {0.2, 0, 2.6}. It is then
            // turned about the vertical line through x −0.2, the mast, so the root stays 0.4 from
            // the mast's axis.
            return rotZ(rotY(v, 3, {0.2, 0, 2.6}), a, {-0.2, 0, 0});
        });
        st.add(g(blade), paint(QColor(70, 66, 64)));
    }
    return st.finish(116);
}

} // namespace picgen::armory
