/*
 * Shows the worlds screen. Moving the pointer over a world's picture or its name label puts that
 * world's text into the large changetext label; the text is looked up as a text asset from the
 * world's Worlds entry. Moving over the mousemovecancel zone empties the label again. Each world
 * has two handlers that pass the same entry to describe, so its picture and its name behave alike.
 * Terrian Preview opens terrianpre modally.
 */
#include "contentscreen.h"

#include "app/resources/assets.h"

#include <QLabel>

namespace vs {

// VARNOK_TITLE is joined to the literal by adjacent-string concatenation, so it has to expand to a
// string literal.
const WindowBlock worldsandterrians::Window = {
    .caption = VARNOK_TITLE " - WORLDS AND TERRIAN", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord worldsandterrians::Controls[] = {
    {.name = "Command2", .kind = Kind::Button, .left = 8400, .top = 9480, .width = 3735, .height = 615, .text = caption("Terrian Preview"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 5, .click = on<&worldsandterrians::Command2_Click>()},
    {.name = "Command1", .kind = Kind::Button, .left = 5880, .top = 9480, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 4, .click = on<&worldsandterrians::Command1_Click>()},
    {.name = "changetext", .kind = Kind::Label, .left = 2640, .top = 2280, .width = 9495, .height = 7095, .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}},
    {.name = "Label2", .kind = Kind::Label, .left = 720, .top = 2280, .width = 975, .height = 375, .text = caption("Vhoral"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .mouseMove = on<&worldsandterrians::Label2_MouseMove>()},
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 120, .width = 12375, .height = 2295, .text = textAsset("worldsandterrians.Label1"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}},
    {.name = "Image1", .kind = Kind::Picture, .left = 240, .top = 2520, .width = 1815, .height = 1680, .text = picture("worldsandterrians.Image1"), .mouseMove = on<&worldsandterrians::Image1_MouseMove>(), .hoverKey = "Alt+V"},
    {.name = "Image2", .kind = Kind::Picture, .left = 240, .top = 4560, .width = 1815, .height = 1680, .text = picture("worldsandterrians.Image2"), .mouseMove = on<&worldsandterrians::Image2_MouseMove>(), .hoverKey = "Alt+M"},
    {.name = "Image3", .kind = Kind::Picture, .left = 240, .top = 8640, .width = 1815, .height = 1680, .text = picture("worldsandterrians.Image3"), .mouseMove = on<&worldsandterrians::Image3_MouseMove>(), .hoverKey = "Alt+O"},
    {.name = "Image4", .kind = Kind::Picture, .left = 240, .top = 6600, .width = 1815, .height = 1680, .text = picture("worldsandterrians.Image4"), .mouseMove = on<&worldsandterrians::Image4_MouseMove>(), .hoverKey = "Alt+T"},
    {.name = "Label3", .kind = Kind::Label, .left = 600, .top = 4200, .width = 1215, .height = 375, .text = caption("Miravel"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .mouseMove = on<&worldsandterrians::Label3_MouseMove>()},
    {.name = "Label4", .kind = Kind::Label, .left = 360, .top = 6240, .width = 1695, .height = 375, .text = caption("Torrak Prime"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .mouseMove = on<&worldsandterrians::Label4_MouseMove>()},
    {.name = "Label5", .kind = Kind::Label, .left = 240, .top = 8280, .width = 2055, .height = 375, .text = caption("Ostra Velis"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .mouseMove = on<&worldsandterrians::Label5_MouseMove>()},
    {.name = "mousemovecancel", .kind = Kind::Label, .left = 120, .top = 1920, .width = 3015, .height = 9135, .colours = {ButtonText, ButtonText}, .mouseMove = on<&worldsandterrians::mousemovecancel_MouseMove>()},
};
// clang-format on

worldsandterrians::worldsandterrians() : TableScreen(Controls) {}

// A null id clears the label without looking anything up; otherwise the id is read as Latin-1 and
// its text asset shown. While empty, changetext stays out of the accessibility tree, as
// unseenControlsStayOut expects before any hover.
void worldsandterrians::describe(const char *textId) {
    ctl<"changetext">()->setText(textId ? assets::text(QString::fromLatin1(textId)) : QString());
}

// Worlds[0] goes with Image1 and the Vhoral label, Worlds[1] with Image2 and the Miravel label.
void worldsandterrians::Image1_MouseMove() { describe(Worlds[0].text); }
void worldsandterrians::Label2_MouseMove() { describe(Worlds[0].text); }
void worldsandterrians::Image2_MouseMove() { describe(Worlds[1].text); }
void worldsandterrians::Label3_MouseMove() { describe(Worlds[1].text); }
// Pictures are paired by where they sit, not by their numbers. Image4 (top 6600) lies under Label4
// (top 6240) and shows Worlds[2]. Image3 (top 8640) lies under Label5 (top 8280) and shows
// Worlds[3].
void worldsandterrians::Image4_MouseMove() { describe(Worlds[2].text); }
void worldsandterrians::Label4_MouseMove() { describe(Worlds[2].text); }
void worldsandterrians::Image3_MouseMove() { describe(Worlds[3].text); }
void worldsandterrians::Label5_MouseMove() { describe(Worlds[3].text); }
// The cancel zone has no text of its own; a move over it passes nullptr, clearing the description
// until another world is hovered.
void worldsandterrians::mousemovecancel_MouseMove() { describe(nullptr); }

// Returns once the preview is unloaded; meanwhile this screen takes no input and keeps its description.
void worldsandterrians::Command2_Click() { showModal<terrianpre>(); }

} // namespace vs
