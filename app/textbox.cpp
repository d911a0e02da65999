/*
 * Moves text between the program's CR LF form and Qt's single-line and multi-line text boxes,
 * whose breaks are line feeds; any other widget reads as empty and is left unchanged on writing.
 */
#include "textbox.h"

#include "platform.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace vs {

QString toLineFeeds(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }
QString toCrLf(QString text) { return text.replace(QLatin1Char('\n'), QLatin1String("\r\n")); }

bool isTextBox(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

QString plainText(const QWidget *textBox) {
    if (auto *line = qobject_cast<const QLineEdit *>(textBox))
        return line->text();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(textBox))
        return edit->toPlainText();
    return {};
}

QString textBoxText(const QWidget *textBox) { return toCrLf(plainText(textBox)); }

void setTextBoxText(QWidget *textBox, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(textBox)) {
        line->setText(text);
        // Puts the cursor at the start, so a long line shows its beginning.
        line->setCursorPosition(0);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(textBox)) {
        edit->setPlainText(toLineFeeds(text));
    }
}

void selectText(QWidget *textBox, int start, int length) {
    if (auto *line = qobject_cast<QLineEdit *>(textBox)) {
        line->setSelection(start, length);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(textBox)) {
        QTextCursor cursor = edit->textCursor();
        // characterCount counts a closing paragraph separator, so "ab" gives end 2, the last
        // cursor position.
        const int end = edit->document()->characterCount() - 1;
        cursor.setPosition(std::clamp(start, 0, end));
        cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    textBox->setFocus(Qt::OtherFocusReason);
}

void copyAllText(const QWidget *textBox) { platform::setClipboard(textBoxText(textBox)); }

// The CR LF length exceeds the document's: "a\nb" gives 4, but selectText clamps the end to 3.
void selectAllText(QWidget *textBox) { selectText(textBox, 0, int(textBoxText(textBox).size())); }

} // namespace vs
