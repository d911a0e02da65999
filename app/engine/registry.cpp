/*
 * Keeps one Screen instance per registered type in a deque of slots, made on first lookup from the
 * entries given to setScreens. Each slot holds the lifecycle state, whether the window has been
 * presented since it last loaded, and the event loop of a modal wait. show drives load, build,
 * present and the hooks in a fixed order, and for a modal showing it runs a nested event loop that
 * unload or reset quits. A lookup of an unknown type, name or screen prints to stderr and aborts.
 */
#include "registry.h"

#include "app/model/controlkit.h"
#include "app/system/inputgate.h"
#include "app/system/platform.h"
#include "app/system/windowsystem.h"
#include "builder.h"
#include "screenwindow.h"
#include "textbox.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace vs {

Registry::Registry() = default;

Registry &Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::setScreens(std::span<const Entry> entries) { m_entries = entries; }

// Instances already made are searched first, by dynamic type. Only then is one made from the
// matching entry, with this registry as its holder, so the screen's own build and unload calls
// come back here. References to earlier slots survive the push_back because a deque does not move
// its elements as it grows.
Screen &Registry::screen(const std::type_info &type) {
    for (Slot &slot : m_slots)
        if (typeid(*slot.screen) == type)
            return *slot.screen;
    for (const Entry &e : m_entries)
        if (*e.type == type) {
            m_slots.push_back({e.make()});
            m_slots.back().screen->m_holder = this;
            return *m_slots.back().screen;
        }
    std::fprintf(stderr, "varnok-station: %s is not one of the program's screens\n", type.name());
    std::abort();
}

// Entries are searched in the order setScreens gave them, so with two entries of one name the
// first wins.
Screen &Registry::screenNamed(std::string_view name) {
    for (const Entry &e : m_entries)
        if (name == e.name)
            return screen(e);
    std::fprintf(stderr, "varnok-station: no screen named %.*s\n", int(name.size()), name.data());
    std::abort();
}

// Only instances made through screen() have a slot; any other screen aborts here.
Registry::Slot &Registry::slotOf(const Screen &s) {
    for (Slot &slot : m_slots)
        if (slot.screen.get() == &s)
            return slot;
    std::fprintf(stderr, "varnok-station: %s is not held by the registry\n", s.name());
    std::abort();
}

// Unlike slotOf, an unknown screen is not a fault here: it simply reads as not loaded.
ScreenState Registry::state(const Screen &s) const {
    for (const Slot &slot : m_slots)
        if (slot.screen.get() == &s)
            return slot.state;
    return ScreenState::NotLoaded;
}

// The state is set before Form_Load, so a load handler that touches a control gets past the
// not-loaded check in build.
void Registry::load(Screen &s, Slot &slot) {
    // Nothing is built yet: a screen whose load handler does not touch its controls costs nothing
    // until it is first shown.
    slot.state = ScreenState::LoadedHidden;
    notify("load", s);
    s.Form_Load();
}

// Returns at once when already built, so repeated calls cost nothing. A window that buildWindow
// made ahead is reused, and the controls go into it.
void Registry::build(Screen &s) {
    if (s.isBuilt())
        return;
    if (state(s) == ScreenState::NotLoaded) {
        std::fprintf(stderr, "varnok-station: %s used while it is not loaded\n", s.name());
        std::abort();
    }
    // Null when there is no window yet or it is not a ScreenWindow, and Builder then makes a new
    // window.
    auto *window = qobject_cast<ScreenWindow *>(s.m_window.data());
    Builder::Built built = window ? Builder::build(s, window) : Builder::build(s);
    s.m_window = built.window;
    s.m_widgets = std::move(built.widgets);
    s.m_built = true;
    s.whenBuilt();
}

void Registry::buildWindow(Screen &s) {
    if (!s.m_window)
        s.m_window = Builder::buildWindow(s);
}

void Registry::loadHidden(Screen &s) {
    Slot &slot = slotOf(s);
    if (slot.state == ScreenState::NotLoaded)
        load(s, slot);
}

// Hooks run start-up's first, then the measures'. A screen that is already shown skips loading and
// presenting, and only the mapping hook and any modal wait remain.
void Registry::show(Screen &s, ShowMode mode, Screen *owner) {
    installInputGate();
    installMiddleClickPaste();
    Slot &slot = slotOf(s); // stays put while other screens are made
    QPointer<QWidget> ownerWindow = owner ? owner->window() : nullptr;
    if (slot.state == ScreenState::NotLoaded) {
        if (!s.window())
            run<&Hooks::beforeLoad>(s);
        load(s, slot);
    }
    s.build();
    if (slot.state != ScreenState::Shown) {
        slot.state = ScreenState::Shown;
        notify("show", s);
        if (!slot.presented)
            present(s, mode, ownerWindow);
        run<&Hooks::presented>(s);
        s.window()->activateWindow();
        run<&Hooks::shown>(s);
    }
    // A load or shown handler may already have unloaded the screen. A second modal show of a
    // screen that is already waiting does not start another loop.
    const bool waits = mode == ShowMode::Modal && slot.state == ScreenState::Shown && !slot.modalLoop;
    if (waits) {
        // With a main screen shown and this dialog opening modally, below holds just the main
        // screen.
        std::vector<Screen *> below;
        for (Slot &other : m_slots)
            if (&other != &slot && other.screen->isBuilt() && other.state == ScreenState::Shown)
                below.push_back(other.screen.get());
        run<&Hooks::waiting>(s, std::span<Screen *const>(below));
    }
    if (slot.state == ScreenState::Shown)
        run<&Hooks::mapping>(s);
    if (waits)
        waitUntilUnloaded(slot, ownerWindow);
}

// The owner is kept as a QPointer because it may be destroyed while the loop runs. The loop ends
// when unload or reset quits it.
void Registry::waitUntilUnloaded(Slot &slot, QWidget *ownerWindow) {
    QPointer<QWidget> owner = ownerWindow;
    QEventLoop loop;
    slot.modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // A test may have reset the registry meanwhile, taking the slot with it.
    for (Slot &after : m_slots)
        if (after.modalLoop == &loop)
            after.modalLoop = nullptr;
    // The keyboard goes back to the screen below, even where no window manager hands it over.
    if (owner && owner->isVisible())
        windowsystem::activate(owner);
}

// Marking the slot first is what stops show from presenting again after a hook has done so.
void Registry::present(Screen &s, ShowMode mode, QWidget *ownerWindow) {
    slotOf(s).presented = true;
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
    window->show();
}

// Form_Unload still sees the widgets. Afterwards the state is NotLoaded, so the next show loads
// again. The windowGone hook runs on the event-loop turn after the window is finally deleted.
// Quitting the modal loop lets the waiting show call return.
void Registry::unload(Screen &s) {
    Slot &slot = slotOf(s);
    if (slot.state == ScreenState::NotLoaded)
        return;
    s.Form_Unload();
    notify("unload", s);
    slot.state = ScreenState::NotLoaded;
    slot.presented = false;
    if (QWidget *w = s.window())
        QObject::connect(w, &QObject::destroyed, qApp,
                         [this] { QTimer::singleShot(0, [this] { run<&Hooks::windowGone>(); }); });
    s.discardWidgets();
    if (slot.modalLoop)
        slot.modalLoop->quit();
}

// Windows are only hidden, and no Form_Unload runs, before the shell ends with code 0.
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

// Loops are quit before the slots go, and waitUntilUnloaded's later scan then finds none of them.
void Registry::reset() {
    for (Slot &slot : m_slots)
        if (slot.modalLoop)
            slot.modalLoop->quit();
    m_slots.clear();
}

} // namespace vs
