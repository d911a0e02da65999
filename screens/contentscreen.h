#pragma once
// The nine information screens: each a window block, a control table and a few handlers.

#include "tablescreen.h"

namespace vs {

// The title every content caption starts with, in its double quotes.
#define VARNOK_TITLE "\"VARNOK 3 SOVRANE: WAR OF VARNOK\""

class Overview : public TableScreen<Overview> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Overview();
    void Form_Unload() override {}
    void Command1_Click() { unloadSelf(); }
    void Command2_Click();
    void Command3_Click();
};

class Housesmajor : public TableScreen<Housesmajor> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    // What pointing at a house's zone writes, as the search reads it too.
    struct House {
        const char *zone, *name, *world, *insignia, *colour, *text;
    };
    static constexpr House Houses[] = {
        {"cv", "Corvane", "Miravel", "Hawk", "Blue", "Housesmajor.CorvaneText"},
        {"dk", "Drakmoor", "Torrak Prime", "Ram", "Red", "Housesmajor.DrakmoorText"},
        {"sl", "Sylthe", "Ostra Velis", "Snake", "Green", "Housesmajor.SyltheText"},
    };
    Housesmajor();
    void cv_MouseMove();
    void dk_MouseMove();
    void sl_MouseMove();
    void Label1_MouseMove();
    void no_MouseMove();
    void Command1_Click() { unloadSelf(); }
    void Command2_Click();
    void Command3_Click();

private:
    void showHouse(const House &house);
};

class worldsandterrians : public TableScreen<worldsandterrians> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    // What pointing at a world's picture or name writes, as the search reads it too.
    struct World {
        const char *zone, *name, *text;
    };
    static constexpr World Worlds[] = {
        {"Image1", "Vhoral", "worldsandterrians.VhoralText"},
        {"Image2", "Miravel", "worldsandterrians.MiravelText"},
        {"Image4", "Torrak Prime", "worldsandterrians.TorrakPrimeText"},
        {"Image3", "Ostra Velis", "worldsandterrians.OstraVelisText"},
    };
    worldsandterrians();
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

class terrianpre : public TableScreen<terrianpre> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    terrianpre();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click() { unloadSelf(); }

private:
    void view(PictureControl *store);
};

class Requirements : public TableScreen<Requirements> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Requirements();
    // Which hidden store each pick copies, by r = floor(u * 3).
    static constexpr int LoadPick[3] = {2, 3, 4};
    static constexpr int ButtonPick[3] = {3, 4, 2};
    void Form_Load() override;
    void whenBuilt() override;
    void Command2_Click() { unloadSelf(); }
    void Command3_Click();

private:
    static int draw();
    // Hidden store number n holds a picture the screen may show.
    PictureControl *store(int n);
    void show(int store);
    int m_loadPick = 0; // drawn at load, shown once the screen is built
};

class Buildingandunits : public TableScreen<Buildingandunits> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Buildingandunits();
    static const char *const Tabs[3];
    void Command1_Click(int Index);
};

class housessub : public TableScreen<housessub> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    housessub();
    void Command1_Click() { unloadSelf(); }
};

class Storyline : public TableScreen<Storyline> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Storyline();
    void Command1_Click() { unloadSelf(); }
};

class Thingswewanttosee : public TableScreen<Thingswewanttosee> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Thingswewanttosee();
    void Command1_Click() { unloadSelf(); }
};

} // namespace vs
