/*
 * Builds a page of six sections. Each section is a caption label in MSSansSerif(12, true) and a
 * body label in MSSansSerif(12) filled from a text asset. Each body names its caption through
 * headedBy. A GO BACK button is bound to Command1_Click. It is the only row with a tab index, 12,
 * so the labels take no part in tab order.
 */
#include "contentscreen.h"

namespace vs {

// On screen, order comes from each row's top, not its place in the table. The sections run VEIL -
// FIELD at 240, KETHRI TECHNOLOGY at 1920, EXPERIENCE at 3600, KELMS at 4680, DEPLOYMENT at 7800
// and WAYPOINTS at 8640. So the EXPERIENCE pair, Label7 and Label8, sits above Label5 and Label6.
// The client area is 12555 by 10290, and the last body, Label12, ends at 9000 plus 1215, which is
// 10215.
const WindowBlock Thingswewanttosee::Window = {
    .caption = VARNOK_TITLE " - THINGS WE WANT TO SEE", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord Thingswewanttosee::Controls[] = {
    {.name = "Command1", .kind = Kind::Button, .left = 10320, .top = 9600, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 12, .click = on<&Thingswewanttosee::Command1_Click>()},
    {.name = "Label12", .kind = Kind::Label, .left = 360, .top = 9000, .width = 11895, .height = 1215, .text = textAsset("Thingswewanttosee.Label12"), .font = MSSansSerif(12), .colours = {MenuText, HighlightText}, .heading = headedBy("Label11")},
    {.name = "Label11", .kind = Kind::Label, .left = 360, .top = 8640, .width = 11895, .height = 375, .text = caption("WAYPOINTS AND FORMATIONS"), .font = MSSansSerif(12, true), .colours = {MenuText, HighlightText}},
    {.name = "Label10", .kind = Kind::Label, .left = 360, .top = 8160, .width = 11895, .height = 255, .text = textAsset("Thingswewanttosee.Label10"), .font = MSSansSerif(12), .colours = {MenuText, HighlightText}, .heading = headedBy("Label9")},
    {.name = "Label9", .kind = Kind::Label, .left = 360, .top = 7800, .width = 11895, .height = 375, .text = caption("DEPLOYMENT"), .font = MSSansSerif(12, true), .colours = {MenuText, HighlightText}},
    {.name = "Label8", .kind = Kind::Label, .left = 360, .top = 3960, .width = 11895, .height = 615, .text = textAsset("Thingswewanttosee.Label8"), .font = MSSansSerif(12), .colours = {MenuText, HighlightText}, .heading = headedBy("Label7")},
    {.name = "Label7", .kind = Kind::Label, .left = 360, .top = 3600, .width = 11895, .height = 375, .text = caption("EXPERIENCE"), .font = MSSansSerif(12, true), .colours = {MenuText, HighlightText}},
    {.name = "Label6", .kind = Kind::Label, .left = 360, .top = 5040, .width = 11895, .height = 3015, .text = textAsset("Thingswewanttosee.Label6"), .font = MSSansSerif(12), .colours = {MenuText, HighlightText}, .heading = headedBy("Label5")},
    {.name = "Label5", .kind = Kind::Label, .left = 360, .top = 4680, .width = 11895, .height = 375, .text = caption("KELMS AND NETURAL BUILDINGS"), .font = MSSansSerif(12, true), .colours = {MenuText, HighlightText}},
    {.name = "Label4", .kind = Kind::Label, .left = 360, .top = 2280, .width = 11895, .height = 1215, .text = textAsset("Thingswewanttosee.Label4"), .font = MSSansSerif(12), .colours = {MenuText, HighlightText}, .heading = headedBy("Label3")},
    {.name = "Label3", .kind = Kind::Label, .left = 360, .top = 1920, .width = 11895, .height = 375, .text = caption("KETHRI TECHNOLOGY"), .font = MSSansSerif(12, true), .colours = {MenuText, HighlightText}},
    {.name = "Label2", .kind = Kind::Label, .left = 360, .top = 240, .width = 11895, .height = 375, .text = caption("VEIL - FIELD"), .font = MSSansSerif(12, true), .colours = {MenuText, HighlightText}},
    {.name = "Label1", .kind = Kind::Label, .left = 360, .top = 600, .width = 11895, .height = 1215, .text = textAsset("Thingswewanttosee.Label1"), .font = MSSansSerif(12), .colours = {MenuText, HighlightText}, .heading = headedBy("Label2")},
};
// clang-format on

Thingswewanttosee::Thingswewanttosee() : TableScreen(Controls) {}

} // namespace vs
