#pragma once
// A content screen whose controls are not laid out yet: its window block only.

#include "app/screen.h"

#include <memory>

namespace vs {

class ContentScreen : public Screen {
public:
    ContentScreen(const char *name, const WindowBlock &window) : Screen(name), m_window(window) {}
    const WindowBlock &windowBlock() const override { return m_window; }
    std::span<const ControlRecord> controlTable() const override { return {}; }

private:
    const WindowBlock &m_window;
};

// The title every content caption starts with, in its double quotes.
#define VARNOK_TITLE "\"VARNOK 3 SOVRANE: WAR OF VARNOK\""

std::unique_ptr<Screen> makeOverview();
std::unique_ptr<Screen> makeStoryline();
std::unique_ptr<Screen> makeRequirements();
std::unique_ptr<Screen> makeTerrianpre();
std::unique_ptr<Screen> makeWorldsandterrians();
std::unique_ptr<Screen> makeHousesmajor();
std::unique_ptr<Screen> makeHousessub();
std::unique_ptr<Screen> makeBuildingandunits();
std::unique_ptr<Screen> makeThingswewanttosee();

} // namespace vs
