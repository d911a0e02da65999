#pragma once

#include "app/registry.h"

namespace vs {
// Every screen of the program, by the name the registry holds it under.
std::span<const Registry::Entry> allScreens();
} // namespace vs
