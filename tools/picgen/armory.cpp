// Buildings and units of the three great houses, one portrait each.
#include "armory_subjects.h"
#include "pictures.h"

namespace picgen {

// Each entry adds one Job that pairs an output path with the function that paints it; the two
// flags after the function are the same for every entry. The table is walked in order, so the jobs
// come out in the order written here.
void addArmoryJobs(std::vector<Job> &list) {
    using namespace armory;
    // One row of the table: where the picture goes, and what makes it. The table is static const,
    // so it is built only once, however often the jobs are added.
    struct Entry {
        const char *path;
        // Takes the same int that each maker in armory_corvane.cpp calls scale and hands straight
        // to its Stage.
        QImage (*make)(int);
    };
    // clang-format off
    static const Entry entries[] = {
        {"Buildingandunits/Image1.jpg", barracks},          {"Buildingandunits/Image2.jpg", gunnerTurret},
        {"Buildingandunits/Image3.jpg", palace},            {"Buildingandunits/Image4.jpg", hangar},
        {"Buildingandunits/Image5.jpg", quadTank},          {"Buildingandunits/Image6.jpg", missileJet},
        {"Overview/Image1.jpg", sniperArt},                 {"Buildingandunits/Image8.jpg", trike},
        {"Buildingandunits/Image9.jpg", outpost},           {"Buildingandunits/Image10.jpg", refinery},
        {"Buildingandunits/Image11.jpg", bladeRaider},      {"Buildingandunits/Image12.jpg", toxinArtillery},
        {"Buildingandunits/Image13.jpg", flamerTrooper},    {"Buildingandunits/Image14.jpg", juggernaut},
        {"Buildingandunits/Image15.jpg", flamerTurret},     {"Buildingandunits/Image16.jpg", helipad},
        {"Buildingandunits/Image17.jpg", constructionYard}, {"Buildingandunits/Image18.jpg", factory},
        {"Buildingandunits/Image19.jpg", buriedScout},      {"Buildingandunits/Image20.jpg", saboteur},
        {"Buildingandunits/Image21.jpg", pulseHover},       {"Buildingandunits/Image22.jpg", siegeArtillery},
        {"Buildingandunits/Image23.jpg", starport},         {"Buildingandunits/Image24.jpg", popUpTurret},
    };
    // clang-format on
    for (const Entry &e : entries)
        list.push_back({e.path, false, e.make, true});
}

} // namespace picgen
