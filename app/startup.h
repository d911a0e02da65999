#pragma once

#include "registry.h"

namespace vs {
// Everything before the event loop: fonts, icon, the program's screens, and the first of them shown,
// the splash that loads the rest.
void startUp(std::span<const Registry::Entry> programScreens);
} // namespace vs
