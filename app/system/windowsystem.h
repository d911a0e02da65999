#pragma once
// What the program asks of the desktop's window manager beyond what Qt offers: keeping windows out
// of the task bar, and placing a window by its frame. On X11 this talks to the window manager
// directly; elsewhere it does what the platform allows and nothing more.

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace vs::windowsystem {

// Whether windows are on an X server (as opposed to Wayland or offscreen).
bool isX11();
// Whether the compositor, not the program, decides where windows go (Wayland).
bool compositorPlacesWindows();

// Whether the program draws its windows' title bars: on a Wayland compositor that offers to draw
// none. Qt's own title bar there offers to maximise a window of fixed size, which one compositor
// answers by dropping the program. Decided at the first call; tests may decide it in advance.
bool drawsOwnTitleBars();
void decideOwnTitleBars(std::optional<bool> decided);

// Keeps a window out of the task bar and the pager. Call before each showing: window managers drop
// the request when a window is hidden.
void skipTaskBar(QWidget *window);

// Calls back when the user clicks a window of the program other than the given one (X11 only):
// window managers hand such a window the keyboard even where the program takes no input from it.
void onClickOutside(QWidget *(*keeper)(), void (*callback)());

// Brings one of the program's windows to the front with the keyboard, when the user has just
// acted on another of its windows.
void activate(QWidget *window);

// The program's window that the window manager last gave the keyboard, where it says so (X11); null
// where it does not, or where the window is not one of the program's. It may differ from Qt's own
// idea: a window can take the X server's focus without the window manager's leave.
QWidget *activeToWindowManager();

// The frame the window manager draws around a window. Known once the window has been framed; before
// it is shown the window manager is asked for it, and with no window manager there is none.
QMargins frameExtents(QWidget *window);
// The window's outer rectangle, frame included.
QRect frameGeometry(QWidget *window);
// Places a window so that its frame's centre lies on the centre of an area.
void centreFrame(QWidget *window, const QRect &area);
// Centres a window frame over frame on the window that shows it, or on the desktop's work area when
// there is none on show.
void centreOver(QWidget *window, QWidget *over);

} // namespace vs::windowsystem
