#pragma once
// The program's name as the user meets it in window titles and message boxes.

#include <QString>

namespace vs {
inline const QString ProgramTitle = QStringLiteral("Varnok 3S: WOV Information Station");
} // namespace vs
