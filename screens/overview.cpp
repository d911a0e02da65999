/*
 * Builds the overview screen: a read-only, vertically scrolling multi-line text box filled from
 * the Overview.Text1 text asset, with a strip of pictures and three buttons below it. GO BACK is
 * bound to Command1_Click. The other two buttons act on the text box through ctl<"Text1">, which
 * finds that row while compiling and builds the screen first if it is not yet built. Command1
 * holds tab index 0, ahead of the other buttons and the text box.
 */
#include "contentscreen.h"

#include "app/engine/textbox.h"

namespace vs {

// VARNOK_TITLE is joined to the literal beside it, so it must itself expand to a string literal.
const WindowBlock Overview::Window = {
    .caption = VARNOK_TITLE " - OVERVIEW", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord Overview::Controls[] = {
    {.name = "Command3", .kind = Kind::Button, .left = 2400, .top = 7800, .width = 2655, .height = 615, .text = caption("select all"), .font = LCD(18), .tabIndex = 1, .click = on<&Overview::Command3_Click>()},
    {.name = "Command2", .kind = Kind::Button, .left = 5160, .top = 7800, .width = 2175, .height = 615, .text = caption("Copy"), .font = LCD(18), .tabIndex = 2, .click = on<&Overview::Command2_Click>()},
    {.name = "Command1", .kind = Kind::Button, .left = 120, .top = 7800, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 0, .click = on<&Overview::Command1_Click>()},
    {.name = "Text1", .kind = Kind::TextBox, .left = 120, .top = 120, .width = 12255, .height = 7575, .text = textAsset("Overview.Text1"), .font = MSSansSerif(13.5), .colours = {WindowFrame, White}, .tabIndex = 3, .multiLine = true, .vScroll = true, .readOnly = true, .heading = spokenAs("Game overview")},
    {.name = "Image7", .kind = Kind::Picture, .left = 5400, .top = 8520, .width = 1500, .height = 1500, .text = picture("Overview.Image7")},
    {.name = "Image5", .kind = Kind::Picture, .left = 11880, .top = 7920, .width = 450, .height = 270, .text = picture("Overview.Image5")},
    {.name = "Image6", .kind = Kind::Picture, .left = 120, .top = 8520, .width = 375, .height = 375, .text = picture("Overview.Image6")},
    {.name = "Image3", .kind = Kind::Picture, .left = 120, .top = 8520, .width = 2250, .height = 1695, .text = picture("Overview.Image3")},
    {.name = "Image4", .kind = Kind::Picture, .left = 7560, .top = 7800, .width = 2250, .height = 2835, .text = picture("Overview.Image4")},
    {.name = "Image2", .kind = Kind::Picture, .left = 3000, .top = 8520, .width = 1500, .height = 1500, .text = picture("Overview.Image2")},
    {.name = "Image1", .kind = Kind::Picture, .left = 10080, .top = 7920, .width = 2250, .height = 2070, .text = picture("Overview.Image1")},
};
// clang-format on

Overview::Overview() : TableScreen(Controls) {}

// Copy hands Text1 to copyAllText. Because the row is multi-line, ctl returns it as the class
// WidgetOf gives for a multi-line text box.
void Overview::Command2_Click() { copyAllText(ctl<"Text1">()); }
// Select all only marks Text1's text and copies nothing; copying stays with the Copy button.
void Overview::Command3_Click() { selectAllText(ctl<"Text1">()); }

} // namespace vs
