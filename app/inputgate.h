#pragma once

namespace vs {

// Holds back input for every window but the one on top while a modal screen is up, and brings the
// modal screen back to the front when the user activates a window below it. Once per process.
void installInputGate();

} // namespace vs
