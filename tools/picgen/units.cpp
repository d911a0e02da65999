// Vehicles and troops seen from above. Sprites are laid out facing +x in a
// local frame of roughly 20 px, then rotated and scaled into place.
#include "sprites.h"
#include "terrain.h"

namespace picgen {

namespace {

// Shadows fall away from the sun; the offset grows with how tall the unit is.
QPointF shadowOffset(double lift) { return QPointF(kShadowDx, kShadowDy) * lift; }

// Saves painter state before setting the local frame. Every call must be matched by p.restore(),
// as each caller here does.
void beginLocal(QPainter &p, QPointF pos, double heading, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(pos);
    p.rotate(heading);
    p.scale(scale, scale);
}

void drawTreads(QPainter &p, QRectF band) {
    QLinearGradient g(0, band.top(), 0, band.bottom());
    g.setColorAt(0, QColor(62, 60, 55));
    g.setColorAt(1, QColor(22, 21, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(band, 1.2, 1.2);
    p.setPen(QPen(QColor(88, 86, 80), 0.45));
    // Cross lines every 1.8 units, stopping at least 0.5 short of the band's right end.
    for (double x = band.left() + 1.0; x < band.right() - 0.5; x += 1.8)
        p.drawLine(QPointF(x, band.top() + 0.4), QPointF(x, band.bottom() - 0.4));
}

// save/restore keeps the Plus mode from leaking into the caller's later drawing.
void muzzleFlash(QPainter &p, QPointF at, double size) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient g(at, size);
    g.setColorAt(0, QColor(255, 255, 230, 255));
    g.setColorAt(0.3, QColor(255, 210, 90, 220));
    g.setColorAt(1, QColor(255, 90, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, size, size * 0.7);
    p.restore();
}

// The gradient runs diagonally from top-left (light) to bottom-right (dark), shading every body
// the same way.
QBrush bodyGradient(const Team &team, QRectF box) {
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, team.light());
    g.setColorAt(0.55, team.base);
    g.setColorAt(1, team.dark());
    return g;
}

} // namespace

// heading and turret are in degrees. The shadow is drawn first, in its own frame shifted by
// shadowOffset(4 * scale), so the body covers part of it.
void drawTank(QPainter &p, QPointF pos, double heading, double turret, const Team &team, double scale,
              bool firing) {
    beginLocal(p, pos + shadowOffset(4 * scale), heading, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 95));
    p.drawRoundedRect(QRectF(-10.5, -6.5, 21, 13), 2.5, 2.5);
    p.restore();

    beginLocal(p, pos, heading, scale);
    drawTreads(p, QRectF(-10.5, -6.6, 21, 3.2));
    drawTreads(p, QRectF(-10.5, 3.4, 21, 3.2));
    const QPolygonF hull{{-9.5, -4.6}, {7, -4.6}, {10, -2.6}, {10, 2.6}, {7, 4.6}, {-9.5, 4.6}};
    p.setBrush(bodyGradient(team, QRectF(-8, -5, 16, 10)));
    p.setPen(QPen(team.dark().darker(130), 0.6));
    p.drawPolygon(hull);
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.6));
    // Grille lines across the rear deck, every 1.2 units from x = -8.6.
    for (double x = -8.6; x < -5.0; x += 1.2)
        p.drawLine(QPointF(x, -3), QPointF(x, 3));

    // This rotation stacks on the hull heading, so turret is an angle relative to the hull.
    p.rotate(turret);
    QLinearGradient barrel(0, -1, 0, 1);
    barrel.setColorAt(0, QColor(160, 160, 152));
    barrel.setColorAt(1, QColor(48, 48, 46));
    p.setPen(QPen(QColor(20, 20, 20), 0.4));
    p.setBrush(barrel);
    p.drawRect(QRectF(2, -0.9, 10, 1.8));
    p.drawRect(QRectF(11, -1.3, 2.2, 2.6));
    // The focal point is offset up and left, placing the highlight off-centre on the dome.
    QRadialGradient dome(QPointF(-2, -1.6), 6.5, QPointF(-2.6, -2.3));
    dome.setColorAt(0, team.light().lighter(115));
    dome.setColorAt(0.6, team.base);
    dome.setColorAt(1, team.dark());
    p.setBrush(dome);
    p.setPen(QPen(team.dark().darker(140), 0.5));
    p.drawEllipse(QPointF(-1, 0), 4.6, 4.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(QPointF(-2.4, 1.5), 1.2, 1.2);
    // The flash sits at x = 15, just beyond the muzzle block that ends at 13.2.
    if (firing)
        muzzleFlash(p, QPointF(15, 0), 5.5);
    p.restore();
}

void drawWalker(QPainter &p, QPointF pos, double heading, const Team &team, double scale, double stride) {
    // The shadow is offset more than the tank's (7 vs 4 times scale). Its legs use the same stride
    // so they match the real ones.
    beginLocal(p, pos + shadowOffset(7 * scale), heading, scale);
    p.setPen(QPen(QColor(0, 0, 0, 80), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(QPointF(0, 0), 7.5, 7);
    p.drawLine(QPointF(0, -4), QPointF(7 * stride + 1, -8));
    p.drawLine(QPointF(0, 4), QPointF(-7 * stride + 1, 8));
    p.restore();

    beginLocal(p, pos, heading, scale);
    for (int side : {-1, 1}) {
        // The two legs reach opposite ways. Stride 0.7 puts the side -1 foot at x = 5.9 and the
        // side +1 foot at x = -3.9.
        const double reach = side < 0 ? stride : -stride;
        // The knee is 2 units behind the hip-foot midpoint and 1 unit farther out than the foot,
        // so each leg bends outward.
        const QPointF hip(0, side * 4.0), foot(7 * reach + 1, side * 8.5),
            knee((hip.x() + foot.x()) / 2 - 2, side * 9.5);
        // A thick dark stroke, then a thin light one on the same polyline, gives each leg a lit
        // core.
        p.setPen(QPen(QColor(40, 40, 42), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{hip, knee, foot});
        p.setPen(QPen(QColor(120, 120, 118), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF{hip, knee, foot});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 32));
        p.drawRoundedRect(QRectF(foot.x() - 2.4, foot.y() - 1.6, 4.8, 3.2), 1, 1);
    }
    const QPolygonF body{{-6, -4}, {-3, -6.5}, {4, -6.5}, {7.5, -3}, {7.5, 3}, {4, 6.5}, {-3, 6.5}, {-6, 4}};
    p.setBrush(bodyGradient(team, QRectF(-6, -6, 13, 12)));
    p.setPen(QPen(team.dark().darker(140), 0.6));
    p.drawPolygon(body);
    // Twin guns on both flanks, each shaded across its own width.
    for (int side : {-1, 1}) {
        QLinearGradient gun(0, side * 6.0 - 1.2, 0, side * 6.0 + 1.2);
        gun.setColorAt(0, QColor(150, 150, 148));
        gun.setColorAt(1, QColor(50, 50, 50));
        p.setBrush(gun);
        p.setPen(QPen(QColor(20, 20, 20), 0.4));
        p.drawRect(QRectF(-1, side * 6.0 - 1.4, 11, 2.8));
    }
    QRadialGradient glass(QPointF(3.6, -1.2), 3.5);
    glass.setColorAt(0, QColor(180, 230, 255));
    glass.setColorAt(0.4, QColor(40, 80, 110));
    glass.setColorAt(1, QColor(10, 20, 30));
    p.setBrush(glass);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(3.2, 0), 2.8, 3.2);
    p.restore();
}

// Places count soldiers in a V behind pos. row = (i+1)/2, so i = 0 is at pos, i = 1 and 2 are 4
// units back at lateral -4 and +4, and i = 3 and 4 are 8 back at -8 and +8. A count of 0 or less
// draws nothing.
void drawSquad(QPainter &p, QPointF pos, double heading, const Team &team, Rng &rng, int count) {
    const double rad = heading * kPi / 180.0;
    // side is fwd turned 90 degrees, giving the lateral axis of the formation.
    const QPointF fwd(std::cos(rad), std::sin(rad)), side(-fwd.y(), fwd.x());
    for (int i = 0; i < count; ++i) {
        const int row = (i + 1) / 2;
        const double lateral = (i % 2 ? -1 : 1) * row * 4.0;
        const QPointF at =
            pos - fwd * (row * 4.0) + side * lateral + QPointF(rng.range(-1, 1), rng.range(-1, 1));
        // Each soldier gets its own frame at fixed scale 1.0 and a heading varied by up to 20
        // degrees.
        beginLocal(p, at, heading + rng.range(-20, 20), 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QPointF(1.6, 1.4), 2.0, 1.6);
        p.setBrush(team.base);
        p.setPen(QPen(team.dark(), 0.4));
        p.drawEllipse(QPointF(0, 0), 1.7, 2.1);
        p.setPen(QPen(QColor(25, 25, 25), 0.7));
        p.drawLine(QPointF(0.5, 1.0), QPointF(3.6, 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(team.dark());
        p.drawEllipse(QPointF(0.3, 0), 1.0, 1.0);
        p.restore();
    }
}

void drawHarvester(QPainter &p, QPointF pos, double heading, const Team &team, double scale) {
    // The shadow is offset by 6 times scale, between the tank's and the walker's.
    beginLocal(p, pos + shadowOffset(6 * scale), heading, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawRoundedRect(QRectF(-17, -11, 38, 22), 3, 3);
    p.restore();

    beginLocal(p, pos, heading, scale);
    drawTreads(p, QRectF(-17, -11, 30, 4.5));
    drawTreads(p, QRectF(-17, 6.5, 30, 4.5));
    // The body is always ochre. The team colour appears only on the rear stripe at x = -16.
    const Team ochre{QColor(196, 150, 60)};
    p.setBrush(bodyGradient(ochre, QRectF(-16, -8, 30, 16)));
    p.setPen(QPen(QColor(70, 50, 20), 0.7));
    p.drawRoundedRect(QRectF(-16, -7.5, 29, 15), 2, 2);
    // Intake drum: the part that makes it read as a harvester.
    QLinearGradient drum(0, -10, 0, 10);
    drum.setColorAt(0, QColor(120, 118, 110));
    drum.setColorAt(0.5, QColor(200, 198, 190));
    drum.setColorAt(1, QColor(60, 58, 54));
    p.setBrush(drum);
    p.setPen(QPen(QColor(30, 30, 30), 0.5));
    p.drawRect(QRectF(13, -10.5, 5, 21));
    p.setPen(QPen(QColor(40, 40, 38), 0.8));
    // Diagonal slats spaced 2.2 apart down the drum.
    for (double y = -9.5; y < 10.0; y += 2.2)
        p.drawLine(QPointF(13.5, y), QPointF(18.5, y + 1.2));
    p.setBrush(QColor(150, 70, 30));
    p.setPen(QPen(QColor(60, 30, 15), 0.5));
    p.drawRect(QRectF(-13, -5, 14, 10));
    p.setBrush(QColor(214, 110, 46));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(-12, -4, 12, 8));
    p.setBrush(team.base);
    p.drawRect(QRectF(-16, -7.5, 2.2, 15));
    QLinearGradient cab(4, -6, 11, 0);
    cab.setColorAt(0, QColor(160, 220, 250));
    cab.setColorAt(1, QColor(20, 40, 60));
    p.setBrush(cab);
    p.drawRoundedRect(QRectF(5, -6.5, 6, 5), 1, 1);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(-4, 5.8), 1.3, 1.3);
    p.restore();
}

// No separate shadow pass. The scorch mark is drawn first, under the hull.
void drawWreck(QPainter &p, QPointF pos, double heading, Rng &rng, double scale) {
    beginLocal(p, pos, heading, scale);
    p.setPen(Qt::NoPen);
    QRadialGradient scorch(QPointF(0, 0), 16);
    scorch.setColorAt(0, QColor(10, 8, 6, 150));
    scorch.setColorAt(1, QColor(10, 8, 6, 0));
    p.setBrush(scorch);
    p.drawEllipse(QPointF(0, 0), 16, 14);
    p.setBrush(QColor(28, 26, 24));
    p.drawRoundedRect(QRectF(-10.5, -6.6, 21, 3.2), 1, 1);
    p.drawRoundedRect(QRectF(-10, 3.6, 19, 3), 1, 1);
    p.setBrush(QColor(52, 46, 40));
    p.setPen(QPen(QColor(20, 18, 16), 0.6));
    p.drawPolygon(QPolygonF{{-9.5, -4.6}, {7, -4.6}, {10, -2.6}, {9, 2.6}, {5, 4.6}, {-9.5, 4.0}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 50, 30));
    // Each spot takes four rng draws, so a wreck consumes a fixed number of draws per call.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(rng.range(-7, 7), rng.range(-3, 3)), rng.range(0.6, 1.4), rng.range(0.6, 1.4));
    // The turret is moved and turned relative to the hull frame and left lying loose beside it.
    p.translate(rng.range(3, 7), rng.range(-5, 5));
    p.rotate(rng.range(0, 360));
    p.setBrush(QColor(40, 36, 32));
    p.drawEllipse(QPointF(0, 0), 4, 3.6);
    p.setBrush(QColor(30, 28, 26));
    p.drawRect(QRectF(2, -0.8, 7, 1.6));
    p.restore();
}

} // namespace picgen
