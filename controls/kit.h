#pragma once
// Which class serves each kind of row.

#include "app/model/controlkit.h"
#include "button.h"
#include "label.h"
#include "listbox.h"
#include "picture.h"
#include "picturebox.h"
#include "statusbar.h"
#include "tabcontrol.h"
#include "urllink.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vs {

// The one kit every screen's widgets come from.
const ControlKit &controlKit();

// The class of the widget built for a row, known from the row at compile time.
template <Kind K, bool MultiLine = false> struct WidgetOf;
template <bool M> struct WidgetOf<Kind::Button, M> { using type = ButtonControl; };
template <bool M> struct WidgetOf<Kind::Label, M> { using type = LabelControl; };
template <> struct WidgetOf<Kind::TextBox, false> { using type = QLineEdit; };
template <> struct WidgetOf<Kind::TextBox, true> { using type = QPlainTextEdit; };
template <bool M> struct WidgetOf<Kind::Picture, M> { using type = PictureControl; };
template <bool M> struct WidgetOf<Kind::PictureBox, M> { using type = PictureBox; };
template <bool M> struct WidgetOf<Kind::TabControl, M> { using type = TabControl; };
template <bool M> struct WidgetOf<Kind::StatusBar, M> { using type = StatusBarControl; };
template <bool M> struct WidgetOf<Kind::Hyperlink, M> { using type = URLLink; };
template <bool M> struct WidgetOf<Kind::ListBox, M> { using type = ListBox; };

} // namespace vs
