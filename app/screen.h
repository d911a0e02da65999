#pragma once
// A screen: a window block, a control table and a few handlers, owned by the registry.

#include "model.h"

#include <QPointer>
#include <QWidget>
#include <span>
#include <vector>

class QEventLoop;

namespace vs {

enum class ScreenState { NotLoaded, LoadedHidden, Shown };

class Screen {
public:
    explicit Screen(const char *name) : m_name(name) {}
    virtual ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    const char *name() const { return m_name; }
    virtual const WindowBlock &windowBlock() const = 0;
    virtual std::span<const ControlRecord> controlTable() const = 0;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Runs once the widgets of a loaded screen exist: what its load decided, it shows from here.
    virtual void whenBuilt() {}
    // The close box unloads the screen, unless this says it ends the program instead.
    virtual bool closeEndsProgram() const { return false; }

    ScreenState state() const { return m_state; }
    // A loaded screen's widgets are built when first needed: at its first showing, or when a handler
    // or anyone else first asks for its window or a control.
    QWidget *window() const;
    bool isBuilt() const { return m_window; }

    // The widget built for a row; a name the table does not hold is a programming fault and aborts.
    QWidget *control(const char *name, int index = -1) const;
    template <class W> W *control(const char *name, int index = -1) const {
        W *w = qobject_cast<W *>(control(name, index));
        if (!w)
            wrongKind(name);
        return w;
    }
    const ControlRecord &record(const char *name, int index = -1) const;

protected:
    // "<< GO BACK": the screen unloads itself and whoever showed it modally goes on.
    void unloadSelf();
    // Shows another screen over this one; returns once that screen is unloaded.
    void showModal(const char *screen);

private:
    friend class Registry;
    friend class Builder;
    [[noreturn]] void wrongKind(const char *name) const;
    int rowOf(const char *name, int index) const;
    void ensureBuilt() const;

    const char *m_name;
    ScreenState m_state = ScreenState::NotLoaded;
    QPointer<QWidget> m_window;
    std::vector<QPointer<QWidget>> m_widgets; // parallel to the control table
    QEventLoop *m_modalLoop = nullptr;
};

} // namespace vs
