#include "all.h"

#include "contentscreen.h"
#include "linkdialogs.h"
#include "varnok3main.h"
#include "varnok3splash.h"

namespace vs {
namespace {
template <class S> std::unique_ptr<Screen> make() { return std::make_unique<S>(); }

const Registry::Entry Entries[] = {
    {"Varnok3splash", make<Varnok3splash>},
    {"Varnok3main", make<Varnok3main>},
    {"Overview", makeOverview},
    {"Storyline", makeStoryline},
    {"Requirements", makeRequirements},
    {"terrianpre", makeTerrianpre},
    {"worldsandterrians", makeWorldsandterrians},
    {"Housesmajor", makeHousesmajor},
    {"housessub", makeHousessub},
    {"Buildingandunits", makeBuildingandunits},
    {"contact", make<contact>},
    {"anything", make<anything>},
    {"Thingswewanttosee", makeThingswewanttosee},
    {"links", make<links>},
};
} // namespace

std::span<const Registry::Entry> allScreens() { return Entries; }

} // namespace vs
