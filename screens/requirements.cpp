/*
 * Builds the requirements screen: a fact sheet of label pairs, a grid of requirement text boxes,
 * and a small insignia display. In the grid each value box names its caption box through headedBy.
 * Image1 holds no picture of its own. Image2 to Image4 are hidden and serve as stores, and show
 * puts one of them into Image1. A pick is drawn from platform::draw when the form loads but only
 * shown later by whenBuilt. Each Change House Insignia click draws and shows a new one at once.
 */
#include "contentscreen.h"

#include "app/system/platform.h"

#include <algorithm>
#include <utility>

namespace vs {

// The client area matches the other content screens at 12555 by 10290. The caption needs
// VARNOK_TITLE to expand to a string literal so the two literals join.
const WindowBlock Requirements::Window = {
    .caption = VARNOK_TITLE " - REQUIREMENTS", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord Requirements::Controls[] = {
    {.name = "Command3", .kind = Kind::Button, .left = 9720, .top = 7440, .width = 2295, .height = 735, .text = caption("Change House Insignia"), .font = LCD(15.75), .colours = {ButtonFace, ButtonText}, .tabIndex = 2, .click = on<&Requirements::Command3_Click>()},
    {.name = "Command2", .kind = Kind::Button, .left = 480, .top = 7560, .width = 2415, .height = 735, .text = caption("<< GO BACK"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 0, .click = on<&Requirements::Command2_Click>()},
    {.name = "Command1", .kind = Kind::Button, .left = 6720, .top = 7440, .width = 2055, .height = 735, .text = caption("Update Requirements"), .font = LCD(15.75), .colours = {ButtonFace, ButtonText}, .tabIndex = 1},
    {.name = "Text14", .kind = Kind::TextBox, .left = 3600, .top = 9480, .width = 8415, .height = 495, .text = textAsset("Requirements.Text14"), .colours = {WindowBackground, WindowText}, .tabIndex = 17, .multiLine = true, .heading = headedBy("Text13")},
    {.name = "Text13", .kind = Kind::TextBox, .left = 480, .top = 9480, .width = 2415, .height = 495, .text = caption("Multiplayer"), .colours = {WindowBackground, WindowText}, .tabIndex = 16, .heading = spokenAs("Requirement")},
    {.name = "Text12", .kind = Kind::TextBox, .left = 3600, .top = 8880, .width = 8415, .height = 495, .text = textAsset("Requirements.Text12"), .colours = {WindowBackground, WindowText}, .tabIndex = 15, .multiLine = true, .heading = headedBy("Text11")},
    {.name = "Text11", .kind = Kind::TextBox, .left = 480, .top = 8880, .width = 2415, .height = 495, .text = textAsset("Requirements.Text11"), .colours = {WindowBackground, WindowText}, .tabIndex = 14, .heading = spokenAs("Requirement")},
    {.name = "Text10", .kind = Kind::TextBox, .left = 3600, .top = 8280, .width = 8415, .height = 495, .text = caption("Internet connection (Tolmere online), Modem (IPX, TCP/IP), Mouse (Maybe Joystick Support)\r\n"), .colours = {WindowBackground, WindowText}, .tabIndex = 13, .multiLine = true, .heading = headedBy("Text9")},
    {.name = "Text9", .kind = Kind::TextBox, .left = 480, .top = 8280, .width = 2415, .height = 495, .text = caption("Additions (Perphirals)"), .colours = {WindowBackground, WindowText}, .tabIndex = 12, .heading = spokenAs("Requirement")},
    {.name = "Text8", .kind = Kind::TextBox, .left = 3600, .top = 7080, .width = 2415, .height = 495, .text = caption("Around Voodoo II/Nvidia 8 Mbs"), .colours = {WindowBackground, WindowText}, .tabIndex = 11, .heading = headedBy("Text7")},
    {.name = "Text7", .kind = Kind::TextBox, .left = 480, .top = 7080, .width = 2415, .height = 495, .text = caption("Video Card (Megabytes)"), .colours = {WindowBackground, WindowText}, .tabIndex = 10, .heading = spokenAs("Requirement")},
    {.name = "Text6", .kind = Kind::TextBox, .left = 3600, .top = 6480, .width = 2415, .height = 495, .text = caption("Around 600 Mbs"), .colours = {WindowBackground, WindowText}, .tabIndex = 9, .heading = headedBy("Text5")},
    {.name = "Text5", .kind = Kind::TextBox, .left = 480, .top = 6480, .width = 2415, .height = 495, .text = caption("Disk Size (Megabytes)"), .colours = {WindowBackground, WindowText}, .tabIndex = 8, .heading = spokenAs("Requirement")},
    {.name = "Text4", .kind = Kind::TextBox, .left = 3600, .top = 5880, .width = 2415, .height = 495, .text = caption("Maybe 64 Mbs"), .colours = {WindowBackground, WindowText}, .tabIndex = 7, .heading = headedBy("Text3")},
    {.name = "Text3", .kind = Kind::TextBox, .left = 480, .top = 5880, .width = 2415, .height = 495, .text = caption("RAM (Megabytes)"), .colours = {WindowBackground, WindowText}, .tabIndex = 6, .heading = spokenAs("Requirement")},
    {.name = "Text2", .kind = Kind::TextBox, .left = 3600, .top = 5280, .width = 2415, .height = 495, .text = caption("Maybe 300 MHz"), .colours = {WindowBackground, WindowText}, .tabIndex = 5, .heading = headedBy("Text1")},
    {.name = "Text1", .kind = Kind::TextBox, .left = 480, .top = 5280, .width = 2415, .height = 495, .text = caption("CPU (MegaHertz)"), .colours = {WindowBackground, WindowText}, .tabIndex = 4, .heading = spokenAs("Requirement")},
    {.name = "Label18", .kind = Kind::Label, .left = 3000, .top = 7680, .width = 3255, .height = 495, .text = caption("Click to update >>"), .font = LCD(20.25), .colours = {ButtonText, HighlightText}},
    {.name = "Image4", .kind = Kind::Picture, .left = 480, .top = 5880, .width = 6000, .height = 6000, .text = picture("Requirements.Image4"), .visible = false},
    {.name = "Image3", .kind = Kind::Picture, .left = 600, .top = 5880, .width = 6000, .height = 6000, .text = picture("Requirements.Image3"), .visible = false},
    {.name = "Image2", .kind = Kind::Picture, .left = 240, .top = 6480, .width = 6000, .height = 6000, .text = picture("Requirements.Image2"), .visible = false},
    {.name = "Image1", .kind = Kind::Picture, .left = 6000, .top = 2160, .width = 615, .height = 735},
    {.name = "Label17", .kind = Kind::Label, .left = 2760, .top = 2400, .width = 2895, .height = 255, .text = caption("Sovrane: War Of Varnok"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label16")},
    {.name = "Label16", .kind = Kind::Label, .left = 480, .top = 2400, .width = 1455, .height = 255, .text = caption("Title:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label15", .kind = Kind::Label, .left = 2760, .top = 4920, .width = 2415, .height = 735, .text = caption("Probably Mature 15+"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label14")},
    {.name = "Label14", .kind = Kind::Label, .left = 480, .top = 4920, .width = 2415, .height = 735, .text = caption("Rating:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label13", .kind = Kind::Label, .left = 2760, .top = 3840, .width = 2415, .height = 375, .text = caption("Penhallow Media"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label12")},
    {.name = "Label12", .kind = Kind::Label, .left = 480, .top = 3840, .width = 2415, .height = 375, .text = caption("Distributor:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label11", .kind = Kind::Label, .left = 480, .top = 4560, .width = 1695, .height = 375, .text = caption("Multiplayer:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label10", .kind = Kind::Label, .left = 2760, .top = 4560, .width = 2415, .height = 735, .text = caption("Yes"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label11")},
    {.name = "Label9", .kind = Kind::Label, .left = 480, .top = 4200, .width = 1815, .height = 255, .text = caption("Available:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label8", .kind = Kind::Label, .left = 2760, .top = 4200, .width = 1455, .height = 375, .text = caption("Middle 2001"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label9")},
    {.name = "Label7", .kind = Kind::Label, .left = 2760, .top = 3120, .width = 2415, .height = 375, .text = caption("Tolmere Studios"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label5")},
    {.name = "Label6", .kind = Kind::Label, .left = 2760, .top = 2760, .width = 2415, .height = 375, .text = caption("3D Real Time Strategy"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label2")},
    {.name = "Label5", .kind = Kind::Label, .left = 480, .top = 3120, .width = 2055, .height = 255, .text = caption("Developers:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label4", .kind = Kind::Label, .left = 480, .top = 3480, .width = 1335, .height = 375, .text = caption("Publisher:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label3", .kind = Kind::Label, .left = 2760, .top = 3480, .width = 2415, .height = 375, .text = caption("Penhallow Media"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}, .heading = headedBy("Label4")},
    {.name = "Label2", .kind = Kind::Label, .left = 480, .top = 2760, .width = 2415, .height = 375, .text = caption("Genre:"), .font = MSSansSerif(12), .colours = {ButtonText, HighlightText}},
    {.name = "Label1", .kind = Kind::Label, .left = 360, .top = 360, .width = 11895, .height = 1815, .text = textAsset("Requirements.Label1"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}},
};
// clang-format on

Requirements::Requirements() : TableScreen(Controls) {}

int Requirements::draw() { return std::clamp(int(platform::draw() * 3), 0, 2); }

// Maps a pick number to its hidden store: 2 is Image2, 3 is Image3 and 4 is Image4. Only those
// three values are valid, because any other n indexes outside the array. So every ButtonPick entry
// and every non-zero LoadPick entry must lie in 2 to 4.
PictureControl *Requirements::store(int n) {
    // The array is rebuilt on each call. Each ctl call builds the screen first if need be, so the
    // three pointers always refer to built widgets.
    PictureControl *const stores[] = {ctl<"Image2">(), ctl<"Image3">(), ctl<"Image4">()};
    // For example, n = 3 gives index 1, which is Image3.
    return stores[n - 2];
}

// Image1 takes the picture of the chosen store. The stores stay hidden, so only Image1 changes on
// screen.
void Requirements::show(int n) { ctl<"Image1">()->takePictureOf(*store(n)); }

// At start-up this is the generator's first draw, before any seeding, so the first insignia of a run
// is fixed. The draw happens now; the widgets it changes are built only when first needed.
void Requirements::Form_Load() { m_loadPick = LoadPick[draw()]; }

// Shows the pick Form_Load saved, if one is pending. std::exchange returns the saved pick and
// leaves 0 in a single step, so a later call finds nothing and the load pick is shown at most
// once.
void Requirements::whenBuilt() {
    // Zero means no pending pick, so a LoadPick entry of 0 leaves Image1 empty.
    if (m_loadPick)
        show(std::exchange(m_loadPick, 0));
}

// Each click makes a fresh draw and shows it straight away. Two clicks in a row can draw the same
// index and leave Image1 looking unchanged.
void Requirements::Command3_Click() { show(ButtonPick[draw()]); }

} // namespace vs
