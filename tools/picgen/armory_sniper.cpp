// The Corvane sniper as a framed painting rather than a build-menu render:
// a low eye-level view against a dusk sky, in a violet frame.
#include "armory_parts.h"
#include "armory_subjects.h"
#include "scenery.h"

namespace picgen::armory {

namespace {

void duskBackdrop(QImage& img, int scale)
{
    const int horizon = 92 * scale;
    paintSky(img, horizon,
             {{{0.f, rgb(22, 10, 44)}, {0.55f, rgb(86, 40, 104)}, {0.85f, rgb(190, 90, 96)}, {1.f, rgb(250, 168, 96)}},
              QPointF(28 * scale, horizon - 6 * scale), 7.0 * scale, QColor(255, 210, 150)});
    paintRange(img, {horizon + 2 * scale, 30.f * scale, 38.f * scale, rgb(70, 36, 60), rgb(0, 0, 0), 2.f,
                     rgb(160, 84, 96), 0.55f, 7101, 0.6f});
    paintRange(img, {horizon + 6 * scale, 16.f * scale, 26.f * scale, rgb(46, 24, 40), rgb(0, 0, 0), 2.f,
                     rgb(120, 60, 80), 0.3f, 7102, 0.5f});
    for (int y = horizon + 4 * scale; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const float depth = float(y - horizon) / float(img.height() - horizon);
        for (int x = 0; x < img.width(); ++x) {
            const float n = fbm(x / (30.f * scale), y / (6.f * scale), 7103, 4);
            row[x] = toRgb(mix(rgb(120, 64, 64), rgb(46, 24, 28), depth) * (0.7f + 0.5f * n));
        }
    }
}

Pose kneeling()
{
    Pose q;
    q.footL = {0.45, 0.16, 0.06};
    q.kneeL = {0.45, 0.16, 0.52};
    q.hipL = {0.0, 0.13, 0.6};
    q.hipR = {0.0, -0.13, 0.6};
    q.kneeR = {0.05, -0.17, 0.1};
    q.footR = {-0.45, -0.17, 0.1};
    q.chest = {0.1, 0, 0.98};
    q.shoulderL = {0.16, 0.2, 1.12};
    q.shoulderR = {0.0, -0.23, 1.14};
    q.elbowL = {0.42, 0.15, 0.66};
    q.handL = {0.64, -0.04, 1.08};
    q.elbowR = {-0.06, -0.4, 0.92};
    q.handR = {0.18, -0.12, 1.06};
    q.head = {0.17, -0.04, 1.3};
    return q;
}

std::vector<std::pair<Solid, Material>> longRifle(const Frame& f)
{
    const Material dark = metal(QColor(54, 56, 62)), silver = metal(QColor(196, 202, 214));
    return {
        {f(tube({0.45, -0.08, 1.16}, {1.75, -0.07, 1.18}, 0.026, 0.022, 8)), silver},
        {f(tube({1.7, -0.07, 1.18}, {1.82, -0.07, 1.18}, 0.045, 0.045, 8)), dark},
        {f(box({-0.12, -0.13, 1.06}, {0.62, 0.1, 0.14})), dark},
        {f(box({-0.34, -0.13, 1.02}, {0.24, 0.09, 0.14})), paint(QColor(44, 96, 204))},
        {f(tube({0.05, -0.08, 1.27}, {0.5, -0.08, 1.27}, 0.04, 0.05, 10)), dark},
        {f(ball({0.51, -0.08, 1.27}, 0.045, 8)), glass(QColor(120, 200, 255))},
        {f(tube({1.1, -0.07, 1.15}, {1.25, 0.05, 0.75}, 0.015, 0.015, 5)), dark},
        {f(tube({1.1, -0.07, 1.15}, {1.25, -0.2, 0.75}, 0.015, 0.015, 5)), dark},
    };
}

} // namespace

QImage sniperArt(int scale)
{
    const House h = corvane();
    Stage st(scale, Camera(100, 10, 52, {42, 134}));
    duskBackdrop(st.image(), scale);
    const std::vector<QPointF> ledge{{-1.2, -0.9}, {0.6, -1.2}, {1.6, -0.5}, {1.4, 0.7}, {0.2, 1.1}, {-1.3, 0.6}};
    st.add(prism(ledge, -2.0, 0.6, 0.82), Material{QColor(112, 74, 70), 0.1, 6, true, 0.5});
    st.shadowPlane(0.6);
    const Frame f = Frame::place({0, 0, 0.6}, 0);
    soldier(st, f, kneeling(), {h.main, QColor(58, 60, 72), QColor(140, 230, 255)}, longRifle(f));
    const QPointF muzzle = st.cam().at(f.p({1.84, -0.07, 1.18}));
    st.paint([muzzle](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        QLinearGradient g(muzzle, muzzle + QPointF(40, 3));
        g.setColorAt(0, QColor(255, 40, 60, 200));
        g.setColorAt(1, QColor(255, 40, 60, 0));
        p.setPen(QPen(QBrush(g), 0.6));
        p.drawLine(muzzle, muzzle + QPointF(40, 3));
    });
    st.glow({0.4, 0.3, 2.0}, 40, QColor(120, 60, 160, 60));
    return st.finish(107, QColor(150, 84, 214));
}

} // namespace picgen::armory
