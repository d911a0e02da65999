// House Sylthe units: stealth, demolition, hover craft and the great gun.
#include "armory_parts.h"
#include "armory_subjects.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace picgen::armory {

namespace {

const QColor kBronze(192, 140, 66), kSand(186, 134, 76), kPulse(150, 255, 200);

Pose sneaking()
{
    Pose q;
    q.hipL = {0, 0.13, 0.72};
    q.kneeL = {0.36, 0.18, 0.62};
    q.footL = {0.3, 0.2, 0.06};
    q.hipR = {0, -0.13, 0.72};
    q.kneeR = {0.05, -0.2, 0.12};
    q.footR = {-0.36, -0.2, 0.08};
    q.chest = {0.12, 0, 1.08};
    q.shoulderL = {0.12, 0.22, 1.22};
    q.shoulderR = {0.1, -0.22, 1.22};
    q.elbowL = {0.42, 0.28, 1.0};
    q.handL = {0.66, 0.12, 0.97};
    q.elbowR = {0.0, -0.36, 0.95};
    q.handR = {0.22, -0.26, 0.84};
    q.head = {0.24, 0, 1.42};
    return q;
}

// A low heap of the ground's own sand, soft edged, lit from the upper left.
void drift(Stage& st, V3 c, double rx, double ry, double height, double heading)
{
    std::vector<QPointF> pts;
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * kPi * i / 32;
        for (auto [k, z] : {std::pair{1.0, 0.0}, std::pair{0.45, height}}) {
            const V3 v = rotZ({rx * k * std::cos(a), ry * k * std::sin(a), z}, heading);
            pts.push_back(st.cam().at(c + v));
        }
    }
    // Silhouette: the convex hull of the foot and crest rings.
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto turn = [](QPointF o, QPointF a, QPointF b) { return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x()); };
    QPolygonF hull;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = hull.size();
        for (const QPointF& q : pts) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), q) <= 0)
                hull.pop_back();
            hull << q;
        }
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    const QImage ground = st.earth();
    const int s = st.scale();
    const QPointF crest = st.cam().at(c + V3{0, 0, height});
    st.paint([hull, ground, s, crest](QPainter& p) {
        QImage layer(ground.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter m(&layer);
            m.setRenderHint(QPainter::Antialiasing);
            m.scale(s, s);
            m.fillPath([&] { QPainterPath q; q.addPolygon(hull); return q; }(), Qt::white);
        }
        blur(layer, s + s / 2);
        {
            QPainter m(&layer);
            m.setCompositionMode(QPainter::CompositionMode_SourceIn);
            m.drawImage(0, 0, ground);
            m.scale(s, s);
            m.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            const QRectF box = hull.boundingRect();
            QLinearGradient g(box.topLeft(), box.bottomRight());
            g.setColorAt(0, QColor(255, 236, 200, 110));
            g.setColorAt(0.45, QColor(255, 236, 200, 0));
            g.setColorAt(1, QColor(0, 0, 0, 140));
            m.fillRect(box, g);
            QRadialGradient top(crest, box.width() * 0.3);
            top.setColorAt(0, QColor(255, 240, 210, 60));
            top.setColorAt(1, QColor(255, 240, 210, 0));
            m.fillRect(box, top);
        }
        p.resetTransform();
        p.drawImage(0, 0, layer);
    });
}

} // namespace

// The Sandwraith lying in wait: the hull sunk in the sand so that only its
// sensor dome and the glowing vision slit break the surface, with sand
// spilling back over its edges.
QImage buriedScout(int scale)
{
    const House h = sylthe();
    Stage st(scale, Camera(45, 26, 30, {74, 80}));
    st.ground(sand, {76, 88}, {92, 56}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, -0.95}, 24), lying = Frame::place({}, 24);
    auto add = [&](const Solid& s, const Material& m) { st.add(f(s).above(0), m); };
    // The far heaps lie behind the hull and are painted first.
    drift(st, lying.p({-2.3, 0.0, 0}), 1.1, 1.2, 0.3, 24);
    drift(st, lying.p({0.3, -1.15, 0}), 1.6, 0.45, 0.22, 24);
    add(hull({{-1.9, 0}, {1.4, 0}, {2.3, 0.55}, {2.0, 0.75}, {0.6, 1.05}, {-1.6, 1.1}}, 1.0, 0.75), paint(h.main));
    add(hull({{-1.3, 1.0}, {1.1, 1.0}, {1.45, 1.3}, {0.9, 1.55}, {-1.1, 1.55}}, 0.62, 0.5), paint(h.main.darker(115)));
    // The vision slit across the front of the cowl, lit from within.
    decalIn(st, f, {1.2, -0.42, 1.42}, {0, 1, 0}, {-0.3, 0, -1}, rectPath(0, 0, 0.84, 0.09), QColor(20, 24, 20),
            {1, 0, 0.6});
    decalIn(st, f, {1.2, -0.36, 1.435}, {0, 1, 0}, {-0.3, 0, -1}, rectPath(0, 0.02, 0.72, 0.04),
            QColor(150, 255, 170), {1, 0, 0.6});
    st.glow(f.p({1.22, 0, 1.41}), 7, QColor(120, 255, 150, 160), 0.35);
    add(lathe({{0.72, 0}, {0.72, 0.08}}, {-0.2, 0, 1.5}, {0, 0, 1}, 18, false), lamp(QColor(90, 230, 140)));
    add(ball({-0.2, 0, 1.58}, 0.66, 16, 0.8), glass(QColor(40, 110, 90)));
    st.glow(f.p({-0.05, 0.1, 1.85}), 5, QColor(200, 255, 230, 120));
    add(tube({-0.95, -0.32, 1.5}, {-1.05, -0.32, 2.7}, 0.03, 0.02, 5), smooth(kBronze));
    add(ball({-1.05, -0.32, 2.72}, 0.06, 8), lamp(QColor(120, 255, 140)));
    st.glow(f.p({-1.05, -0.32, 2.72}), 5, QColor(120, 255, 140, 220));
    // Sand spilling over the rim: the near heaps are painted over the hull.
    drift(st, lying.p({-0.4, 1.1, 0}), 1.8, 0.5, 0.22, 24);
    drift(st, lying.p({2.1, 0.2, 0}), 0.7, 0.9, 0.2, 24);
    drift(st, lying.p({-1.5, 0.45, 0.12}), 0.6, 0.5, 0.2, 24);
    drift(st, lying.p({1.7, -0.6, 0.1}), 0.5, 0.4, 0.15, 24);
    drift(st, lying.p({1.3, 0.8, 0.12}), 0.55, 0.35, 0.15, 24);
    dust(st, lying.p({-2.4, -0.6, 0.4}), 12, QColor(200, 150, 90, 50));
    return st.finish(119);
}

QImage saboteur(int scale)
{
    const House h = sylthe();
    Stage st(scale, Camera(45, 22, 62, {58, 124}));
    st.ground(sand, {70, 112}, {86, 42}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, -22);
    const Material bronze = metal(kBronze), pack = paint(QColor(70, 74, 60));
    std::vector<std::pair<Solid, Material>> gear{
        {f(box({0.6, 0.02, 0.88}, {0.32, 0.24, 0.16})), bronze},
        {f(box({-0.34, -0.2, 0.85}, {0.24, 0.4, 0.42})), pack},
        {f(box({0.16, -0.32, 0.78}, {0.12, 0.08, 0.16})), metal(QColor(50, 50, 50))},
    };
    for (double y : {-0.12, 0.0, 0.12})
        gear.push_back({f(tube({-0.36, y, 0.9}, {-0.36, y, 1.22}, 0.055, 0.055, 8)), smooth(QColor(170, 60, 40))});
    for (double y : {-0.2, 0.2})
        gear.push_back({f(box({-0.02, y - 0.06, 0.68}, {0.16, 0.12, 0.14})), bronze});
    soldier(st, f, sneaking(), {QColor(40, 110, 58), QColor(38, 42, 36), QColor(255, 200, 90)}, gear);
    st.add(f(ball({0.9, 0.14, 1.05}, 0.04, 6)), lamp(QColor(255, 40, 30)), false);
    st.glow(f.p({0.9, 0.14, 1.05}), 9, QColor(255, 50, 30, 230));
    st.add(f(ball({0.2, -0.28, 0.96}, 0.025, 6)), lamp(QColor(255, 200, 60)), false);
    return st.finish(120);
}

QImage pulseHover(int scale)
{
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 17, {64, 96}));
    st.ground(sand, {72, 94}, {90, 52}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0.55}, 20);
    st.glow(f.p({0, 0, -0.55}), 40, QColor(90, 255, 160, 170), 0.45);
    dust(st, f.p({-2.4, 0, -0.5}), 22, QColor(200, 150, 90, 80));
    std::vector<QPointF> stadium;
    for (int i = 0; i <= 8; ++i) {
        const double a = -kPi / 2 + kPi * i / 8;
        stadium.push_back({1.6 + 1.2 * std::cos(a), 1.2 * std::sin(a)});
    }
    for (int i = 0; i <= 8; ++i) {
        const double a = kPi / 2 + kPi * i / 8;
        stadium.push_back({-1.8 + 1.2 * std::cos(a), 1.2 * std::sin(a)});
    }
    st.add(f(prism(stadium, 0, 0.4, 1.04)), matte(QColor(46, 48, 42)));
    std::vector<QPointF> deck;
    for (const QPointF& q : stadium)
        deck.push_back(q * 0.88);
    st.add(f(prism(deck, 0.4, 1.0, 0.88)), paint(h.main));
    decalIn(st, f, {-2.0, 0.0, 1.01}, {1, 0, 0}, {0, 1, 0}, rectPath(0, -0.12, 3.6, 0.24), kBronze, {0, 0, 1});
    for (double y : {-0.6, 0.6}) {
        st.add(f(lathe({{0.4, 0}, {0.4, 0.4}}, {-1.9, y, 1.25}, {-1, 0, 0}, 14, false)), metal(kBronze));
        st.glow(f.p({-2.3, y, 1.25}), 6, QColor(120, 255, 170, 180));
    }
    st.add(f(hull({{0.4, 1.0}, {1.6, 1.0}, {1.1, 1.5}, {0.3, 1.5}}, 0.6, 0.45)), glass(QColor(70, 150, 130)));
    const Frame t = f.then({-0.6, 0, 1.0}, -8);
    st.add(t(box({-0.6, -0.5, 0}, {1.2, 1.0, 0.55})), paint(h.main.darker(110)));
    st.add(t(tube({0.5, 0, 0.3}, {2.4, 0, 0.3}, 0.12, 0.1, 10)), metal(QColor(150, 150, 140)));
    for (double x : {0.9, 1.4, 1.9})
        st.add(t(lathe({{0.2, 0}, {0.2, 0.12}}, {x, 0, 0.3}, {1, 0, 0}, 10, false)), lamp(kPulse.darker(120)));
    const QPointF muzzle = st.cam().at(t.p({2.5, 0, 0.3})), far = st.cam().at(t.p({12, 0, 0.6}));
    st.paint([muzzle, far](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (double w : {5.0, 2.4, 1.0}) {
            p.setPen(QPen(QColor(90, 255, 170, w > 3 ? 90 : 200), w, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QLineF(muzzle, far));
        }
        p.setPen(QPen(QColor(200, 255, 230, 200), 1.0));
        for (double k : {0.25, 0.5, 0.75}) {
            const QPointF c = muzzle + (far - muzzle) * k;
            p.drawEllipse(c, 2.0 + k * 2, 3.0 + k * 3);
        }
    });
    st.glow(muzzle, 10, QColor(160, 255, 210, 255));
    return st.finish(121);
}

QImage siegeArtillery(int scale)
{
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 10.5, {70, 96}));
    st.ground(rock, {74, 94}, {90, 54}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, 14);
    track(st, f, 8.4, -2.2, 1.4, 1.3);
    st.add(f(box({-3.8, -1.6, 0.35}, {7.6, 3.2, 0.9})), paint(h.dark));
    track(st, f, 8.4, 2.2, 1.4, 1.3);
    st.add(f(hull({{-4.3, 1.2}, {3.8, 1.2}, {4.5, 1.6}, {3.9, 2.1}, {-4.0, 2.1}, {-4.4, 1.7}}, 3.0, 2.7)),
           paint(h.main));
    decalIn(st, f, {-4.0, 2.9, 1.5}, {1, 0, 0}, {0, 0, -1}, stripes(0, 0, 7.6, 0.24, 0.6), kBronze, {0, 1, 0});
    st.add(f(lathe({{2.3, 0}, {2.3, 0.35}}, {-0.5, 0, 2.1}, {0, 0, 1}, 28)), metal(kBronze));
    QPainterPath ticks;
    for (int i = 0; i < 36; ++i) {
        const double a = i * kPi / 18, r0 = i % 3 ? 1.95 : 1.75;
        ticks.moveTo(r0 * std::cos(a), r0 * std::sin(a));
        ticks.lineTo(2.25 * std::cos(a), 2.25 * std::sin(a));
    }
    QPainterPathStroker stroke;
    stroke.setWidth(0.07);
    decalIn(st, f, {-0.5, 0, 2.46}, {1, 0, 0}, {0, 1, 0}, stroke.createStroke(ticks), QColor(40, 30, 20), {0, 0, 1});
    const Frame t = f.then({-0.5, 0, 2.45}, -62);
    const std::vector<QPointF> ring{{-2.4, -1.3}, {1.0, -1.7}, {2.0, -1.0}, {2.0, 1.0}, {1.0, 1.7}, {-2.4, 1.3}};
    st.add(t(prism(ring, 0, 1.3, 0.82)), paint(h.main));
    st.add(t(box({-2.8, -1.0, 0.2}, {0.6, 2.0, 0.9})), paint(h.dark));
    const Frame gun = t.then({1.7, 0, 0.75}, 0, 18);
    st.add(gun(box({-0.3, -0.55, -0.45}, {0.9, 1.1, 0.9})), metal(kBronze));
    st.add(gun(tube({0.5, 0, 0}, {6.8, 0, 0}, 0.26, 0.2, 14)), smooth(QColor(130, 134, 124)));
    st.add(gun(box({6.6, -0.36, -0.22}, {0.8, 0.72, 0.44})), metal(QColor(80, 80, 76)));
    for (double y : {-0.32, 0.32})
        st.add(gun(tube({0.5, y, -0.2}, {2.4, y, -0.2}, 0.1, 0.1, 8)), metal(kBronze));
    return st.finish(122);
}

} // namespace picgen::armory
