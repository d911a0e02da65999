#include "contentscreen.h"

namespace vs {

// FIXME: the controls of this screen are not laid out yet.
static const WindowBlock Window = {.caption = VARNOK_TITLE " - THINGS WE WANT TO SEE", .clientWidth = 12555, .clientHeight = 10290, .background = MenuText};

std::unique_ptr<Screen> makeThingswewanttosee() { return std::make_unique<ContentScreen>("Thingswewanttosee", Window); }

} // namespace vs
