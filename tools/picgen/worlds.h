// The four worlds seen from space, the water world's surface and the
// small story scenes. Every function draws at `scale` times its size.
#pragma once

#include <QImage>

namespace picgen {

enum class World { Vhoral, Miravel, TorrakPrime, OstraVelis };

QImage makeWorldFromSpace(World world, int scale); // 121 x 112
QImage makeMiravelView(int scale);                 // 1024 x 768
QImage makeCouncilHall(int scale);                 // 150 x 113
QImage makeSandstorm(int scale);                   // 150 x 189
QImage makeBurningCrater(int scale);               // 188 x 164

} // namespace picgen
