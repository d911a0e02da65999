#include "contentscreen.h"

namespace vs {

// FIXME: the controls of this screen are not laid out yet.
static const WindowBlock Window = {.caption = VARNOK_TITLE " - REQUIREMENTS", .clientWidth = 12555, .clientHeight = 10290, .background = MenuText};

std::unique_ptr<Screen> makeRequirements() { return std::make_unique<ContentScreen>("Requirements", Window); }

} // namespace vs
