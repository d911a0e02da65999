#pragma once
// The three small dialogs that place hyperlinks: contact, anything wrong or missing, links.

#include "app/screen.h"

namespace vs {

// The author's address, shared by the three mail links and named in the contact text.
inline constexpr const char *AuthorMail = "quillon@example.com";

class contact : public Screen {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    contact() : Screen("contact") {}
    const WindowBlock &windowBlock() const override { return Window; }
    std::span<const ControlRecord> controlTable() const override;
    void Command1_Click() { unloadSelf(); }
};

class anything : public Screen {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    anything() : Screen("anything") {}
    const WindowBlock &windowBlock() const override { return Window; }
    std::span<const ControlRecord> controlTable() const override;
    void Command1_Click() { unloadSelf(); }
};

class links : public Screen {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    links() : Screen("links") {}
    const WindowBlock &windowBlock() const override { return Window; }
    std::span<const ControlRecord> controlTable() const override;
    void Command1_Click() { unloadSelf(); }
};

} // namespace vs
