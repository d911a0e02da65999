#pragma once
// The nine information screens: each a window block, a control table and a few handlers.

#include "app/screen.h"

class QWidget;

namespace vs {

// The title every content caption starts with, in its double quotes.
#define VARNOK_TITLE "\"VARNOK 3 SOVRANE: WAR OF VARNOK\""

// The text-box operations behind "Copy" and "select all", shared by the overview and major houses.
void CopyAllText(QWidget *textBox);
void SelectAllText(QWidget *textBox);

#define VARNOK_SCREEN(Class)                                                                                           \
public:                                                                                                                \
    static const WindowBlock Window;                                                                                   \
    static const ControlRecord Controls[];                                                                             \
    Class() : Screen(#Class) {}                                                                                        \
    const WindowBlock &windowBlock() const override { return Window; }                                                 \
    std::span<const ControlRecord> controlTable() const override

class Overview : public Screen {
    VARNOK_SCREEN(Overview);
    void Form_Unload() override {}
    void Command1_Click() { unloadSelf(); }
    void Command2_Click();
    void Command3_Click();
};

class Housesmajor : public Screen {
    VARNOK_SCREEN(Housesmajor);
    void cv_MouseMove();
    void dk_MouseMove();
    void sl_MouseMove();
    void Label1_MouseMove();
    void no_MouseMove();
    void Command1_Click() { unloadSelf(); }
    void Command2_Click();
    void Command3_Click();

private:
    void showHouse(const char *name, const char *world, const char *insignia, const char *colour, const char *text);
};

class worldsandterrians : public Screen {
    VARNOK_SCREEN(worldsandterrians);
    void Image1_MouseMove();
    void Label2_MouseMove();
    void Image2_MouseMove();
    void Label3_MouseMove();
    void Image4_MouseMove();
    void Label4_MouseMove();
    void Image3_MouseMove();
    void Label5_MouseMove();
    void mousemovecancel_MouseMove();
    void Command1_Click() { unloadSelf(); }
    void Command2_Click();

private:
    void describe(const char *textId);
};

class terrianpre : public Screen {
    VARNOK_SCREEN(terrianpre);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click() { unloadSelf(); }

private:
    void view(const char *store);
};

class Requirements : public Screen {
    VARNOK_SCREEN(Requirements);
    // Which hidden store each pick copies, by r = floor(u * 3).
    static constexpr const char *LoadPick[3] = {"Image2", "Image3", "Image4"};
    static constexpr const char *ButtonPick[3] = {"Image3", "Image4", "Image2"};
    void Form_Load() override;
    void whenBuilt() override;
    void Command2_Click() { unloadSelf(); }
    void Command3_Click();

private:
    static int draw();
    void show(const char *store);
    const char *m_loadPick = nullptr; // drawn at load, shown once the screen is built
};

class Buildingandunits : public Screen {
    VARNOK_SCREEN(Buildingandunits);
    static const char *const Tabs[3];
    void Command1_Click(int Index);
};

class housessub : public Screen {
    VARNOK_SCREEN(housessub);
    void Command1_Click() { unloadSelf(); }
};

class Storyline : public Screen {
    VARNOK_SCREEN(Storyline);
    void Command1_Click() { unloadSelf(); }
};

class Thingswewanttosee : public Screen {
    VARNOK_SCREEN(Thingswewanttosee);
    void Command1_Click() { unloadSelf(); }
};

} // namespace vs
