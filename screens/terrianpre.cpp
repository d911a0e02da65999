#include "contentscreen.h"

namespace vs {

// FIXME: the controls of this screen are not laid out yet.
static const WindowBlock Window = {.caption = VARNOK_TITLE " - TERRIAN PREVIEW", .clientWidth = 12525, .clientHeight = 10575, .background = Black};

std::unique_ptr<Screen> makeTerrianpre() { return std::make_unique<ContentScreen>("terrianpre", Window); }

} // namespace vs
