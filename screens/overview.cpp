#include "contentscreen.h"

namespace vs {

// FIXME: the controls of this screen are not laid out yet.
static const WindowBlock Window = {.caption = VARNOK_TITLE " - OVERVIEW", .clientWidth = 12555, .clientHeight = 10290, .background = MenuText};

std::unique_ptr<Screen> makeOverview() { return std::make_unique<ContentScreen>("Overview", Window); }

} // namespace vs
