#pragma once

#include "screen.h"

#include <QIcon>

namespace vs {

// Turns a screen's window block and control table into its window. The one place that places widgets.
class Builder {
public:
    static void build(Screen &screen);
    static QIcon windowIcon();
};

} // namespace vs
