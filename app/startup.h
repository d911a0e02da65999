#pragma once

#include "registry.h"

namespace vs {
// Everything before the event loop: fonts, icon, the program's screens, and the first of them shown,
// the splash that loads the rest, or the screen named (the command line may skip the splash).
void startUp(std::span<const Registry::Entry> programScreens, const std::type_info *first = nullptr);
} // namespace vs
