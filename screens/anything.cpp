/*
 * Declares the dialog that asks for reports of wrong or missing content: a go-back button, three
 * labels and two mailto hyperlinks. The constructor passes the control table to TableScreen, which
 * builds the window from it. The two links differ only in their text and mail subject, and each
 * address is joined at compile time from adjacent string literals around VARNOK_AUTHOR_MAIL.
 */
#include "linkdialogs.h"

namespace vs {

// The client size uses the same units as each control's left, top, width and height; Command1, for
// instance, sits 120 in from the top left corner and is 2175 wide.
const WindowBlock anything::Window = {
    .caption = "ANYTHING WRONG OR MISSING?", .clientWidth = 6030, .clientHeight = 3195};

// Subjects are stored as plain text; the platform layer encodes them for the desktop.
// clang-format off
constexpr ControlRecord anything::Controls[] = {
    {.name = "URLLink2", .kind = Kind::Hyperlink, .left = 120, .top = 2400, .width = 3855, .height = 375, .tabIndex = 5, .link = {">> MISSING >>", "mailto:" VARNOK_AUTHOR_MAIL "?subject=V3S:WOV - Missing!"}},
    {.name = "URLLink1", .kind = Kind::Hyperlink, .left = 240, .top = 1320, .width = 3735, .height = 255, .tabIndex = 4, .link = {">> WRONG >>", "mailto:" VARNOK_AUTHOR_MAIL "?subject=V3S:WOV - Wrong!"}},
    {.name = "Command1", .kind = Kind::Button, .left = 120, .top = 120, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 0, .click = on<&anything::Command1_Click>()},
    {.name = "Label2", .kind = Kind::Label, .left = 120, .top = 1920, .width = 3975, .height = 375, .text = caption("Anything missing? Click below!"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}, .tabIndex = 3},
    {.name = "Label1", .kind = Kind::Label, .left = 2520, .top = 120, .width = 3615, .height = 495, .text = caption("Anything wrong or missing?"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}, .tabIndex = 2},
    {.name = "Label4", .kind = Kind::Label, .left = 120, .top = 840, .width = 3855, .height = 375, .text = caption("Anything wrong? Click below!"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}, .tabIndex = 1},
};
// clang-format on

anything::anything() : TableScreen(Controls) {}

} // namespace vs
