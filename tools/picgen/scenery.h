// Eye-level landscape painting used by the fan art: skies, mountain ranges,
// perspective ground, and side-view machines.
#pragma once

#include "common.h"
#include "sprites.h"

#include <functional>

namespace picgen {

struct SkyStops {
    Ramp colours; // by height fraction, 0 = top of image, 1 = horizon
    QPointF sun;
    double sunRadius;
    QColor sunColour;
};
void paintSky(QImage &img, int horizon, const SkyStops &sky);

// Clouds in the band [top, bottom], lit from below by `light`.
void paintClouds(QImage &img, int top, int bottom, const Col &shade, const Col &light, float cover,
                 uint32_t seed);

// A ridge line resting on `baseY`, faded towards `fog` by `haze`.
struct Range {
    int baseY;
    float height;
    float scale;
    Col rock;
    Col snow; // used above `snowLine` (fraction of height); snowLine > 1 disables
    float snowLine;
    Col fog;
    float haze;
    uint32_t seed;
    float flatTop = 1.f; // < 1 cuts peaks off into mesas at this fraction of `height`
};
void paintRange(QImage &img, const Range &range);

// Ground plane seen from a camera `eye` units high; `surface` gets world
// x and depth and returns the lit colour.
void paintGround(QImage &img, int horizon, float eye, const std::function<Col(float, float)> &surface,
                 const Col &fog, float fogDensity);

// Soft dust or snow cloud made of blurred puffs.
void paintDust(QImage &img, QPointF centre, QSizeF spread, int puffs, const QColor &colour, Rng &rng,
               int blurRadius);

// Side-view machines; `base` is the ground contact point, facing left.
void drawHarvesterSide(QPainter &p, QPointF base, double scale, const Team &team, Rng &rng);
void drawTankSilhouette(QPainter &p, QPointF base, double scale, double elevation, const QColor &colour);

} // namespace picgen
