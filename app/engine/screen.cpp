/*
 * Finds a control table row by name and index, builds a screen's widgets lazily through its
 * holder, and takes them down again. A failed lookup aborts with a message on stderr.
 */
#include "screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vs {

// Deletes at once rather than later; a window already gone leaves a null pointer, and deleting
// null does nothing.
Screen::~Screen() { delete m_window.data(); }

// Name and index must both match, so a call that leaves the index at -1 finds only rows whose
// index is -1.
size_t Screen::rowOf(const char *name, int index) const {
    const std::span<const ControlRecord> table = controlTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].index == index && std::strcmp(table[i].name, name) == 0)
            return i;
    std::fprintf(stderr, "varnok-station: %s has no control %s(%d)\n", this->name(), name, index);
    std::abort();
}

const ControlRecord &Screen::record(const char *name, int index) const {
    return controlTable()[rowOf(name, index)];
}

void Screen::build() {
    if (!isBuilt())
        holder().build(*this);
}

ScreenHolder &Screen::holder() const {
    if (!m_holder) {
        std::fprintf(stderr, "varnok-station: %s is not held by the registry\n", name());
        std::abort();
    }
    return *m_holder;
}

void Screen::discardWidgets() {
    if (QWidget *w = m_window) {
        w->hide();
        w->deleteLater();
    }
    m_window = nullptr;
    m_built = false;
    m_widgets.clear();
}

// build fills m_widgets parallel to the table, so the row is in range once the table has it.
QWidget *Screen::widgetOfRow(size_t row) {
    build();
    return m_widgets.at(row);
}

QWidget *Screen::control(const char *name, int index) { return widgetOfRow(rowOf(name, index)); }

void Screen::wrongKind(const char *name) const {
    std::fprintf(stderr, "varnok-station: %s.%s is not of the kind asked for\n", this->name(), name);
    std::abort();
}

void Screen::unloadSelf() { holder().unload(*this); }

} // namespace vs
