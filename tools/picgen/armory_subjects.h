// The 24 build-menu portraits, one function each, drawn at `scale` times
// 150 x 138 pixels.
#pragma once

#include <QImage>

namespace picgen::armory {

// House Corvane
QImage barracks(int scale);
QImage gunnerTurret(int scale);
QImage palace(int scale);
QImage hangar(int scale);
QImage quadTank(int scale);
QImage missileJet(int scale);
QImage sniperArt(int scale);
QImage trike(int scale);

// House Drakmoor
QImage outpost(int scale);
QImage refinery(int scale);
QImage bladeRaider(int scale);
QImage toxinArtillery(int scale);
QImage flamerTrooper(int scale);
QImage juggernaut(int scale);
QImage flamerTurret(int scale);
QImage helipad(int scale);

// House Sylthe
QImage constructionYard(int scale);
QImage factory(int scale);
QImage buriedScout(int scale);
QImage saboteur(int scale);
QImage pulseHover(int scale);
QImage siegeArtillery(int scale);
QImage starport(int scale);
QImage popUpTurret(int scale);

} // namespace picgen::armory
