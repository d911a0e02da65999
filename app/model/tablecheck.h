#pragma once
// A control table checked whole while compiling: every row against its kind, its name against the
// others, its parent and heading against the table, and its handlers against what its kind calls.
// A row that does not fit stops the build with an error that names it (CheckedRow<{"Name", index},
// Misfit::...>) and says what is accepted; the builder would otherwise ignore the field, or stop only
// at run time on a path no test may take.

#include "model.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

namespace vs::tablecheck {

enum class Misfit {
    None,
    DuplicateName,
    UnknownParent,
    ParentNotAContainer,
    PageOutsideTabs,
    UnknownHeading,
    LinkOutsideHyperlink,
    PanelsOutsideStatusBar,
    TabsOutsideTabControl,
    TextBoxFieldOutsideTextBox,
    ClickOutsideButton,
    MouseOutsideLabelOrPicture,
    HoverKeyWithoutMouseMove,
    ClickShape,
    IndexShapeOutsideArray,
    ChangeOutsideTextBox,
    ChangeShape,
};

constexpr bool same(const char *a, const char *b) {
    if (!a || !b)
        return a == b;
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// Whether a row binds the handler. Told by its shape, not its address: a function's address is no
// constant to compare in a build with the sanitizers.
constexpr bool bound(const Bound &b) { return b.shape != Shape::None; }

constexpr bool isContainer(Kind k) { return k == Kind::PictureBox || k == Kind::TabControl; }

constexpr bool takesIndex(Shape s) { return s == Shape::Index || s == Shape::IndexMouse; }

// The first row of the table of that name, at any index; the table's size where there is none.
constexpr size_t rowNamed(std::span<const ControlRecord> table, const char *name) {
    for (size_t i = 0; i < table.size(); ++i)
        if (same(table[i].name, name))
            return i;
    return table.size();
}

// What is wrong with one row, the first thing found.
constexpr Misfit misfitOf(std::span<const ControlRecord> table, size_t at) {
    const ControlRecord &r = table[at];
    for (size_t i = 0; i < at; ++i)
        if (table[i].index == r.index && same(table[i].name, r.name))
            return Misfit::DuplicateName;
    if (r.parent) {
        const size_t p = rowNamed(table, r.parent);
        if (p == table.size())
            return Misfit::UnknownParent;
        if (!isContainer(table[p].kind))
            return Misfit::ParentNotAContainer;
        if (r.page >= 0 && (table[p].kind != Kind::TabControl || size_t(r.page) >= table[p].tabs.size()))
            return Misfit::PageOutsideTabs;
    } else if (r.page >= 0) {
        return Misfit::PageOutsideTabs;
    }
    if (r.heading.type == Heading::Type::Row && rowNamed(table, r.heading.value) == table.size())
        return Misfit::UnknownHeading;
    if ((r.link.text || r.link.url || r.link.showToolTip) && r.kind != Kind::Hyperlink)
        return Misfit::LinkOutsideHyperlink;
    if (!r.panels.empty() && r.kind != Kind::StatusBar)
        return Misfit::PanelsOutsideStatusBar;
    if ((!r.tabs.empty() || r.tabHeight) && r.kind != Kind::TabControl)
        return Misfit::TabsOutsideTabControl;
    if ((r.multiLine || r.vScroll || r.readOnly) && r.kind != Kind::TextBox)
        return Misfit::TextBoxFieldOutsideTextBox;
    if (bound(r.click) && r.kind != Kind::Button && r.kind != Kind::ListBox)
        return Misfit::ClickOutsideButton;
    if (bound(r.change) && r.kind != Kind::TextBox)
        return Misfit::ChangeOutsideTextBox;
    if (bound(r.change) && r.change.shape != Shape::Plain)
        return Misfit::ChangeShape;
    if ((bound(r.mouseMove) || bound(r.mouseDown)) && r.kind != Kind::Label && r.kind != Kind::Picture)
        return Misfit::MouseOutsideLabelOrPicture;
    if (r.hoverKey && !bound(r.mouseMove))
        return Misfit::HoverKeyWithoutMouseMove;
    if (bound(r.click) && r.click.shape != Shape::Plain && r.click.shape != Shape::Index)
        return Misfit::ClickShape;
    // A list tells its click the number of the row chosen; elsewhere an index is a control array's.
    if (r.index < 0 && ((takesIndex(r.click.shape) && r.kind != Kind::ListBox) ||
                        takesIndex(r.mouseMove.shape) || takesIndex(r.mouseDown.shape)))
        return Misfit::IndexShapeOutsideArray;
    return Misfit::None;
}

// A row's name and index as a template argument, so that the compiler's error names the row.
template <size_t N> struct RowLabel {
    char name[N];
    int index;
};

template <RowLabel Row, Misfit M> struct CheckedRow {
    static_assert(M != Misfit::DuplicateName, "another row has this name and index: each row has its own");
    static_assert(M != Misfit::UnknownParent, ".parent names no row of the table");
    static_assert(M != Misfit::ParentNotAContainer, ".parent must name a PictureBox or a TabControl row");
    static_assert(M != Misfit::PageOutsideTabs, ".page is one of the .tabs of a TabControl .parent");
    static_assert(M != Misfit::UnknownHeading, "headedBy() names no row of the table");
    static_assert(M != Misfit::LinkOutsideHyperlink, ".link is accepted on Kind::Hyperlink only");
    static_assert(M != Misfit::PanelsOutsideStatusBar, ".panels is accepted on Kind::StatusBar only");
    static_assert(M != Misfit::TabsOutsideTabControl,
                  ".tabs and .tabHeight are accepted on Kind::TabControl only");
    static_assert(M != Misfit::TextBoxFieldOutsideTextBox,
                  ".multiLine, .vScroll and .readOnly are accepted on Kind::TextBox only");
    static_assert(M != Misfit::ClickOutsideButton,
                  ".click is accepted on Kind::Button and Kind::ListBox only");
    static_assert(M != Misfit::ChangeOutsideTextBox, ".change is accepted on Kind::TextBox only");
    static_assert(M != Misfit::ChangeShape, ".change calls void f()");
    static_assert(M != Misfit::MouseOutsideLabelOrPicture,
                  ".mouseMove and .mouseDown are accepted on Kind::Label and Kind::Picture only");
    static_assert(M != Misfit::HoverKeyWithoutMouseMove, ".hoverKey does what .mouseMove does: it needs one");
    static_assert(M != Misfit::ClickShape, ".click calls void f() or void f(int index)");
    static_assert(M != Misfit::IndexShapeOutsideArray,
                  "a handler taking an index needs a row of a control array (.index >= 0); outside one it is "
                  "void f() or, for the mouse, void f(int button, int shift, float x, float y)");
    static constexpr bool fits = true;
};

constexpr size_t length(const char *s) {
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

template <const auto &Table, size_t I> constexpr auto labelOf() {
    constexpr const char *name = Table[I].name;
    RowLabel<length(name) + 1> label{};
    for (size_t i = 0; i < length(name); ++i)
        label.name[i] = name[i];
    label.index = Table[I].index;
    return label;
}

template <const auto &Table, size_t... I> constexpr bool rowsFit(std::index_sequence<I...>) {
    return (CheckedRow<labelOf<Table, I>(), misfitOf(Table, I)>::fits && ...);
}

// True, or a compile error that names the first misfit row.
template <const auto &Table> constexpr bool fits() {
    return rowsFit<Table>(std::make_index_sequence<std::size(Table)>());
}

} // namespace vs::tablecheck
