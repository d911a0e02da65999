// Every finished picture the generator writes. Each function is pure: the
// same build always returns the same pixels.
#pragma once

#include "terrain.h"

#include <functional>
#include <vector>

namespace picgen {

// One file the generator writes. `make` takes a scale factor; a job marked
// scalable draws the same picture at that many times its size.
struct Job {
    QString path; // relative to its root directory
    bool companion;
    std::function<QImage(int scale)> make;
    bool scalable = false;
};

// Families of pictures, each adding its jobs (see their source files).
void addInsigniaJobs(std::vector<Job>& list); // house insignia, icons and sub-house emblems
void addPlanetJobs(std::vector<Job>& list);   // worlds, the water-world view and scenes
void addArmoryJobs(std::vector<Job>& list);   // buildings and units of the three houses

constexpr int kBattleShots = 7;
QImage makeBattleShot(int index);     // in-game screenshots with the command panel
QImage makeTerrainView(Biome biome);  // Industrial, Desert or Ice world, no panel
QImage makeTitleArt();
QImage makeWindowIcon();
QImage makeFanHarvester();
QImage makeFanSiege();
QImage makeFanIcePatrol();

} // namespace picgen
