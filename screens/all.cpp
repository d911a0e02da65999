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
    {"Overview", make<Overview>},
    {"Storyline", make<Storyline>},
    {"Requirements", make<Requirements>},
    {"terrianpre", make<terrianpre>},
    {"worldsandterrians", make<worldsandterrians>},
    {"Housesmajor", make<Housesmajor>},
    {"housessub", make<housessub>},
    {"Buildingandunits", make<Buildingandunits>},
    {"contact", make<contact>},
    {"anything", make<anything>},
    {"Thingswewanttosee", make<Thingswewanttosee>},
    {"links", make<links>},
};
} // namespace

std::span<const Registry::Entry> allScreens() { return Entries; }

} // namespace vs
