/*
 * Describes a three-page tabbed screen of buildings and units. Every control names SSTab1 as its
 * parent and a page from 0 to 2, and each page carries eight pictures, eight bold headings, eight
 * body texts and a go-back button. Left-column pictures start at 240 and their texts at 2640.
 * Right-column texts are alignRight and end at a shared edge: Label8 at 7680 plus width 1695
 * reaches 9375, just short of the pictures at 9480. Body labels name their heading through
 * headedBy and mostly sit 360 below it (Label1 at 720, Label9 at 1080). Texts come inline through
 * caption, or by key through textAsset and picture.
 */
#include "contentscreen.h"

namespace vs {

// The caption is one literal, formed by joining VARNOK_TITLE (quotes included) to the suffix. The
// client area leaves a margin around SSTab1. The tab control ends at 240 + 12015 = 12255 across
// and 240 + 9855 = 10095 down, so 300 remain to the right and 195 below. Widening the tab control
// or its pictures needs these sizes raised with it.
const WindowBlock Buildingandunits::Window = {
    .caption = VARNOK_TITLE " - BUILDINGS AND UNITS", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord Buildingandunits::Controls[] = {
    {.name = "SSTab1", .kind = Kind::TabControl, .left = 240, .top = 240, .width = 12015, .height = 9855, .colours = {ButtonFace, ButtonText}, .tabIndex = 0, .tabs = Buildingandunits::Tabs, .tabHeight = 520},
    {.name = "Command1", .index = 0, .kind = Kind::Button, .left = 9600, .top = 9000, .width = 2055, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 1, .parent = "SSTab1", .page = 0, .click = on<&Buildingandunits::Command1_Click>()},
    {.name = "Label16", .kind = Kind::Label, .left = 6120, .top = 7200, .width = 3255, .height = 1455, .text = textAsset("Buildingandunits.Label16"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .alignRight = true, .heading = headedBy("Label8")},
    {.name = "Label15", .kind = Kind::Label, .left = 6240, .top = 5280, .width = 3135, .height = 1455, .text = textAsset("Buildingandunits.Label15"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .alignRight = true, .heading = headedBy("Label7")},
    {.name = "Label14", .kind = Kind::Label, .left = 6000, .top = 3120, .width = 3375, .height = 1455, .text = textAsset("Buildingandunits.Label14"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .alignRight = true, .heading = headedBy("Label6")},
    {.name = "Label13", .kind = Kind::Label, .left = 6000, .top = 1080, .width = 3375, .height = 1455, .text = textAsset("Buildingandunits.Label13"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .alignRight = true, .heading = headedBy("Label5")},
    {.name = "Label12", .kind = Kind::Label, .left = 2640, .top = 7920, .width = 3135, .height = 1815, .text = textAsset("Buildingandunits.Label12"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .heading = headedBy("Label4")},
    {.name = "Label11", .kind = Kind::Label, .left = 2640, .top = 5640, .width = 3375, .height = 1815, .text = textAsset("Buildingandunits.Label11"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .heading = headedBy("Label3")},
    {.name = "Label10", .kind = Kind::Label, .left = 2640, .top = 3360, .width = 3375, .height = 1575, .text = textAsset("Buildingandunits.Label10"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .heading = headedBy("Label2")},
    {.name = "Label9", .kind = Kind::Label, .left = 2640, .top = 1080, .width = 3255, .height = 1455, .text = textAsset("Buildingandunits.Label9"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 0, .heading = headedBy("Label1")},
    {.name = "Label8", .kind = Kind::Label, .left = 7680, .top = 6840, .width = 1695, .height = 375, .text = caption("Trike"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0, .alignRight = true},
    {.name = "Label7", .kind = Kind::Label, .left = 8160, .top = 4920, .width = 1215, .height = 375, .text = caption("Sniper"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0, .alignRight = true},
    {.name = "Label6", .kind = Kind::Label, .left = 8040, .top = 2760, .width = 1335, .height = 255, .text = textAsset("Buildingandunits.Label6"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0, .alignRight = true},
    {.name = "Label5", .kind = Kind::Label, .left = 8280, .top = 720, .width = 1095, .height = 255, .text = textAsset("Buildingandunits.Label5"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0, .alignRight = true},
    {.name = "Label4", .kind = Kind::Label, .left = 2640, .top = 7560, .width = 2775, .height = 255, .text = caption("Hangar"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0},
    {.name = "Label3", .kind = Kind::Label, .left = 2640, .top = 5280, .width = 1575, .height = 255, .text = caption("Palace"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0},
    {.name = "Label2", .kind = Kind::Label, .left = 2640, .top = 3000, .width = 1695, .height = 495, .text = caption("Gunner Turret"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0},
    {.name = "Label1", .kind = Kind::Label, .left = 2640, .top = 720, .width = 3495, .height = 255, .text = caption("Barracks"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 0},
    {.name = "Image8", .kind = Kind::Picture, .left = 9480, .top = 6840, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image8"), .parent = "SSTab1", .page = 0},
    {.name = "Image7", .kind = Kind::Picture, .left = 9480, .top = 4800, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image7"), .parent = "SSTab1", .page = 0},
    {.name = "Image6", .kind = Kind::Picture, .left = 9480, .top = 2760, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image6"), .parent = "SSTab1", .page = 0},
    {.name = "Image5", .kind = Kind::Picture, .left = 9480, .top = 720, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image5"), .parent = "SSTab1", .page = 0},
    {.name = "Image4", .kind = Kind::Picture, .left = 240, .top = 7560, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image4"), .parent = "SSTab1", .page = 0},
    {.name = "Image3", .kind = Kind::Picture, .left = 240, .top = 5280, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image3"), .parent = "SSTab1", .page = 0},
    {.name = "Image2", .kind = Kind::Picture, .left = 240, .top = 3000, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image2"), .parent = "SSTab1", .page = 0},
    {.name = "Image1", .kind = Kind::Picture, .left = 240, .top = 720, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image1"), .parent = "SSTab1", .page = 0},

    {.name = "Command1", .index = 1, .kind = Kind::Button, .left = 9600, .top = 9000, .width = 2055, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 2, .parent = "SSTab1", .page = 1, .click = on<&Buildingandunits::Command1_Click>()},
    {.name = "Image16", .kind = Kind::Picture, .left = 240, .top = 5280, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image16"), .parent = "SSTab1", .page = 1},
    {.name = "Image15", .kind = Kind::Picture, .left = 240, .top = 7560, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image15"), .parent = "SSTab1", .page = 1},
    {.name = "Image14", .kind = Kind::Picture, .left = 9480, .top = 2760, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image14"), .parent = "SSTab1", .page = 1},
    {.name = "Image13", .kind = Kind::Picture, .left = 9480, .top = 4800, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image13"), .parent = "SSTab1", .page = 1},
    {.name = "Image12", .kind = Kind::Picture, .left = 9480, .top = 6840, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image12"), .parent = "SSTab1", .page = 1},
    {.name = "Image11", .kind = Kind::Picture, .left = 9480, .top = 720, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image11"), .parent = "SSTab1", .page = 1},
    {.name = "Image10", .kind = Kind::Picture, .left = 240, .top = 3000, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image10"), .parent = "SSTab1", .page = 1},
    {.name = "Image9", .kind = Kind::Picture, .left = 240, .top = 720, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image9"), .parent = "SSTab1", .page = 1},
    {.name = "Label32", .kind = Kind::Label, .left = 6120, .top = 5160, .width = 3255, .height = 1695, .text = textAsset("Buildingandunits.Label32"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .alignRight = true, .heading = headedBy("Label31")},
    {.name = "Label31", .kind = Kind::Label, .left = 6360, .top = 4920, .width = 3015, .height = 615, .text = caption("Flamer Infantry"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1, .alignRight = true},
    {.name = "Label30", .kind = Kind::Label, .left = 5040, .top = 3000, .width = 4335, .height = 1815, .text = textAsset("Buildingandunits.Label30"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .alignRight = true, .heading = headedBy("Label29")},
    {.name = "Label29", .kind = Kind::Label, .left = 7680, .top = 2760, .width = 1695, .height = 615, .text = textAsset("Buildingandunits.Label29"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1, .alignRight = true},
    {.name = "Label28", .kind = Kind::Label, .left = 6240, .top = 7320, .width = 3135, .height = 1815, .text = textAsset("Buildingandunits.Label28"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .alignRight = true, .heading = headedBy("Label27")},
    {.name = "Label27", .kind = Kind::Label, .left = 6720, .top = 6960, .width = 2655, .height = 615, .text = textAsset("Buildingandunits.Label27"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1, .alignRight = true},
    {.name = "Label26", .kind = Kind::Label, .left = 6000, .top = 1080, .width = 3375, .height = 1575, .text = textAsset("Buildingandunits.Label26"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .alignRight = true, .heading = headedBy("Label25")},
    {.name = "Label25", .kind = Kind::Label, .left = 7680, .top = 720, .width = 1695, .height = 615, .text = textAsset("Buildingandunits.Label25"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1, .alignRight = true},
    {.name = "Label24", .kind = Kind::Label, .left = 2640, .top = 7920, .width = 3375, .height = 1575, .text = textAsset("Buildingandunits.Label24"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .heading = headedBy("Label23")},
    {.name = "Label23", .kind = Kind::Label, .left = 2640, .top = 7560, .width = 1695, .height = 615, .text = caption("Flamer Turrent"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1},
    {.name = "Label22", .kind = Kind::Label, .left = 2640, .top = 5640, .width = 3375, .height = 1575, .text = textAsset("Buildingandunits.Label22"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .heading = headedBy("Label21")},
    {.name = "Label21", .kind = Kind::Label, .left = 2640, .top = 5280, .width = 1695, .height = 615, .text = caption("Helipad"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1},
    {.name = "Label20", .kind = Kind::Label, .left = 2640, .top = 3360, .width = 2175, .height = 1455, .text = textAsset("Buildingandunits.Label20"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .heading = headedBy("Label19")},
    {.name = "Label19", .kind = Kind::Label, .left = 2640, .top = 3000, .width = 1695, .height = 615, .text = caption("Refinery"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1},
    {.name = "Label18", .kind = Kind::Label, .left = 2640, .top = 1080, .width = 3255, .height = 1455, .text = textAsset("Buildingandunits.Label18"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 1, .heading = headedBy("Label17")},
    {.name = "Label17", .kind = Kind::Label, .left = 2640, .top = 720, .width = 2295, .height = 615, .text = caption("Outpost"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 1},

    {.name = "Command1", .index = 2, .kind = Kind::Button, .left = 9600, .top = 9000, .width = 2055, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 35, .parent = "SSTab1", .page = 2, .click = on<&Buildingandunits::Command1_Click>()},
    {.name = "Image24", .kind = Kind::Picture, .left = 240, .top = 5280, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image24"), .parent = "SSTab1", .page = 2},
    {.name = "Image23", .kind = Kind::Picture, .left = 240, .top = 7560, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image23"), .parent = "SSTab1", .page = 2},
    {.name = "Image22", .kind = Kind::Picture, .left = 9480, .top = 2760, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image22"), .parent = "SSTab1", .page = 2},
    {.name = "Image21", .kind = Kind::Picture, .left = 9480, .top = 4800, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image21"), .parent = "SSTab1", .page = 2},
    {.name = "Image20", .kind = Kind::Picture, .left = 9480, .top = 6840, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image20"), .parent = "SSTab1", .page = 2},
    {.name = "Image19", .kind = Kind::Picture, .left = 9480, .top = 720, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image19"), .parent = "SSTab1", .page = 2},
    {.name = "Image18", .kind = Kind::Picture, .left = 240, .top = 3000, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image18"), .parent = "SSTab1", .page = 2},
    {.name = "Image17", .kind = Kind::Picture, .left = 240, .top = 720, .width = 2250, .height = 2070, .text = picture("Buildingandunits.Image17"), .parent = "SSTab1", .page = 2},
    {.name = "Label48", .kind = Kind::Label, .left = 6120, .top = 5160, .width = 3255, .height = 1695, .text = textAsset("Buildingandunits.Label48"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .alignRight = true, .heading = headedBy("Label47")},
    {.name = "Label47", .kind = Kind::Label, .left = 6360, .top = 4800, .width = 3015, .height = 615, .text = textAsset("Buildingandunits.Label47"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2, .alignRight = true},
    {.name = "Label46", .kind = Kind::Label, .left = 6240, .top = 3240, .width = 3135, .height = 1455, .text = textAsset("Buildingandunits.Label46"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .alignRight = true, .heading = headedBy("Label45")},
    {.name = "Label45", .kind = Kind::Label, .left = 7680, .top = 2880, .width = 1695, .height = 615, .text = textAsset("Buildingandunits.Label45"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2, .alignRight = true},
    {.name = "Label44", .kind = Kind::Label, .left = 6240, .top = 7200, .width = 3135, .height = 1455, .text = textAsset("Buildingandunits.Label44"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .alignRight = true, .heading = headedBy("Label43")},
    {.name = "Label43", .kind = Kind::Label, .left = 7680, .top = 6840, .width = 1695, .height = 615, .text = caption("Saboteur"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2, .alignRight = true},
    {.name = "Label42", .kind = Kind::Label, .left = 6120, .top = 1080, .width = 3255, .height = 1575, .text = textAsset("Buildingandunits.Label42"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .alignRight = true, .heading = headedBy("Label41")},
    {.name = "Label41", .kind = Kind::Label, .left = 7680, .top = 720, .width = 1695, .height = 615, .text = textAsset("Buildingandunits.Label41"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2, .alignRight = true},
    {.name = "Label40", .kind = Kind::Label, .left = 2640, .top = 7920, .width = 3375, .height = 1575, .text = textAsset("Buildingandunits.Label40"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .heading = headedBy("Label39")},
    {.name = "Label39", .kind = Kind::Label, .left = 2640, .top = 7560, .width = 1695, .height = 615, .text = caption("Starport"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2},
    {.name = "Label38", .kind = Kind::Label, .left = 2640, .top = 5640, .width = 3375, .height = 1575, .text = textAsset("Buildingandunits.Label38"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .heading = headedBy("Label37")},
    {.name = "Label37", .kind = Kind::Label, .left = 2640, .top = 5280, .width = 1695, .height = 615, .text = caption("Pop-Up Turret"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2},
    {.name = "Label36", .kind = Kind::Label, .left = 2640, .top = 3360, .width = 3375, .height = 1095, .text = textAsset("Buildingandunits.Label36"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .heading = headedBy("Label35")},
    {.name = "Label35", .kind = Kind::Label, .left = 2640, .top = 3000, .width = 1695, .height = 615, .text = caption("Factory"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2},
    {.name = "Label34", .kind = Kind::Label, .left = 2640, .top = 1080, .width = 3255, .height = 1455, .text = textAsset("Buildingandunits.Label34"), .font = MSSansSerif(9.75), .parent = "SSTab1", .page = 2, .heading = headedBy("Label33")},
    {.name = "Label33", .kind = Kind::Label, .left = 2640, .top = 720, .width = 2295, .height = 615, .text = caption("Constuction Yard"), .font = MSSansSerif(9.75, true), .parent = "SSTab1", .page = 2},
};
// clang-format on

Buildingandunits::Buildingandunits() : TableScreen(Controls) {}

// Captions for SSTab1's pages, where position i names page i, so the table's .page values 0, 1 and
// 2 match these entries in order. Adding a page means growing this array and tagging the new
// controls with page 3. The three Command1 buttons share one name and are told apart by .index 0
// to 2, which reaches the handler as its int argument.
const char *const Buildingandunits::Tabs[3] = {"House Corvane", "House Drakmoor", "House Sylthe"};

// Any page's "<< GO BACK": which one does not matter.
void Buildingandunits::Command1_Click(int) { unloadSelf(); }

} // namespace vs
