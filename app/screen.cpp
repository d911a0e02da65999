/*
 * Builds a screen's widgets only when they are first needed and finds its controls by name and
 * index in its control table, aborting the program on a name the table lacks. build refuses a
 * screen that is not loaded, fills a window made earlier by buildWindow when there is one, and
 * keeps the widgets in table order, so widgetOfRow reaches a control by the row that rowOf
 * returns. discardWidgets undoes build, so the next request builds afresh.
 */
#include "screen.h"

#include "builder.h"
#include "registry.h"
#include "screenwindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vs {

Screen::~Screen() { delete m_window.data(); }

ScreenState Screen::state() const { return screens().state(*this); }

// Both name and index must match, so "Cmd" with index 2 and a lone "Cmd" with index -1 are
// different rows.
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
    if (isBuilt())
        return;
    if (state() == ScreenState::NotLoaded) {
        std::fprintf(stderr, "varnok-station: %s used while it is not loaded\n", this->name());
        std::abort();
    }
    // A window already made by buildWindow is handed to the builder to fill rather than made
    // twice.
    auto *window = qobject_cast<ScreenWindow *>(m_window.data());
    Builder::Built built = window ? Builder::build(*this, window) : Builder::build(*this);
    m_window = built.window;
    m_widgets = std::move(built.widgets);
    m_built = true;
    // Runs last, once the window and widgets are stored, so the controls it asks for are found.
    whenBuilt();
}

void Screen::buildWindow() {
    if (!m_window)
        m_window = Builder::buildWindow(*this);
}

void Screen::discardWidgets() {
    if (QWidget *w = m_window) {
        w->hide();
        // deleteLater lets the events already queued for the window be handled before it goes.
        w->deleteLater();
    }
    m_window = nullptr;
    m_built = false;
    m_widgets.clear();
}

QWidget *Screen::widgetOfRow(size_t row) {
    build();
    return m_widgets.at(row);
}

QWidget *Screen::control(const char *name, int index) { return widgetOfRow(rowOf(name, index)); }

void Screen::wrongKind(const char *name) const {
    std::fprintf(stderr, "varnok-station: %s.%s is not of the kind asked for\n", this->name(), name);
    std::abort();
}

void Screen::unloadSelf() { screens().unload(*this); }

} // namespace vs
