#pragma once

#include "screen.h"

#include <QIcon>
#include <QPointer>
#include <vector>

namespace vs {

// Turns a screen's window block and control table into its window. The one place that places widgets.
class Builder {
public:
    struct Built {
        QWidget *window;
        std::vector<QPointer<QWidget>> widgets; // parallel to the control table
    };
    static Built build(Screen &screen);
    static QIcon windowIcon();
};

} // namespace vs
