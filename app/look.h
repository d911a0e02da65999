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
// Registers substitutes for the display fonts the program names but does not carry.
void installFontSubstitutes();

} // namespace vs
