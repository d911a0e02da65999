#pragma once
// The fourteen screens by name, one instance each, and the operations that move them through
// their lifecycle: Load hidden, Show, Unload and End.

#include "screen.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vs {

enum class ShowMode { Modeless, Modal };

class Registry {
public:
    using Factory = std::unique_ptr<Screen> (*)();
    struct Entry {
        const char *name;
        Factory make;
    };

    static Registry &instance();
    // The screens the program knows; must be given before the first lookup.
    void setScreens(std::span<const Entry> entries);

    Screen &screen(const char *name);
    template <class S> S &screen(const char *name) { return static_cast<S &>(screen(name)); }

    void loadHidden(Screen &s);
    // Modal: returns once the screen is unloaded; until then no other screen takes input.
    void show(Screen &s, ShowMode mode, Screen *owner = nullptr);
    void unload(Screen &s);
    // Ends the program at once; no unload handler runs.
    void end();
    // Called by a window's close box.
    void closeRequested(Screen &s);

    // Destroys every instance without running handlers (tests start each case afresh this way).
    void reset();
    // Tests watch the lifecycle through this: ("load", name), ("show", name), ("unload", name).
    std::function<void(const char *event, const char *screen)> observer;

private:
    Registry() = default;
    void load(Screen &s);
    void notify(const char *event, Screen &s) {
        if (observer)
            observer(event, s.name());
    }

    std::span<const Entry> m_entries;
    std::vector<std::unique_ptr<Screen>> m_instances;
};

inline Registry &screens() { return Registry::instance(); }

} // namespace vs
