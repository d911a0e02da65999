#pragma once
// File names are bytes on this system, and not every name is valid UTF-8. A name passes through the
// program as a QString with each byte that is not part of valid UTF-8 kept as a lone surrogate
// (U+DC80 to U+DCFF), and becomes the very same bytes again when a program is started with it.

#include <QByteArray>
#include <QString>

namespace vs::platform {
// Names are bytes; bytes that are not UTF-8 travel as lone surrogates U+DC80..U+DCFF and come back whole.
QString decodePath(const QByteArray &bytes);
QByteArray encodePath(const QString &path);
// The folder the running program file lies in.
QString executableFolder();
// Where the companion items lie: the program's own folder unless a test set another.
QString programFolder();
void setProgramFolder(const QString &folder); // for tests; empty restores the real one
QString companionPath(const QString &name);   // an item in the program folder
} // namespace vs::platform
