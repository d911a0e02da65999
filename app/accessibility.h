#pragma once
// What a screen reader is told about our screens, whatever the control: whether it meets a widget at
// all, what names a control, and what changed. The controls' own interfaces are in the controls layer.

class QString;
class QWidget;

namespace vs::accessibility {

// Whether a screen reader meets the widget at all: it is not hidden, and it shows something (a label
// with no text, such as a hover zone, and a picture control holding no picture show nothing).
bool perceivable(const QWidget *widget);
// Names a control after the one that heads it on screen; a heading that is an editable box is followed
// as its text changes. A label so headed keeps its own text as its description.
void nameAfter(QWidget *control, QWidget *heading);
// Says something about a change on a shown window, as the description of the control that has the
// focus there; a screen reader speaks a change of that description. Cleared when the focus moves.
void announce(QWidget *window, const QString &words);

} // namespace vs::accessibility
