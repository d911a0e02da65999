#pragma once

class QObject;

namespace vs {

// Holds back input for every window but the one on top while a modal screen is up, and brings the
// modal screen back to the front when the user activates a window below it. Once per process.
void installInputGate();

// Whether input for this widget, or a menu command, is held back now: its window is hidden, or a
// modal screen is open over it. A screen reader's requests are held to the same answer.
bool isHeldBack(const QObject *receiver);

} // namespace vs
