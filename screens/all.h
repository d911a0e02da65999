#pragma once
// The program's screens, in one list that start-up, the tests and the tools all take.

#include "app/engine/registry.h"

namespace vs {

// The splash first, which start-up shows; then the others in the order the splash loads them.
std::span<const Registry::Entry> allScreens();

} // namespace vs
