#pragma once
// Addresses as the screens store them, made into what the desktop's opener understands.

#include <QString>

namespace vs::platform {
// The address the desktop receives: a mail link loses the blanks after "mailto:" and is percent-encoded,
// and a relative path names a file in the program folder.
QString desktopAddress(const QString &address);
} // namespace vs::platform
