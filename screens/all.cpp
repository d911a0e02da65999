/*
 * Collects one Registry entry per screen class into a static array and returns a span over it, so
 * every caller reads the same table without copying or owning it. The splash comes first and Find
 * last; reordering the array changes which screen start-up shows.
 */
#include "all.h"

#include "contentscreen.h"
#include "find.h"
#include "linkdialogs.h"
#include "varnok3main.h"
#include "varnok3splash.h"

namespace vs {
namespace {
const Registry::Entry Entries[] = {
    Registry::entryOf<Varnok3splash>(),
    Registry::entryOf<Varnok3main>(),
    Registry::entryOf<Overview>(),
    Registry::entryOf<Storyline>(),
    Registry::entryOf<Requirements>(),
    Registry::entryOf<terrianpre>(),
    Registry::entryOf<worldsandterrians>(),
    Registry::entryOf<Housesmajor>(),
    Registry::entryOf<housessub>(),
    Registry::entryOf<Buildingandunits>(),
    Registry::entryOf<contact>(),
    Registry::entryOf<anything>(),
    Registry::entryOf<Thingswewanttosee>(),
    Registry::entryOf<links>(),
    // Loaded when first opened, never by the splash.
    Registry::entryOf<Find>(),
};
} // namespace

std::span<const Registry::Entry> allScreens() { return Entries; }

} // namespace vs
