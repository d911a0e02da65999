#pragma once
// A screen: a window block, a control table and a few handlers, held by the registry.

#include "app/model/model.h"

#include <QPointer>
#include <QWidget>
#include <span>
#include <vector>

namespace vs {

class ControlKit;
class Screen;

enum class ScreenState { NotLoaded, LoadedHidden, Shown };

// What a screen asks of the one that holds it through its lifecycle, the registry: a screen stands
// below the registry and below the builder it calls.
class ScreenHolder {
public:
    virtual ScreenState state(const Screen &s) const = 0;
    // Builds the controls of a loaded screen.
    virtual void build(Screen &s) = 0;
    virtual void unload(Screen &s) = 0;
    // The window's close box.
    virtual void closeRequested(Screen &s) = 0;

protected:
    ~ScreenHolder() = default;
};

class Screen {
public:
    // What a screen is made of; the controls layer supplies the kit that makes its widgets.
    struct Definition {
        const char *name;
        const WindowBlock &window;
        std::span<const ControlRecord> table;
        const ControlKit &kit;
    };
    explicit Screen(const Definition &definition) : m_definition(definition) {}
    virtual ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    const char *name() const { return m_definition.name; }
    const WindowBlock &windowBlock() const { return m_definition.window; }
    std::span<const ControlRecord> controlTable() const { return m_definition.table; }
    const ControlKit &kit() const { return m_definition.kit; }

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Runs once the widgets of a loaded screen exist: what its load decided, it shows from here.
    virtual void whenBuilt() {}
    // The close box unloads the screen, unless this says it ends the program instead.
    virtual bool closeEndsProgram() const { return false; }

    // Where the screen is in its lifecycle; the registry moves it on.
    ScreenState state() const { return m_holder ? m_holder->state(*this) : ScreenState::NotLoaded; }

    // Builds the widgets of a loaded screen, once: the registry does so at its first showing, and a
    // handler's first use of a control does so before its load has shown it.
    void build();
    bool isBuilt() const { return m_window && m_built; }
    // Null until the screen's window is built. A screen not yet loaded may have its window alone, its
    // controls still to be built: the first window goes to the window system before its screen loads.
    QWidget *window() const { return m_window; }
    // Takes the widgets away, hidden now and deleted once control returns to the event loop: the
    // screen may be unloading from inside one of its own handlers.
    void discardWidgets();
    // Asks the holder what the close box means.
    void closeRequested() { holder().closeRequested(*this); }

    // The widget of a row, built first if need be. Handlers reach their rows through the checked
    // access of their screen class; this takes a name from outside (tests and tools), and a name the
    // table does not hold is a programming fault that aborts.
    QWidget *control(const char *name, int index = -1);
    template <class W> W *control(const char *name, int index = -1) {
        W *w = qobject_cast<W *>(control(name, index));
        if (!w)
            wrongKind(name);
        return w;
    }
    const ControlRecord &record(const char *name, int index = -1) const;

protected:
    // The widget of the table's row at an index, built first if need be.
    QWidget *widgetOfRow(size_t row);
    // "<< GO BACK": the screen unloads itself and whoever showed it modally goes on.
    void unloadSelf();

private:
    friend class Registry; // holds it, and gives it its window and widgets
    [[noreturn]] void wrongKind(const char *name) const;
    size_t rowOf(const char *name, int index) const;
    ScreenHolder &holder() const;

    Definition m_definition;
    ScreenHolder *m_holder = nullptr;
    QPointer<QWidget> m_window;
    bool m_built = false;                     // the controls as well as the window
    std::vector<QPointer<QWidget>> m_widgets; // parallel to the control table
};

} // namespace vs
