// Top-down game sprites (vehicles, infantry, structures) and battle effects,
// drawn with QPainter straight onto a rendered terrain.
#pragma once

#include "common.h"

#include <QPointF>
#include <QRectF>

namespace picgen {

// Team shades all derive from `base` through QColor's HSV value scaling.
struct Team {
    QColor base;
    // lighter(150) multiplies the value by 1.5; a base of value 120 gives 180, and one that would
    // pass 255 is capped there with its saturation lowered instead.
    QColor light() const { return base.lighter(150); }
    // darker(190) divides the value by 1.9, so a value of 190 becomes 100.
    QColor dark() const { return base.darker(190); }
};

// ---- vehicles and troops (heading in degrees, 0 = facing right) ----------
void drawTank(QPainter &p, QPointF pos, double heading, double turret, const Team &team, double scale = 1.0,
              bool firing = false);
// Heading is in degrees as for the other units; stride defaults to 0.0.
void drawWalker(QPainter &p, QPointF pos, double heading, const Team &team, double scale = 1.0,
                double stride = 0.0);
// Unlike the vehicles it takes no scale, but a count that defaults to 5 and an Rng.
void drawSquad(QPainter &p, QPointF pos, double heading, const Team &team, Rng &rng, int count = 5);
void drawHarvester(QPainter &p, QPointF pos, double heading, const Team &team, double scale = 1.0);
// Takes no Team, so a wreck carries no team colour.
void drawWreck(QPainter &p, QPointF pos, double heading, Rng &rng, double scale = 1.0);

// ---- structures in 3/4 view; `foot` is the ground footprint --------------
void drawConstructionYard(QPainter &p, QRectF foot, const Team &team);
void drawFactory(QPainter &p, QRectF foot, const Team &team);
void drawGunTurret(QPainter &p, QPointF pos, double aim, const Team &team, double scale = 1.0);
// Drawn about one point rather than a footprint; count defaults to 3 and radius to 9.0.
void drawSilos(QPainter &p, QPointF pos, const Team &team, int count = 3, double radius = 9.0);
void drawPowerPlant(QPainter &p, QRectF foot, const Team &team);
void drawRadar(QPainter &p, QRectF foot, const Team &team);
// A wall runs between two points instead of filling a footprint, and has no team.
void drawWall(QPainter &p, QPointF a, QPointF b);
void drawConcrete(QPainter &p, QRectF area, Rng &rng);
// Box with roof, front wall and cast shadow; returns the roof rectangle.
QRectF drawBlock(QPainter &p, QRectF foot, double height, const QColor &roof, const QColor &wall);
// Paired with drawBlock as the round counterpart, standing on `base`.
void drawCylinder(QPainter &p, QPointF base, double radius, double height, const QColor &color);

// ---- effects ---------------------------------------------------------------
void drawExplosion(QPainter &p, QPointF c, double radius, Rng &rng);
void drawFire(QPainter &p, QPointF c, double radius, Rng &rng);
void drawSmoke(QPainter &p, QPointF start, QPointF drift, int puffs, double size, const QColor &tint,
               Rng &rng);
void drawCrater(QPainter &p, QPointF c, double radius, Rng &rng);
void drawTracks(QPainter &p, const QPainterPath &route, double gauge, const QColor &color);
void drawFootprints(QPainter &p, const QPainterPath &route, const QColor &color);
// The streak length defaults to 26.0 units, independent of the distance from `from` to `to`.
void drawTracer(QPainter &p, QPointF from, QPointF to, const QColor &color, double length = 26.0);
void drawBeam(QPainter &p, QPointF from, QPointF to, const QColor &color);
void drawMissile(QPainter &p, QPointF from, QPointF to, Rng &rng);
void drawHealthBar(QPainter &p, QPointF centre, double width, double fraction);
void drawSelection(QPainter &p, QRectF box, const QColor &color);

} // namespace picgen
