#pragma once
// The three small dialogs that place hyperlinks: contact, anything wrong or missing, links.

#include "tablescreen.h"

namespace vs {

// The author's address: the contact dialog's link and the two on "anything wrong or missing?" write to it.
#define VARNOK_AUTHOR_MAIL "quillon@example.com"

class contact : public TableScreen<contact> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    contact();
    void Command1_Click() { unloadSelf(); }
};

class anything : public TableScreen<anything> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    anything();
    void Command1_Click() { unloadSelf(); }
};

class links : public TableScreen<links> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    links();
    void Command1_Click() { unloadSelf(); }
};

} // namespace vs
