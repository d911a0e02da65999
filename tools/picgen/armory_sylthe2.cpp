// House Sylthe units: stealth, demolition, hover craft and the great gun.
#include "armory_parts.h"
#include "armory_subjects.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace picgen::armory {

namespace {

// Draws four Sylthe unit portraits. Three are assembled from parts on a Stage. The buried scout is
// instead ray-marched pixel by pixel: Burrow describes the hidden vehicle as several height fields
// in its own rotated frame, and drawBurrow casts rays through them, shades each hit and paints the
// finished layer onto the stage. drawBurrow reads the stage's ground image to blend sand into it,
// so the ground must be laid before it is called. The sneaking pose drives the soldier drawn for
// the saboteur.
const QColor kBronze(192, 140, 66), kSand(186, 134, 76), kPulse(150, 255, 200);

// A crouched step in metres: the left leg is bent forward with its knee at 0.62, the right knee is
// almost on the ground at 0.12 with its foot behind at x -0.36, and the head is pushed forward of
// the hips.
Pose sneaking() {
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

// The Sandwraith's hiding place as height fields over the ground (local
// metres, x forward): the sand mound over the hull, the glass dome and its
// collar, and the front edge of the cowl with the vision slit in it.
struct Burrow {
    // Rotation about z from burrow-local to world, in the units rotZ takes.
    double heading;
    V3 dome{-0.45, 0, 0.6}; // centre of the dome's sphere
    // Sphere radius of the dome; with the centre at 0.6, its top is at 1.28.
    double radius = 0.68;
    double front = 1.65; // the cowl's front face
    // Cowl top height and half its width: the cowl covers |v| < 0.55.
    double cowlTop = 0.42, cowlHalf = 0.55;

    // World to local uses the inverse rotation; z is dropped because every field depends only on
    // (u, v).
    V3 local(double x, double y) const { return rotZ({x, y, 0}, -heading); }

    // The mound: the buried hull's rounded outline softened by the sand,
    // wind ripples, and sand heaped against the dome.
    double sand(double u, double v) const {
        // Signed distance to a rounded rectangle centred at u = -0.3 with half-extents 1.15 and
        // 0.45, rounded by 0.6: negative inside and zero on the outline.
        const double qx = std::abs(u + 0.3) - 1.15, qy = std::abs(v) - 0.45;
        const double inside =
            std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 0.6;
        // The mound reaches its full 0.62 from 0.5 inside the outline and falls to 0 by 0.7
        // outside; on the outline itself (inside = 0) smoothstep gives about 0.62, so h is about
        // 0.39.
        double h = 0.62 * smoothstep(0.7f, -0.5f, float(inside));
        // The product of the two smoothsteps is non-zero only for inside between -0.25 and 0.05,
        // which gives a 0.04 ridge tracing the hull's edge.
        h += 0.04 * smoothstep(0.05f, -0.05f, float(inside)) *
             smoothstep(-0.25f, -0.1f, float(inside)); // the hull's edge
        // Noise scaled by 0.08 and ripples of amplitude 0.012 both fade with `on` away from the
        // mound, so the open ground stays level.
        const float wob = fbm(float(u * 1.3), float(v * 1.3), 4121, 3);
        const float on = smoothstep(0.7f, 0.f, float(inside));
        h += (wob - 0.5) * 0.08 * on;
        const double ripple = std::sin((u * 0.5 + v * 0.86) * 14.0 + wob * 7.0);
        h += 0.012 * ripple * on;
        // Heaped against the dome, higher in some places than others.
        const double dx = u - dome.x, dy = v - dome.y, d = std::sqrt(dx * dx + dy * dy);
        // Noise is sampled on a circle of radius 1.6 in noise space, so it stays continuous all
        // the way round, with no seam where atan2 wraps.
        const double a = std::atan2(dy, dx);
        const float lump = fbm(float(std::cos(a) * 1.6 + 3), float(std::sin(a) * 1.6 + 3), 4122, 3);
        // The heap ranges from 0.04 to 0.30 high, as a Gaussian band of width 0.22 centred just
        // inside the dome's rim.
        const double ring = 0.04 + 0.26 * smoothstep(0.35f, 0.7f, lump);
        h += ring * std::exp(-std::pow((d - radius * 0.97) / 0.22, 2));
        // Sand lying on the cowl, thin at its lip and heaped over its
        // corners and sides, so only the middle of the front face shows.
        const double edge = std::abs(v) - cowlHalf, lip = front - u;
        const float frayed = fbm(float(v * 5), 1.7f, 4123, 2);
        // Behind the face the cover rises by half the lip distance, capped at 0.2, and drops away
        // beyond 0.4; toward the sides it falls at slope 1.2. At v = 0 and lip = 0.2 it is about
        // 0.53 before noise, 0.11 above the cowl's top.
        double cover = cowlTop + 0.01 + std::min(0.2, std::max(0.0, lip) * 0.5) + (frayed - 0.45) * 0.1 -
                       std::max(0.0, lip - 0.4) - 1.2 * std::max(0.0, edge + 0.12);
        // In front of the face, only points with |v| > 0.38 keep sand, sloping down at 1.2 per
        // metre; the middle gets -1, so the face stays bare there.
        if (lip < 0) // the heaps over the corners run on down the front
            cover = edge > -0.17 ? cover + lip * 1.2 : -1.0;
        h = std::max(h, cover);
        // Little cones where sand has poured over the lip.
        for (double at : {-0.44, 0.46}) {
            const double ex = u - front, ey = v - at;
            if (ex >= 0) {
                const double cone = cowlTop - 0.02 - std::sqrt(ex * ex * 1.2 + ey * ey * 4.0) * 0.9;
                h = std::max(h, cone);
            }
        }
        return h;
    }
    // The upper hemisphere of the dome's sphere; -1 outside its footprint means no surface, since
    // it is below anything height() compares against.
    double domeHeight(double u, double v) const {
        const double d2 = (u - dome.x) * (u - dome.x) + (v - dome.y) * (v - dome.y);
        return d2 < radius * radius ? dome.z + std::sqrt(radius * radius - d2) : -1.0;
    }
    // A flat ring 0.06 above the sphere centre, reaching 0.1 beyond the glass; inside the glass
    // the dome outtops it except right at the rim.
    double collarHeight(double u, double v) const {
        const double d = std::hypot(u - dome.x, v - dome.y);
        return d < radius + 0.1 ? dome.z + 0.06 : -1.0;
    }
    // A flat slab at cowlTop, 0.8 deep behind the front face.
    double cowlHeight(double u, double v) const {
        return u < front && u > front - 0.8 && std::abs(v) < cowlHalf ? cowlTop : -1.0;
    }
    // Trickles of sand running down the dome's face.
    double trickle(double u, double v) const {
        const double top = domeHeight(u, v);
        if (top < 0)
            return -1.0;
        const double a = std::atan2(v - dome.y, u - dome.x);
        for (auto [at, reach] :
             {std::pair{0.35, 0.45}, std::pair{0.95, 0.3}, std::pair{-0.3, 0.35}, std::pair{1.5, 0.4}}) {
            const double rise = (top - dome.z) / radius; // 0 at the rim, 1 on top
            // Each streak is an angular band (in radians) 0.1 wide at the rim, narrowing to
            // nothing at `reach` up the dome; it sits 0.02 proud of the glass, so height() picks
            // it and labels it Sand.
            const double width = 0.1 * (1.0 - rise / reach);
            if (rise < reach && std::abs(a - at) < width)
                return top + 0.02;
        }
        return -1.0;
    }

    enum Part { Sand, Glass, Collar, Cowl };
    // The surface is the highest of the fields; the strict > keeps sand on ties, and trickles
    // carry the Sand label so they are shaded as sand.
    double height(double u, double v, Part *part = nullptr) const {
        std::pair<double, Part> best{sand(u, v), Sand};
        for (auto c : {std::pair{domeHeight(u, v), Glass}, std::pair{collarHeight(u, v), Collar},
                       std::pair{cowlHeight(u, v), Cowl}, std::pair{trickle(u, v), Sand}})
            if (c.first > best.first)
                best = c;
        if (part)
            *part = best.second;
        return best.first;
    }
    // Height under a world point; the point's z is ignored.
    double at(V3 w, Part *part = nullptr) const {
        const V3 l = local(w.x, w.y);
        return height(l.x, l.y, part);
    }
};

// Renders the burrow over the ground inside `box` (screen, logical pixels),
// casting rays along the view through the height fields, four per pixel.
void drawBurrow(Stage &st, const Burrow &b, QRectF box) {
    const Camera cam = st.cam();
    // The ground already drawn is sampled so that sand at the mound's foot matches it, which is
    // why the ground must be laid first.
    const QImage ground = st.earth();
    const int s = st.scale();
    // L and V are the light and view directions, and Hv is their half vector for specular
    // highlights.
    const V3 L = cam.light(), V = cam.view(), Hv = normalized(L + V);
    // Sky plus sun on flat, unshadowed ground (sky 0.36 at n.z = 1, sun L.z); sand lighting is
    // divided by this, so flat sand comes out at the ground's own brightness.
    const double flat = 0.36 + L.z;
    // The layer has the ground image's size, so it is in device pixels rather than the logical
    // pixels `box` uses.
    QImage layer(ground.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    auto earthAt = [&](V3 w) {
        // Projects the point at z = 0, scales it to device pixels and clamps it into the image.
        const QPointF q = cam.at({w.x, w.y, 0}) * s;
        const int x = std::clamp(int(std::floor(q.x())), 0, ground.width() - 1);
        const int y = std::clamp(int(std::floor(q.y())), 0, ground.height() - 1);
        return fromRgb(ground.pixel(x, y));
    };
    // Soft shadow: steps toward the light 0.04 at a time up to 2.5 and keeps the smallest
    // clearance divided by distance, times 7; any sample at or under the surface gives full
    // shadow, and the result never exceeds 1.
    auto lightOf = [&](V3 w) {
        double res = 1.0;
        for (double t = 0.04; t < 2.5; t += 0.04) {
            const V3 q = w + L * t;
            res = std::min(res, (q.z - b.at(q)) * 7.0 / t);
            if (res <= 0)
                return 0.0;
        }
        return res;
    };
    auto normalAt = [&](V3 w) {
        const double e = 0.02;
        const double hx = b.at(w + V3{e, 0, 0}) - b.at(w - V3{e, 0, 0});
        const double hy = b.at(w + V3{0, e, 0}) - b.at(w - V3{0, e, 0});
        // Central differences with step 0.02; (-hx, -hy, 2e) is the normal scaled by 2e before
        // normalizing.
        return normalized({-hx, -hy, 2 * e});
    };
    const Col glassBase = rgb(26, 84, 66), bronze = rgb(150, 110, 56), hullDark = rgb(44, 58, 44);
    // `box` is scaled to device pixels and clipped to the layer.
    const int x0 = std::max(0, int(box.left() * s)), x1 = std::min(layer.width(), int(box.right() * s));
    const int y0 = std::max(0, int(box.top() * s)), y1 = std::min(layer.height(), int(box.bottom() * s));
    for (int py = y0; py < y1; ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(layer.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            Col sum;
            for (int k = 0; k < 4; ++k) {
                // Four samples on a 2×2 grid at quarter offsets, k = 0 to 3 giving (0.25, 0.25),
                // (0.75, 0.25), (0.25, 0.75) and (0.75, 0.75), converted back to logical units.
                const QPointF sp((px + 0.25 + 0.5 * (k & 1)) / s, (py + 0.25 + 0.5 * (k >> 1)) / s);
                // a is where the view ray through sp crosses height 0, and dir steps it to height
                // 1, so a + dir * h is the ray at height h.
                const V3 a = cam.ground(sp, 0), dir = cam.ground(sp, 1) - a;
                // March down from above the dome, then close in on the surface.
                double hi = 1.4, lo = 0.0;
                // The start at 1.4 lies above the dome's top at 1.28 and the trickles 0.02 over
                // it; stepping by 0.02 leaves hi and lo bracketing the crossing, and a ray that
                // never hits leaves lo at 0, the ground.
                for (double h = 1.4; h > 0; h -= 0.02) {
                    if (b.at(a + dir * h) >= h) {
                        lo = h;
                        break;
                    }
                    hi = h;
                }
                // Ten halvings shrink the 0.02 bracket to about 0.00002.
                for (int i = 0; i < 10; ++i) {
                    const double m = (hi + lo) / 2;
                    (b.at(a + dir * m) >= m ? lo : hi) = m;
                }
                const V3 w = a + dir * lo;
                Burrow::Part part;
                const double top = b.at(w, &part);
                const V3 l = b.local(w.x, w.y);
                // Well below the surface at the hit means the ray met a wall.
                const bool wall = top - lo > 0.015;
                // Sand lies on the solids: a wall under it is the solid's face.
                if (wall && b.cowlHeight(l.x, l.y) >= lo)
                    part = Burrow::Cowl;
                else if (wall && b.collarHeight(l.x, l.y) >= lo)
                    part = Burrow::Collar;
                V3 n;
                // The glass normal points away from the dome centre in world space, a collar wall
                // faces radially outward and level, a cowl wall faces along local +x, sand takes
                // the height field's slope, and the flat tops of collar and cowl face straight up.
                if (part == Burrow::Glass) {
                    n = normalized(w - rotZ(b.dome, b.heading));
                } else if (wall && part == Burrow::Collar) {
                    n = normalized(rotZ({l.x - b.dome.x, l.y - b.dome.y, 0}, b.heading));
                } else if (wall && part == Burrow::Cowl) {
                    n = rotZ({1, 0, 0}, b.heading);
                } else if (part == Burrow::Sand) {
                    n = normalAt(w);
                } else {
                    n = {0, 0, 1};
                }
                // The shadow march starts 0.01 off the surface so that it does not begin inside
                // it.
                const double sun = std::max(0.0, dot(n, L)) * lightOf(w + n * 0.01);
                // Sky light ranges from 0.18 facing down to 0.36 facing up.
                const double sky = 0.36 * (0.75 + 0.25 * n.z);
                Col c;
                if (part == Burrow::Sand) {
                    // Lighting 1.2 times flat gives k = 1.2^1.5 ≈ 1.31, and then a highlight blend
                    // of min(0.25, 0.31 * 0.4) ≈ 0.12.
                    const double k = std::pow((sky + sun) / flat, 1.5); // a touch steeper, to model the mound
                    // The ground's own pixels where the mound meets it; on the
                    // mound the sand itself, so slopes keep their grain.
                    c = mix(earthAt(w), sand(w.x, w.y), smoothstep(0.03f, 0.2f, float(top))) * float(k);
                    if (k > 1)
                        c = mix(c, rgb(255, 236, 200), float(std::min(0.25, (k - 1) * 0.4)));
                } else if (part == Burrow::Glass) {
                    const double specular = std::pow(std::max(0.0, dot(n, Hv)), 60) * 1.3;
                    const double fres = std::pow(1.0 - std::max(0.0, dot(n, V)), 3);
                    // Panel seams: rings of latitude and meridians of the dome.
                    const V3 q = rotZ(n, -b.heading);
                    const double lat = std::asin(std::clamp(q.z, -1.0, 1.0)), lon = std::atan2(q.y, q.x);
                    const bool seam = std::abs(std::sin(lat * 5.0)) < 0.12 ||
                                      std::abs(std::sin(lon * 4.0)) < 0.08 * (1.2 - q.z);
                    c = glassBase * float(sky * 1.1 + sun * 0.8);
                    // Fresnel tints the steep rim toward brown and the top toward pale green.
                    c = mix(c, rgb(140, 100, 60), float(fres * 0.55 * (1.0 - q.z)));
                    c = mix(c, rgb(150, 220, 190), float(fres * 0.35 * q.z));
                    if (seam)
                        c = c * 0.55f;
                    c = c + rgb(255, 250, 230) * float(specular);
                } else if (part == Burrow::Collar) {
                    const double specular = std::pow(std::max(0.0, dot(n, Hv)), 20) * 0.6;
                    c = bronze * float(sky + sun) + rgb(255, 220, 160) * float(specular);
                } else {
                    // The cowl's face, the slit across it lit from within.
                    const double z = w.z;
                    // With cowlTop at 0.42, the slit runs between heights 0.32 and 0.375, across
                    // all of the face but 0.12 at each side.
                    const bool slit =
                        std::abs(l.y) < b.cowlHalf - 0.12 && z < b.cowlTop - 0.045 && z > b.cowlTop - 0.1;
                    c = slit ? rgb(170, 255, 190) : hullDark * float(sky + sun * 0.7);
                    if (!slit && z > b.cowlTop - 0.03)
                        c = c * 1.4f; // the worn top edge of the plate
                }
                sum = sum + c;
            }
            // The four samples are averaged; pixels outside the box stay transparent.
            row[px] = toRgb(sum * 0.25f);
        }
    }
    st.paint([layer](QPainter &p) {
        // The layer is already in device pixels, so the transform is reset to draw it one to one.
        p.resetTransform();
        p.drawImage(0, 0, layer);
    });
}

} // namespace

// The Sandwraith lying in wait: the hull sunk in the sand so that only its
// sensor dome and the glowing vision slit break the surface, with sand
// spilling back over its edges.
QImage buriedScout(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 26, 31, {74, 84}));
    st.ground(sand, {76, 86}, {92, 58}, h.top, h.bottom);
    // Heading 14; every other member keeps its default.
    Burrow b{14};
    // Covers the full 150-wide portrait from y 20 to 138, the bottom of the 138-high image.
    drawBurrow(st, b, {0, 20, 150, 118});
    // Local to world, the inverse of Burrow::local, keeping z.
    const auto world = [&](double u, double v, double z) { return rotZ({u, v, z}, b.heading); };
    // Both slit glows sit 0.05 in front of the face at height 0.35, inside the slit's 0.32 to
    // 0.375 band.
    st.glow(world(b.front + 0.05, 0, b.cowlTop - 0.07), 7, QColor(120, 255, 150, 120), 0.4);
    st.glow(world(b.front + 0.05, 0, b.cowlTop - 0.07), 3.5, QColor(200, 255, 210, 200), 0.5);
    st.glow(world(b.dome.x - 0.1, 0.15, b.dome.z + 0.35), 6, QColor(150, 255, 210, 70));
    // Dust trails behind the hull, at local x -2.6.
    dust(st, world(-2.6, 0.3, 0.3), 11, QColor(200, 150, 90, 45));
    return st.finish(119);
}

QImage saboteur(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 22, 62, {58, 124}));
    st.ground(sand, {70, 112}, {86, 42}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, -22);
    const Material bronze = metal(kBronze), pack = paint(QColor(70, 74, 60));
    // The gear solids are placed in the soldier's frame and handed to soldier along with the pose
    // and colours.
    std::vector<std::pair<Solid, Material>> gear{
        {f(box({0.6, 0.02, 0.88}, {0.32, 0.24, 0.16})), bronze},
        {f(box({-0.34, -0.2, 0.85}, {0.24, 0.4, 0.42})), pack},
        {f(box({0.16, -0.32, 0.78}, {0.12, 0.08, 0.16})), metal(QColor(50, 50, 50))},
    };
    // Three upright red tubes stand along the back of the pack; the pack spans x -0.34 to -0.1,
    // and the tubes are centred at -0.36.
    for (double y : {-0.12, 0.0, 0.12})
        gear.push_back(
            {f(tube({-0.36, y, 0.9}, {-0.36, y, 1.22}, 0.055, 0.055, 8)), smooth(QColor(170, 60, 40))});
    // Two bronze pouches sit at belt height, one either side.
    for (double y : {-0.2, 0.2})
        gear.push_back({f(box({-0.02, y - 0.06, 0.68}, {0.16, 0.12, 0.14})), bronze});
    soldier(st, f, sneaking(), {QColor(40, 110, 58), QColor(38, 42, 36), QColor(255, 200, 90)}, gear);
    // A red lamp on top of the front box (whose top is at 1.04) near its forward end, with a
    // matching glow at the same point.
    st.add(f(ball({0.9, 0.14, 1.05}, 0.04, 6)), lamp(QColor(255, 40, 30)), false);
    st.glow(f.p({0.9, 0.14, 1.05}), 9, QColor(255, 50, 30, 230));
    // A small amber lamp on top of the dark box at y -0.28, whose top is at 0.94.
    st.add(f(ball({0.2, -0.28, 0.96}, 0.025, 6)), lamp(QColor(255, 200, 60)), false);
    return st.finish(120);
}

QImage pulseHover(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 17, {64, 96}));
    st.ground(sand, {72, 94}, {90, 52}, h.top, h.bottom);
    // The hull frame is lifted 0.55, so the ground is at local z -0.55, where the lift glow is
    // placed.
    const Frame f = Frame::place({0, 0, 0.55}, 20);
    st.glow(f.p({0, 0, -0.55}), 40, QColor(90, 255, 160, 170), 0.45);
    dust(st, f.p({-2.4, 0, -0.5}), 22, QColor(200, 150, 90, 80));
    std::vector<QPointF> stadium;
    // Two semicircles of radius 1.2, nine points each, the front one centred at x 1.6 and the back
    // one at x -1.8, join into a stadium from x -3.0 to 2.8, traced counter-clockwise.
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
    // The skirt's outline is shrunk to 0.88 about the origin and stacked from 0.4 to 1.0 on top of
    // the skirt.
    for (const QPointF &q : stadium)
        deck.push_back(q * 0.88);
    st.add(f(prism(deck, 0.4, 1.0, 0.88)), paint(h.main));
    decalIn(st, f, {-2.0, 0.0, 1.01}, {1, 0, 0}, {0, 1, 0}, rectPath(0, -0.12, 3.6, 0.24), kBronze,
            {0, 0, 1});
    // Twin rear nozzles point along -x from x -1.9; their glows sit at -2.3, the mouths of the
    // 0.4-long nozzles.
    for (double y : {-0.6, 0.6}) {
        st.add(f(lathe({{0.4, 0}, {0.4, 0.4}}, {-1.9, y, 1.25}, {-1, 0, 0}, 14, false)), metal(kBronze));
        st.glow(f.p({-2.3, y, 1.25}), 6, QColor(120, 255, 170, 180));
    }
    st.add(f(hull({{0.4, 1.0}, {1.6, 1.0}, {1.1, 1.5}, {0.3, 1.5}}, 0.6, 0.45)), glass(QColor(70, 150, 130)));
    // The turret sits on the deck top at x -0.6, turned -8 from the hull.
    const Frame t = f.then({-0.6, 0, 1.0}, -8);
    st.add(t(box({-0.6, -0.5, 0}, {1.2, 1.0, 0.55})), paint(h.main.darker(110)));
    st.add(t(tube({0.5, 0, 0.3}, {2.4, 0, 0.3}, 0.12, 0.1, 10)), metal(QColor(150, 150, 140)));
    for (double x : {0.9, 1.4, 1.9})
        st.add(t(lathe({{0.2, 0}, {0.2, 0.12}}, {x, 0, 0.3}, {1, 0, 0}, 10, false)),
               lamp(kPulse.darker(120)));
    // The beam is projected to screen from just past the barrel's end at 2.5 out to 12, rising to
    // 0.6.
    const QPointF muzzle = st.cam().at(t.p({2.5, 0, 0.3})), far = st.cam().at(t.p({12, 0, 0.6}));
    st.paint([muzzle, far](QPainter &p) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // Three additive strokes, from wide and faint to narrow and bright, stack into a glowing
        // core.
        for (double w : {5.0, 2.4, 1.0}) {
            p.setPen(QPen(QColor(90, 255, 170, w > 3 ? 90 : 200), w, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QLineF(muzzle, far));
        }
        p.setPen(QPen(QColor(200, 255, 230, 200), 1.0));
        // Rings at a quarter, a half and three quarters along the beam grow outward, from radii
        // 2.5 by 3.75 at the first to 3.5 by 5.25 at the last.
        for (double k : {0.25, 0.5, 0.75}) {
            const QPointF c = muzzle + (far - muzzle) * k;
            p.drawEllipse(c, 2.0 + k * 2, 3.0 + k * 3);
        }
    });
    st.glow(muzzle, 10, QColor(160, 255, 210, 255));
    return st.finish(121);
}

QImage siegeArtillery(int scale) {
    const House h = sylthe();
    Stage st(scale, Camera(45, 30, 10.5, {70, 96}));
    st.ground(rock, {74, 94}, {90, 54}, h.top, h.bottom);
    const Frame f = Frame::place({0, 0, 0}, 14);
    // Tracks at local y ±2.2, either side of the 3.2-wide chassis box.
    track(st, f, 8.4, -2.2, 1.4, 1.3);
    st.add(f(box({-3.8, -1.6, 0.35}, {7.6, 3.2, 0.9})), paint(h.dark));
    track(st, f, 8.4, 2.2, 1.4, 1.3);
    // The upper hull's profile runs from 1.2 to 2.1 high.
    st.add(f(hull({{-4.3, 1.2}, {3.8, 1.2}, {4.5, 1.6}, {3.9, 2.1}, {-4.0, 2.1}, {-4.4, 1.7}}, 3.0, 2.7)),
           paint(h.main));
    decalIn(st, f, {-4.0, 2.9, 1.5}, {1, 0, 0}, {0, 0, -1}, stripes(0, 0, 7.6, 0.24, 0.6), kBronze,
            {0, 1, 0});
    // Turret ring of radius 2.3, from 2.1 to 2.45 high, centred at x -0.5.
    st.add(f(lathe({{2.3, 0}, {2.3, 0.35}}, {-0.5, 0, 2.1}, {0, 0, 1}, 28)), metal(kBronze));
    QPainterPath ticks;
    // 36 ticks, one every 10 degrees; every third (i % 3 == 0) starts at 1.75 instead of 1.95, and
    // all of them end at 2.25, inside the ring's edge.
    for (int i = 0; i < 36; ++i) {
        const double a = i * kPi / 18, r0 = i % 3 ? 1.95 : 1.75;
        ticks.moveTo(r0 * std::cos(a), r0 * std::sin(a));
        ticks.lineTo(2.25 * std::cos(a), 2.25 * std::sin(a));
    }
    // A path of bare lines encloses no area, so the ticks are stroked into 0.07-wide outlines
    // before becoming a decal.
    QPainterPathStroker stroke;
    stroke.setWidth(0.07);
    // At 2.46, just above the ring's top at 2.45.
    decalIn(st, f, {-0.5, 0, 2.46}, {1, 0, 0}, {0, 1, 0}, stroke.createStroke(ticks), QColor(40, 30, 20),
            {0, 0, 1});
    // The turret frame sits on top of the ring, traversed -62 from the hull.
    const Frame t = f.then({-0.5, 0, 2.45}, -62);
    const std::vector<QPointF> ring{{-2.4, -1.3}, {1.0, -1.7}, {2.0, -1.0},
                                    {2.0, 1.0},   {1.0, 1.7},  {-2.4, 1.3}};
    st.add(t(prism(ring, 0, 1.3, 0.82)), paint(h.main));
    st.add(t(box({-2.8, -1.0, 0.2}, {0.6, 2.0, 0.9})), paint(h.dark));
    const Frame gun = t.then({1.7, 0, 0.75}, 0, 18);
    st.add(gun(box({-0.3, -0.55, -0.45}, {0.9, 1.1, 0.9})), metal(kBronze));
    // Barrel from 0.5 to 6.8, tapering from 0.26 to 0.2; the muzzle block covers 6.6 to 7.4.
    st.add(gun(tube({0.5, 0, 0}, {6.8, 0, 0}, 0.26, 0.2, 14)), smooth(QColor(130, 134, 124)));
    st.add(gun(box({6.6, -0.36, -0.22}, {0.8, 0.72, 0.44})), metal(QColor(80, 80, 76)));
    // Two cylinders of radius 0.1 run under the barrel's breech at y ±0.32.
    for (double y : {-0.32, 0.32})
        st.add(gun(tube({0.5, y, -0.2}, {2.4, y, -0.2}, 0.1, 0.1, 8)), metal(kBronze));
    return st.finish(122);
}

} // namespace picgen::armory
