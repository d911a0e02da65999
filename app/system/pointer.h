#pragma once
// The mouse pointer the whole program shows while it is busy.

namespace vs::platform {
// Busy shows the hourglass over every window; not busy takes it away however often it was asked for.
void setBusyPointer(bool busy);
} // namespace vs::platform
