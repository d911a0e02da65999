// A close game-camera view on the desert: a harvester pulling away from a
// fresh, still burning crater.
#include "sprites.h"
#include "terrain.h"
#include "worlds.h"

namespace picgen {

namespace {

constexpr int kW = 188, kH = 164;
// The painter scales sprites up by this and renderTerrain gets its reciprocal, so ground and
// sprites zoom together.
constexpr double kMagnify = 1.5; // closer than the battle shots
const QPointF kOrigin(1500, 900);

// Scatters 26 pebbles over a disc of radius reach, each with a translucent shadow offset in
// proportion to its size s; four rng draws per pebble.
void scatterDebris(QPainter &p, QPointF c, double reach, Rng &rng) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 26; ++i) {
        // The square root spreads pebbles evenly over the disc's area instead of crowding them
        // near the centre.
        const double a = rng.range(0, 2 * kPi), d = reach * std::sqrt(rng.uniform());
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * d;
        const double s = rng.range(0.6, 1.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(at + QPointF(kShadowDx, kShadowDy) * s, s, s * 0.7);
        p.setBrush(rng.chance(0.3) ? QColor(150, 146, 138) : QColor(60, 50, 44));
        p.drawEllipse(at, s, s * 0.7);
    }
    p.restore();
}

// Blast crater: dark rays of thrown soot, a raised rim lit from the sun's
// side, a hollow shaded the other way, and embers on the floor.
void drawBlast(QPainter &p, QPointF c, double r, Rng &rng) {
    // Draws back to front: rays, scorch, rim, hollow, embers, then debris, each layer covering the
    // one before.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 22; ++i) {
        // 22 rays at even steps, each jittered up to 0.12 radians and 1.4 to 2.6 r long; their
        // bases overlap at c, so the soot is darkest there.
        const double a = i * 2 * kPi / 22 + rng.range(-0.12, 0.12), len = r * rng.range(1.4, 2.6);
        const QPointF dir(std::cos(a), std::sin(a)), side(-dir.y() * r * 0.3, dir.x() * r * 0.3);
        p.setBrush(QColor(30, 16, 10, 45));
        p.drawPolygon(QPolygonF{c + side, c + dir * len, c - side});
    }
    QRadialGradient scorch(c, r * 2.2);
    scorch.setColorAt(0, QColor(24, 14, 10, 210));
    scorch.setColorAt(0.6, QColor(40, 22, 12, 120));
    scorch.setColorAt(1, QColor(40, 22, 12, 0));
    p.setBrush(scorch);
    p.drawEllipse(c, r * 2.2, r * 2.0);
    QPolygonF lip;
    for (int i = 0; i < 20; ++i) {
        // Vertices sit 1.15 to 1.4 r out; the hollow of radius r drawn over them leaves a ragged
        // lip 0.15 to 0.4 r wide.
        const double a = i * 2 * kPi / 20, d = r * rng.range(1.15, 1.4);
        lip << c + QPointF(std::cos(a), std::sin(a)) * d;
    }
    QLinearGradient rimLight(c - QPointF(r, r), c + QPointF(r, r));
    rimLight.setColorAt(0, QColor(246, 200, 136));
    rimLight.setColorAt(0.5, QColor(170, 104, 56));
    rimLight.setColorAt(1, QColor(84, 46, 26));
    p.setBrush(rimLight);
    p.drawPolygon(lip);
    QLinearGradient hollow(c - QPointF(r, r), c + QPointF(r, r));
    hollow.setColorAt(0, QColor(22, 14, 10));
    hollow.setColorAt(0.6, QColor(50, 30, 20));
    hollow.setColorAt(1, QColor(120, 70, 38));
    p.setBrush(hollow);
    p.drawEllipse(c, r, r * 0.92);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < 14; ++i) {
        // The box corner (0.7, 0.6) gives 0.49 + (0.6/0.92)² ≈ 0.92 < 1, so every ember centre
        // lies inside the hollow.
        const QPointF at = c + QPointF(rng.range(-0.7, 0.7), rng.range(-0.6, 0.6)) * r;
        const double s = rng.range(0.6, 1.6);
        QRadialGradient ember(at, s * 2);
        ember.setColorAt(0, QColor(255, 170, 60, 220));
        ember.setColorAt(1, QColor(255, 60, 0, 0));
        p.setBrush(ember);
        p.drawEllipse(at, s * 2, s * 2);
    }
    // Restoring drops additive blending before the debris is drawn; the debris reach of 2.6 r
    // matches the longest ray.
    p.restore();
    scatterDebris(p, c, r * 2.6, rng);
}

} // namespace

QImage makeBurningCrater(int scale) {
    QImage img =
        renderTerrain(Biome::Desert, QSize(kW, kH), 5507, float(1.0 / kMagnify), kOrigin, scale).image;
    // One generator feeds every draw below in call order; adding, removing or reordering a call
    // changes all later randomness.
    Rng rng(5507);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kMagnify * scale, kMagnify * scale);
    const QPointF crater(42, 60), harvester(90, 66);
    QPainterPath trail(QPointF(-10, 112));
    trail.cubicTo(QPointF(30, 100), QPointF(60, 84), harvester + QPointF(-14, 8));
    // Back to front: tracks, blast, harvester and its markers, then smoke, then additive fire that
    // brightens the smoke.
    drawTracks(p, trail, 20, QColor(90, 50, 20, 80));
    drawBlast(p, crater, 12, rng);
    drawCrater(p, QPointF(20, 22), 5, rng);
    drawHarvester(p, harvester, -28, Team{QColor(52, 104, 214)}, 1.0);
    drawSelection(p, QRectF(harvester - QPointF(22, 22), QSizeF(44, 44)), QColor(120, 255, 120));
    // 0.55 lies between drawHealthBar's 0.3 and 0.6 thresholds, giving a yellow fill (30 − 1) ×
    // 0.55 ≈ 16 units long.
    drawHealthBar(p, harvester - QPointF(0, 26), 30, 0.55);
    drawSmoke(p, crater + QPointF(2, -2), QPointF(34, -70), 22, 8, QColor(40, 36, 34), rng);
    drawSmoke(p, crater + QPointF(4, -8), QPointF(24, -50), 12, 6, QColor(30, 28, 26), rng);
    for (const QPointF &f :
         {crater + QPointF(-4, 2), crater + QPointF(4, -3), crater + QPointF(1, 5), crater})
        drawFire(p, f, rng.range(4.5, 6.5), rng);
    drawFire(p, crater + QPointF(20, 14), 2.2, rng);
    p.end();
    vignette(img, 0.4f);
    return img;
}

} // namespace picgen
