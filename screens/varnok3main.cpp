/*
 * Builds the main screen: a status bar, a FILE menu and two columns of buttons around a central
 * picture. Most buttons open another screen with showModal, which returns only once that screen is
 * unloaded, so each handler waits there while its screen is open. The two gallery buttons and the
 * Help and About entries instead ask the platform to open a folder or a text file at a path from
 * companionPath. The Exit button, the EXIT menu entry and unloading the form all end the screens.
 */
#include "varnok3main.h"

#include "app/system/paths.h"
#include "app/system/platform.h"
#include "contentscreen.h"
#include "linkdialogs.h"

namespace vs {

// There are three status panels: a text panel 9615 wide, then a time panel and a date panel of
// 1440 each. Their widths add to 12495, within the status bar's 12555.
const Panel Varnok3main::Panels[] = {
    {PanelKind::Text, 9615, 1440, "Sovrane: War Of Varnok Information Station Version 1.00"},
    {PanelKind::Time, 1440, 1440},
    {PanelKind::Date, 1440, 1440},
};

// Each menu row gives a name, a caption, a shortcut and a handler. The UPDATE entry and the "-"
// row carry no handler.
const MenuRecord Varnok3main::Menu[] = {
    {"mnuhelp", ">> &HELP", "F1", on<&Varnok3main::mnuhelp_Click>()},
    {"mnuabout", ">> &ABOUT", "F2", on<&Varnok3main::mnuabout_Click>()},
    {"mnuupdate", ">> &UPDATE", "F3"},
    {"mnusep", "-"},
    {"mnuexit", ">> E&XIT", "F4", on<&Varnok3main::mnuexit_Click>()},
};

// A fixed dialog border with a minimize button and a task bar entry. The menu bar holds one top
// entry, mnufile, whose items are the rows of Menu.
const WindowBlock Varnok3main::Window = {
    .caption = "VARNOK 3S: WOV",
    .clientWidth = 12555,
    .clientHeight = 10290,
    .border = Border::FixedDialog,
    .minimizeButton = true,
    .taskBar = true,
    .background = MenuText,
    .menu = {"mnufile", "&FILE>>", Menu},
};

// clang-format off
constexpr ControlRecord Varnok3main::Controls[] = {
    {.name = "StatusBar1", .kind = Kind::StatusBar, .left = 0, .top = 10035, .width = 12555, .height = 255, .panels = Panels},
    {.name = "Cmdend", .kind = Kind::Button, .left = 11040, .top = 6120, .width = 1215, .height = 735, .text = caption("E&xit"), .tabIndex = 13, .click = on<&Varnok3main::Cmdend_Click>()},
    {.name = "cmdofficialart", .kind = Kind::Button, .left = 11040, .top = 4200, .width = 1215, .height = 735, .text = caption("&Official Art Gallery"), .tabIndex = 12, .click = on<&Varnok3main::cmdofficialart_Click>()},
    {.name = "cmdunofficialart", .kind = Kind::Button, .left = 11040, .top = 3240, .width = 1215, .height = 735, .text = caption("&Unofficial Art Gallery"), .tabIndex = 11, .click = on<&Varnok3main::cmdunofficialart_Click>()},
    {.name = "cmdlinks", .kind = Kind::Button, .left = 11040, .top = 5160, .width = 1215, .height = 735, .text = caption("&Links"), .tabIndex = 10, .click = on<&Varnok3main::cmdlinks_Click>()},
    {.name = "cmdmissing", .kind = Kind::Button, .left = 11040, .top = 2280, .width = 1215, .height = 735, .text = caption("&Anything wrong/missing?"), .tabIndex = 9, .click = on<&Varnok3main::cmdmissing_Click>()},
    {.name = "cmdcontact", .kind = Kind::Button, .left = 11040, .top = 1320, .width = 1215, .height = 735, .text = caption("&Contact Me"), .tabIndex = 8, .click = on<&Varnok3main::cmdcontact_Click>()},
    {.name = "cmdthingswewannasee", .kind = Kind::Button, .left = 11040, .top = 360, .width = 1215, .height = 735, .text = caption("&Things we want to see"), .tabIndex = 7, .click = on<&Varnok3main::cmdthingswewannasee_Click>()},
    {.name = "cmdunitsbuildings", .kind = Kind::Button, .left = 360, .top = 6120, .width = 1215, .height = 735, .text = caption("&Buildings/Units"), .tabIndex = 6, .click = on<&Varnok3main::cmdunitsbuildings_Click>()},
    {.name = "cmdsubhouses", .kind = Kind::Button, .left = 360, .top = 5160, .width = 1215, .height = 735, .text = caption("Houses - &Sub"), .tabIndex = 5, .click = on<&Varnok3main::cmdsubhouses_Click>()},
    {.name = "cmdhouses", .kind = Kind::Button, .left = 360, .top = 4200, .width = 1215, .height = 735, .text = caption("Houses - &Major"), .tabIndex = 4, .click = on<&Varnok3main::cmdhouses_Click>()},
    {.name = "cmdworldandterrain", .kind = Kind::Button, .left = 360, .top = 3240, .width = 1215, .height = 735, .text = caption("&Worlds and Terrain"), .tabIndex = 3, .click = on<&Varnok3main::cmdworldandterrain_Click>()},
    {.name = "cmdrequirements", .kind = Kind::Button, .left = 360, .top = 2280, .width = 1215, .height = 735, .text = caption("&Requirements"), .tabIndex = 2, .click = on<&Varnok3main::cmdrequirements_Click>()},
    {.name = "cmdstory", .index = 0, .kind = Kind::Button, .left = 360, .top = 1320, .width = 1215, .height = 735, .text = caption("&Varnok 3S: WOV Storyline"), .tabIndex = 1, .click = on<&Varnok3main::cmdstory_Click>()},
    {.name = "cmdoverw", .kind = Kind::Button, .left = 360, .top = 360, .width = 1215, .height = 735, .text = caption("&Overview"), .tabIndex = 0, .click = on<&Varnok3main::cmdoverw_Click>()},
    {.name = "Label3", .kind = Kind::Label, .left = 240, .top = 8640, .width = 12255, .height = 1335, .text = textAsset("Varnok3main.Label3"), .font = LCD(14.25), .colours = {MenuText, HighlightText}},
    {.name = "Label1", .kind = Kind::Label, .left = 240, .top = 7200, .width = 12255, .height = 1335, .text = textAsset("Varnok3main.Label1"), .font = LCD(14.25), .colours = {MenuText, HighlightText}},
    {.name = "Image1", .kind = Kind::Picture, .left = 1560, .top = 120, .width = 9600, .height = 7200, .text = picture("Varnok3main.Image1")},
};
// clang-format on

Varnok3main::Varnok3main() : TableScreen(Controls) {}

void Varnok3main::cmdoverw_Click() { showModal<Overview>(); }
// cmdstory is the only row with an index, 0, so its handler takes an int. The argument does not
// change which screen opens.
void Varnok3main::cmdstory_Click(int) { showModal<Storyline>(); }
void Varnok3main::cmdrequirements_Click() { showModal<Requirements>(); }
void Varnok3main::cmdworldandterrain_Click() { showModal<worldsandterrians>(); }
void Varnok3main::cmdhouses_Click() { showModal<Housesmajor>(); }
void Varnok3main::cmdsubhouses_Click() { showModal<housessub>(); }
void Varnok3main::cmdunitsbuildings_Click() { showModal<Buildingandunits>(); }
void Varnok3main::cmdthingswewannasee_Click() { showModal<Thingswewanttosee>(); }
// The contact, anything and links dialogs close through their own Command1_Click. It unloads them,
// which lets showModal return here.
void Varnok3main::cmdcontact_Click() { showModal<contact>(); }
void Varnok3main::cmdmissing_Click() { showModal<anything>(); }
void Varnok3main::cmdlinks_Click() { showModal<links>(); }

// Opens a gallery folder with FileManager at the path companionPath gives for the folder name, in
// a minimized window that takes focus.
void Varnok3main::openGallery(const char *folder) {
    // The message comes first; nothing starts until the user has pressed OK.
    platform::messageBox(QStringLiteral("Explorer has opened the directory"), window());
    platform::openItem(QString::fromLatin1(FileManager), platform::companionPath(QString::fromLatin1(folder)),
                       Item::Folder, WindowStyle::MinimizedFocus);
}

// Opens a file with TextEditor at the path companionPath gives, in a normal window that takes
// focus. No message box is shown first.
void Varnok3main::openText(const char *file) {
    platform::openItem(QString::fromLatin1(TextEditor), platform::companionPath(QString::fromLatin1(file)),
                       Item::File, WindowStyle::NormalFocus);
}

// The two galleries differ only in the folder name passed on.
void Varnok3main::cmdofficialart_Click() { openGallery("official art"); }
void Varnok3main::cmdunofficialart_Click() { openGallery("unofficial art"); }
// The F1 and F2 menu entries lead here: help opens readme.txt and about opens about.txt.
void Varnok3main::mnuhelp_Click() { openText("readme.txt"); }
void Varnok3main::mnuabout_Click() { openText("about.txt"); }

// There are three ways out, and all end the same way: the Exit button, the EXIT menu entry and
// unloading this form each call screens().end().
void Varnok3main::Cmdend_Click() { screens().end(); }
void Varnok3main::mnuexit_Click() { screens().end(); }
// Unloading this form ends the screens rather than only closing this one.
void Varnok3main::Form_Unload() { screens().end(); }

} // namespace vs
