/*
 * Defines the major-houses screen: its window, its control table, and its hover handlers. Moving
 * over one of the three zone labels cv, dk or sl writes that house's name, world, insignia and
 * colour into the value labels, and its description asset into Text1. Label1 and no write a blank
 * house, which clears them. The zones carry hover keys Alt+C, Alt+D and Alt+S, and Find replays
 * the same handlers through their shortcuts. Two buttons copy or select the description, and
 * Command1 runs Command1_Click.
 */
#include "contentscreen.h"

#include "app/engine/textbox.h"
#include "app/resources/assets.h"

namespace vs {

// The client size matches the sub-houses screen.
const WindowBlock Housesmajor::Window = {
    .caption = VARNOK_TITLE " - HOUSE MAJOR", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord Housesmajor::Controls[] = {
    {.name = "Command1", .kind = Kind::Button, .left = 10080, .top = 4200, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 19, .click = on<&Housesmajor::Command1_Click>()},
    {.name = "Text1", .kind = Kind::TextBox, .left = 360, .top = 5400, .width = 11895, .height = 4455, .font = MSSansSerif(12), .colours = {MenuText, WindowBackground}, .tabIndex = 18, .multiLine = true, .heading = spokenAs("House description")},
    {.name = "Command2", .kind = Kind::Button, .left = 240, .top = 4560, .width = 6015, .height = 315, .text = caption("Copy"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 16, .click = on<&Housesmajor::Command2_Click>()},
    {.name = "Command3", .kind = Kind::Button, .left = 240, .top = 4200, .width = 6015, .height = 375, .text = caption("select all"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 15, .click = on<&Housesmajor::Command3_Click>()},
    {.name = "Label1", .kind = Kind::Label, .left = 7080, .top = 0, .width = 615, .height = 4935, .colours = {ButtonText, ButtonText}, .mouseMove = on<&Housesmajor::Label1_MouseMove>()},
    {.name = "no", .kind = Kind::Label, .left = 0, .top = 4920, .width = 12615, .height = 375, .colours = {ButtonText, ButtonText}, .mouseMove = on<&Housesmajor::no_MouseMove>()},
    {.name = "sl3", .kind = Kind::Picture, .left = 4680, .top = 2520, .width = 1815, .height = 1680, .text = picture("Housesmajor.sl3")},
    {.name = "sl2", .kind = Kind::Label, .left = 5040, .top = 2040, .width = 1215, .height = 495, .text = caption("sylthe"), .font = LCD(21.75), .colours = {ButtonText, HighlightText}},
    {.name = "sl1", .kind = Kind::Picture, .left = 4680, .top = 120, .width = 1875, .height = 1440, .text = picture("Housesmajor.sl1")},
    {.name = "sl", .kind = Kind::Label, .left = 4560, .top = 120, .width = 2175, .height = 3975, .colours = {ButtonText, ButtonText}, .mouseMove = on<&Housesmajor::sl_MouseMove>(), .hoverKey = "Alt+S"},
    {.name = "dk3", .kind = Kind::Picture, .left = 2400, .top = 2520, .width = 1815, .height = 1680, .text = picture("Housesmajor.dk3")},
    {.name = "dk2", .kind = Kind::Label, .left = 2280, .top = 2040, .width = 2175, .height = 495, .text = caption("Drakmoor"), .font = LCD(21.75), .colours = {ButtonText, HighlightText}},
    {.name = "dk1", .kind = Kind::Picture, .left = 2400, .top = 0, .width = 1875, .height = 1875, .text = picture("Housesmajor.dk1")},
    {.name = "dk", .kind = Kind::Label, .left = 2160, .top = -120, .width = 2295, .height = 4335, .colours = {ButtonText, ButtonText}, .mouseMove = on<&Housesmajor::dk_MouseMove>(), .hoverKey = "Alt+D"},
    {.name = "cv3", .kind = Kind::Picture, .left = 120, .top = 2520, .width = 1815, .height = 1680, .text = picture("Housesmajor.cv3")},
    {.name = "cv2", .kind = Kind::Label, .left = 240, .top = 2040, .width = 1695, .height = 495, .text = caption("Corvane"), .font = LCD(21.75), .colours = {ButtonText, HighlightText}},
    {.name = "cv1", .kind = Kind::Picture, .left = 120, .top = 360, .width = 1875, .height = 1185, .text = picture("Housesmajor.cv1")},
    {.name = "cv", .kind = Kind::Label, .left = -120, .top = -120, .width = 2175, .height = 4335, .colours = {ButtonText, ButtonText}, .mouseMove = on<&Housesmajor::cv_MouseMove>(), .hoverKey = "Alt+C"},
    {.name = "colourchange", .kind = Kind::Label, .left = 9960, .top = 2040, .width = 1935, .height = 495, .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "insigniachange", .kind = Kind::Label, .left = 9960, .top = 1440, .width = 1935, .height = 495, .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "worldchange", .kind = Kind::Label, .left = 9960, .top = 840, .width = 2535, .height = 495, .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "namechange", .kind = Kind::Label, .left = 9960, .top = 240, .width = 1935, .height = 495, .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "Label7", .kind = Kind::Label, .left = 7800, .top = 2040, .width = 1935, .height = 495, .text = caption("House Colour:"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "Label6", .kind = Kind::Label, .left = 7800, .top = 1440, .width = 2415, .height = 495, .text = caption("House Insignia:"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "Label5", .kind = Kind::Label, .left = 7800, .top = 840, .width = 1935, .height = 495, .text = caption("Home World:"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
    {.name = "Label4", .kind = Kind::Label, .left = 7800, .top = 240, .width = 1935, .height = 495, .text = caption("House Name:"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
};
// clang-format on

Housesmajor::Housesmajor() : TableScreen(Controls) {}

// Every move over a zone writes all five again, replacing whatever was typed into the description.
void Housesmajor::showHouse(const House &h) {
    ctl<"namechange">()->setText(QString::fromLatin1(h.name));
    ctl<"worldchange">()->setText(QString::fromLatin1(h.world));
    ctl<"insigniachange">()->setText(QString::fromLatin1(h.insignia));
    ctl<"colourchange">()->setText(QString::fromLatin1(h.colour));
    // A house with no text asset gets an empty box, and assets::text is not called.
    setTextBoxText(ctl<"Text1">(), h.text ? assets::text(QString::fromLatin1(h.text)) : QString());
}

// Each zone picks its house by position in Houses. Find reaches a house through h.zone's shortcut,
// so each house's position must match the zone whose handler uses it.
void Housesmajor::cv_MouseMove() { showHouse(Houses[0]); }
void Housesmajor::dk_MouseMove() { showHouse(Houses[1]); }
void Housesmajor::sl_MouseMove() { showHouse(Houses[2]); }
// A blank house with null text. Label1 lies between the zones and the values column and no runs
// along the bottom strip, so moving off the zones clears everything.
void Housesmajor::Label1_MouseMove() { showHouse({"", "", "", "", "", nullptr}); }
void Housesmajor::no_MouseMove() { showHouse({"", "", "", "", "", nullptr}); }

// Both act on whatever Text1 holds, whether showHouse wrote it or the user typed into it, since
// the box is not read-only.
void Housesmajor::Command2_Click() { copyAllText(ctl<"Text1">()); }
void Housesmajor::Command3_Click() { selectAllText(ctl<"Text1">()); }

} // namespace vs
