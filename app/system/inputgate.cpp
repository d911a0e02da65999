#include "inputgate.h"

#include "windowsystem.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vs {

namespace {
// The shortest time between two showings anew of a modal screen.
constexpr int RemapSpacingMs = 500;
// How long a window manager has to hand the keyboard to a screen that asked for it.
constexpr int ActivationWaitMs = 400;

bool isBlocked(const QWidget *w);

// A modal screen hidden for a moment to be shown anew still blocks the windows below it.
QPointer<QWidget> remapping;

QWidget *modalWindow() {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return remapping && remapping->isHidden() ? remapping.data() : nullptr;
}

// The window system keeps input from windows below a modal screen, but shortcuts are matched
// before it looks, against whichever window it last made active: a key typed right behind the one
// that opened a screen would act on the window below. Keys typed, and a drag still held, right
// behind the one that closed a screen would likewise reach its hidden window. This gate holds back
// input for any window that is not the one on top, or not on show at all.
class InputGate : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *receiver, QEvent *event) override {
        switch (event->type()) {
        case QEvent::WindowActivate:
            bringBackModalOver(receiver);
            return false;
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return isHeldBack(receiver);
        default:
            return false;
        }
    }

private:
    // Some window managers raise and activate a window the user clicks even while a modal screen
    // blocks it, which would leave the modal one hidden behind a window that takes no input. The
    // modal screen comes back to the front with the keyboard, as it would from the task bar.
    static void bringBackModalOver(QObject *receiver) {
        auto *w = qobject_cast<QWidget *>(receiver);
        QWidget *modal = modalWindow();
        if (!w || !w->isWindow() || !modal || w == modal || modal->isAncestorOf(w) ||
            w == QApplication::activePopupWidget())
            return;
        bringBackModal();
    }

public:
    static void bringBackModal() {
        QWidget *modal = modalWindow();
        // A click in an open popup, such as a text box's own menu, is the popup's.
        if (!modal || QApplication::activePopupWidget())
            return;
        QTimer::singleShot(0, modal, [modal = QPointer<QWidget>(modal)] {
            if (!modal || !modal->isVisible() || QApplication::activeModalWidget() != modal)
                return;
            if (windowsystem::compositorPlacesWindows()) {
                // A Wayland client can neither raise its window nor take the keyboard, and does not
                // learn that its window was minimized.
                showAnew(modal);
                return;
            }
            if (modal->isMinimized())
                modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
            windowsystem::activate(modal);
            // Some window managers only mark the window as wanting attention (sway's, for X11
            // windows), while the X server may still move its focus to it: then the screen is shown
            // anew, as on Wayland.
            QTimer::singleShot(ActivationWaitMs, modal, [modal] {
                if (!modal || !modal->isVisible())
                    return;
                QWidget *managers = windowsystem::activeToWindowManager();
                if (aBlockedWindowIsActive() || (managers && isBlocked(managers)))
                    showAnew(modal);
            });
        });
    }

private:
    static bool aBlockedWindowIsActive() {
        QWidget *active = QApplication::activeWindow();
        return active && active != modalWindow() && isBlocked(active);
    }

    // A window mapped anew comes to the front with the keyboard. Once in a while at most, should the
    // window system hand the keyboard straight back: an activation sooner than that is answered when
    // the while is over, if a window the screen blocks still has the keyboard then.
    static void showAnew(QWidget *modal) {
        static QElapsedTimer last;
        static bool answerPending = false;
        if (last.isValid() && last.elapsed() < RemapSpacingMs) {
            if (!answerPending) {
                answerPending = true;
                QTimer::singleShot(RemapSpacingMs - last.elapsed(), qApp, [] {
                    answerPending = false;
                    if (aBlockedWindowIsActive())
                        bringBackModal();
                });
            }
            return;
        }
        last.start();
        remapping = modal;
        modal->hide();
        // Shown again once the window system has moved the keyboard on, so it moves it back.
        QTimer::singleShot(300, modal, [modal = QPointer<QWidget>(modal)] {
            if (modal && modal->isHidden())
                modal->show();
        });
    }
};

bool isBlocked(const QWidget *w) {
    if (!w->window()->isVisible())
        return true;
    // An open popup, such as a text box's own menu, belongs to the window that opened it.
    if (w->window() == QApplication::activePopupWidget())
        return false;
    QWidget *modal = modalWindow();
    return modal && w->window() != modal && !modal->isAncestorOf(w);
}

} // namespace

bool isHeldBack(const QObject *receiver) {
    if (auto *w = qobject_cast<const QWidget *>(receiver))
        return isBlocked(w);
    // A menu command acts from any of its places, the open menu or the window that carries it.
    if (auto *action = qobject_cast<const QAction *>(receiver)) {
        bool anywhere = false;
        for (QObject *o : action->associatedObjects())
            if (auto *w = qobject_cast<QWidget *>(o)) {
                if (!isBlocked(w))
                    return false;
                anywhere = true;
            }
        return anywhere;
    }
    return false;
}

void installInputGate() {
    static QPointer<InputGate> gate;
    if (!gate && qApp) {
        gate = new InputGate(qApp);
        qApp->installEventFilter(gate);
        // On X11 Qt does not tell the window below about the click that activated it; a window
        // manager that keeps the keyboard there after the click gets its answer from this.
        windowsystem::onClickOutside([] { return QApplication::activeModalWidget(); },
                                     &InputGate::bringBackModal);
    }
}

} // namespace vs
