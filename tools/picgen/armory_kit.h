// A tiny flat-shaded solid renderer for the build-menu portraits: solids
// made of planar faces, seen by an orthographic camera from above and in
// front, lit by one sun, with soft cast shadows on the ground.
#pragma once

#include "common.h"

#include <QTransform>

#include <functional>
#include <vector>

namespace picgen::armory {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 normalized(V3 a) {
    const double l = length(a);
    return l > 1e-12 ? a * (1.0 / l) : V3{0, 0, 1};
}
// Rotations about the axes through `about`, in degrees.
V3 rotZ(V3 p, double deg, V3 about = {});
V3 rotY(V3 p, double deg, V3 about = {});
V3 rotX(V3 p, double deg, V3 about = {});

// Orthographic view: the viewer sits at `azimuth` degrees round the z axis
// (measured from +x) and `elevation` degrees above the ground. The sun is
// fixed relative to the view (front left, high), so every portrait is lit alike.
class Camera {
public:
    Camera(double azimuth, double elevation, double unit, QPointF origin);
    QPointF at(V3 p) const;
    double depth(V3 p) const { return dot(p, view_); }
    V3 view() const { return view_; }
    V3 light() const { return light_; }
    // Maps plane coordinates (s, t) to o + s*u + t*v on screen.
    QTransform plane(V3 o, V3 u, V3 v) const;
    // The point of the plane z = h seen at screen position `s`.
    V3 ground(QPointF s, double h = 0) const;

private:
    V3 right_, up_, view_, light_;
    double unit_;
    QPointF origin_;
};

struct Face {
    std::vector<V3> pts;
    V3 out; // any vector pointing out of the solid through this face
};
struct Solid {
    std::vector<Face> faces;
    Solid &operator+=(const Solid &o);
    Solid map(const std::function<V3(V3)> &f) const; // rigid moves only
    V3 centre() const;
    // The part above the plane z = h (what shows of a half-buried thing).
    Solid above(double h) const;
};

Solid box(V3 lo, V3 size);
// A footprint (x, y) raised from z0 to z1; `topScale` shrinks the top towards the centre.
Solid prism(const std::vector<QPointF> &foot, double z0, double z1, double topScale = 1.0);
// A side profile (x forward, z up) given thickness along y; the width may
// narrow towards the top for sloped armour.
Solid hull(const std::vector<QPointF> &profile, double halfWidthLow, double halfWidthHigh);
// Surface of revolution: profile points (radius, height) from one end to the other
// along `axis` starting at `base`. Closed with caps where the radius is not
// zero unless `capped` is false (bands wrapped round another solid).
Solid lathe(const std::vector<QPointF> &profile, V3 base, V3 axis, int segments = 20, bool capped = true);
Solid tube(V3 a, V3 b, double r0, double r1, int segments = 12);
Solid ball(V3 c, double r, int segments = 14, double squash = 1.0);
Solid dome(V3 c, double r, double height, int segments = 20); // half ball on z = c.z

struct Material {
    QColor colour;
    double specular = 0.28;
    double shine = 14;
    bool edges = true; // hard edged panels get dark seams; round parts do not
    double ambient = 0.42;
    bool clean = false;  // glass and glowing parts get no dirt
    double emissive = 0; // share of the colour shown whatever the light
    bool earth = false;  // wears the ground's own texture (drifts, mounds)
};

class Stage {
public:
    Stage(int scale, const Camera &camera);
    Stage(const Stage &) = delete; // the recorded steps refer to this object
    Stage &operator=(const Stage &) = delete;
    const Camera &cam() const { return cam_; }
    QImage &image() { return img_; }
    const QImage &earth() const { return earth_; } // the ground as painted by ground()
    int scale() const { return scale_; }

    // Ground seen through a soft window centred on `centre` (screen, logical
    // pixels), dissolving into a dark backdrop that runs from `top` to `bottom`.
    void ground(const std::function<Col(double, double)> &surface, QPointF centre, QSizeF radii, Col top,
                Col bottom);

    void add(const Solid &s, const Material &m, bool castsShadow = true);
    // Small parts drawn far to near by their centres (figures, clusters).
    void addSorted(const std::vector<std::pair<Solid, Material>> &parts);
    // A flat marking on the plane o + s*u + t*v, shaded like a face of that plane.
    // With `out` given it is hidden when that side of the plane faces away.
    void decal(V3 o, V3 u, V3 v, const QPainterPath &path, const QColor &colour, bool lit = true,
               V3 out = {});
    void glow(V3 at, double radius, const QColor &colour, double squash = 1.0);
    void glow(QPointF screen, double radius, const QColor &colour, double squash = 1.0);
    void paint(const std::function<void(QPainter &)> &f);
    // Shadows of solids added from now on fall on the plane z = h and are drawn at this point.
    void shadowPlane(double h);

    // Lighting of a plane with outward normal n, for painting by hand.
    QColor shade(const QColor &base, V3 n, const Material &m) const;
    QImage finish(uint32_t seed, const QColor &frame = QColor());

private:
    struct ShadowLayer {
        double h;
        QPainterPath path;
    };
    void drawSolid(QPainter &p, const Solid &s, const Material &m) const;
    void drawShadow(QPainter &p, const ShadowLayer &layer) const;

    int scale_;
    Camera cam_;
    QImage img_;
    QImage earth_; // the ground as painted, for solids made of it
    std::vector<std::function<void(QPainter &)>> steps_;
    std::vector<ShadowLayer> shadows_;
};

} // namespace picgen::armory
