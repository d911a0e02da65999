#pragma once
// The measures that hang on a screen's showing, given to the registry by whoever holds the screens.
// Above both the registry and the assets, which the measures below them serve.

#include "app/engine/registry.h"

namespace vs::measures {

// The registry's measureHooks: each hangs only while its measure is on.
Registry::Hooks showingHooks();

} // namespace vs::measures
