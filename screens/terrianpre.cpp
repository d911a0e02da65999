/*
 * Builds the terrain preview: five buttons along the bottom, four hidden pictures that act as
 * stores, and one visible picture, Image1, at (0, 0) that starts with no picture. Each of four
 * buttons passes one store to view, which makes Image1 take that store's picture. So only one
 * terrain shows at a time, and choosing another replaces it. The fifth button, Exit, is bound to
 * Command5_Click.
 */
#include "contentscreen.h"

namespace vs {

// Unlike the other content screens, this window is 12525 by 10575 and has a black background. The
// buttons run from top 9840 to 10335, inside the 10575 height.
const WindowBlock terrianpre::Window = {.caption = VARNOK_TITLE " - TERRIAN PREVIEW",
                                        .clientWidth = 12525,
                                        .clientHeight = 10575,
                                        .background = Black};

// clang-format off
constexpr ControlRecord terrianpre::Controls[] = {
    {.name = "Command5", .kind = Kind::Button, .left = 9480, .top = 9840, .width = 2895, .height = 495, .text = caption("Exit Terrian Preview"), .font = MSSansSerif(13.5), .colours = {ButtonFace, ButtonText}, .tabIndex = 4, .click = on<&terrianpre::Command5_Click>()},
    {.name = "Command4", .kind = Kind::Button, .left = 4560, .top = 9840, .width = 1935, .height = 495, .text = caption("Ostra Velis"), .font = MSSansSerif(12), .colours = {ButtonFace, ButtonText}, .tabIndex = 3, .click = on<&terrianpre::Command4_Click>()},
    {.name = "Command3", .kind = Kind::Button, .left = 2880, .top = 9840, .width = 1695, .height = 495, .text = caption("Torrak Prime"), .font = MSSansSerif(12), .colours = {ButtonFace, ButtonText}, .tabIndex = 2, .click = on<&terrianpre::Command3_Click>()},
    {.name = "Command2", .kind = Kind::Button, .left = 1440, .top = 9840, .width = 1455, .height = 495, .text = caption("Miravel"), .font = MSSansSerif(12), .colours = {ButtonFace, ButtonText}, .tabIndex = 1, .click = on<&terrianpre::Command2_Click>()},
    {.name = "Command1", .kind = Kind::Button, .left = 120, .top = 9840, .width = 1335, .height = 495, .text = caption("Vhoral"), .font = MSSansSerif(12), .colours = {ButtonFace, ButtonText}, .tabIndex = 0, .click = on<&terrianpre::Command1_Click>()},
    {.name = "imagemiravel", .kind = Kind::Picture, .left = 8400, .top = 8640, .width = 15360, .height = 11520, .text = picture("terrianpre.imagemiravel"), .visible = false},
    {.name = "imageice", .kind = Kind::Picture, .left = 8160, .top = 8640, .width = 9600, .height = 7200, .text = picture("terrianpre.imageice"), .visible = false},
    {.name = "imagevorth", .kind = Kind::Picture, .left = 7920, .top = 8640, .width = 9600, .height = 7200, .text = picture("terrianpre.imagevorth"), .visible = false},
    {.name = "imagetp", .kind = Kind::Picture, .left = 7680, .top = 8640, .width = 9600, .height = 7200, .text = picture("terrianpre.imagetp"), .visible = false},
    {.name = "Image1", .kind = Kind::Picture, .left = 0, .top = 0, .width = 1215, .height = 495},
};
// clang-format on

terrianpre::terrianpre() : TableScreen(Controls) {}

// The viewer shows the store's own picture at its natural size from (0, 0), cut at the window's edges.
void terrianpre::view(PictureControl *store) { ctl<"Image1">()->takePictureOf(*store); }

// Command1 shows imagevorth. These four lines alone set which store each button shows; the row
// names and captions do not.
void terrianpre::Command1_Click() { view(ctl<"imagevorth">()); }
// imagemiravel is 15360 by 11520, larger than the 9600 by 7200 of the other three stores, so more
// of it is cut at the window edges.
void terrianpre::Command2_Click() { view(ctl<"imagemiravel">()); }
// Command3 shows imagetp.
void terrianpre::Command3_Click() { view(ctl<"imagetp">()); }
// Command4 shows imageice.
void terrianpre::Command4_Click() { view(ctl<"imageice">()); }

} // namespace vs
