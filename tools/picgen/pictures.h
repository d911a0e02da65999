// Every finished picture the generator writes. Each function is pure: the
// same build always returns the same pixels.
#pragma once

#include "terrain.h"

namespace picgen {

constexpr int kBattleShots = 7;
QImage makeBattleShot(int index);     // in-game screenshots with the command panel
QImage makeTerrainView(Biome biome);  // Industrial, Desert or Ice world, no panel
QImage makeTitleArt();
QImage makeHouseEmblem(int house);    // 0 Corvane, 1 Torvald, 2 Ixari
QImage makeWindowIcon();
QImage makeFanHarvester();
QImage makeFanSiege();
QImage makeFanIcePatrol();

} // namespace picgen
