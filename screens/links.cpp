/*
 * Declares the links dialog as data: a window block, a label, six hyperlink rows and a GO BACK
 * button, which the TableScreen constructor hands to Screen. GO BACK is bound to Command1_Click,
 * which unloads the dialog and so lets the modal show that opened it return. The table lists the
 * links out of screen order, and their tab indexes 1 to 6 follow the table rows, after Command1 at
 * 0.
 */
#include "linkdialogs.h"

namespace vs {

// The client area is 6030 by 3195. The lowest link, URLLink6, ends at 2760 plus 375, which is
// 3135. GO BACK ends at 2400 plus 615, which is 3015. Both fit inside 3195.
const WindowBlock links::Window = {.caption = "LINKS", .clientWidth = 6030, .clientHeight = 3195};

// Every site is invented and lives under a reserved domain (.example or .test).
// clang-format off
constexpr ControlRecord links::Controls[] = {
    {.name = "URLLink1", .kind = Kind::Hyperlink, .left = 120, .top = 960, .width = 1575, .height = 375, .tabIndex = 1, .link = {"visit Kethra", "http://kethra.example.org/"}},
    {.name = "Command1", .kind = Kind::Button, .left = 3720, .top = 2400, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 0, .click = on<&links::Command1_Click>()},
    {.name = "URLLink2", .kind = Kind::Hyperlink, .left = 120, .top = 2400, .width = 2895, .height = 375, .tabIndex = 2, .link = {"visit vmuds.test (muds)", "http://vmuds.test/"}},
    {.name = "URLLink3", .kind = Kind::Hyperlink, .left = 120, .top = 2040, .width = 2895, .height = 375, .tabIndex = 3, .link = {"visit varnok combatzone", "http://combatzone.example.org/"}},
    {.name = "URLLink4", .kind = Kind::Hyperlink, .left = 120, .top = 1680, .width = 2175, .height = 375, .tabIndex = 4, .link = {"visit vhor.test", "http://vhor.test/"}},
    {.name = "URLLink5", .kind = Kind::Hyperlink, .left = 120, .top = 1320, .width = 1575, .height = 375, .tabIndex = 5, .link = {"visit Orrine", "http://orrine.example.org/"}},
    {.name = "URLLink6", .kind = Kind::Hyperlink, .left = 120, .top = 2760, .width = 3015, .height = 375, .tabIndex = 6, .link = {"visit tolmere studios", "http://tolmere.example.com/"}},
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 120, .width = 5055, .height = 375, .text = caption("links below: just click on them!"), .font = LCD(18), .colours = {MenuText, HighlightText}, .tabIndex = 7},
};
// clang-format on

links::links() : TableScreen(Controls) {}

} // namespace vs
