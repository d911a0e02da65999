/*
 * Builds the storyline screen: a picture box, Picture1, holding the four story labels, with a GO
 * BACK button and a row of pictures below it. The labels name Picture1 as their parent, so their
 * left of 0 and tops from 0 to 6480 are placed inside Picture1 rather than the window. Label4's
 * top of 6480 plus its height of 1215 reaches 7695, which is Picture1's full height. Each label
 * takes its text from the Storyline text asset of its own name.
 */
#include "contentscreen.h"

namespace vs {

// The client area matches the other content screens at 12555 by 10290. Picture1 has tab index 0
// and the spoken heading Story, so it comes before GO BACK, which has tab index 5. The pictures
// and the labels inside Picture1 set no tab index.
const WindowBlock Storyline::Window = {
    .caption = VARNOK_TITLE " - STORYLINE", .clientWidth = 12555, .clientHeight = 10290};

// clang-format off
constexpr ControlRecord Storyline::Controls[] = {
    {.name = "Command1", .kind = Kind::Button, .left = 120, .top = 7920, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .colours = {ButtonFace, ButtonText}, .tabIndex = 5, .click = on<&Storyline::Command1_Click>()},
    {.name = "Picture1", .kind = Kind::PictureBox, .left = 120, .top = 120, .width = 11295, .height = 7695, .colours = {ButtonFace, ButtonText}, .tabIndex = 0, .heading = spokenAs("Story")},
    {.name = "Label4", .kind = Kind::Label, .left = 0, .top = 6480, .width = 11295, .height = 1215, .text = textAsset("Storyline.Label4"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .parent = "Picture1"},
    {.name = "Label3", .kind = Kind::Label, .left = 0, .top = 3840, .width = 11295, .height = 3015, .text = textAsset("Storyline.Label3"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .parent = "Picture1"},
    {.name = "Label2", .kind = Kind::Label, .left = 0, .top = 1560, .width = 11295, .height = 2775, .text = textAsset("Storyline.Label2"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .parent = "Picture1"},
    {.name = "Label1", .kind = Kind::Label, .left = 0, .top = 0, .width = 11295, .height = 1695, .text = textAsset("Storyline.Label1"), .font = MSSansSerif(13.5), .colours = {MenuText, HighlightText}, .parent = "Picture1"},
    {.name = "Image8", .kind = Kind::Picture, .left = 9960, .top = 8040, .width = 360, .height = 375, .text = picture("Storyline.Image8")},
    {.name = "Image7", .kind = Kind::Picture, .left = 9960, .top = 8040, .width = 2250, .height = 2070, .text = picture("Storyline.Image7")},
    {.name = "Image6", .kind = Kind::Picture, .left = 7440, .top = 8040, .width = 360, .height = 375, .text = picture("Storyline.Image6")},
    {.name = "Image2", .kind = Kind::Picture, .left = 4440, .top = 8040, .width = 375, .height = 375, .text = picture("Storyline.Image2")},
    {.name = "Image5", .kind = Kind::Picture, .left = 480, .top = 8640, .width = 1500, .height = 1500, .text = picture("Storyline.Image5")},
    {.name = "Image4", .kind = Kind::Picture, .left = 5400, .top = 8400, .width = 1500, .height = 1500, .text = picture("Storyline.Image4")},
    {.name = "Image3", .kind = Kind::Picture, .left = 7440, .top = 8040, .width = 2250, .height = 2070, .text = picture("Storyline.Image3")},
    {.name = "Image1", .kind = Kind::Picture, .left = 2520, .top = 8040, .width = 2250, .height = 2070, .text = picture("Storyline.Image1")},
};
// clang-format on

Storyline::Storyline() : TableScreen(Controls) {}

} // namespace vs
