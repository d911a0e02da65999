#include "linkdialogs.h"

namespace vs {

const WindowBlock contact::Window = {.caption = "CONTACT ME", .clientWidth = 6135, .clientHeight = 3195};

// clang-format off
constexpr ControlRecord contact::Controls[] = {
    {.name = "Command1", .kind = Kind::Button, .left = 3840, .top = 2400, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 3, .click = on<&contact::Command1_Click>()},
    // The stored form keeps one blank between "mailto:" and the address; the desktop gets it without.
    {.name = "URLLink1", .kind = Kind::Hyperlink, .left = 2280, .top = 1560, .width = 1575, .height = 255, .tabIndex = 0, .link = {">> email me<<", "mailto: " VARNOK_AUTHOR_MAIL}},
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 2640, .width = 3015, .height = 495, .text = caption("My ICQ is: 100200300"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}, .tabIndex = 2},
    {.name = "Label4", .kind = Kind::Label, .left = 120, .top = 120, .width = 5895, .height = 1095, .text = textAsset("contact.Label4"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}, .tabIndex = 1},
};
// clang-format on

contact::contact() : TableScreen(Controls) {}

} // namespace vs
