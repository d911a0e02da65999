/*
 * Defines the sub-houses screen as a fixed page with no hover zones. Five read-only scrolling text
 * boxes load their text assets, each headed by the label named in headedBy. Pictures and a long
 * intro label, itself a text asset, complete it, and only Command1 has a handler. Find indexes its
 * labels, boxes and pictures straight from this table. Tab order starts at Text4 and ends at Text1
 * with index 10.
 */
#include "contentscreen.h"

namespace vs {

// Same caption style and client size as the major-houses screen.
const WindowBlock housessub::Window = {
    .caption = VARNOK_TITLE " - SUB HOUSES", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord housessub::Controls[] = {
    {.name = "Text1", .kind = Kind::TextBox, .left = 6360, .top = 2040, .width = 4335, .height = 2295, .text = textAsset("housessub.Text1"), .font = MSSansSerif(9.75), .colours = {WindowBackground, WindowText}, .tabIndex = 10, .multiLine = true, .vScroll = true, .readOnly = true, .heading = headedBy("Label6")},
    {.name = "Text5", .kind = Kind::TextBox, .left = 1800, .top = 7800, .width = 4335, .height = 2295, .text = textAsset("housessub.Text5"), .font = MSSansSerif(9.75), .colours = {WindowBackground, WindowText}, .tabIndex = 1, .multiLine = true, .vScroll = true, .readOnly = true, .heading = headedBy("Label3")},
    {.name = "Text4", .kind = Kind::TextBox, .left = 1680, .top = 2160, .width = 4335, .height = 2295, .text = textAsset("housessub.Text4"), .font = MSSansSerif(9.75), .colours = {WindowBackground, WindowText}, .tabIndex = 0, .multiLine = true, .vScroll = true, .readOnly = true, .heading = headedBy("sl2")},
    {.name = "Text3", .kind = Kind::TextBox, .left = 240, .top = 4920, .width = 4335, .height = 2295, .text = textAsset("housessub.Text3"), .font = MSSansSerif(9.75), .colours = {WindowBackground, WindowText}, .tabIndex = 2, .multiLine = true, .vScroll = true, .readOnly = true, .heading = headedBy("Label4")},
    {.name = "Text2", .kind = Kind::TextBox, .left = 7920, .top = 4920, .width = 4335, .height = 2295, .text = textAsset("housessub.Text2"), .font = MSSansSerif(9.75), .colours = {WindowBackground, WindowText}, .tabIndex = 3, .multiLine = true, .vScroll = true, .readOnly = true, .heading = headedBy("Label5")},
    {.name = "Command1", .kind = Kind::Button, .left = 9960, .top = 9480, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 4, .click = on<&housessub::Command1_Click>()},
    {.name = "Image4", .kind = Kind::Picture, .left = 10680, .top = 2400, .width = 1500, .height = 1500, .text = picture("housessub.Image4")},
    {.name = "Label6", .kind = Kind::Label, .left = 8640, .top = 1680, .width = 2055, .height = 375, .text = caption("house quor"), .font = LCD(15.75), .colours = {ButtonText, HighlightText}, .alignRight = true},
    {.name = "Image6", .kind = Kind::Picture, .left = 6840, .top = 7560, .width = 2820, .height = 2460, .text = picture("housessub.Image6")},
    {.name = "Label5", .kind = Kind::Label, .left = 10200, .top = 4560, .width = 2055, .height = 375, .text = caption("ossa vessari"), .font = LCD(15.75), .colours = {ButtonText, HighlightText}, .alignRight = true},
    {.name = "Label4", .kind = Kind::Label, .left = 240, .top = 4560, .width = 2055, .height = 375, .text = caption("Kethri tribes"), .font = LCD(15.75), .colours = {ButtonText, HighlightText}},
    {.name = "Label3", .kind = Kind::Label, .left = 1800, .top = 7440, .width = 2655, .height = 375, .text = caption("Imperial Valgrad"), .font = LCD(15.75), .colours = {ButtonText, HighlightText}},
    {.name = "sl2", .kind = Kind::Label, .left = 1680, .top = 1800, .width = 2055, .height = 375, .text = caption("Quendra Guild"), .font = LCD(15.75), .colours = {ButtonText, HighlightText}},
    {.name = "Image5", .kind = Kind::Picture, .left = 6360, .top = 5280, .width = 1500, .height = 1500, .text = picture("housessub.Image5")},
    {.name = "Image3", .kind = Kind::Picture, .left = 4680, .top = 5280, .width = 1500, .height = 1500, .text = picture("housessub.Image3")},
    {.name = "Image2", .kind = Kind::Picture, .left = 240, .top = 8280, .width = 1500, .height = 1500, .text = picture("housessub.Image2")},
    {.name = "Image1", .kind = Kind::Picture, .left = 120, .top = 2520, .width = 1500, .height = 1500, .text = picture("housessub.Image1")},
    {.name = "Label1", .kind = Kind::Label, .left = 240, .top = 240, .width = 12135, .height = 1575, .text = textAsset("housessub.Label1"), .font = MSSansSerif(13.5), .colours = {ButtonText, HighlightText}},
};
// clang-format on

housessub::housessub() : TableScreen(Controls) {}

} // namespace vs
