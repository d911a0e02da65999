#include "screen.h"

#include "builder.h"
#include "registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vs {

Screen::~Screen() { delete m_window.data(); }

int Screen::rowOf(const char *name, int index) const {
    const std::span<const ControlRecord> table = controlTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].index == index && std::strcmp(table[i].name, name) == 0)
            return int(i);
    std::fprintf(stderr, "varnok-station: %s has no control %s(%d)\n", m_name, name, index);
    std::abort();
}

const ControlRecord &Screen::record(const char *name, int index) const {
    return controlTable()[size_t(rowOf(name, index))];
}

void Screen::ensureBuilt() const {
    if (m_state != ScreenState::NotLoaded && !m_window) {
        auto &self = const_cast<Screen &>(*this); // building changes what it shows, not what it is
        Builder::build(self);
        self.whenBuilt();
    }
}

QWidget *Screen::window() const {
    ensureBuilt();
    return m_window;
}

QWidget *Screen::control(const char *name, int index) const {
    const int row = rowOf(name, index);
    ensureBuilt();
    if (size_t(row) >= m_widgets.size() || !m_widgets[size_t(row)]) {
        std::fprintf(stderr, "varnok-station: %s.%s used while the screen is not loaded\n", m_name, name);
        std::abort();
    }
    return m_widgets[size_t(row)];
}

void Screen::wrongKind(const char *name) const {
    std::fprintf(stderr, "varnok-station: %s.%s is not of the kind asked for\n", m_name, name);
    std::abort();
}

void Screen::unloadSelf() { screens().unload(*this); }

void Screen::showModal(const char *screen) { screens().show(screens().screen(screen), ShowMode::Modal, this); }

} // namespace vs
