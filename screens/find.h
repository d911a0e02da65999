#pragma once

#include "tablescreen.h"

namespace vs {

// One search over every screen: a field, the count, and the results as the user types.
class Find : public TableScreen<Find> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Find();
    void whenBuilt() override;
    void Text1_Change();
    void List1_Click(int Index);

    // Opens the window over a screen, modal; returns once it has closed. It opens on the last words
    // searched for, selected, so that typing replaces them.
    static void openOver(Screen &screen);
    // The words it opens on next.
    static void setWords(const QString &words);
    // How many results the list shows; the count and Ctrl+G take them all.
    static constexpr int MaxRows = 20;
};

} // namespace vs
