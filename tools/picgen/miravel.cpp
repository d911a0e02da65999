// Miravel from the game's camera: green lowland cut by a river, lakes with
// sandy shores, a House Corvane base and a Drakmoor raid over the bridge.
// The viewer shows the top-left part, so the action sits there.
#include "sprites.h"
#include "terrain.h"
#include "worlds.h"

namespace picgen {

namespace {

// Logical size of the picture, before it is multiplied by `scale`.
constexpr int kW = 1024, kH = 768;
constexpr uint32_t kSeed = 3203;
const QPointF kOrigin(1000, 1260); // where in the world this view looks
const Team kCorvane{QColor(52, 104, 214)}, kDrakmoor{QColor(200, 46, 34)};

// Unit vector for an angle in degrees. Since image y points down, positive angles turn clockwise
// on screen.
QPointF dirOf(double degrees) {
    return QPointF(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180));
}
// Returns the angle in degrees from `from` to `to`, in the same convention as dirOf: 0 points
// right and 90 points down the image.
double angleTo(QPointF from, QPointF to) {
    return std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / kPi;
}

// Steel truss bridge seen from above, lying across `from`-`to`.
void drawBridge(QPainter &p, QPointF from, QPointF to, double width) {
    // The painter is rotated so that local x runs along from→to. The call used here, (258,392) to
    // (336,392), gives len = 78 and angle 0.
    const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(from);
    p.rotate(angleTo(from, to));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 30, 110)); // shadow on the water
    // The shadow is offset to the local +y side and inset 6 units at each end.
    p.drawRect(QRectF(6, width * 0.5, len - 12, width * 0.7));
    QLinearGradient deck(0, -width / 2, 0, width / 2);
    deck.setColorAt(0, QColor(150, 148, 140));
    deck.setColorAt(1, QColor(104, 100, 94));
    p.setBrush(deck);
    p.drawRect(QRectF(0, -width / 2, len, width));
    p.setPen(QPen(QColor(70, 68, 64), 0.7));
    // Planks are drawn every 6 units. The loop then draws both rails, each a dark line with a
    // light edge 0.6 units inside it.
    for (double x = 4; x < len; x += 6)
        p.drawLine(QPointF(x, -width / 2 + 1), QPointF(x, width / 2 - 1));
    for (double side : {-1.0, 1.0}) {
        p.setPen(QPen(QColor(60, 62, 66), 2.2));
        p.drawLine(QPointF(0, side * width / 2), QPointF(len, side * width / 2));
        p.setPen(QPen(QColor(180, 184, 188), 0.8));
        p.drawLine(QPointF(0, side * width / 2 - 0.6), QPointF(len, side * width / 2 - 0.6));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 88, 84));
    // The two abutment blocks are 5 units wide, one at each end, and overhang the deck by 2 units
    // on each side.
    for (double x : {0.0, len - 5})
        p.drawRect(QRectF(x, -width / 2 - 2, 5, width + 4));
    p.restore();
}

// A hand-placed unit. `heading` is in degrees in the dirOf convention, and `target` drives both
// turret aim and shots. `selected` defaults to false, so only entries that list it get marked.
struct Piece {
    enum Kind { Tank, Walker, Squad } kind;
    QPointF pos;
    double heading;
    bool corvane;
    bool firing;
    QPointF target;
    bool selected = false;
};

// Both sides, placed by hand on open ground: Corvane holds the east bank,
// Drakmoor pushes over the bridge from the west.
std::vector<Piece> forces() {
    const QPointF bridgeHead(300, 392), base(430, 410);
    // Firing pieces aim at positions of enemy pieces. For example, the Drakmoor tank at (298,392)
    // targets (392,372), which is the first Corvane tank, and the Drakmoor walker targets the
    // Corvane walker at (376,474). Four Corvane pieces are selected.
    return {
        {Piece::Tank, {392, 372}, 185, true, true, {306, 388}, true},
        {Piece::Tank, {404, 418}, 175, true, true, {290, 396}, true},
        {Piece::Tank, {430, 452}, 200, true, false, bridgeHead, true},
        {Piece::Walker, {376, 474}, 170, true, true, {254, 410}, true},
        {Piece::Squad, {440, 372}, 190, true, false, bridgeHead},
        {Piece::Tank, {520, 300}, 200, true, false, bridgeHead},
        {Piece::Tank, {320, 54}, 170, true, false, {180, 70}},
        {Piece::Tank, {352, 70}, 165, true, false, {180, 70}},
        {Piece::Tank, {298, 392}, 0, false, true, {392, 372}},
        {Piece::Tank, {232, 372}, 10, false, true, {404, 418}},
        {Piece::Tank, {206, 404}, -5, false, false, base},
        {Piece::Walker, {240, 418}, 20, false, true, {376, 474}},
        {Piece::Tank, {162, 380}, 5, false, true, {392, 372}},
        {Piece::Squad, {200, 356}, 0, false, false, base},
        {Piece::Squad, {120, 400}, -10, false, false, base},
        {Piece::Tank, {96, 364}, 15, false, false, base},
        {Piece::Tank, {62, 226}, 60, false, false, bridgeHead},
        {Piece::Tank, {96, 262}, 55, false, false, bridgeHead},
        {Piece::Squad, {40, 270}, 50, false, false, bridgeHead},
        {Piece::Tank, {424, 300}, 150, true, false, bridgeHead},
        {Piece::Walker, {808, 330}, 200, true, false, base},
        {Piece::Walker, {790, 372}, 195, true, false, base},
    };
}

void drawPiece(QPainter &p, const Piece &u, Rng &rng) {
    const Team &team = u.corvane ? kCorvane : kDrakmoor;
    switch (u.kind) {
    case Piece::Tank:
        // The turret angle is passed relative to the hull. For the first piece, at (392,372) with
        // heading 185 and target (306,388), angleTo gives about 169.5, so the turret is turned
        // about -15.5 degrees.
        drawTank(p, u.pos, u.heading, angleTo(u.pos, u.target) - u.heading, team, 1.3, u.firing);
        break;
    case Piece::Walker:
        // Each walker draws a random value from `rng`, so adding or reordering pieces changes the
        // later random draws.
        drawWalker(p, u.pos, u.heading, team, 1.3, rng.range(-0.8, 0.8));
        break;
    case Piece::Squad:
        drawSquad(p, u.pos, u.heading, team, rng, 5);
        break;
    }
}

void drawShots(QPainter &p, const std::vector<Piece> &units, Rng &rng) {
    for (const Piece &u : units) {
        if (!u.firing)
            continue;
        // The shot starts 19 units along the aim line from the unit's centre.
        const QPointF muzzle = u.pos + dirOf(angleTo(u.pos, u.target)) * 19;
        // Walker beams reach their target. Tank tracers stop at a random 55% to 95% of the
        // distance from the muzzle.
        if (u.kind == Piece::Walker)
            drawBeam(p, muzzle, u.target, u.corvane ? QColor(80, 200, 255) : QColor(255, 60, 60));
        else
            drawTracer(p, muzzle, muzzle + (u.target - muzzle) * rng.range(0.55, 0.95), QColor(255, 210, 120),
                       40);
    }
}

void drawSelectionMarks(QPainter &p, const std::vector<Piece> &units, Rng &rng) {
    for (const Piece &u : units) {
        if (!u.selected)
            continue;
        // The box is 32 units across and centred on the unit. The health bar sits 4 units above
        // the box's top edge with a random fill of 35% to 100%.
        const double r = 16;
        drawSelection(p, QRectF(u.pos - QPointF(r, r), QSizeF(2 * r, 2 * r)), QColor(120, 255, 120));
        drawHealthBar(p, u.pos - QPointF(0, r + 4), 24, rng.range(0.35, 1.0));
    }
}

void drawGroundMarks(QPainter &p, Rng &rng) {
    const QColor rut(60, 48, 24, 70);
    // The western ruts end at (330,392), the bridge's eastern end. The other two curves lead from
    // the base towards the northern and southern flanks.
    QPainterPath west(QPointF(-10, 380));
    west.cubicTo(QPointF(90, 372), QPointF(180, 400), QPointF(330, 392));
    drawTracks(p, west, 14, rut);
    QPainterPath patrol(QPointF(560, 150));
    patrol.cubicTo(QPointF(470, 60), QPointF(420, 70), QPointF(300, 60));
    drawTracks(p, patrol, 14, rut);
    QPainterPath supply(QPointF(520, 250));
    supply.cubicTo(QPointF(480, 320), QPointF(420, 340), QPointF(400, 430));
    drawTracks(p, supply, 14, rut);
    const QPointF craters[] = {{352, 402}, {330, 440}, {250, 380}, {372, 346}, {186, 420}, {420, 480}};
    for (QPointF c : craters)
        drawCrater(p, c, rng.range(6, 10), rng);
}

void drawBase(QPainter &p, Rng &rng) {
    // Concrete is laid before the buildings so that they sit on it. The walls and turrets near x =
    // 350 guard the bridge approach.
    drawConcrete(p, QRectF(448, 80, 200, 170), rng);
    drawConcrete(p, QRectF(440, 250, 70, 40), rng);
    drawConstructionYard(p, QRectF(458, 92, 84, 62), kCorvane);
    drawFactory(p, QRectF(566, 128, 66, 48), kCorvane);
    drawSilos(p, QPointF(462, 276), kCorvane, 3, 8);
    drawPowerPlant(p, QRectF(456, 190, 56, 38), kCorvane);
    drawPowerPlant(p, QRectF(522, 196, 56, 38), kCorvane);
    drawRadar(p, QRectF(600, 206, 32, 24), kCorvane);
    drawWall(p, QPointF(350, 300), QPointF(350, 330));
    drawWall(p, QPointF(354, 456), QPointF(360, 500));
    drawGunTurret(p, QPointF(352, 344), 170, kCorvane, 1.3);
    drawGunTurret(p, QPointF(356, 436), 190, kCorvane, 1.3);
}

// The order sets the layering. Wrecks and the first smoke lie under the units, shots and
// explosions lie over them, and selection marks come last so nothing hides them.
void drawBattle(QPainter &p, Rng &rng) {
    const std::vector<Piece> units = forces();
    drawWreck(p, QPointF(276, 396), 10, rng, 1.3);
    drawWreck(p, QPointF(414, 340), 140, rng, 1.3);
    drawSmoke(p, QPointF(276, 392), QPointF(110, -60), 14, 7, QColor(70, 66, 60), rng);
    for (const Piece &u : units)
        drawPiece(p, u, rng);
    drawShots(p, units, rng);
    drawExplosion(p, QPointF(352, 350), 12, rng);
    drawExplosion(p, QPointF(296, 402), 10, rng);
    drawExplosion(p, QPointF(404, 430), 9, rng);
    drawFire(p, QPointF(414, 338), 6, rng);
    drawSmoke(p, QPointF(414, 334), QPointF(120, -80), 16, 8, QColor(80, 74, 68), rng);
    drawMissile(p, QPointF(460, 160), QPointF(380, 300), rng);
    drawSelectionMarks(p, units, rng);
}

// A little atmosphere: soft bright haze drifting over the ground.
void mist(QImage &img, int scale) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const float k =
                0.16f * smoothstep(0.45f, 0.85f, fbm(x / (200.f * scale), y / (150.f * scale), 83, 5));
            row[x] = toRgb(mix(fromRgb(row[x]), rgb(226, 236, 240), k));
        }
    }
}

} // namespace

QImage makeMiravelView(int scale) {
    // The terrain is generated around kOrigin with the same seed that drives `rng` below. The
    // whole picture therefore depends only on kSeed.
    QImage img = renderTerrain(Biome::Temperate, QSize(kW, kH), kSeed, 1.f, kOrigin, scale).image;
    Rng rng(kSeed);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // All drawing below is in logical 1024×768 units. The painter's scale maps those units to
        // device pixels.
        p.scale(scale, scale);
        drawGroundMarks(p, rng);
        drawBridge(p, QPointF(258, 392), QPointF(336, 392), 14);
        drawBase(p, rng);
        drawBattle(p, rng);
    }
    mist(img, scale);
    vignette(img, 0.35f);
    return img;
}

} // namespace picgen
