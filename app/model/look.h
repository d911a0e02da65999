#pragma once
// How the tables' colours and fonts look on this desktop.

#include "model.h"

#include <QColor>
#include <QFont>

namespace vs {

QColor colourOf(Colour c, Colour kindDefault);
QFont fontOf(const Font &f);
inline constexpr int DisplayStretch = 62; // percent, for stand-ins of "LCD" and "LCD2"
inline constexpr int BodySpacing = 94;    // percent letter spacing, for the stand-in of "MS Sans Serif"
// The stand-ins' letters run taller for their size than the fonts they stand in for, whose boxes the
// layouts were fitted to: they are drawn this much smaller (percent of the named pixel size), and as
// much wider, so that lines keep their length.
inline constexpr int DisplayScale = 66;
inline constexpr int BodyScale = 90;
// The families that stand in for the display fonts and for "MS Sans Serif" where those are missing,
// first choice first.
inline constexpr const char *DisplayStandIns[] = {"DejaVu Sans Mono", "Liberation Mono"};
// A condensed sans with tight lines comes closest to the bitmap font the paragraphs were fitted to.
inline constexpr const char *BodyStandIns[] = {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"};
// Registers substitutes for the display fonts the program names but does not carry, and makes the
// tables' default font the application's, for what Qt draws without a font of the tables' (the menu
// bar, message boxes): the desktop's default font would otherwise set the main menu's height.
void installFonts();
// Whether a family is installed under its own name, as the font configuration lists it. Asked once
// for each family and safe from any thread: the answers for the tables' families are found on the
// font-configuration thread at start-up, so building a window loads no font at all.
bool isInstalled(const QString &family);
void findInstalledFamilies();

} // namespace vs
