// In-game screenshot composition: battlefield plus the command panel.
#pragma once

#include "sprites.h"
#include "terrain.h"

#include <QRect>

namespace picgen {

struct PanelInfo {
    Biome biome = Biome::Desert;
    uint32_t seed = 0;
    QSizeF view; // size of the visible battlefield in world pixels
    Team player;
    Team enemy;
    std::vector<std::pair<QPointF, bool>> blips; // world position, true for the player's units
    int credits = 0;
    double power = 0.5; // 0..1
    int selected = -1;  // highlighted build button
    int building = -1;  // button with a production timer running
    double progress = 0.0;
    int locked = 0; // the last `locked` buttons are not yet available
    int scale = 1;  // device pixels per panel pixel; the painter is already scaled by it
};

void drawCommandPanel(QPainter &p, QRect area, const PanelInfo &info);

} // namespace picgen
