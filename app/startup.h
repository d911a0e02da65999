#pragma once

namespace vs {
// Everything before the event loop: fonts, icon, the screens, and the splash that loads the rest.
void startUp();
} // namespace vs
