// Top-down planet surfaces: a height/albedo field per biome, lit with a low
// sun and cast shadows.
#pragma once

#include "common.h"

#include <QPointF>

namespace picgen {

enum class Biome { Desert, Badlands, Ice, Industrial, Lava, Swamp, Steppe, Temperate };

struct TerrainMap {
    QImage image;
    std::vector<float> blocked; // 1 where units cannot stand (cliffs, lava, water)

    // True when a disc of radius r around p lies on open ground.
    bool isFree(QPointF p, double r) const;
};

// `zoom` > 1 shows a wider area (used for mini-maps); `origin` is the world
// position of the top-left pixel, so a map and its zoomed view line up.
// `scale` draws the same map at scale x scale pixels per map pixel: the image
// and `blocked` are `size * scale`, each pixel sampled at its own centre.
TerrainMap renderTerrain(Biome biome, QSize size, uint32_t seed, float zoom = 1.f, QPointF origin = {},
                         int scale = 1);

// Sun direction used by the terrain and by sprites for their shadows.
constexpr double kShadowDx = 0.75;
constexpr double kShadowDy = 0.6;

} // namespace picgen
