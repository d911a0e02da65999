// House Sylthe's snake: coiled in a rising spiral, green enamel scales set
// in bronze, the head reared up with open jaws.
#include "heraldry.h"

namespace picgen {

namespace {

const Col kGreen = rgb(36, 150, 60);
constexpr double kCx = 125, kCy = 146;  // centre of the coil's lowest loop
constexpr double kSquash = 0.42;        // the coil is seen from a little above
constexpr double kFrom = 30, kTo = 630; // spiral angles in degrees, tail to neck
constexpr double kLift = 34;            // inner loops lie on top of the outer ones

struct Sample {
    QPointF pos;
    bool behind; // on the far half of a loop
};

// The whole body from the tail tip, round the coil and up the neck.
std::vector<Sample> bodyLine(int *neckStart) {
    std::vector<Sample> out;
    const int n = 300;
    for (int i = 0; i <= n; ++i) {
        const double s = double(i) / n, a = (kFrom + (kTo - kFrom) * s) * kPi / 180;
        const double r = 100 - 66 * s;
        out.push_back(
            {QPointF(kCx + r * std::cos(a), kCy - kLift * s + kSquash * r * std::sin(a)), std::sin(a) < 0});
    }
    *neckStart = int(out.size()) - 1;
    const QPointF e = out.back().pos;
    const QPolygonF neck = spline({e, e + QPointF(14, -2), e + QPointF(30, -18), e + QPointF(30, -46),
                                   e + QPointF(12, -64), e + QPointF(-10, -66)},
                                  16);
    for (int i = 1; i < neck.size(); ++i)
        out.push_back({neck[i], false});
    return out;
}

double bodyWidth(double s) { return s < 0.25 ? 4 + 28 * std::sqrt(s / 0.25) : 32 - 6 * s; }

// Scutes across the body at even spacing, with a diamond on the back between them.
void scales(const QPolygonF &line, double s0, double s1, QPainterPath &scutes, QPainterPath &fine) {
    double len = 0;
    for (int i = 1; i + 1 < line.size(); ++i) {
        const double step = std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
        const bool scute = int((len + step) / 10) != int(len / 10);
        const bool mark = int((len + step + 5) / 10) != int((len + 5) / 10);
        len += step;
        if (!scute && !mark)
            continue;
        const QPointF d = line[i + 1] - line[i - 1];
        const QPointF u = d / std::hypot(d.x(), d.y()), n(-u.y(), u.x());
        const double half = bodyWidth(s0 + (s1 - s0) * i / (line.size() - 1)) / 2 * 0.72;
        if (scute)
            scutes.addPath(polyline(spline({line[i] + n * half, line[i] + u * 3, line[i] - n * half}, 4)));
        else
            fine.addPath(polyline({line[i] - u * 3.5, line[i] + n * half * 0.45, line[i] + u * 3.5,
                                   line[i] - n * half * 0.45, line[i] - u * 3.5}));
    }
}

void bodyRun(Emblem &e, const std::vector<Sample> &all, size_t from, size_t to, uint32_t seed) {
    QPolygonF line;
    for (size_t i = from; i <= to; ++i)
        line << all[i].pos;
    const double s0 = double(from) / (all.size() - 1), s1 = double(to) / (all.size() - 1);
    const auto width = [=](double t) { return bodyWidth(s0 + (s1 - s0) * t); };
    QPainterPath scutes, fine;
    scales(line, s0, s1, scutes, fine);
    e.push_back({tube(line, width, from == 0, false), bronzeMetal(), bevelled(2.4).seeded(seed), {}, 3});
    const auto inner = [=](double t) { return std::max(0.5, width(t) - 8); };
    e.push_back({tube(line, inner, from == 0, false), enamel(kGreen),
                 bevelled(3.4).groove(scutes, 1.8, 0.5).seeded(seed + 1), fine});
}

void body(Emblem &e) {
    int neck = 0;
    const std::vector<Sample> all = bodyLine(&neck);
    // Runs of the coil that lie behind or in front; each overlaps the next a little.
    std::vector<std::pair<size_t, size_t>> back, front;
    size_t start = 0;
    for (size_t i = 1; i <= size_t(neck); ++i) {
        if (i < size_t(neck) && all[i].behind == all[start].behind)
            continue;
        // The last run carries on up the neck without a joint.
        const size_t end = i == size_t(neck) ? all.size() - 1 : std::min(i + 2, size_t(neck));
        (all[start].behind ? back : front).push_back({start, end});
        start = i;
    }
    uint32_t seed = 40;
    for (auto [a, b] : back) // outer loops first: the inner ones lie over them
        bodyRun(e, all, a, b, seed += 2);
    for (auto it = front.rbegin(); it != front.rend(); ++it) // inner first: the outer ones pass before them
        bodyRun(e, all, it->first, it->second, seed += 2);
}

void head(Emblem &e, QPointF h) {
    // In profile, facing left, jaws open on a forked tongue.
    QPainterPath tongue = tube(spline({h + QPointF(-20, 8), h + QPointF(-48, 10), h + QPointF(-62, 5)}, 6),
                               [](double) { return 3.0; });
    tongue = tongue.united(
        tube(spline({h + QPointF(-60, 6), h + QPointF(-72, -1)}, 3), [](double) { return 2.6; }));
    tongue = tongue.united(
        tube(spline({h + QPointF(-60, 6), h + QPointF(-72, 13)}, 3), [](double) { return 2.6; }));
    e.push_back({tongue, enamel(rgb(210, 30, 24)), bevelled(1.0)});
    QPainterPath jaw(h + QPointF(10, 8));
    jaw.cubicTo(h + QPointF(-12, 14), h + QPointF(-34, 20), h + QPointF(-48, 28));
    jaw.cubicTo(h + QPointF(-36, 33), h + QPointF(-8, 30), h + QPointF(12, 22));
    jaw.closeSubpath();
    e.push_back({jaw, bronzeMetal(), bevelled(2.4).seeded(62), {}, 2});
    QPainterPath fangs = polygon({h + QPointF(-42, 7), h + QPointF(-37, 7), h + QPointF(-40, 19)});
    fangs.addPath(polygon({h + QPointF(-30, 9), h + QPointF(-25, 9), h + QPointF(-28, 19)}));
    e.push_back({fangs, silverMetal(), bevelled(1.0)});
    QPainterPath skull(h + QPointF(20, 12));
    skull.cubicTo(h + QPointF(22, -10), h + QPointF(0, -22), h + QPointF(-22, -17));
    skull.cubicTo(h + QPointF(-40, -13), h + QPointF(-56, -5), h + QPointF(-56, 2));
    skull.cubicTo(h + QPointF(-54, 9), h + QPointF(-36, 10), h + QPointF(-16, 10));
    skull.cubicTo(h + QPointF(-4, 10), h + QPointF(10, 16), h + QPointF(20, 12));
    skull.closeSubpath();
    const QPainterPath plates =
        polyline(spline({h + QPointF(-48, -2), h + QPointF(-26, -10), h + QPointF(4, -8)}, 6));
    e.push_back({skull, bronzeMetal(), bevelled(2.6).seeded(63), {}, 3});
    e.push_back({inset(skull, 3.5), enamel(kGreen), bevelled(3.4).groove(plates, 1.8, 0.5).seeded(64)});
    const QPointF eye = h + QPointF(-20, -3);
    e.push_back({circle(eye, 5.6), goldMetal(), bevelled(1.6)});
    QPainterPath slit;
    slit.addEllipse(eye, 1.3, 4.4);
    e.push_back({slit, enamel(rgb(10, 12, 8)), bevelled(0.7)});
}

} // namespace

QRectF snakeBox() { return {0, 0, 250, 192}; }

Emblem snakeEmblem() {
    Emblem e;
    body(e);
    int neck = 0;
    const QPointF h = bodyLine(&neck).back().pos + QPointF(-4, 0);
    Emblem parts;
    head(parts, h);
    QTransform t; // drawn at natural size, shown a little larger so it reads when small
    t.translate(h.x(), h.y());
    t.scale(1.2, 1.2);
    t.translate(-h.x() - 2, -h.y() + 2);
    appendMapped(e, parts, t);
    return e;
}

} // namespace picgen
