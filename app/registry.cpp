#include "registry.h"

#include "accessibility.h"
#include "assets.h"
#include "controlkit.h"
#include "inputgate.h"
#include "measures.h"
#include "platform.h"
#include "screenwindow.h"
#include "textbox.h"
#include "windowsystem.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace vs {

Registry &Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::setScreens(std::span<const Entry> entries) { m_entries = entries; }

Screen &Registry::screen(const std::type_info &type) {
    for (Slot &slot : m_slots)
        if (typeid(*slot.screen) == type)
            return *slot.screen;
    for (const Entry &e : m_entries)
        if (*e.type == type) {
            m_slots.push_back({e.make()});
            return *m_slots.back().screen;
        }
    std::fprintf(stderr, "varnok-station: %s is not one of the program's screens\n", type.name());
    std::abort();
}

Screen &Registry::screenNamed(std::string_view name) {
    for (const Entry &e : m_entries)
        if (name == e.name)
            return screen(e);
    std::fprintf(stderr, "varnok-station: no screen named %.*s\n", int(name.size()), name.data());
    std::abort();
}

Registry::Slot &Registry::slotOf(const Screen &s) {
    for (Slot &slot : m_slots)
        if (slot.screen.get() == &s)
            return slot;
    std::fprintf(stderr, "varnok-station: %s is not held by the registry\n", s.name());
    std::abort();
}

ScreenState Registry::state(const Screen &s) const {
    for (const Slot &slot : m_slots)
        if (slot.screen.get() == &s)
            return slot.state;
    return ScreenState::NotLoaded;
}

void Registry::load(Screen &s, Slot &slot) {
    // Nothing is built yet: a screen whose load handler does not touch its controls costs nothing
    // until it is first shown.
    slot.state = ScreenState::LoadedHidden;
    notify("load", s);
    s.Form_Load();
}

void Registry::loadHidden(Screen &s) {
    Slot &slot = slotOf(s);
    if (slot.state == ScreenState::NotLoaded)
        load(s, slot);
}

void Registry::showFirst(Screen &s) { show(s, ShowMode::Modeless, nullptr, Telling::Later); }

void Registry::show(Screen &s, ShowMode mode, Screen *owner) { show(s, mode, owner, Telling::AtOnce); }

void Registry::show(Screen &s, ShowMode mode, Screen *owner, Telling telling) {
    installInputGate();
    installMiddleClickPaste();
    std::optional<accessibility::ToldLater> later;
    if (telling == Telling::Later)
        later.emplace();
    Slot &slot = slotOf(s); // stays put while other screens are made
    QPointer<QWidget> ownerWindow = owner ? owner->window() : nullptr;
    // The first window goes to the window system as soon as its window block is made: the screen
    // loads, and its controls are made, while the window system maps it, before its first paint.
    const bool mapsFirst = later && slot.state == ScreenState::NotLoaded && !s.window();
    QWidget *client = nullptr;
    if (mapsFirst) {
        s.buildWindow();
        client = present(s, mode, ownerWindow, later.has_value());
    }
    if (slot.state == ScreenState::NotLoaded)
        load(s, slot);
    s.build();
    QWidget *window = s.window();
    if (slot.state != ScreenState::Shown) {
        slot.state = ScreenState::Shown;
        notify("show", s);
        if (!mapsFirst)
            client = present(s, mode, ownerWindow, later.has_value());
        later.reset();
        if (client)
            client->show();
        window->activateWindow();
        measures::readyBackingStore(window);
    }
    later.reset();
    const bool waits = mode == ShowMode::Modal && slot.state == ScreenState::Shown && !slot.modalLoop;
    if (waits) {
        // The screens below take no input until this one goes, and nothing on them changes: their
        // pictures need no pixels in memory meanwhile.
        for (Slot &other : m_slots)
            if (&other != &slot && other.screen->isBuilt() && other.state == ScreenState::Shown)
                other.screen->kit().releasePictures(other.screen->window());
        assets::releaseSparePictures();
    }
    // While the window system maps the window and the event loop comes round to paint it.
    if (slot.state == ScreenState::Shown)
        s.kit().decodeAhead(window);
    if (waits) {
        QEventLoop loop;
        slot.modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // A test may have reset the registry meanwhile, taking the slot with it.
        for (Slot &after : m_slots)
            if (after.modalLoop == &loop)
                after.modalLoop = nullptr;
        // The keyboard goes back to the screen below, even where no window manager hands it over.
        if (ownerWindow && ownerWindow->isVisible())
            windowsystem::activate(ownerWindow);
    }
}

QWidget *Registry::present(Screen &s, ShowMode mode, QWidget *ownerWindow, bool controlsLater) {
    QWidget *window = s.window();
    if (mode == ShowMode::Modal)
        window->setWindowModality(Qt::ApplicationModal);
    window->winId(); // the native window must exist to get an owner
    if (ownerWindow && window->windowHandle())
        window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    if (!s.windowBlock().taskBar)
        windowsystem::skipTaskBar(window);
    // Content screens open centred over the window that shows them, the others on the work area.
    windowsystem::centreOver(window, ownerWindow);
    // Shown with the window, its controls would start the accessibility bridge before the window has
    // gone to the window system; they follow it, before anything is painted.
    auto *screenWindow = controlsLater ? qobject_cast<ScreenWindow *>(window) : nullptr;
    QWidget *client = screenWindow ? screenWindow->client() : nullptr;
    if (client)
        client->hide();
    window->show();
    return client;
}

void Registry::unload(Screen &s) {
    Slot &slot = slotOf(s);
    if (slot.state == ScreenState::NotLoaded)
        return;
    s.Form_Unload();
    notify("unload", s);
    slot.state = ScreenState::NotLoaded;
    if (QWidget *w = s.window())
        // What the closed screen used is handed back once the window and its pictures are gone.
        QObject::connect(w, &QObject::destroyed, qApp, [] {
            QTimer::singleShot(0, [] {
                assets::releaseSparePictures();
                measures::releaseFreeMemory();
            });
        });
    s.discardWidgets();
    if (slot.modalLoop)
        slot.modalLoop->quit();
}

void Registry::end() {
    for (Slot &slot : m_slots)
        if (QWidget *w = slot.screen->window())
            w->hide();
    platform::shell().end(0);
}

void Registry::closeRequested(Screen &s) {
    if (s.closeEndsProgram())
        end();
    else
        unload(s);
}

void Registry::reset() {
    for (Slot &slot : m_slots)
        if (slot.modalLoop)
            slot.modalLoop->quit();
    m_slots.clear();
}

} // namespace vs
