#include "windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>
#include <vector>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define VARNOK_HAVE_XCB 1
#endif

namespace vs::windowsystem {

bool isX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool compositorPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// Whether the Wayland compositor offers to draw windows' frames (the xdg decoration protocol); empty
// when that cannot be learned. Qt 6.4 tells nothing of its own connection, so this asks on one of
// its own, through the client library that Qt's Wayland plugin has already loaded.
std::optional<bool> compositorOffersFrames() {
    void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return std::nullopt;
    struct Proxy;
    using Connect = Proxy *(*)(const char *);
    using Disconnect = void (*)(Proxy *);
    using Roundtrip = int (*)(Proxy *);
    using MakeProxy = Proxy *(*)(Proxy *, uint32_t, const void *, ...);
    using AddListener = int (*)(Proxy *, void (**)(void), void *);
    using Destroy = void (*)(Proxy *);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "wl_display_disconnect"));
    const auto roundtrip = reinterpret_cast<Roundtrip>(dlsym(library, "wl_display_roundtrip"));
    const auto makeProxy = reinterpret_cast<MakeProxy>(dlsym(library, "wl_proxy_marshal_constructor"));
    const auto addListener = reinterpret_cast<AddListener>(dlsym(library, "wl_proxy_add_listener"));
    const auto destroy = reinterpret_cast<Destroy>(dlsym(library, "wl_proxy_destroy"));
    const void *registryInterface = dlsym(library, "wl_registry_interface");
    std::optional<bool> offers;
    if (connect && disconnect && roundtrip && makeProxy && addListener && destroy && registryInterface) {
        if (Proxy *display = connect(nullptr)) {
            constexpr uint32_t GetRegistry = 1; // wl_display.get_registry
            if (Proxy *registry = makeProxy(display, GetRegistry, registryInterface, nullptr)) {
                bool found = false;
                struct Listener {
                    void (*global)(void *, Proxy *, uint32_t, const char *, uint32_t);
                    void (*globalRemove)(void *, Proxy *, uint32_t);
                };
                static const Listener listener{
                    [](void *data, Proxy *, uint32_t, const char *interface, uint32_t) {
                        if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                            *static_cast<bool *>(data) = true;
                    },
                    [](void *, Proxy *, uint32_t) {}};
                addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<Listener *>(&listener)),
                            &found);
                if (roundtrip(display) >= 0)
                    offers = found;
                destroy(registry);
            }
            disconnect(display);
        }
    }
    dlclose(library);
    return offers;
}

std::optional<bool> &ownTitleBars() {
    static std::optional<bool> decided;
    return decided;
}

} // namespace

bool drawsOwnTitleBars() {
    std::optional<bool> &decided = ownTitleBars();
    if (!decided) {
        // Asked for no frames at all, the program draws none either.
        decided = compositorPlacesWindows() &&
                  !qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION") &&
                  compositorOffersFrames() == false;
    }
    return *decided;
}

void decideOwnTitleBars(std::optional<bool> decided) { ownTitleBars() = decided; }

#ifdef VARNOK_HAVE_XCB
namespace {

xcb_connection_t *connection() {
    if (!isX11())
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The names this module asks the window system about. They are interned together the first time one
// is wanted: one round trip for all rather than one each, several of them before the first window maps.
enum class Name {
    WmState,
    SkipTaskBar,
    SkipPager,
    SupportingWmCheck,
    Supported,
    FrameExtents,
    RequestFrameExtents,
    ActiveWindow
};
constexpr const char *Names[] = {
    "_NET_WM_STATE",  "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",   "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED", "_NET_FRAME_EXTENTS",         "_NET_REQUEST_FRAME_EXTENTS", "_NET_ACTIVE_WINDOW"};
constexpr size_t NameCount = std::size(Names);
static_assert(NameCount == size_t(Name::ActiveWindow) + 1, "every name has its text, in the same order");

xcb_atom_t atom(xcb_connection_t *c, Name name) {
    static std::array<xcb_atom_t, NameCount> atoms{};
    static bool interned = false;
    if (!interned) {
        std::array<xcb_intern_atom_cookie_t, NameCount> asked;
        for (size_t i = 0; i < NameCount; ++i)
            asked[i] = xcb_intern_atom(c, false, uint16_t(std::strlen(Names[i])), Names[i]);
        for (size_t i = 0; i < NameCount; ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, asked[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        interned = true;
    }
    return atoms[size_t(name)];
}

xcb_window_t rootOf(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t w, Name name, xcb_atom_t type) {
    return xcb_get_property(c, false, w, atom(c, name), type, 0, 1024);
}

// A 32-bit property as a list; empty when the window does not carry it.
std::vector<uint32_t> property(xcb_connection_t *c, xcb_get_property_cookie_t asked, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, asked, nullptr);
    if (reply && reply->format == 32 && reply->type == type) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::vector<uint32_t> property(xcb_connection_t *c, xcb_window_t w, Name name, xcb_atom_t type) {
    return property(c, askProperty(c, w, name, type), type);
}

bool windowManagerRunning(xcb_connection_t *c) {
    return !property(c, rootOf(c), Name::SupportingWmCheck, XCB_ATOM_WINDOW).empty();
}

bool supported(xcb_connection_t *c, Name hint) {
    const auto list = property(c, rootOf(c), Name::Supported, XCB_ATOM_ATOM);
    return std::find(list.begin(), list.end(), atom(c, hint)) != list.end();
}

void sendToRoot(xcb_connection_t *c, xcb_window_t w, xcb_atom_t type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = type;
    int i = 0;
    for (uint32_t d : data)
        event.data.data32[i++] = d;
    xcb_send_event(c, false, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

bool mapped(xcb_connection_t *c, xcb_get_window_attributes_cookie_t asked) {
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(c, asked, nullptr);
    const bool result = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return result;
}

bool mapped(xcb_connection_t *c, xcb_window_t w) { return mapped(c, xcb_get_window_attributes(c, w)); }

QMargins extentsOf(const std::vector<uint32_t> &v) {
    return v.size() == 4 ? QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])) : QMargins();
}

} // namespace
#endif

void skipTaskBar(QWidget *window) {
#ifdef VARNOK_HAVE_XCB
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(c, Name::WmState);
    const xcb_atom_t wanted[] = {atom(c, Name::SkipTaskBar), atom(c, Name::SkipPager)};
    // Both asked at once: one wait on the window system, not two.
    const auto isMapped = xcb_get_window_attributes(c, w);
    const auto states = askProperty(c, w, Name::WmState, XCB_ATOM_ATOM);
    if (mapped(c, isMapped)) {
        xcb_discard_reply(c, states.sequence);
        sendToRoot(c, w, state, {1 /* add */, wanted[0], wanted[1], 1 /* from an application */, 0});
        return;
    }
    // Qt merges its own states into what an unmapped window already carries when it maps it.
    const auto have = property(c, states, XCB_ATOM_ATOM);
    for (xcb_atom_t a : wanted)
        if (std::find(have.begin(), have.end(), a) == have.end())
            xcb_change_property(c, XCB_PROP_MODE_APPEND, w, state, XCB_ATOM_ATOM, 32, 1, &a);
    xcb_flush(c);
#else
    (void)window;
#endif
}

#ifdef VARNOK_HAVE_XCB
namespace {
class ClickWatch : public QAbstractNativeEventFilter {
public:
    QWidget *(*keeper)() = nullptr;
    void (*callback)() = nullptr;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS) {
            window = static_cast<const xcb_button_press_event_t *>(message)->event;
        } else if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            // Qt takes the pointer through the X input extension: its button press (type 4) names
            // the window at the same place in the event as its own header defines it.
            const auto *ge = static_cast<const xcb_ge_generic_event_t *>(message);
            if (ge->extension != inputOpcode() || ge->event_type != 4)
                return false;
            std::memcpy(&window, static_cast<const char *>(message) + 24, sizeof window);
        } else {
            return false;
        }
        QWidget *keep = keeper();
        if (keep && keep->internalWinId() != window)
            callback(); // Qt reads the click's time only after this, so the callback must not act at once
        return false;
    }

    // Asked for when the watch is set up and read at the first event that needs it, so that setting
    // it up, before the first window maps, does not wait on the window system.
    void askInputOpcode(xcb_connection_t *c) {
        static const char name[] = "XInputExtension";
        m_connection = c;
        m_asked = xcb_query_extension(c, sizeof name - 1, name);
    }
    uint8_t inputOpcode() {
        if (m_connection) {
            xcb_query_extension_reply_t *reply = xcb_query_extension_reply(m_connection, m_asked, nullptr);
            if (reply && reply->present)
                m_inputOpcode = reply->major_opcode;
            std::free(reply);
            m_connection = nullptr;
        }
        return m_inputOpcode;
    }

private:
    xcb_connection_t *m_connection = nullptr; // while the answer is still to be read
    xcb_query_extension_cookie_t m_asked{};
    uint8_t m_inputOpcode = 0;
};
} // namespace
#endif

void onClickOutside(QWidget *(*keeper)(), void (*callback)()) {
#ifdef VARNOK_HAVE_XCB
    static ClickWatch *watch = nullptr;
    if (!watch && isX11()) {
        watch = new ClickWatch;
        watch->askInputOpcode(connection());
        qApp->installNativeEventFilter(watch);
    }
    if (watch) {
        watch->keeper = keeper;
        watch->callback = callback;
    }
#else
    (void)keeper;
    (void)callback;
#endif
}

void activate(QWidget *window) {
    window->raise();
    window->activateWindow();
#ifdef VARNOK_HAVE_XCB
    // KWin refuses an application's own request right after the user clicked another of its windows,
    // and leaves the keyboard with a window that takes no input. This answers that very click, so it
    // asks as the user's tools do (source 2), which every window manager honours.
    if (xcb_connection_t *c = connection(); c && windowManagerRunning(c))
        sendToRoot(c, xcb_window_t(window->winId()), atom(c, Name::ActiveWindow), {2, 0, 0, 0, 0});
#endif
}

QWidget *activeToWindowManager() {
#ifdef VARNOK_HAVE_XCB
    if (xcb_connection_t *c = connection()) {
        const auto active = property(c, rootOf(c), Name::ActiveWindow, XCB_ATOM_WINDOW);
        if (active.empty() || !active[0])
            return nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->internalWinId() == active[0])
                return w;
    }
#endif
    return nullptr;
}

namespace {
// What a window manager that does not say in advance drew around the last window of each kind.
QHash<int, QMargins> &learned() {
    static QHash<int, QMargins> extents;
    return extents;
}
int kindOf(QWidget *window) { return int(window->windowFlags()); }

// The frame as the window manager has said it is; false while it has not said.
bool knownExtents(QWidget *window, QMargins *out) {
    // A window without a frame is its own frame. Asked before it is mapped, xfwm4 and IceWM answer
    // with the frame a normal window gets, as they have not yet read that this one wants none.
    if (window->windowFlags() & Qt::FramelessWindowHint) {
        *out = {};
        return true;
    }
#ifdef VARNOK_HAVE_XCB
    if (xcb_connection_t *c = connection()) {
        if (!windowManagerRunning(c)) {
            *out = {}; // nobody frames the window: its frame is the window itself
            return true;
        }
        const auto w = xcb_window_t(window->winId());
        auto extents = property(c, w, Name::FrameExtents, XCB_ATOM_CARDINAL);
        if (extents.size() != 4 && !mapped(c, w) && supported(c, Name::RequestFrameExtents)) {
            // The window manager answers by setting the property; it does so at once, so a short
            // wait is enough, and a window manager that never answers costs only that wait.
            sendToRoot(c, w, atom(c, Name::RequestFrameExtents), {});
            QElapsedTimer waited;
            waited.start();
            while (extents.size() != 4 && waited.elapsed() < 300) {
                QThread::msleep(2);
                extents = property(c, w, Name::FrameExtents, XCB_ATOM_CARDINAL);
            }
        }
        if (extents.size() == 4) {
            *out = extentsOf(extents);
            learned().insert(kindOf(window), *out);
            return true;
        }
        return false;
    }
#endif
    const QRect f = window->frameGeometry(), g = window->geometry();
    *out = {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    return true;
}

QPoint centredClientPosition(QWidget *window, const QRect &area, const QMargins &m) {
    const QSize frame = window->size().grownBy(m);
    // Halves rounded the same way for both, so a frame centred over an equal one lies exactly on it.
    const int left = area.left() + int(std::floor((area.width() - frame.width()) / 2.0));
    const int top = area.top() + int(std::floor((area.height() - frame.height()) / 2.0));
    return {left + m.left(), top + m.top()};
}
} // namespace

QMargins frameExtents(QWidget *window) {
    QMargins m;
    if (!knownExtents(window, &m))
        m = learned().value(kindOf(window));
    return m;
}

QRect frameGeometry(QWidget *window) { return window->geometry().marginsAdded(frameExtents(window)); }

void centreFrame(QWidget *window, const QRect &area) {
    QMargins m;
    const bool known = knownExtents(window, &m);
    if (!known)
        m = learned().value(kindOf(window));
    // The client's own position, which every window manager honours, rather than the frame's,
    // which Qt can only guess before the window is framed.
    window->setGeometry(QRect(centredClientPosition(window, area, m), window->size()));
    if (known)
        return;
    // A window manager that does not say in advance (KWin) says once it has framed the window; the
    // window moves then, if the guess from an earlier window of its kind was not right.
    auto *timer = new QTimer(window);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, window, [window, area, m, timer, tries = 0]() mutable {
        QMargins now;
        if (window->isVisible() && knownExtents(window, &now)) {
            if (now != m)
                window->setGeometry(QRect(centredClientPosition(window, area, now), window->size()));
        } else if (++tries < 100) {
            return;
        }
        timer->deleteLater();
    });
    timer->start();
}

void centreOver(QWidget *window, QWidget *over) {
    QRect area;
    if (over && over->isVisible())
        area = frameGeometry(over);
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    centreFrame(window, area);
}

} // namespace vs::windowsystem
