#pragma once
// Text boxes are Qt's own line edit (one line) and plain text edit (several lines); these operations
// take either. The program keeps text with CR LF line breaks, the widgets with LF.

#include <QString>

class QWidget;

namespace vs {

QString toLineFeeds(QString text);
QString toCrLf(QString text);

bool isTextBox(const QWidget *w);
// The text as the box holds it, with LF line breaks; empty for anything that is not a text box.
QString plainText(const QWidget *textBox);
// The text as the program keeps it, with CR LF line breaks, and the reverse.
QString textBoxText(const QWidget *textBox);
void setTextBoxText(QWidget *textBox, const QString &text);

// Highlights a range of the text, in characters, and gives the box the focus; a range past the end
// stops at the end.
void selectText(QWidget *textBox, int start, int length);
// "Copy": the clipboard gets the whole text whatever is selected; selection and focus stay as they are.
void copyAllText(const QWidget *textBox);
// "select all": the whole text is selected and the box takes the focus.
void selectAllText(QWidget *textBox);

// A middle click pastes what the desktop's primary selection holds as text, the way the keyboard's
// paste does, into any editable multi-line box; with no selection, or one without text, nothing is
// pasted. Once per process.
void installMiddleClickPaste();

} // namespace vs
