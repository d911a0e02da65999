#pragma once

#include "screen.h"

#include <QIcon>
#include <QPointer>
#include <vector>

namespace vs {

class ScreenWindow;

// Turns a screen's window block and control table into its window. The one place that places widgets.
class Builder {
public:
    struct Built {
        QWidget *window;
        std::vector<QPointer<QWidget>> widgets; // parallel to the control table
    };
    static Built build(Screen &screen);
    // The window alone, from the window block, with its client area still empty.
    static ScreenWindow *buildWindow(Screen &screen);
    // The controls, placed in a window buildWindow made for the same screen.
    static Built build(Screen &screen, ScreenWindow *window);
    static QIcon windowIcon();
    // Keys every built window gets beyond its table's, from the layer that knows the screens.
    using WindowKeys = void (*)(Screen &screen, QWidget *window);
    static void setWindowKeys(WindowKeys keys);
};

} // namespace vs
