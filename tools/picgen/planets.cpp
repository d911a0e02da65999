// The four worlds seen from space, the water world's terrain view and the scenes.
#include "pictures.h"
#include "worlds.h"

namespace picgen {

// Adds eight jobs, all scalable and none companions: four worlds seen from space, then the
// water-world view and three scenes whose make functions are passed in directly.
void addPlanetJobs(std::vector<Job> &list) {
    const std::pair<const char *, World> worlds[] = {{"worldsandterrians/Image1.jpg", World::Vhoral},
                                                     {"Housesmajor/cv3.jpg", World::Miravel},
                                                     {"Housesmajor/dk3.jpg", World::TorrakPrime},
                                                     {"Housesmajor/sl3.jpg", World::OstraVelis}};
    // Each lambda captures `world` by value, so every job still draws its own world after this
    // loop ends.
    for (const auto &[path, world] : worlds)
        list.push_back({path, false, [world](int scale) { return makeWorldFromSpace(world, scale); }, true});
    list.push_back({"terrianpre/imagemiravel.jpg", false, makeMiravelView, true});
    list.push_back({"housessub/Image6.jpg", false, makeBurningCrater, true});
    list.push_back({"Overview/Image3.gif", false, makeCouncilHall, true});
    list.push_back({"Overview/Image4.gif", false, makeSandstorm, true});
}

} // namespace picgen
