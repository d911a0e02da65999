#pragma once
// How much room a text takes, for controls that size themselves to their text and for title bars.

#include <QFont>
#include <QSize>
#include <QString>

namespace vs::platform {
// The widest line and the height of all lines of a text in a font, in twips.
QSize measureText(const QString &text, const QFont &font);
// How wide a window must be for a title bar to show this title whole, in pixels.
int titleBarWidth(const QString &title);
} // namespace vs::platform
