/*
 * Runs the start-up screen. Loading it loads every other registered screen hidden, seeds the
 * generator and shows a random picture. Its two buttons either pass on to the main screen or pick
 * again. Ten hidden pictures, Image2 to Image11, act as stores: showPick copies one of them into
 * the visible Image1 and announces it, using a draw mapped through storeFor and store.
 */
#include "varnok3splash.h"

#include "app/accessibility/accessibility.h"
#include "app/system/platform.h"
#include "find.h"
#include "varnok3main.h"

namespace vs {

// When spokenAs is set, the window's accessible name is that text rather than the caption, as
// everyScreenReadsWell in the accessibility test expects.
const WindowBlock Varnok3splash::Window = {
    .caption = "Form1",
    .clientWidth = 9870,
    .clientHeight = 9630,
    .border = Border::None,
    .background = MenuText,
    .spokenAs = "Varnok 3 Sovrane: War Of Varnok Information Station, start-up screen",
};

// clang-format off
constexpr ControlRecord Varnok3splash::Controls[] = {
    {.name = "Command2", .kind = Kind::Button, .left = 6360, .top = 9120, .width = 3375, .height = 375, .text = caption("Change Picture"), .font = LCD(15.75), .tabIndex = 1, .click = on<&Varnok3splash::Command2_Click>()},
    {.name = "Command1", .kind = Kind::Button, .left = 6360, .top = 8760, .width = 3375, .height = 375, .text = caption("Continue >>"), .font = LCD(15.75), .tabIndex = 0, .click = on<&Varnok3splash::Command1_Click>()},
    {.name = "Label7", .kind = Kind::Label, .left = 120, .top = 8640, .width = 5295, .height = 375, .text = caption("1024 x 738 (32 bit) or higher"), .font = LCD2(18), .colours = {Black, White}},
    {.name = "Label6", .kind = Kind::Label, .left = 120, .top = 8280, .width = 2415, .height = 375, .text = caption("Best Viewed:"), .font = LCD2(18), .colours = {Black, White}},
    {.name = "Image11", .kind = Kind::Picture, .left = 120, .top = -2520, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image11"), .visible = false},
    {.name = "Image10", .kind = Kind::Picture, .left = 120, .top = -2280, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image10"), .visible = false},
    {.name = "Image9", .kind = Kind::Picture, .left = 120, .top = -2040, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image9"), .visible = false},
    {.name = "Image8", .kind = Kind::Picture, .left = 120, .top = -1800, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image8"), .visible = false},
    {.name = "Label5", .kind = Kind::Label, .left = 6360, .top = 8280, .width = 3375, .height = 375, .text = caption("information station"), .font = LCD2(18), .colours = {Black, White}},
    {.name = "Label4", .kind = Kind::Label, .left = 120, .top = 7320, .width = 3615, .height = 375, .text = caption("Quillon presents:"), .font = LCD2(18), .colours = {Black, White}},
    {.name = "Label3", .kind = Kind::Label, .left = 6000, .top = 7320, .width = 2175, .height = 375, .text = caption("Version: 1.00"), .font = LCD2(18), .colours = {Black, White}},
    {.name = "Label2", .kind = Kind::Label, .left = 120, .top = 9120, .width = 2415, .height = 375, .text = caption("Win 9x/2k/NT"), .font = LCD2(18), .colours = {Black, White}},
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 7680, .width = 8175, .height = 495, .text = caption("VARNOK 3 SOVRANE: WAR OF VARNOK"), .font = LCD(27.75), .colours = {Black, White}},
    {.name = "Image7", .kind = Kind::Picture, .left = 120, .top = -1560, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image7"), .visible = false},
    {.name = "Image6", .kind = Kind::Picture, .left = 120, .top = -1320, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image6"), .visible = false},
    {.name = "Image5", .kind = Kind::Picture, .left = 120, .top = -1080, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image5"), .visible = false},
    {.name = "Image4", .kind = Kind::Picture, .left = 120, .top = -840, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image4"), .visible = false},
    {.name = "Image3", .kind = Kind::Picture, .left = 120, .top = -600, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image3"), .visible = false},
    {.name = "Image2", .kind = Kind::Picture, .left = 120, .top = -360, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image2"), .visible = false},
    {.name = "Image1", .kind = Kind::Picture, .left = 120, .top = 120, .width = 255, .height = 375},
};
// clang-format on

Varnok3splash::Varnok3splash() : TableScreen(Controls) {}

// Maps a draw to a store number by tenths. A draw of 0.0 gives 2 (Image2), and 0.75 gives int(7.5)
// + 2 = 9 (Image9). Any r from 0 up to but not including 1 gives 2 through 11.
int Varnok3splash::storeFor(double r) { return int(r * 10) + 2; }

// n must lie in 2..11, the store numbers storeFor yields; n - 2 turns it into an index into the
// ten stores.
PictureControl *Varnok3splash::store(int n) {
    // Image1 is left out because it is the visible picture the stores are copied into, not a
    // store.
    PictureControl *const stores[] = {ctl<"Image2">(),  ctl<"Image3">(), ctl<"Image4">(), ctl<"Image5">(),
                                      ctl<"Image6">(),  ctl<"Image7">(), ctl<"Image8">(), ctl<"Image9">(),
                                      ctl<"Image10">(), ctl<"Image11">()};
    return stores[n - 2];
}

void Varnok3splash::showPick() {
    PictureControl *shown = ctl<"Image1">();
    // The draw picks the store and Image1 takes its picture. The accessibility test then expects
    // Image1's accessible name to be that store's words.
    shown->takePictureOf(*store(storeFor(platform::draw())));
    // The window says what it shows, so that a screen reader says the first picture as the window
    // opens; a later one is said as it changes.
    accessibility::tell(shown,
                        [shown] { shown->window()->setAccessibleDescription(shown->accessibleName()); });
}

void Varnok3splash::Form_Load() {
    // Every other screen is loaded hidden up front, except this one and Find. Any draws those
    // loads make happen here, before the seed.
    for (const Registry::Entry &e : screens().entries())
        if (*e.type != typeid(Varnok3splash) && *e.type != typeid(Find))
            screens().loadHidden(screens().screen(e));
    // Seeding follows the loads, so the pick's draw is the first one after it. The accessibility
    // test scripts its draws in this order: one for Requirements' load, then the splash's.
    platform::seed();
    showPick();
}

void Varnok3splash::Command1_Click() {
    // Modeless, so this call returns at once and the splash is unloaded as soon as the main screen
    // is up.
    screens().show(screens().screen<Varnok3main>(), ShowMode::Modeless);
    screens().unload(*this);
}

void Varnok3splash::Command2_Click() {
    // Each press seeds afresh, then picks and announces just as at load.
    platform::seed();
    showPick();
}

} // namespace vs
