#pragma once
// The program's screens, one instance each, found by their type, and the operations that move them
// through their lifecycle: Load hidden, Show, Unload and End.

#include "screen.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

class QEventLoop;

namespace vs {

enum class ShowMode { Modeless, Modal };

// A class's own name, without its namespace, as the compiler spells it: a screen is called what its
// class is called, so the two cannot drift apart.
template <class T> constexpr std::string_view unqualifiedName() {
    constexpr std::string_view f = __PRETTY_FUNCTION__; // "... [with T = vs::Name; ...]"
    constexpr auto start = f.find("T = ") + 4;
    constexpr std::string_view full = f.substr(start, f.find_first_of(";]", start) - start);
    return full.substr(full.rfind(':') + 1);
}
template <class T>
inline constexpr auto NameOf = [] {
    constexpr std::string_view name = unqualifiedName<T>();
    std::array<char, name.size() + 1> text{};
    for (size_t i = 0; i < name.size(); ++i)
        text[i] = name[i];
    return text;
}();

class Registry : public ScreenHolder {
public:
    struct Entry {
        const char *name;
        const std::type_info *type;
        std::unique_ptr<Screen> (*make)();
    };
    template <class S> static constexpr Entry entryOf() {
        return {NameOf<S>.data(), &typeid(S), [] { return std::unique_ptr<Screen>(std::make_unique<S>()); }};
    }

    static Registry &instance();
    // The screens the program knows; must be given before the first lookup.
    void setScreens(std::span<const Entry> entries);
    // The screens given, in their order.
    std::span<const Entry> entries() const { return m_entries; }

    // The one instance of a screen class, made on first use; a class not given aborts.
    template <class S> S &screen() { return static_cast<S &>(screen(typeid(S))); }
    Screen &screen(const Entry &entry) { return screen(*entry.type); }
    // For tests and tools that take a screen's name from outside; an unknown name aborts.
    Screen &screenNamed(std::string_view name);

    ScreenState state(const Screen &s) const override;
    void loadHidden(Screen &s);
    // Builds a loaded screen's controls (Screen::build asks for it), into the window it may have.
    void build(Screen &s) override;
    // The window alone, for a screen not yet loaded: start-up sends the first one ahead.
    void buildWindow(Screen &s);
    // Loads, builds, presents and, when modal, waits: returns once the screen is unloaded, and until
    // then no other screen takes input.
    void show(Screen &s, ShowMode mode, Screen *owner = nullptr);
    // Sends a built window to the window system, once per showing: show does, unless a hook has.
    void present(Screen &s, ShowMode mode, QWidget *ownerWindow = nullptr);
    void unload(Screen &s) override;

    // What start-up and the measures hang on a showing. The registry calls each at its point and
    // knows nothing of what it does; an empty one is passed over.
    struct Hooks {
        // Before a screen without a window loads (start-up sends its first window ahead here).
        std::function<void(Screen &)> beforeLoad;
        // Once a screen has gone to the window system, before it is activated.
        std::function<void(Screen &)> presented;
        // Once it is active, before its first paint.
        std::function<void(Screen &)> shown;
        // As a modal screen begins to wait, with the screens shown below it.
        std::function<void(Screen &, std::span<Screen *const> below)> waiting;
        // At every showing, while the window system maps the window and the event loop comes round.
        std::function<void(Screen &)> mapping;
        // Once a closed screen's window and its pictures are gone.
        std::function<void()> windowGone;
    };
    Hooks startUpHooks; // startUp's, for the first window
    Hooks measureHooks; // the measures', given with the screens (holdScreens)
    // Ends the program at once; no unload handler runs.
    void end();
    // Called by a window's close box.
    void closeRequested(Screen &s) override;

    // Destroys every instance without running handlers (tests start each case afresh this way).
    void reset();
    // Tests watch the lifecycle through this: ("load", name), ("show", name), ("unload", name).
    std::function<void(const char *event, const char *screen)> observer;

private:
    struct Slot {
        std::unique_ptr<Screen> screen;
        ScreenState state = ScreenState::NotLoaded;
        bool presented = false; // since it last loaded
        QEventLoop *modalLoop = nullptr;
    };
    Registry();
    Screen &screen(const std::type_info &type);
    Slot &slotOf(const Screen &s);
    void load(Screen &s, Slot &slot);
    void waitUntilUnloaded(Slot &slot, QWidget *ownerWindow);
    template <auto Hook, class... A> void run(A &&...args) {
        for (Hooks *h : {&startUpHooks, &measureHooks})
            if (h->*Hook)
                (h->*Hook)(args...);
    }
    void notify(const char *event, Screen &s) {
        if (observer)
            observer(event, s.name());
    }

    std::span<const Entry> m_entries;
    std::deque<Slot> m_slots; // in the order instances were made; places stay put as it grows
};

inline Registry &screens() { return Registry::instance(); }

} // namespace vs
