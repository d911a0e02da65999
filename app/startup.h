#pragma once

#include "app/engine/registry.h"

namespace vs {
// What every holder of the screens does before showing one (the program, and the tests and tools that
// show screens without starting up): gives the registry the screens and hangs the measures on their
// showing.
void holdScreens(std::span<const Registry::Entry> entries);
// Everything before the event loop: fonts, icon, the program's screens, and the first of them shown,
// the splash that loads the rest, or the screen named (the command line may skip the splash).
void startUp(std::span<const Registry::Entry> programScreens, const std::type_info *first = nullptr);
} // namespace vs
