#pragma once
// The font configuration the program draws with: the desktop's own, with its rules and folders, but
// holding only the faces of the families the screens name and their stand-ins. A desktop with
// thousands of faces then costs the first paint and memory no more than a bare machine, and no
// screen's size or fit depends on which faces the desktop has or prefers.

#include <QString>

namespace vs::fonts {

// Makes that configuration fontconfig's current one. Before the first font is touched; a second call
// does nothing. Where none of those families is installed the desktop's configuration stays, whole.
void useOwnConfiguration();

// Whether the program draws with its own configuration (false until useOwnConfiguration has made it).
bool ownConfigurationInUse();

// For text from outside the program (a folder's name, typed or pasted text) about to be shown: adds,
// from the desktop's faces, those that cover the characters the program's own faces lack, so they are
// drawn as letters and not as boxes. Reads the desktop's font list only for such text. Returns the
// files added; none where every character was covered already.
QStringList coverOutsideText(const QString &text);

} // namespace vs::fonts
