// The seven in-game screenshots: a scripted skirmish on a rendered terrain,
// with the command panel along the right edge.
#include "battle.h"
#include "pictures.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace picgen {

namespace {

constexpr int kViewW = 510, kViewH = 480, kPanelW = 130;

struct Setup {
    Biome biome;
    uint32_t seed;
    Team player, enemy;
    QPointF playerAt, enemyAt; // centres of the two battle groups
    // Per-side counts, index 0 for the player's group and 1 for the enemy's, as layoutUnits reads
    // them; units that find no free spot are dropped, so these are upper bounds.
    int tanks[2], walkers[2], squads[2];
    int playerBase, enemyBase; // corner 0..3 (TL, TR, BL, BR) or -1
    bool harvester;
    // craters is how many craters paintGround scatters around the front; wrecks caps how many
    // tanks layoutUnits turns into wrecks.
    int craters, wrecks;
    bool night;
    // Shared by tank tracks, walker footprints and the harvester's tracks, alpha included.
    QColor trackColor;
    int credits;
    double power;
    // Passed unchanged into PanelInfo: selected and building are button indices, locked counts
    // trailing buttons that are unavailable.
    int selected, building, locked;
};

// Only the three great houses fight: Corvane blue, Drakmoor red, Sylthe green.
const Team kBlue{QColor(52, 104, 214)}, kRed{QColor(200, 46, 34)}, kGreen{QColor(60, 156, 52)};

// Entries follow Setup's member order; the first reads desert, seed 3101, blue player at
// (190,330), red enemy at (340,150), tanks 6 and 6, walkers 0 and 1, squads 2 and 1, player base
// in corner 2 (bottom-left), no enemy base, harvester on, 7 craters, up to 3 wrecks, daylight,
// 4750 credits, power 0.8, selected 0, building 0, locked 2.
const Setup kSetups[kBattleShots] = {
    {Biome::Desert, 3101, kBlue, kRed, {190, 330}, {340, 150}, {6, 6}, {0, 1},
     {2, 1},        2,    -1,    true, 7,          3,          false,  QColor(90, 50, 20, 70),
     4750,          0.8,  0,     0,    2},
    {Biome::Badlands,
     4207,
     kGreen,
     kBlue,
     {330, 330},
     {190, 170},
     {7, 4},
     {0, 0},
     {1, 2},
     -1,
     0,
     false,
     9,
     4,
     false,
     QColor(60, 30, 20, 70),
     2310,
     0.55,
     4,
     6,
     3},
    {Biome::Ice, 5309, kRed, kGreen, {170, 300}, {350, 200}, {4, 4}, {3, 2},
     {1, 1},     1,    -1,   false,  6,          2,          false,  QColor(70, 90, 130, 90),
     6120,       0.9,  1,    1,      1},
    {Biome::Industrial,
     6421,
     kGreen,
     kRed,
     {240, 360},
     {280, 130},
     {5, 5},
     {1, 1},
     {3, 3},
     2,
     1,
     false,
     6,
     3,
     false,
     QColor(20, 20, 20, 70),
     1980,
     0.4,
     2,
     4,
     2},
    {Biome::Lava, 7537, kBlue, kGreen, {150, 180},           {330, 340}, {5, 7}, {1, 1}, {1, 1}, -1, 3,
     false,       8,    5,     false,  QColor(10, 8, 8, 80), 3560,       0.3,    0,      5,      4},
    {Biome::Swamp, 8641, kRed, kBlue, {300, 360}, {230, 140}, {5, 5}, {1, 0},
     {2, 3},       3,    0,    false, 5,          2,          false,  QColor(40, 30, 15, 80),
     5205,         0.7,  7,    2,     1},
    {Biome::Steppe, 9733, kBlue, kRed,  {270, 260}, {390, 140}, {6, 6}, {0, 1},
     {1, 2},        2,    -1,    false, 6,          3,          true,   QColor(40, 35, 25, 70),
     8390,          0.65, 0,     7,     0},
};

// Emplacements are base gun turrets; they are drawn through drawables_ at layout time and kept
// here so paintEffects can make them fire and panelInfo can skip them.
struct Unit {
    enum Kind { Tank, Walker, Squad, Emplacement } kind = Tank;
    QPointF pos;
    // Degrees in screen orientation (y down, so positive turns clockwise); turret is relative to
    // heading, so the barrel points at heading + turret.
    double heading = 0, turret = 0;
    bool mine = true;
    bool firing = false;
    bool dead = false;
    // Point the unit shoots at; paintEffects scatters misses around it.
    QPointF target;
};

constexpr double kUnitScale = 1.3; // units a touch larger than the art scale, as the game zooms in

// Unit vector for an angle in degrees; with y growing downward, 90 gives (0,1), straight down the
// screen.
QPointF dirOf(double degrees) {
    return QPointF(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180));
}
// Inverse of dirOf: the angle in degrees from `from` to `to`, e.g. from (0,0) to (0,10) gives 90.
double angleTo(QPointF from, QPointF to) {
    return std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / kPi;
}

// Builds one shot from a Setup. A single Rng seeded from the setup drives every random choice, so
// reordering any rng_ call shifts every later placement and effect. Layout fills occupied_,
// units_, lamps_ and drawables_, which the paint steps then read.
class Composer {
public:
    // Units are placed on the 1x map at every scale, so a larger shot shows
    // the same battle; only its drawing uses the finer map.
    Composer(const Setup &s, int scale)
        : s_(s), scale_(scale), rng_(s.seed), map_(renderTerrain(s.biome, {kViewW, kViewH}, s.seed)),
          fine_(scale > 1 ? renderTerrain(s.biome, {kViewW, kViewH}, s.seed, 1.f, {}, scale) : TerrainMap{}) {
    }

    // Each call appends to the layout vectors rather than clearing them, so a Composer is used for
    // one render.
    QImage render();

private:
    // Returns a spot near want and claims a square of half-size radius there, or nullopt after 120
    // failed tries.
    std::optional<QPointF> place(QPointF want, double spread, double radius);
    QPointF baseAnchor(int corner) const;
    void layoutBase(int corner, bool full, bool mine, QPointF towards);
    void layoutUnits();
    void paintGround(QImage &view);
    void paintEffects(QPainter &p);
    void nightfall(QImage &view, bool terrainPass);
    PanelInfo panelInfo(QPainter &p);
    // At 1x fine_ stays empty and the layout map doubles as the drawing map.
    const TerrainMap &fine() const { return scale_ > 1 ? fine_ : map_; }
    void beginScaled(QPainter &p) const;

    const Setup &s_;
    const int scale_;
    Rng rng_;
    TerrainMap map_;  // layout: where units may stand
    TerrainMap fine_; // drawing, when the shot is drawn larger
    // Squares and rectangles already claimed by buildings, walls, turrets and units; place rejects
    // any new square that intersects one.
    std::vector<QRectF> occupied_;
    // The double is the y used for painter's ordering; every closure draws in 1x world
    // coordinates, and concrete slabs use -1 so they sort before everything.
    std::vector<std::pair<double, std::function<void(QPainter &)>>> drawables_; // y-sorted scene items
    // Points just under each building where the night pass adds a lamp glow and window lights.
    std::vector<QPointF> lamps_;
    std::vector<Unit> units_;
};

// Every pass that draws world items calls this, so closures and effects work in 1x coordinates on
// the device-sized image.
void Composer::beginScaled(QPainter &p) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale_, scale_);
}

// The search widens with each attempt, k = spread * (0.3 + attempt / 40): with spread 55 the first
// try jitters by up to ±16.5 and the last by about ±180.
std::optional<QPointF> Composer::place(QPointF want, double spread, double radius) {
    for (int attempt = 0; attempt < 120; ++attempt) {
        const double k = spread * (0.3 + attempt / 40.0);
        const QPointF at = want + QPointF(rng_.range(-k, k), rng_.range(-k, k));
        // Keeps a 16-pixel margin inside the view and asks the 1x layout map whether the circle is
        // free.
        if (at.x() < 16 || at.y() < 16 || at.x() > kViewW - 16 || at.y() > kViewH - 16 ||
            !map_.isFree(at, radius))
            continue;
        // The claimed area is the circle's bounding square, recorded only on success.
        const QRectF me(at.x() - radius, at.y() - radius, radius * 2, radius * 2);
        if (std::none_of(occupied_.begin(), occupied_.end(),
                         [&](const QRectF &r) { return r.intersects(me); })) {
            occupied_.push_back(me);
            return at;
        }
    }
    return std::nullopt;
}

// Bases go where the ground is most open near the requested corner.
QPointF Composer::baseAnchor(int corner) const {
    // Nominal top-left of the 190x170 base box: x 8 on the left or 310 on the right, y 18 at the
    // top or 298 at the bottom.
    const QPointF nominal((corner % 2) ? kViewW - 200 : 8, corner < 2 ? 18 : kViewH - 182);
    QPointF best = nominal;
    int bestBlocked = 1 << 30;
    // A 4x4 grid of shifts from 0 to 60 in steps of 20, always moving inward from the corner.
    for (int dy = 0; dy <= 60; dy += 20) {
        for (int dx = 0; dx <= 60; dx += 20) {
            const QPointF a = nominal + QPointF((corner % 2) ? -dx : dx, corner < 2 ? dy : -dy);
            int blocked = 0;
            // Counts blocked samples on every fourth pixel of the box. Each shift costs (dx + dy)
            // / 4, so moving 60 both ways must clear at least 30 more samples than the nominal
            // spot to win.
            for (int y = 0; y < 170; y += 4)
                for (int x = 0; x < 190; x += 4)
                    blocked += map_.blocked[size_t(a.y() + y) * kViewW + size_t(a.x() + x)] > 0.5f;
            // bestBlocked starts huge so the unshifted candidate is taken first; strict less-than
            // keeps the earlier, less shifted spot on ties.
            if (blocked + (dx + dy) / 4 < bestBlocked) {
                bestBlocked = blocked + (dx + dy) / 4;
                best = a;
            }
        }
    }
    return best;
}

// A full base has yard, factory, power plant, silos and radar; an outpost has silos, power plant,
// radar and a wall. Then two gun turrets are set on the side facing `towards`. Offsets are within
// the 190-wide box, mirrored for right-hand corners.
void Composer::layoutBase(int corner, bool full, bool mine, QPointF towards) {
    const Team team = mine ? s_.player : s_.enemy;
    const QPointF anchor = baseAnchor(corner);
    const bool mirror = corner % 2;
    auto at = [&](double x, double y, double w, double h) {
        // Mirroring flips x inside the box, e.g. an 80-wide yard at x 10 starts at 190 - 10 - 80 =
        // 100 on a right-hand corner.
        const QRectF r(anchor.x() + (mirror ? 190 - x - w : x), anchor.y() + y, w, h);
        // Grows the claim by 20 above and 6 elsewhere, leaving room for walls and roofs drawn
        // above the footprint.
        occupied_.push_back(r.adjusted(-6, -20, 6, 6));
        return r;
    };
    // Buildings sort by their footprint's bottom edge, and each gets a lamp 2 pixels below it.
    auto add = [&](QRectF r, std::function<void(QPainter &)> f) {
        drawables_.push_back({r.bottom(), std::move(f)});
        lamps_.push_back(QPointF(r.center().x(), r.bottom() + 2));
    };
    // Drawn once at layout so the concrete closure replays the same slab tones whenever it runs,
    // whatever rng_ holds by then.
    const uint64_t sub = rng_.next();
    if (full) {
        const QRectF yard = at(10, 14, 80, 58), fac = at(112, 24, 62, 46), pow = at(12, 108, 54, 36);
        const QRectF silo = at(96, 124, 60, 30), radar = at(160, 100, 30, 22);
        drawables_.push_back({-1.0, [=](QPainter &p) {
                                  Rng r(sub);
                                  drawConcrete(p, yard.adjusted(-6, -6, 6, 6), r);
                                  drawConcrete(p, fac.adjusted(-4, -4, 4, 10), r);
                              }});
        add(yard, [=](QPainter &p) { drawConstructionYard(p, yard, team); });
        add(fac, [=](QPainter &p) { drawFactory(p, fac, team); });
        add(pow, [=](QPainter &p) { drawPowerPlant(p, pow, team); });
        add(silo, [=](QPainter &p) { drawSilos(p, silo.topLeft() + QPointF(10, 22), team, 3, 8); });
        add(radar, [=](QPainter &p) { drawRadar(p, radar, team); });
    } else {
        const QRectF silo = at(30, 40, 50, 30), pow = at(100, 30, 50, 34), radar = at(40, 112, 30, 22);
        drawables_.push_back({-1.0, [=](QPainter &p) {
                                  Rng r(sub);
                                  drawConcrete(p, pow.adjusted(-4, -4, 4, 8), r);
                              }});
        add(silo, [=](QPainter &p) { drawSilos(p, silo.topLeft() + QPointF(10, 22), team, 3, 8); });
        add(pow, [=](QPainter &p) { drawPowerPlant(p, pow, team); });
        add(radar, [=](QPainter &p) { drawRadar(p, radar, team); });
        // Not mirrored: offsets 20 and 170 are symmetric in the 190-wide box. The claimed
        // rectangle spans the wall plus a margin.
        const QPointF w0 = anchor + QPointF(20, 92), w1 = anchor + QPointF(170, 92);
        occupied_.push_back(QRectF(w0 - QPointF(4, 12), w1 + QPointF(4, 4)));
        // Sorted at the wall's y + 3 so items standing just below it draw over it.
        drawables_.push_back({w0.y() + 3, [=](QPainter &p) { drawWall(p, w0, w1); }});
    }
    // Gun turrets guard the side that faces the enemy.
    const QPointF centre = anchor + QPointF(95, 85);
    const double toward = angleTo(centre, towards);
    for (int i = -1; i <= 1; i += 2) {
        // Two spots 100 pixels from the base centre toward the enemy and 45 to either side; a
        // turret whose spot can't be placed is skipped.
        const auto pos = place(centre + dirOf(toward) * 100 + dirOf(toward + 90) * (i * 45.0), 10, 9);
        if (!pos)
            continue;
        const double aim = angleTo(*pos, towards) + rng_.range(-15, 15);
        drawables_.push_back({pos->y(), [=](QPainter &p) { drawGunTurret(p, *pos, aim, team, 1.2); }});
        Unit u;
        u.kind = Unit::Emplacement;
        // Lifted 6 to the turret head, matching drawGunTurret's lift of 5 * scale at scale 1.2, so
        // shots start at the head.
        u.pos = *pos - QPointF(0, 6);
        u.heading = aim;
        u.mine = mine;
        u.firing = rng_.chance(0.7);
        u.target = towards + QPointF(rng_.range(-30, 30), rng_.range(-30, 30));
        units_.push_back(u);
    }
}

// Each group faces the other, with each unit's heading jittered by up to 30 degrees and its target
// by up to 50 pixels around the opposing centre.
void Composer::layoutUnits() {
    for (int side = 0; side < 2; ++side) {
        const QPointF centre = side == 0 ? s_.playerAt : s_.enemyAt;
        const QPointF other = side == 0 ? s_.enemyAt : s_.playerAt;
        const double facing = angleTo(centre, other);
        auto addUnit = [&](Unit::Kind kind, double radius) {
            const auto pos = place(centre, 55, radius);
            if (!pos)
                return;
            Unit u;
            u.kind = kind;
            u.mine = side == 0;
            u.pos = *pos;
            u.heading = facing + rng_.range(-30, 30);
            u.target = other + QPointF(rng_.range(-50, 50), rng_.range(-50, 50));
            // Stored relative to heading so that heading + turret points at the target.
            u.turret = angleTo(u.pos, u.target) - u.heading;
            u.firing = rng_.chance(0.55);
            units_.push_back(u);
        };
        for (int i = 0; i < s_.tanks[side]; ++i)
            addUnit(Unit::Tank, 14);
        for (int i = 0; i < s_.walkers[side]; ++i)
            addUnit(Unit::Walker, 15);
        for (int i = 0; i < s_.squads[side]; ++i)
            addUnit(Unit::Squad, 11);
    }
    // Walks units in insertion order, which puts any emplacements first and player units before
    // enemy ones. Each tank has a 40% chance to become a wreck until the wreck budget runs out, so
    // the player's tanks are tried first.
    int wrecks = s_.wrecks;
    for (Unit &u : units_) {
        if (wrecks > 0 && u.kind == Unit::Tank && rng_.chance(0.4)) {
            u.dead = true;
            u.firing = false;
            --wrecks;
        }
    }
}

// Craters and track marks go on their own layer so that cliffs, water and
// lava can erase them.
void Composer::paintGround(QImage &view) {
    // Device-sized like the view while drawing uses 1x coordinates, so its pixels line up with the
    // drawing map's blocked mask.
    QImage layer(view.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        beginScaled(p);
        const QPointF front = (s_.playerAt + s_.enemyAt) / 2;
        for (int i = 0; i < s_.craters; ++i)
            drawCrater(p, front + QPointF(rng_.range(-150, 150), rng_.range(-120, 120)), rng_.range(5, 11),
                       rng_);
        for (const Unit &u : units_) {
            if (u.kind == Unit::Emplacement)
                continue;
            // Squads also get a route and use the same random numbers but draw nothing; only tanks
            // and walkers leave marks.
            const QPointF back = u.pos - dirOf(u.heading) * rng_.range(70, 150);
            QPainterPath route(back);
            route.quadTo(back + QPointF(rng_.range(-50, 50), rng_.range(-50, 50)), u.pos);
            if (u.kind == Unit::Tank)
                drawTracks(p, route, 12 * kUnitScale, s_.trackColor);
            else if (u.kind == Unit::Walker)
                drawFootprints(p, route, s_.trackColor);
        }
    }
    // Clears layer pixels wherever the drawing map is blocked above 0.5. This is why marks never
    // lie over cliffs, water or lava. The indexing assumes the layer matches that map's size.
    const std::vector<float> &blocked = fine().blocked;
    for (int y = 0; y < layer.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            if (blocked[size_t(y) * layer.width() + x] > 0.5f)
                row[x] = 0;
    }
    QPainter p(&view);
    p.drawImage(0, 0, layer);
}

// render runs the terrain pass after ground marks but before scene items, and the other pass after
// the items are drawn.
void Composer::nightfall(QImage &view, bool terrainPass) {
    if (terrainPass) {
        for (int y = 0; y < view.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(view.scanLine(y));
            for (int x = 0; x < view.width(); ++x) {
                const Col c = fromRgb(row[x]);
                // Desaturates 60% toward luminance, then tints blue; a grey of value v ends as
                // 0.36v red, 0.42v green and 0.62v blue.
                const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
                row[x] = toRgb(mix(c, Col{lum, lum, lum}, 0.6f) * Col{0.36f, 0.42f, 0.62f});
            }
        }
        return;
    }
    // Units and buildings get a milder moonlit tint so team colours survive.
    QPainter p(&view);
    // The multiply fill covers the whole view, so terrain already darkened by the first pass
    // darkens again.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(view.rect(), QColor(150, 165, 215));
    beginScaled(p);
    // Additive blending makes lamps and headlights brighten what is beneath rather than cover it.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (QPointF lamp : lamps_) {
        QRadialGradient g(lamp, 30);
        g.setColorAt(0, QColor(130, 105, 50, 110));
        g.setColorAt(1, QColor(130, 105, 50, 0));
        p.setBrush(g);
        p.drawEllipse(lamp, 30, 20);
        p.setBrush(QColor(255, 225, 140));
        for (int i = -2; i <= 2; ++i)
            p.drawRect(QRectF(lamp.x() + i * 6 - 1, lamp.y() - 9, 2, 1.5));
    }
    for (const Unit &u : units_) {
        // Only live tanks get headlights.
        if (u.dead || u.kind != Unit::Tank)
            continue;
        // n is perpendicular to the heading; the beam widens from 6 pixels at 13 ahead of the
        // centre to 18 pixels 34 further on.
        const QPointF d = dirOf(u.heading), n(-d.y(), d.x());
        const QPointF front = u.pos + d * 13;
        QLinearGradient g(front, front + d * 34);
        g.setColorAt(0, QColor(200, 190, 150, 80));
        g.setColorAt(1, QColor(200, 190, 150, 0));
        p.setBrush(g);
        p.drawPolygon(
            QPolygonF{front + n * 3, front - n * 3, front + d * 34 - n * 9, front + d * 34 + n * 9});
    }
}

void Composer::paintEffects(QPainter &p) {
    // One wind direction per shot, shared by all wreck smoke.
    const QPointF wind = dirOf(rng_.range(-60, 20)) * 60;
    for (const Unit &u : units_) {
        if (u.dead) {
            drawSmoke(p, u.pos, wind, 12, 5, QColor(60, 56, 52), rng_);
            drawFire(p, u.pos, 5, rng_);
            continue;
        }
        if (!u.firing)
            continue;
        // Half the shots land on target; misses scatter up to 14 pixels in each axis.
        const bool hit = rng_.chance(0.5);
        const QPointF impact =
            u.target + (hit ? QPointF() : QPointF(rng_.range(-14, 14), rng_.range(-14, 14)));
        if (u.kind == Unit::Walker) {
            const QPointF muzzle = u.pos + dirOf(u.heading) * 13 * kUnitScale;
            drawBeam(p, muzzle, impact, u.mine ? QColor(60, 200, 255) : QColor(255, 60, 140));
        } else if (u.kind == Unit::Squad) {
            // Missiles are drawn 40 to 80 percent of the way, still in flight, so they get no
            // impact.
            drawMissile(p, u.pos, u.pos + (impact - u.pos) * rng_.range(0.4, 0.8), rng_);
            continue;
        } else {
            // Emplacements aim straight at the impact point; tanks use their stored turret angle.
            const double aim = u.kind == Unit::Emplacement ? angleTo(u.pos, impact) : u.heading + u.turret;
            const QPointF muzzle = u.pos + dirOf(aim) * 15 * kUnitScale;
            const QPointF mid = muzzle + (impact - muzzle) * rng_.range(0.35, 1.0);
            drawTracer(p, muzzle, mid, u.mine ? QColor(255, 220, 120) : QColor(255, 140, 90), 34);
            // Only a tracer that reaches the impact point falls through to draw an impact.
            if (mid != impact)
                continue;
        }
        // Walker beams and tracers that reach the target end here: an explosion on a hit, a dust
        // puff on a miss.
        if (hit)
            drawExplosion(p, impact, rng_.range(5, 9), rng_);
        else
            drawSmoke(p, impact, QPointF(6, -4), 4, 3, QColor(150, 130, 110), rng_);
    }
    const QPointF front = (s_.playerAt + s_.enemyAt) / 2;
    for (int i = 0; i < 2; ++i)
        drawExplosion(p, front + QPointF(rng_.range(-80, 80), rng_.range(-60, 60)), rng_.range(10, 15), rng_);
}

// Selection markers for the player's current group; also gathers the
// mini-map blips.
PanelInfo Composer::panelInfo(QPainter &p) {
    // Every non-emplacement unit becomes a blip, dead ones included. At most three of the player's
    // live tanks or walkers get selection boxes and random health bars.
    PanelInfo info;
    int selected = 0;
    for (const Unit &u : units_) {
        if (u.kind == Unit::Emplacement)
            continue;
        info.blips.push_back({u.pos, u.mine});
        if (u.mine && !u.dead && selected < 3 && u.kind != Unit::Squad) {
            ++selected;
            const double r = 15 * kUnitScale;
            drawSelection(p, QRectF(u.pos - QPointF(r, r), QSizeF(2 * r, 2 * r)), QColor(120, 255, 120));
            drawHealthBar(p, u.pos - QPointF(0, r + 4), 24, rng_.range(0.25, 1.0));
        }
    }
    info.biome = s_.biome;
    info.seed = s_.seed;
    info.view = QSizeF(kViewW, kViewH);
    info.player = s_.player;
    info.enemy = s_.enemy;
    info.credits = s_.credits;
    info.power = s_.power;
    info.selected = s_.selected;
    info.building = s_.building;
    // Derived from the seed: 0.35 + 0.1 * (seed mod 5), so seed 3101 gives 0.45 and the range is
    // 0.35 to 0.75.
    info.progress = 0.35 + 0.1 * (s_.seed % 5);
    info.locked = s_.locked;
    info.scale = scale_;
    return info;
}

// Bases are laid out before units so buildings claim ground first. Effects and selection markers
// come after the night tint so they keep full brightness.
QImage Composer::render() {
    // Starts from the drawing map's image, so at scale above 1 the view already has device-pixel
    // size.
    QImage view = fine().image.convertToFormat(QImage::Format_RGB32);
    if (s_.playerBase >= 0)
        layoutBase(s_.playerBase, true, true, s_.enemyAt);
    if (s_.enemyBase >= 0)
        layoutBase(s_.enemyBase, false, false, s_.playerAt);
    layoutUnits();
    paintGround(view);
    if (s_.night)
        nightfall(view, true);

    if (s_.harvester) {
        // Placed 130 right and 80 below the player's group; if no spot is found the harvester is
        // left out.
        if (const auto hp = place(s_.playerAt + QPointF(130, 80), 40, 20)) {
            QPainterPath route(*hp + QPointF(-150, 70));
            route.quadTo(*hp + QPointF(-40, 60), *hp);
            QPainter p(&view);
            // These tracks go straight onto the view beneath all scene items and, unlike
            // paintGround's marks, are not cleared over blocked ground.
            p.scale(scale_, scale_);
            drawTracks(p, route, 24, s_.trackColor);
            const Team team = s_.player;
            // A fixed sub-seed keeps the harvester's smoke independent of rng_.
            const uint32_t sub = s_.seed + 1;
            const QPointF at = *hp;
            drawables_.push_back({at.y(), [=](QPainter &q) {
                                      Rng r(sub);
                                      drawSmoke(q, at + dirOf(160) * 24, QPointF(-50, 25), 9, 7,
                                                QColor(200, 150, 90), r);
                                      drawHarvester(q, at, -20, team, 1.15);
                                  }});
        }
    }
    for (const Unit &u : units_) {
        if (u.kind == Unit::Emplacement)
            continue;
        const Team team = u.mine ? s_.player : s_.enemy;
        // Each closure gets its own seed now, so wreck, stride and squad shapes do not depend on
        // draw order.
        const uint64_t sub = rng_.next();
        drawables_.push_back({u.pos.y(), [=](QPainter &q) {
                                  Rng r(sub);
                                  if (u.dead) {
                                      drawWreck(q, u.pos, u.heading, r, kUnitScale);
                                  } else if (u.kind == Unit::Tank) {
                                      drawTank(q, u.pos, u.heading, u.turret, team, kUnitScale, u.firing);
                                  } else if (u.kind == Unit::Walker) {
                                      drawWalker(q, u.pos, u.heading, team, kUnitScale, r.range(-0.8, 0.8));
                                  } else {
                                      // drawSquad takes no scale, so the squad is drawn at the
                                      // origin of a translated, scaled frame.
                                      q.save();
                                      q.translate(u.pos);
                                      q.scale(kUnitScale, kUnitScale);
                                      drawSquad(q, QPointF(0, 0), u.heading, team, r, 5);
                                      q.restore();
                                  }
                              }});
    }
    // stable_sort keeps insertion order for equal y, so the concrete pads, all at -1, still draw
    // in the order added.
    std::stable_sort(drawables_.begin(), drawables_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    {
        QPainter p(&view);
        beginScaled(p);
        for (auto &d : drawables_)
            d.second(p);
    }
    if (s_.night)
        nightfall(view, false);

    QPainter p(&view);
    beginScaled(p);
    paintEffects(p);
    // Uses the same painter, so selection boxes and health bars sit above the effects.
    const PanelInfo info = panelInfo(p);
    p.end();

    // (510 + 130) * scale by 480 * scale, e.g. 640x480 at scale 1. The view is copied before
    // sp.scale because it is already in device pixels.
    QImage shot((kViewW + kPanelW) * scale_, kViewH * scale_, QImage::Format_RGB32);
    QPainter sp(&shot);
    sp.drawImage(0, 0, view);
    sp.scale(scale_, scale_);
    // After sp.scale the panel rectangle is in 1x coordinates; info.scale tells the panel the
    // painter is already scaled.
    drawCommandPanel(sp, QRect(kViewW, 0, kPanelW, kViewH), info);
    return shot;
}

} // namespace

// index must lie in 0..kBattleShots-1. A fresh Composer per call means the same index and scale
// replay the same random sequence.
QImage makeBattleShot(int index, int scale) {
    Composer composer(kSetups[index], scale);
    return composer.render();
}

} // namespace picgen
