#pragma once
// Whether a screen reader meets a widget at all: below everything else that is told to a screen
// reader, and below the marks drawn over controls.

class QWidget;

namespace vs::accessibility {

// Set on a mark drawn over controls (the hover mark, the focus ring, the access-key marks): it is no
// control, and a screen reader never meets it.
inline constexpr char MarkProperty[] = "vsMark";

// It is not hidden, and it shows something (a label with no text, such as a hover zone, and a picture
// control holding no picture show nothing).
bool perceivable(const QWidget *widget);

} // namespace vs::accessibility
