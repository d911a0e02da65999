#pragma once
// What a screen reader meets on our screens: a role and a name for every control a user can see, and
// nothing for what nobody sees. Qt's own interfaces serve buttons and labels; the ones here serve
// windows, containers, text boxes, pictures, links, tabs and the status bar.

namespace vs::accessibility {

// Puts our interfaces ahead of Qt's; once per process, before any widget is asked for its interface.
void install();

} // namespace vs::accessibility
