/*
 * Turns the program-wide wait cursor on, or clears it by popping every stacked override cursor,
 * not just one.
 */
#include "pointer.h"

#include <QApplication>

namespace vs::platform {

void setBusyPointer(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

} // namespace vs::platform
