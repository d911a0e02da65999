#pragma once
// How a control reaches the handlers of its row.

#include "model.h"

#include <Qt>

class QMouseEvent;

namespace vs {

class Screen;

// The handlers' bit values of mouse buttons (left 1, right 2, middle 4) and of Shift, Ctrl and Alt.
int buttonBits(Qt::MouseButtons buttons);
int shiftBits(Qt::KeyboardModifiers modifiers);

struct Binding {
    Screen *screen = nullptr;
    const ControlRecord *row = nullptr;
    // Runs a handler of the row; an empty one does nothing.
    void fire(Handler h, Event e = {}) const;
    // Runs a handler with a mouse event's buttons, keys and position, in twips.
    void mouse(Handler h, QMouseEvent *event) const;
};

} // namespace vs
