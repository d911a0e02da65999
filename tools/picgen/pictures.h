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
    bool desktop = false; // written under the desktop directory (--desktop DIR), else skipped
};

// Families of pictures, each adding its jobs (see their source files).
void addInsigniaJobs(std::vector<Job> &list); // house insignia, icons and sub-house emblems
void addPlanetJobs(std::vector<Job> &list);   // worlds, the water-world view and scenes
void addArmoryJobs(std::vector<Job> &list);   // buildings and units of the three houses
void addAppIconJobs(std::vector<Job> &list);  // the desktop's icon of the program at every size

// The program's id on the desktop: names its desktop entry, metadata and icon.
inline constexpr const char *kAppId = "org.example.VarnokStation";
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
QImage makeAppIcon(int size);

constexpr int kBattleShots = 7;
// These draw at `scale` times their size, like every picture under assets/.
QImage makeBattleShot(int index, int scale);    // in-game screenshots with the command panel
QImage makeTerrainView(Biome biome, int scale); // Industrial, Desert or Ice world, no panel
QImage makeTitleArt(int scale);
QImage makeWindowIcon(int scale); // 32 x 32 at scale 1, with a one-bit mask
QImage makeFanHarvester();
QImage makeFanSiege();
QImage makeFanIcePatrol();

} // namespace picgen
