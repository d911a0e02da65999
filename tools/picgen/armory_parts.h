// Shared pieces of the build-menu portraits: house colours, grounds,
// placement frames and parts that recur (tracks, wheels, barrels, masts,
// armoured soldiers).
#pragma once

#include "armory_kit.h"

namespace picgen::armory {

struct House {
    QColor main; // house colour
    QColor trim; // silver, dark iron or bronze
    QColor dark; // deep panels, undersides
    Col top;     // backdrop above the ground patch
    Col bottom;  // backdrop below it
};
House corvane();
House drakmoor();
House sylthe();

inline Material paint(const QColor &c) { return Material{c, 0.3, 14, true, 0.42}; }
inline Material metal(const QColor &c) { return Material{c, 0.55, 22, true, 0.4}; }
inline Material smooth(const QColor &c) { return Material{c, 0.5, 18, false, 0.42}; }
inline Material matte(const QColor &c) { return Material{c, 0.06, 6, true, 0.45}; }
inline Material glass(const QColor &c) { return Material{c, 1.0, 40, false, 0.5, true}; }
inline Material lamp(const QColor &c) { return Material{c, 0.4, 10, false, 0.5, true, 0.85}; }

// Grounds, coloured by world position (metres).
Col sand(double x, double y);
Col rock(double x, double y);
// Concrete slabs over `pad` (world x0, y0, x1, y1), sand around it.
Col concrete(double x, double y, QRectF pad);

// Local frame of a model: local x forward, z up, placed and turned on the ground.
class Frame {
public:
    Frame() = default;
    static Frame place(V3 at, double heading, double size = 1.0);
    // A child frame at local `at`: rolled about its x axis, tipped nose up by
    // `pitch`, then turned by `yaw` about z.
    Frame then(V3 at, double yaw, double pitch = 0, double roll = 0) const;
    V3 p(V3 v) const;
    V3 d(V3 v) const { return p(v) - p({}); }
    Solid operator()(const Solid &s) const;

private:
    std::vector<std::function<V3(V3)>> chain_; // applied last to first
};

// A decal given in the frame's local coordinates; `out` as for Stage::decal.
void decalIn(Stage &st, const Frame &f, V3 o, V3 u, V3 v, const QPainterPath &path, const QColor &c,
             V3 out = {});

// Shapes for decals, in plane units.
QPainterPath rectPath(double x, double y, double w, double h);
QPainterPath discPath(double cx, double cy, double r);
QPainterPath stripes(double x, double y, double w, double h, double period); // diagonal hazard bars

// A track unit along local x, centred on local y = `side`.
void track(Stage &st, const Frame &f, double length, double side, double width, double height);
// A jet of burning fuel from `from` along `dir` (world), `len` long.
void flame(Stage &st, V3 from, V3 dir, double len, double width, uint32_t seed);
// Soft dust thrown up at a point on the ground.
void dust(Stage &st, V3 at, double radius, const QColor &colour);
// A wheel on an axle along local y.
void wheel(Stage &st, const Frame &f, V3 hub, double radius, double width, const QColor &rim);
// A gun barrel from `root` along local +x of `f` with a muzzle collar.
void barrel(Stage &st, const Frame &f, V3 root, double len, double r, const QColor &c);
// Open lattice tower of four posts from z0 to z1, `half` wide at the foot and `topHalf` at the top.
void lattice(Stage &st, const Frame &f, double z0, double z1, double half, double topHalf, const QColor &c);
// Window band on a face: `n` lit panes across a strip.
QPainterPath windows(double x, double y, double w, double h, int n);

// Armoured soldier, joints in the figure's local frame (x forward, z up, metres).
struct Pose {
    V3 hipL{0, 0.12, 0.95}, hipR{0, -0.12, 0.95};
    V3 kneeL{0.05, 0.14, 0.5}, kneeR{-0.02, -0.14, 0.5};
    V3 footL{0.02, 0.15, 0.06}, footR{-0.06, -0.15, 0.06};
    V3 chest{0, 0, 1.3};
    V3 shoulderL{0, 0.23, 1.45}, shoulderR{0, -0.23, 1.45};
    V3 elbowL{0.15, 0.28, 1.15}, elbowR{0.12, -0.3, 1.15};
    V3 handL{0.4, 0.12, 1.12}, handR{0.3, -0.15, 1.05};
    V3 head{0.02, 0, 1.68};
};
struct Kit {
    QColor armour, suit, visor;
};
// Adds the figure as one depth-sorted group together with `extra` parts (weapons, packs).
void soldier(Stage &st, const Frame &f, const Pose &pose, const Kit &kit,
             std::vector<std::pair<Solid, Material>> extra = {});

} // namespace picgen::armory
