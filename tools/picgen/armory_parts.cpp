/*
 * Supplies the pieces the portraits share: house palettes, ground colourings computed from world
 * position, a Frame that carries model-local points into the world, and helpers that build
 * recurring parts. Grounds use noise with fixed seeds, so a given position always gets the same
 * colour. Part helpers build solids and decal shapes in local coordinates, send points through a
 * Frame's p and directions through its d, then hand the results to the Stage.
 */
#include "armory_parts.h"

#include <tuple>

namespace picgen::armory {

House corvane() {
    return {QColor(44, 96, 204), QColor(196, 202, 214), QColor(44, 52, 70), rgb(6, 12, 30), rgb(2, 4, 10)};
}
House drakmoor() {
    return {QColor(184, 36, 26), QColor(78, 72, 70), QColor(40, 34, 32), rgb(30, 8, 6), rgb(8, 2, 2)};
}
House sylthe() {
    return {QColor(48, 146, 70), QColor(192, 140, 66), QColor(40, 56, 42), rgb(6, 24, 16), rgb(2, 8, 5)};
}

Col sand(double x, double y) {
    const float fx = float(x), fy = float(y);
    const float warp = fbm(fx / 9.f, fy / 9.f, 4101, 3);
    const float ripple = 0.5f + 0.5f * std::sin((fx * 0.9f + fy * 0.55f) * 2.2f + warp * 9.f);
    const float body = fbm(fx / 4.f, fy / 4.f, 4102, 4);
    Col c = mix(rgb(120, 78, 40), rgb(196, 140, 78), body);
    c = mix(c, rgb(170, 74, 32), smoothstep(0.62f, 0.75f, fbm(fx / 7.f, fy / 7.f, 4103, 4)) * 0.55f);
    // ripple spans 0 to 1, so the banding scales brightness between 0.78 and 1.02; the grain comes
    // from one hash per 1/40 metre cell.
    return c * (0.78f + 0.24f * ripple) * (0.9f + 0.2f * hashUnit(int(x * 40), int(y * 40), 4104));
}

Col rock(double x, double y) {
    const float fx = float(x), fy = float(y);
    const float wx = fx + (fbm(fx / 2.f, fy / 2.f, 4204, 3) - 0.5f) * 1.2f;
    const Cell cell = voronoi(wx / 0.9f, fy / 0.9f, 4201);
    // f2 - f1 is zero where two cells meet, so crack runs from 0 on borders to 1 from 0.1 inside;
    // the return line then darkens borders to 55%.
    const float crack = smoothstep(0.0f, 0.1f, cell.f2 - cell.f1);
    const float tone = float(cell.id % 97) / 97.f;
    const float grit = fbm(fx * 1.5f, fy * 1.5f, 4202, 4);
    Col c = mix(rgb(70, 58, 50), rgb(128, 104, 84), tone * 0.4f + grit * 0.6f);
    c = mix(c, sand(x, y), smoothstep(0.5f, 0.7f, fbm(fx / 4.f, fy / 4.f, 4203, 3)) * 0.8f);
    return c * (0.55f + 0.45f * crack);
}

Col concrete(double x, double y, QRectF pad) {
    // m is the distance to the nearest pad edge, negative outside the slab: a pad spanning x
    // 0..10, y 0..6 and the point (9, 3) give m = min(9, 1, 3, 3) = 1.
    const double m = std::min({x - pad.left(), pad.right() - x, y - pad.top(), pad.bottom() - y});
    if (m < 0) // packed sand round the slab, darkened where vehicles turn
        return sand(x, y) * (0.75f + 0.25f * smoothstep(0.f, -2.f, float(m)));
    const double tile = 2.0;
    const double u = std::fmod(x - pad.left(), tile), v = std::fmod(y - pad.top(), tile);
    const float seam = (u < 0.07 || v < 0.07) ? 0.55f : 1.f;
    // Tile indices seed the hash, so each 2 metre slab gets one tint: x = left + 5.03 gives tx =
    // 2.
    const int tx = int((x - pad.left()) / tile), ty = int((y - pad.top()) / tile);
    const float stain = fbm(float(x / 3), float(y / 3), 4301, 4);
    Col c = rgb(128, 124, 116) * (0.85f + 0.25f * hashUnit(tx, ty, 4302)) * (0.8f + 0.35f * stain);
    const float kerb = m < 0.35 ? 0.7f : 1.f;
    return c * seam * kerb;
}

Frame Frame::place(V3 at, double heading, double size) {
    Frame f;
    // Scale first, then turn heading degrees about z (90 takes local +x to world +y), then move to
    // at.
    f.chain_.push_back([at, heading, size](V3 v) { return rotZ(v * size, heading) + at; });
    return f;
}

Frame Frame::then(V3 at, double yaw, double pitch, double roll) const {
    Frame f = *this;
    // The child's step goes to the front and p runs the chain front to back, so a local point is
    // rolled, pitched, yawed and offset before any parent step. Example: place({10,0,0},
    // 90).then({1,0,0}, 0) sends the child origin to (1,0,0), turns it to (0,1,0), then moves it
    // to (10,1,0).
    f.chain_.insert(f.chain_.begin(),
                    [at, yaw, pitch, roll](V3 v) { return rotZ(rotY(rotX(v, roll), pitch), yaw) + at; });
    return f;
}

V3 Frame::p(V3 v) const {
    for (const auto &step : chain_)
        v = step(v);
    return v;
}

Solid Frame::operator()(const Solid &s) const {
    return s.map([this](V3 v) { return p(v); });
}

void decalIn(Stage &st, const Frame &f, V3 o, V3 u, V3 v, const QPainterPath &path, const QColor &c, V3 out) {
    // Only the origin takes the frame's translation; the axes and out go through d. A zero out
    // stays zero, which Stage::decal reads as no facing test.
    st.decal(f.p(o), f.d(u), f.d(v), path, c, true, length(out) > 0 ? f.d(out) : out);
}

QPainterPath rectPath(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

QPainterPath discPath(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

QPainterPath stripes(double x, double y, double w, double h, double period) {
    QPainterPath bars;
    // Each bar is a parallelogram period/2 wide whose top edge sits h right of its bottom edge, a
    // 45 degree lean; starting at x - h lets a bar reach the top left corner, and the intersection
    // trims every bar to the rectangle.
    for (double s = x - h; s < x + w; s += period)
        bars.addPolygon(
            QPolygonF{{s, y + h}, {s + period / 2, y + h}, {s + period / 2 + h, y}, {s + h, y}, {s, y + h}});
    return bars.intersected(rectPath(x, y, w, h));
}

QPainterPath windows(double x, double y, double w, double h, int n) {
    QPainterPath p;
    // Each pane takes 70% of its share with 15% margins: w = 10, n = 4 gives panes 1.75 wide at x
    // + 0.375, x + 2.875 and so on.
    const double step = w / n;
    for (int i = 0; i < n; ++i)
        p.addRect(QRectF(x + i * step + step * 0.15, y, step * 0.7, h));
    return p;
}

void track(Stage &st, const Frame &f, double length, double side, double width, double height) {
    const double h = length / 2, r = height / 2;
    std::vector<QPointF> prof;
    // Two half circles of radius r = height/2, so the belt spans z 0 to height: the front arc runs
    // bottom to top about (h - r, r), stretched 1.1 in x, and the rear arc continues top to bottom
    // about (-h + r, r).
    for (int i = 0; i <= 6; ++i) { // rounded ends of the belt
        const double a = -kPi / 2 + kPi * i / 6;
        prof.push_back({h - r + std::cos(a) * r * 1.1, r + std::sin(a) * r});
    }
    for (int i = 0; i <= 6; ++i) {
        const double a = kPi / 2 + kPi * i / 6;
        prof.push_back({-h + r + std::cos(a) * r, r + std::sin(a) * r});
    }
    Solid belt = hull(prof, width / 2, width / 2).map([side](V3 v) { return v + V3{0, side, 0}; });
    st.add(f(belt), matte(QColor(48, 46, 44)));
    // Road wheels and a link pattern on the outer face.
    const double face = side + (side >= 0 ? width / 2 : -width / 2) * 1.01;
    QPainterPath wheels, hubs, links;
    // At least three wheels, else one per 0.8 heights: length 6 and height 1 give 7. n of at least
    // 3 keeps n - 1 non-zero.
    const int n = std::max(3, int(length / (height * 0.8)));
    for (int i = 0; i < n; ++i) {
        // The decal plane's v axis is world -z, so t = -r lies at height r, mid belt; wheel
        // centres span the two arc centres.
        const double x = -h + r + (length - 2 * r) * i / (n - 1);
        wheels.addEllipse(QPointF(x, -r), r * 0.78, r * 0.78);
        hubs.addEllipse(QPointF(x, -r), r * 0.26, r * 0.26);
    }
    for (double x = -h + r * 0.5; x < h - r * 0.5; x += height * 0.22)
        links.addRect(QRectF(x, -height * 1.0, height * 0.09, height * 0.14));
    const V3 out{0, side >= 0 ? 1.0 : -1.0, 0};
    decalIn(st, f, {0, face, 0}, {1, 0, 0}, {0, 0, -1}, wheels, QColor(96, 94, 90), out);
    decalIn(st, f, {0, face, 0}, {1, 0, 0}, {0, 0, -1}, hubs, QColor(40, 38, 36), out);
    decalIn(st, f, {0, face, 0}, {1, 0, 0}, {0, 0, -1}, links, QColor(20, 20, 20), out);
}

void flame(Stage &st, V3 from, V3 dir, double len, double width, uint32_t seed) {
    const QPointF a = st.cam().at(from), b = st.cam().at(from + normalized(dir) * len);
    const QPointF along = b - a;
    const double reach = std::hypot(along.x(), along.y());
    const double angle = std::atan2(along.y(), along.x()) * 180.0 / kPi;
    // Width follows the jet's foreshortening: len 4 seen as 120 pixels with width 0.5 gives w = 15
    // pixels.
    const double w = width * reach / len;
    st.paint([a, reach, angle, w, seed](QPainter &p) {
        Rng rng(seed);
        p.translate(a);
        p.rotate(angle);
        p.setPen(Qt::NoPen);
        // Outer smoky body, then the hot core, then bright licks along the jet.
        const struct {
            QColor c;
            double widen, cut;
        } layers[] = {{QColor(120, 30, 10, 150), 1.0, 1.0},
                      {QColor(255, 110, 20, 210), 0.7, 0.85},
                      {QColor(255, 210, 90, 230), 0.4, 0.6},
                      {QColor(255, 255, 220, 255), 0.16, 0.35}};
        // Layers shrink from the smoky outer body to the white core, each drawn over the last.
        // Each cone opens from 15% of its half width at the nozzle, swells near three quarters of
        // its length and ends blunt, its alpha fading to a quarter by the tip.
        for (const auto &l : layers) {
            QPainterPath cone;
            const double r = reach * l.cut, half = w * l.widen;
            cone.moveTo(0, -half * 0.15);
            cone.cubicTo(r * 0.3, -half * 0.5, r * 0.75, -half, r, -half * 0.2);
            cone.cubicTo(r * 1.04, 0, r * 1.04, 0, r, half * 0.2);
            cone.cubicTo(r * 0.75, half, r * 0.3, half * 0.5, 0, half * 0.15);
            cone.closeSubpath();
            QLinearGradient g(0, 0, r, 0);
            QColor tail = l.c;
            tail.setAlpha(l.c.alpha() / 4);
            g.setColorAt(0, l.c);
            g.setColorAt(1, tail);
            p.setBrush(g);
            p.drawPath(cone);
        }
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (int i = 0; i < 14; ++i) {
            // The y range shrinks with x / reach, keeping the licks inside a wedge that opens from
            // the nozzle.
            const double x = rng.range(0.2, 1.0) * reach, y = rng.range(-0.6, 0.6) * w * x / reach;
            const double r = rng.range(0.15, 0.4) * w;
            QRadialGradient g(QPointF(x, y), r);
            g.setColorAt(0, QColor(255, 170, 60, 150));
            g.setColorAt(1, QColor(255, 60, 0, 0));
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), r, r);
        }
    });
    st.glow(from, w * 1.6, QColor(255, 200, 120, 220));
}

void dust(Stage &st, V3 at, double radius, const QColor &colour) {
    const QPointF c = st.cam().at(at);
    st.paint([c, radius, colour](QPainter &p) {
        for (int i = 0; i < 5; ++i) {
            // radius is in screen units, being added straight to the projected point; fixed cos
            // and sin offsets scatter the five puffs the same way on every run.
            const QPointF o =
                c + QPointF(std::cos(i * 2.4) * radius * 0.4, std::sin(i * 1.7) * radius * 0.25);
            QRadialGradient g(o, radius * (0.6 + 0.1 * i));
            QColor clear = colour;
            clear.setAlpha(0);
            g.setColorAt(0, colour);
            g.setColorAt(1, clear);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(o, radius * (0.6 + 0.1 * i), radius * (0.4 + 0.06 * i));
        }
    });
}

void wheel(Stage &st, const Frame &f, V3 hub, double radius, double width, const QColor &rim) {
    std::vector<QPointF> prof;
    const double w = width / 2;
    // The tyre runs from 35% of the radius at the hub to full radius, bevelled over the outer 40%
    // of each half width; its non-zero end radius makes lathe close each side.
    prof = {{radius * 0.35, -w}, {radius * 0.85, -w}, {radius, -w * 0.6},
            {radius, w * 0.6},   {radius * 0.85, w},  {radius * 0.35, w}};
    st.add(f(lathe(prof, hub, {0, 1, 0}, 18)), Material{QColor(34, 32, 30), 0.15, 8, false, 0.45});
    // The sign of hub.y picks the outer side; the hub disc sits 2% further out than the rim disc
    // so the two decals do not share a plane.
    const double side = hub.y >= 0 ? w : -w;
    const V3 out{0, side, 0};
    decalIn(st, f, hub + V3{0, side, 0}, {1, 0, 0}, {0, 0, -1}, discPath(0, 0, radius * 0.6), rim, out);
    decalIn(st, f, hub + V3{0, side * 1.02, 0}, {1, 0, 0}, {0, 0, -1}, discPath(0, 0, radius * 0.22),
            rim.darker(200), out);
}

void barrel(Stage &st, const Frame &f, V3 root, double len, double r, const QColor &c) {
    st.add(f(tube(root, root + V3{len, 0, 0}, r, r * 0.9, 10)), smooth(c));
    st.add(f(tube(root + V3{len * 0.9, 0, 0}, root + V3{len * 1.04, 0, 0}, r * 1.5, r * 1.5, 10)),
           smooth(c.darker(130)));
}

void lattice(Stage &st, const Frame &f, double z0, double z1, double half, double topHalf, const QColor &c) {
    auto corner = [&](int i, double z) {
        // k widens linearly from half at z0 to topHalf at z1, so z1 must differ from z0;
        // consecutive i walk the square (-k,-k), (k,-k), (k,k), (-k,k), making (i + 1) % 4 the
        // next corner.
        const double k = half + (topHalf - half) * (z - z0) / (z1 - z0);
        const double sx = (i == 0 || i == 3) ? -k : k, sy = (i < 2) ? -k : k;
        return V3{sx, sy, z};
    };
    const Material m = smooth(c);
    const double r = std::max(0.05, half * 0.07);
    std::vector<std::pair<Solid, Material>> parts;
    for (int i = 0; i < 4; ++i)
        parts.push_back({f(tube(corner(i, z0), corner(i, z1), r, r, 6)), m});
    // At least two bays, else one per 1.6 half widths: z 0..8 with half 1 gives 5. Each brace
    // climbs from a corner at the bay's foot to the next corner at its top, so the braces spiral
    // round the tower.
    const int bays = std::max(2, int((z1 - z0) / (half * 1.6)));
    for (int b = 0; b < bays; ++b) {
        const double za = z0 + (z1 - z0) * b / bays, zb = z0 + (z1 - z0) * (b + 1) / bays;
        for (int i = 0; i < 4; ++i)
            parts.push_back({f(tube(corner(i, za), corner((i + 1) % 4, zb), r * 0.6, r * 0.6, 5)), m});
    }
    st.addSorted(parts);
}

void soldier(Stage &st, const Frame &f, const Pose &q, const Kit &kit,
             std::vector<std::pair<Solid, Material>> extra) {
    // extra arrives by value and collects every body part, so the body and the caller's weapon
    // parts are depth-sorted together by the single addSorted at the end.
    const Material armour = metal(kit.armour), suit = matte(kit.suit);
    const Material rounded{kit.armour, 0.5, 16, false, 0.42};
    auto limb = [&](V3 a, V3 b, double r0, double r1, const Material &m) {
        extra.push_back({f(tube(a, b, r0, r1, 10)), m});
        extra.push_back(
            {f(ball(b, r1 * 1.05, 10)), Material{m.colour, m.specular, m.shine, false, m.ambient}});
    };
    limb(q.hipL, q.kneeL, 0.115, 0.085, suit);
    limb(q.hipR, q.kneeR, 0.115, 0.085, suit);
    limb(q.kneeL, q.footL + V3{0, 0, 0.06}, 0.095, 0.07, armour);
    limb(q.kneeR, q.footR + V3{0, 0, 0.06}, 0.095, 0.07, armour);
    for (V3 foot : {q.footL, q.footR})
        extra.push_back({f(box(foot + V3{-0.08, -0.06, -0.06}, {0.24, 0.12, 0.12})), paint(kit.suit)});
    const V3 pelvis = (q.hipL + q.hipR) * 0.5;
    extra.push_back({f(tube(pelvis - V3{0, 0, 0.05}, q.chest, 0.15, 0.17, 12)), suit});
    extra.push_back({f(ball(q.chest + V3{0.02, 0, 0.05}, 0.22, 14, 0.9)), rounded});
    for (auto [sh, el, hand] :
         {std::tuple{q.shoulderL, q.elbowL, q.handL}, std::tuple{q.shoulderR, q.elbowR, q.handR}}) {
        extra.push_back({f(ball(sh, 0.12, 12, 0.85)), rounded});
        limb(sh, el, 0.08, 0.07, suit);
        limb(el, hand, 0.078, 0.058, armour);
    }
    // Head in a helmet with a brim, a visor glowing across the face.
    extra.push_back({f(ball(q.head, 0.12, 14, 1.05)), smooth(kit.suit)});
    // The helmet widens to radius 0.155, beyond the 0.12 head ball, forming the brim; its top
    // radius is 0, so lathe caps only the bottom.
    extra.push_back({f(lathe({{0.155, -0.03}, {0.158, 0.03}, {0.125, 0.11}, {0.06, 0.15}, {0, 0.16}}, q.head,
                             {0, 0, 1}, 14)),
                     rounded});
    extra.push_back({f(ball(q.head + V3{0.09, 0, -0.02}, 0.06, 10, 0.7)),
                     Material{kit.visor, 0.9, 30, false, 0.5, true, 0.5}});
    st.addSorted(extra);
}

} // namespace picgen::armory
