#include "contentscreen.h"

namespace vs {

// FIXME: the controls of this screen are not laid out yet.
static const WindowBlock Window = {.caption = VARNOK_TITLE " - HOUSE MAJOR", .clientWidth = 12555, .clientHeight = 10290, .background = MenuText};

std::unique_ptr<Screen> makeHousesmajor() { return std::make_unique<ContentScreen>("Housesmajor", Window); }

} // namespace vs
