#pragma once
// The one way to declare a screen: a class derived from TableScreen<itself>, with a window block
// `Window` and a control table `Controls` of its own, and handlers that reach their rows by name,
// checked while compiling.

#include "app/engine/registry.h"
#include "app/model/tablecheck.h"
#include "controls/kit.h"

#include <algorithm>
#include <string_view>

namespace vs {

// A row's name as a template argument, so that it is looked up while compiling.
template <size_t N> struct RowName {
    char value[N];
    constexpr RowName(const char (&name)[N]) { std::copy_n(name, N, value); }
};

template <class Derived> class TableScreen : public Screen {
protected:
    // The table is defined in the screen's own source file, where its length is known: its
    // constructor, defined there too, hands it over.
    // Every row is checked against its kind here, where the table is complete.
    explicit TableScreen(std::span<const ControlRecord> table)
        : Screen({NameOf<Derived>.data(), Derived::Window, table, controlKit()}) {
        static_assert(tablecheck::fits<Derived::Controls>());
    }

    // The widget of one of the screen's own rows, as the class that serves its kind. A name (or
    // index) the table does not hold does not compile. Builds the screen first if need be.
    template <RowName Name, int Index = -1> auto *ctl() {
        constexpr size_t row = rowOf(Name.value, Index);
        constexpr const ControlRecord &r = Derived::Controls[row];
        using W = typename WidgetOf<r.kind, r.multiLine>::type;
        return static_cast<W *>(widgetOfRow(row));
    }

    // Shows another screen over this one; returns once that screen is unloaded.
    template <class S> void showModal() { screens().show(screens().screen<S>(), ShowMode::Modal, this); }

private:
    static consteval size_t rowOf(std::string_view name, int index) {
        size_t i = 0;
        for (const ControlRecord &r : Derived::Controls) {
            if (r.index == index && name == r.name)
                return i;
            ++i;
        }
        throw "the control table has no such row"; // while compiling: an error, never a throw
    }
};

} // namespace vs
