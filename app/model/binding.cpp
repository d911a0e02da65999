/*
 * Turns Qt mouse input into an Event: buttons and modifiers become bit masks and the position
 * becomes twips; fire stamps the row's index and calls the handler with the binding's screen.
 */
#include "binding.h"

#include <QMouseEvent>

namespace vs {

int buttonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftBits(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

void Binding::fire(Handler h, Event e) const {
    if (!h)
        return;
    e.index = row->index;
    h(*screen, e);
}

void Binding::mouse(Handler h, QMouseEvent *event) const {
    Event e;
    // A move reports every button held, since it has no single button of its own; a press or
    // release reports only the button that changed.
    e.button = buttonBits(event->type() == QEvent::MouseMove ? event->buttons() : event->button());
    e.shift = shiftBits(event->modifiers());
    e.x = float(event->position().x() * TwipsPerPixel);
    e.y = float(event->position().y() * TwipsPerPixel);
    fire(h, e);
}

} // namespace vs
