#pragma once

#include "tablescreen.h"

namespace vs {

class Varnok3splash : public TableScreen<Varnok3splash> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];

    Varnok3splash();
    // The splash offers no way out but "Continue >>"; closed by the desktop, the program ends.
    bool closeEndsProgram() const override { return true; }

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // Pick k shows the store numbered k + 2.
    static int storeFor(double r);

private:
    PictureControl *store(int n);
    void showPick();
};

} // namespace vs
