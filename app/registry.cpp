#include "registry.h"

#include "assets.h"
#include "builder.h"
#include "measures.h"
#include "platform.h"
#include "widgets.h"
#include "windowsystem.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vs {

Registry &Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::setScreens(std::span<const Entry> entries) { m_entries = entries; }

Screen &Registry::screen(const char *name) {
    for (auto &s : m_instances)
        if (std::strcmp(s->name(), name) == 0)
            return *s;
    for (const Entry &e : m_entries)
        if (std::strcmp(e.name, name) == 0) {
            m_instances.push_back(e.make());
            return *m_instances.back();
        }
    std::fprintf(stderr, "varnok-station: no screen named %s\n", name);
    std::abort();
}

void Registry::load(Screen &s) {
    // Nothing is built yet: a screen whose load handler does not touch its controls costs nothing
    // until it is first shown.
    s.m_state = ScreenState::LoadedHidden;
    notify("load", s);
    s.Form_Load();
}

void Registry::loadHidden(Screen &s) {
    if (s.m_state == ScreenState::NotLoaded)
        load(s);
}

namespace {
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
            return isBlocked(receiver);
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
                // learn that its window was minimized; a window mapped anew comes to the front with
                // the keyboard. Once in a while at most, should a compositor hand the focus straight back.
                static QElapsedTimer last;
                if (last.isValid() && last.elapsed() < 500)
                    return;
                last.start();
                remapping = modal;
                modal->hide();
                // Shown again once the compositor has moved the keyboard on, so it moves it back.
                QTimer::singleShot(300, modal, [modal] {
                    if (modal && modal->isHidden())
                        modal->show();
                });
                return;
            }
            if (modal->isMinimized())
                modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
            windowsystem::activate(modal);
        });
    }

private:
    static bool isBlocked(QObject *receiver) {
        if (auto *w = qobject_cast<QWidget *>(receiver))
            return isBlocked(w);
        // A menu command acts from any of its places, the open menu or the window that carries it.
        if (auto *action = qobject_cast<QAction *>(receiver)) {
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
    static bool isBlocked(QWidget *w) {
        if (!w->window()->isVisible())
            return true;
        // An open popup, such as a text box's own menu, belongs to the window that opened it.
        if (w->window() == QApplication::activePopupWidget())
            return false;
        QWidget *modal = modalWindow();
        return modal && w->window() != modal && !modal->isAncestorOf(w);
    }
};

void installInputGate() {
    static QPointer<InputGate> gate;
    if (!gate && qApp) {
        gate = new InputGate(qApp);
        qApp->installEventFilter(gate);
        // On X11 Qt does not tell the window below about the click that activated it; a window
        // manager that keeps the keyboard there after the click gets its answer from this.
        windowsystem::onClickOutside([] { return QApplication::activeModalWidget(); }, &InputGate::bringBackModal);
    }
}

// Content screens open centred over the window that shows them, the others on the desktop's work
// area; frame over frame, as the user sees them.
void centre(QWidget *window, QWidget *over) {
    QRect area;
    if (over && over->isVisible())
        area = windowsystem::frameGeometry(over);
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    windowsystem::centreFrame(window, area);
}
} // namespace

void Registry::show(Screen &s, ShowMode mode, Screen *owner) {
    installInputGate();
    if (s.m_state == ScreenState::NotLoaded)
        load(s);
    QWidget *window = s.window();
    QPointer<QWidget> ownerWindow = owner ? owner->window() : nullptr;
    if (s.m_state != ScreenState::Shown) {
        if (mode == ShowMode::Modal)
            window->setWindowModality(Qt::ApplicationModal);
        window->winId(); // the native window must exist to get an owner
        if (ownerWindow && window->windowHandle())
            window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
        if (!s.windowBlock().taskBar)
            windowsystem::skipTaskBar(window);
        centre(window, ownerWindow);
        s.m_state = ScreenState::Shown;
        notify("show", s);
        window->show();
        window->activateWindow();
    }
    if (mode == ShowMode::Modal && s.m_state == ScreenState::Shown && !s.m_modalLoop) {
        // The screens below take no input until this one goes, and nothing on them changes: their
        // pictures need no pixels in memory meanwhile.
        for (auto &other : m_instances)
            if (other.get() != &s && other->m_window && other->m_state == ScreenState::Shown)
                PictureControl::releaseDecodedIn(other->m_window);
        assets::releaseSparePictures();
        QEventLoop loop;
        s.m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        s.m_modalLoop = nullptr;
        // The keyboard goes back to the screen below, even where no window manager hands it over.
        if (ownerWindow && ownerWindow->isVisible())
            windowsystem::activate(ownerWindow);
    }
}

void Registry::unload(Screen &s) {
    if (s.m_state == ScreenState::NotLoaded)
        return;
    s.Form_Unload();
    notify("unload", s);
    s.m_state = ScreenState::NotLoaded;
    // The window may be unloading from inside one of its own handlers: hide now, delete once it returns.
    if (QWidget *w = s.m_window) {
        w->hide();
        // What the closed screen used is handed back once the window and its pictures are gone.
        QObject::connect(w, &QObject::destroyed, qApp, [] {
            QTimer::singleShot(0, [] {
                assets::releaseSparePictures();
                measures::releaseFreeMemory();
            });
        });
        w->deleteLater();
    }
    s.m_window = nullptr;
    s.m_widgets.clear();
    if (s.m_modalLoop)
        s.m_modalLoop->quit();
}

void Registry::end() {
    for (auto &s : m_instances)
        if (s->m_window)
            s->m_window->hide();
    platform::shell().end(0);
}

void Registry::closeRequested(Screen &s) {
    if (s.closeEndsProgram())
        end();
    else
        unload(s);
}

void Registry::reset() {
    for (auto &s : m_instances)
        if (s->m_modalLoop)
            s->m_modalLoop->quit();
    m_instances.clear();
}

} // namespace vs
