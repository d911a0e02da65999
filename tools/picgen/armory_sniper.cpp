// The Corvane sniper on the same dark card as the other build-menu renders:
// kneeling behind a boulder, the rifle's bipod set on the rock, one hand on
// the fore-stock and one on the grip.
#include "armory_parts.h"
#include "armory_subjects.h"

namespace picgen::armory {

namespace {

Pose kneeling() {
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
    q.elbowL = {0.42, 0.12, 0.8};
    q.handL = {0.56, -0.08, 1.06};
    q.elbowR = {-0.06, -0.4, 0.92};
    q.handR = {0.12, -0.12, 1.0};
    q.head = {0.17, -0.04, 1.3};
    return q;
}

std::vector<std::pair<Solid, Material>> longRifle(const Frame &f, const Kit &kit) {
    const Material dark = metal(QColor(54, 56, 62)), silver = metal(QColor(196, 202, 214));
    const Material glove{kit.suit, 0.2, 8, false, 0.45};
    return {
        {f(tube({0.45, -0.08, 1.16}, {1.75, -0.07, 1.18}, 0.026, 0.022, 8)), silver},
        {f(tube({1.7, -0.07, 1.18}, {1.82, -0.07, 1.18}, 0.045, 0.045, 8)), dark},
        {f(box({-0.12, -0.13, 1.06}, {0.62, 0.1, 0.14})), dark},
        {f(box({-0.34, -0.13, 1.02}, {0.24, 0.09, 0.14})), paint(QColor(44, 96, 204))},
        {f(box({0.06, -0.12, 0.94}, {0.08, 0.08, 0.14})), dark}, // pistol grip
        {f(tube({0.05, -0.08, 1.27}, {0.5, -0.08, 1.27}, 0.04, 0.05, 10)), dark},
        {f(ball({0.51, -0.08, 1.27}, 0.045, 8)), glass(QColor(120, 200, 255))},
        // The bipod, its feet planted on the boulder.
        {f(tube({1.25, -0.07, 1.15}, {1.34, 0.06, 0.9}, 0.016, 0.016, 5)), dark},
        {f(tube({1.25, -0.07, 1.15}, {1.34, -0.2, 0.9}, 0.016, 0.016, 5)), dark},
        // Gloved hands closed round the fore-stock and the grip.
        {f(box({0.5, -0.14, 1.03}, {0.13, 0.13, 0.1})), glove},
        {f(box({0.05, -0.16, 0.98}, {0.12, 0.12, 0.1})), glove},
    };
}

} // namespace

QImage sniperArt(int scale) {
    const House h = corvane();
    Stage st(scale, Camera(62, 16, 54, {30, 118}));
    st.ground(rock, {70, 112}, {86, 40}, h.top, h.bottom);
    // A weathered boulder: a broad foot and a rounded, smaller crown.
    const Material stone{QColor(112, 96, 84), 0.1, 6, true, 0.5};
    const std::vector<QPointF> foot{{0.85, -0.5}, {1.25, -0.72}, {1.75, -0.66}, {2.1, -0.25},
                                    {2.05, 0.3},  {1.7, 0.62},   {1.15, 0.58},  {0.82, 0.2}};
    st.add(prism(foot, 0, 0.55, 0.86), stone);
    const std::vector<QPointF> crown{{1.05, -0.42}, {1.5, -0.5}, {1.82, -0.15},
                                     {1.72, 0.3},   {1.3, 0.4},  {1.02, 0.08}};
    st.add(prism(crown, 0.55, 0.9, 0.7), stone);
    const Frame f = Frame::place({0, 0, 0}, 0);
    const Kit kit{h.main, QColor(58, 60, 72), QColor(140, 230, 255)};
    soldier(st, f, kneeling(), kit, longRifle(f, kit));
    const QPointF muzzle = st.cam().at(f.p({1.84, -0.07, 1.18}));
    st.glow(muzzle, 4, QColor(255, 220, 160, 160));
    return st.finish(107);
}

} // namespace picgen::armory
