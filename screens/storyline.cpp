#include "contentscreen.h"

namespace vs {

// FIXME: the controls of this screen are not laid out yet.
static const WindowBlock Window = {.caption = VARNOK_TITLE " - STORYLINE", .clientWidth = 12555, .clientHeight = 10290, .background = MenuText};

std::unique_ptr<Screen> makeStoryline() { return std::make_unique<ContentScreen>("Storyline", Window); }

} // namespace vs
