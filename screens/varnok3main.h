/*
 * Declares the main screen of the information station, a TableScreen built from static tables for
 * its window, controls, menu and status panels. Each button and menu entry has its own click
 * handler. The exception is cmdstory_Click, which takes an index, so one handler serves a whole
 * array of story buttons. Two private helpers open a gallery folder or a text file for those
 * handlers.
 */
#pragma once

#include "tablescreen.h"

namespace vs {

class Varnok3main : public TableScreen<Varnok3main> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    static const MenuRecord Menu[];
    static const Panel Panels[];
    // The desktop's own handlers stand in for a text editor and a file manager.
    static constexpr const char *TextEditor = "xdg-open";
    static constexpr const char *FileManager = "xdg-open";

    Varnok3main();
    void Form_Unload() override;

    void cmdoverw_Click();
    void cmdstory_Click(int Index);
    void cmdrequirements_Click();
    void cmdworldandterrain_Click();
    void cmdhouses_Click();
    void cmdsubhouses_Click();
    void cmdunitsbuildings_Click();
    void cmdthingswewannasee_Click();
    void cmdcontact_Click();
    void cmdmissing_Click();
    void cmdlinks_Click();
    void cmdofficialart_Click();
    void cmdunofficialart_Click();
    void Cmdend_Click();
    void mnuhelp_Click();
    void mnuabout_Click();
    void mnuexit_Click();

private:
    void openGallery(const char *folder);
    void openText(const char *file);
};

} // namespace vs
