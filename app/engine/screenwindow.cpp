#include "screenwindow.h"

#include "screen.h"

#include <QCloseEvent>

namespace vs {

ScreenWindow::ScreenWindow(Screen &screen, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_screen(screen) {}

void ScreenWindow::closeEvent(QCloseEvent *event) {
    // The registry decides what closing means; the window itself never just hides.
    event->ignore();
    m_screen.closeRequested();
}

bool ScreenWindow::event(QEvent *event) {
    const bool done = QWidget::event(event);
    // Which control Enter presses is marked from the moment the window takes the keyboard, not only
    // once the keyboard has moved the focus.
    if (event->type() == QEvent::WindowActivate) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget *f = focusWidget())
            f->update();
    }
    return done;
}

} // namespace vs
