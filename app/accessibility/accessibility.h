#pragma once
// What a screen reader is told about our screens, whatever the control: whether it meets a widget at
// all, what names a control, and what changed. The controls' own interfaces are in the controls layer.

#include <functional>

class QString;
class QWidget;

namespace vs::accessibility {

// Names a control after the one that heads it on screen; a heading that is an editable box is followed
// as its text changes. A label so headed keeps its own text as its name, and its heading labels it.
void nameAfter(QWidget *control, QWidget *heading);
// Set on a caption that heads a text of its own: its screen-reader role is a heading.
inline constexpr char HeadingProperty[] = "vsHeading";
// Says something about a change on a shown window, as the description of the control that has the
// focus there; a screen reader speaks a change of that description. Cleared when the focus moves.
void announce(QWidget *window, const QString &words);
// The description a control has while nothing is being said on it (what an empty box is for, say).
void restingDescription(QWidget *widget, const QString &words);

// Makes a change a screen reader could be told of: a control's caption, name or description. While a
// ToldLater lives, changes are kept in order and made when it ends; one whose widget is gone is dropped.
void tell(QWidget *widget, std::function<void()> change);
// Gives a widget its accessible name, through tell.
void tellName(QWidget *widget, const QString &name);

// The first change a screen reader could be told of starts the desktop's accessibility bridge: a
// connection to the session bus and a call across it, with the main thread waiting. Kept while the
// first window is made, the changes are made, and the bridge started, once the window has gone to the
// window system. Not nested.
class ToldLater {
public:
    ToldLater();
    ~ToldLater(); // makes every change kept meanwhile, in order
    ToldLater(const ToldLater &) = delete;
    ToldLater &operator=(const ToldLater &) = delete;
};

} // namespace vs::accessibility
