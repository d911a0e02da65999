#include "linkdialogs.h"

namespace vs {

const WindowBlock links::Window = {.caption = "LINKS", .clientWidth = 6030, .clientHeight = 3195};

// Every site is invented and lives under a reserved domain (.example or .test).
static const StoredValue Link1[] = {{"_extentx", "2778"}, {"_extenty", "661"}, {"text", "visit Kethra"}, {"url", "http://kethra.example.org/"}};
static const StoredValue Link2[] = {{"_extentx", "5106"}, {"_extenty", "661"}, {"text", "visit vmuds.test (muds)"}, {"url", "http://vmuds.test/"}};
static const StoredValue Link3[] = {{"_extentx", "5106"}, {"_extenty", "661"}, {"text", "visit varnok combatzone"}, {"url", "http://combatzone.example.org/"}};
static const StoredValue Link4[] = {{"_extentx", "3836"}, {"_extenty", "661"}, {"text", "visit vhor.test"}, {"url", "http://vhor.test/"}};
static const StoredValue Link5[] = {{"_extentx", "2778"}, {"_extenty", "661"}, {"text", "visit Orrine"}, {"url", "http://orrine.example.org/"}};
static const StoredValue Link6[] = {{"_extentx", "5318"}, {"_extenty", "661"}, {"text", "visit tolmere studios"}, {"url", "http://tolmere.example.com/"}};

// clang-format off
const ControlRecord links::Controls[] = {
    {.name = "URLLink1", .kind = Kind::Hyperlink, .left = 120, .top = 960, .width = 1575, .height = 375, .tabIndex = 1, .stored = Link1},
    {.name = "Command1", .kind = Kind::Button, .left = 3720, .top = 2400, .width = 2175, .height = 615, .text = caption("<< GO BACK"), .font = LCD(18), .tabIndex = 0, .click = on<&links::Command1_Click>()},
    {.name = "URLLink2", .kind = Kind::Hyperlink, .left = 120, .top = 2400, .width = 2895, .height = 375, .tabIndex = 2, .stored = Link2},
    {.name = "URLLink3", .kind = Kind::Hyperlink, .left = 120, .top = 2040, .width = 2895, .height = 375, .tabIndex = 3, .stored = Link3},
    {.name = "URLLink4", .kind = Kind::Hyperlink, .left = 120, .top = 1680, .width = 2175, .height = 375, .tabIndex = 4, .stored = Link4},
    {.name = "URLLink5", .kind = Kind::Hyperlink, .left = 120, .top = 1320, .width = 1575, .height = 375, .tabIndex = 5, .stored = Link5},
    {.name = "URLLink6", .kind = Kind::Hyperlink, .left = 120, .top = 2760, .width = 3015, .height = 375, .tabIndex = 6, .stored = Link6},
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 120, .width = 5055, .height = 375, .text = caption("links below: just click on them!"), .font = LCD(18), .colours = {MenuText, HighlightText}, .tabIndex = 7},
};
// clang-format on

std::span<const ControlRecord> links::controlTable() const { return Controls; }

} // namespace vs
