#pragma once

#include "app/screen.h"

namespace vs {

class Varnok3splash : public Screen {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    // The start-up load order of the other thirteen screens.
    static const char *const LoadOrder[13];

    Varnok3splash() : Screen("Varnok3splash") {}
    const WindowBlock &windowBlock() const override { return Window; }
    std::span<const ControlRecord> controlTable() const override;
    // The splash offers no way out but "Continue >>"; closed by the desktop, the program ends.
    bool closeEndsProgram() const override { return true; }

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // Pick k shows the store numbered k + 2.
    static int storeFor(double r);

private:
    void showPick();
};

} // namespace vs
