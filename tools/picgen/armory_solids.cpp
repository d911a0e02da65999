// Geometry of the portrait renderer: rotations, the camera and the solids.
#include "armory_kit.h"

namespace picgen::armory {

namespace {

double rad(double deg) { return deg * kPi / 180.0; }

// Shoelace formula, positive when the points run counter-clockwise with y up: (0,0), (1,0), (1,1),
// (0,1) gives 1. Callers use only its sign, to orient outward normals.
double signedArea(const std::vector<QPointF> &poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const QPointF &p = poly[i];
        const QPointF &q = poly[(i + 1) % poly.size()];
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a * 0.5;
}

} // namespace

V3 rotZ(V3 p, double deg, V3 about) {
    const double c = std::cos(rad(deg)), s = std::sin(rad(deg));
    const V3 d = p - about;
    return about + V3{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}

// Positive angles turn +x toward +z here, so rotY((1,0,0), 90) = (0,0,1), the nose-up pitch
// Frame::then relies on.
V3 rotY(V3 p, double deg, V3 about) {
    const double c = std::cos(rad(deg)), s = std::sin(rad(deg));
    const V3 d = p - about;
    return about + V3{d.x * c - d.z * s, d.y, d.x * s + d.z * c};
}

V3 rotX(V3 p, double deg, V3 about) {
    const double c = std::cos(rad(deg)), s = std::sin(rad(deg));
    const V3 d = p - about;
    return about + V3{d.x, d.y * c - d.z * s, d.y * s + d.z * c};
}

Camera::Camera(double azimuth, double elevation, double unit, QPointF origin) : unit_(unit), origin_(origin) {
    const double a = rad(azimuth), e = rad(elevation);
    // view_ is the unit vector from the scene toward the viewer, so depth grows toward the camera;
    // right_ is horizontal and up_ = right × view. Azimuth 0, elevation 0 gives view (1,0,0),
    // right (0,-1,0), up (0,0,1).
    view_ = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
    right_ = {std::sin(a), -std::cos(a), 0};
    up_ = cross(right_, view_);
    light_ = normalized(right_ * -0.65 + view_ * 0.3 + V3{0, 0, 1} * 1.0);
}

// The up component is negated because screen y grows downward; unit is pixels per world unit, and
// the world origin lands on origin_.
QPointF Camera::at(V3 p) const { return origin_ + QPointF(dot(p, right_), -dot(p, up_)) * unit_; }

QTransform Camera::plane(V3 o, V3 u, V3 v) const {
    const QPointF a = at(o), du = at(o + u) - a, dv = at(o + v) - a;
    // The projection is linear, so this affine map taking plane (s, t) to a + s*du + t*dv is exact
    // for every point of the plane.
    return QTransform(du.x(), du.y(), dv.x(), dv.y(), a.x(), a.y());
}

V3 Camera::ground(QPointF s, double h) const {
    // Solve x*R + y*R' = screen offset on the plane z = h (two equations, two unknowns).
    const QPointF d = (s - at({0, 0, h})) / unit_;
    const double sx = d.x(), sy = -d.y();
    const double a = right_.x, b = right_.y, c = up_.x, e = up_.y;
    // sy undoes the flip in at. det is zero when up_ has no horizontal part, which happens at
    // elevation 0, so a level camera cannot use this.
    const double det = a * e - b * c;
    return {(sx * e - b * sy) / det, (a * sy - c * sx) / det, h};
}

Solid &Solid::operator+=(const Solid &o) {
    faces.insert(faces.end(), o.faces.begin(), o.faces.end());
    return *this;
}

Solid Solid::map(const std::function<V3(V3)> &f) const {
    Solid s;
    for (const Face &face : faces) {
        Face g;
        for (const V3 &p : face.pts)
            g.pts.push_back(f(p));
        // out is carried as the mapped difference of two points, which keeps its direction only
        // under moves that keep directions; each face needs at least one point.
        g.out = f(face.pts[0] + face.out) - g.pts[0];
        s.faces.push_back(std::move(g));
    }
    return s;
}

V3 Solid::centre() const {
    V3 c;
    size_t n = 0;
    for (const Face &f : faces)
        for (const V3 &p : f.pts) {
            c = c + p;
            ++n;
        }
    // A vertex average in which a corner shared by several faces counts once per face; an empty
    // solid gives the origin.
    return n ? c * (1.0 / double(n)) : c;
}

Solid Solid::above(double h) const {
    Solid s;
    for (const Face &f : faces) {
        Face g{{}, f.out};
        // Each face is clipped alone against z ≥ h, keeping points on or above it and inserting
        // crossings: an edge from z 0 to 2 with h 0.5 crosses a quarter of the way. Faces left
        // with under three points are dropped, and no cap closes the cut.
        for (size_t i = 0; i < f.pts.size(); ++i) {
            const V3 &a = f.pts[i];
            const V3 &b = f.pts[(i + 1) % f.pts.size()];
            if (a.z >= h)
                g.pts.push_back(a);
            if ((a.z >= h) != (b.z >= h))
                g.pts.push_back(a + (b - a) * ((h - a.z) / (b.z - a.z)));
        }
        if (g.pts.size() >= 3)
            s.faces.push_back(std::move(g));
    }
    return s;
}

Solid box(V3 lo, V3 size) {
    const V3 hi = lo + size;
    auto P = [&](int i, int j, int k) { return V3{i ? hi.x : lo.x, j ? hi.y : lo.y, k ? hi.z : lo.z}; };
    Solid s;
    s.faces = {{{P(0, 0, 0), P(0, 1, 0), P(0, 1, 1), P(0, 0, 1)}, {-1, 0, 0}},
               {{P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1)}, {1, 0, 0}},
               {{P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1)}, {0, -1, 0}},
               {{P(0, 1, 0), P(1, 1, 0), P(1, 1, 1), P(0, 1, 1)}, {0, 1, 0}},
               {{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)}, {0, 0, -1}},
               {{P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1)}, {0, 0, 1}}};
    return s;
}

Solid prism(const std::vector<QPointF> &foot, double z0, double z1, double topScale) {
    QPointF c;
    for (const QPointF &q : foot)
        c += q;
    c /= double(foot.size());
    // The side out vector (d.y, -d.x) points right of each edge, outward for a counter-clockwise
    // footprint; turn flips it for clockwise input. hull uses the same rule in the x-z plane.
    const double turn = signedArea(foot) > 0 ? 1.0 : -1.0;
    auto top = [&](const QPointF &q) {
        const QPointF t = c + (q - c) * topScale;
        return V3{t.x(), t.y(), z1};
    };
    Solid s;
    Face lower{{}, {0, 0, -1}}, upper{{}, {0, 0, 1}};
    for (size_t i = 0; i < foot.size(); ++i) {
        const QPointF &a = foot[i];
        const QPointF &b = foot[(i + 1) % foot.size()];
        lower.pts.push_back({a.x(), a.y(), z0});
        upper.pts.push_back(top(a));
        const QPointF d = b - a;
        s.faces.push_back(
            {{{a.x(), a.y(), z0}, {b.x(), b.y(), z0}, top(b), top(a)}, {d.y() * turn, -d.x() * turn, 0}});
    }
    s.faces.push_back(lower);
    s.faces.push_back(upper);
    return s;
}

Solid hull(const std::vector<QPointF> &profile, double halfWidthLow, double halfWidthHigh) {
    double zLo = 1e9, zHi = -1e9;
    for (const QPointF &q : profile) {
        zLo = std::min(zLo, q.y());
        zHi = std::max(zHi, q.y());
    }
    auto w = [&](double z) {
        // Half width is linear in z between the profile's lowest and highest points, so the
        // profile must have some height.
        return halfWidthLow + (halfWidthHigh - halfWidthLow) * (z - zLo) / (zHi - zLo);
    };
    const double turn = signedArea(profile) > 0 ? 1.0 : -1.0;
    Solid s;
    Face left{{}, {0, 1, 0}}, right{{}, {0, -1, 0}};
    for (size_t i = 0; i < profile.size(); ++i) {
        const QPointF &a = profile[i];
        const QPointF &b = profile[(i + 1) % profile.size()];
        left.pts.push_back({a.x(), w(a.y()), a.y()});
        right.pts.push_back({a.x(), -w(a.y()), a.y()});
        const QPointF d = b - a;
        s.faces.push_back({{{a.x(), w(a.y()), a.y()},
                            {b.x(), w(b.y()), b.y()},
                            {b.x(), -w(b.y()), b.y()},
                            {a.x(), -w(a.y()), a.y()}},
                           {d.y() * turn, 0, -d.x() * turn}});
    }
    s.faces.push_back(left);
    s.faces.push_back(right);
    return s;
}

Solid lathe(const std::vector<QPointF> &profile, V3 base, V3 axis, int segments, bool capped) {
    axis = normalized(axis);
    // The helper keeps the cross product away from zero when axis is near z; e1 and e2 then span
    // the plane perpendicular to axis.
    const V3 helper = std::fabs(axis.z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0};
    const V3 e1 = normalized(cross(axis, helper)), e2 = cross(axis, e1);
    auto radial = [&](int j) {
        const double t = 2 * kPi * j / segments;
        return e1 * std::cos(t) + e2 * std::sin(t);
    };
    auto at = [&](const QPointF &q, int j) { return base + axis * q.y() + radial(j) * q.x(); };
    Solid s;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const QPointF d = profile[i + 1] - profile[i];
        if (std::hypot(d.x(), d.y()) < 1e-9)
            continue;
        for (int j = 0; j < segments; ++j) {
            // The two radial directions sum to the band's mid direction: a band rising along axis
            // at constant radius points straight out, and a narrowing one (d.x < 0) tilts toward
            // +axis.
            const V3 out = radial(j) * d.y() + radial(j + 1) * d.y() - axis * (2 * d.x());
            s.faces.push_back(
                {{at(profile[i], j), at(profile[i], j + 1), at(profile[i + 1], j + 1), at(profile[i + 1], j)},
                 out});
        }
    }
    auto cap = [&](const QPointF &q, V3 out) {
        Face f{{}, out};
        for (int j = 0; j < segments; ++j)
            f.pts.push_back(at(q, j));
        s.faces.push_back(f);
    };
    // Ends of radius zero meet in a point and need no cap; the first end faces -axis and the last
    // +axis.
    if (capped && profile.front().x() > 1e-9)
        cap(profile.front(), axis * -1.0);
    if (capped && profile.back().x() > 1e-9)
        cap(profile.back(), axis);
    return s;
}

Solid tube(V3 a, V3 b, double r0, double r1, int segments) {
    // When a equals b the length is zero and both profile points match, so the band is skipped and
    // only two coincident discs remain.
    return lathe({{r0, 0}, {r1, length(b - a)}}, a, b - a, segments);
}

Solid ball(V3 c, double r, int segments, double squash) {
    std::vector<QPointF> prof;
    const int rings = std::max(3, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const double phi = kPi * i / rings;
        // The profile runs from the south pole to the north pole, squash scaling height only; sin
        // 0 and sin pi fall below 1e-9, so neither end is capped. segments 14 gives 7 rings.
        prof.push_back({r * std::sin(phi), -r * squash * std::cos(phi)});
    }
    return lathe(prof, c, {0, 0, 1}, segments);
}

Solid dome(V3 c, double r, double height, int segments) {
    std::vector<QPointF> prof;
    const int rings = std::max(3, segments / 4);
    for (int i = 0; i <= rings; ++i) {
        const double phi = 0.5 * kPi * i / rings;
        // A quarter arc from full radius at c.z up to radius zero at height, so lathe caps only
        // the bottom; segments 20 gives 5 rings.
        prof.push_back({r * std::cos(phi), height * std::sin(phi)});
    }
    return lathe(prof, c, {0, 0, 1}, segments);
}

} // namespace picgen::armory
