/*
 * Converts between the program's CR LF text and the LF text of Qt's line and plain text edits, and
 * reads, writes, selects and copies through whichever of the two a widget is; any other widget is
 * passed over. An application-wide event filter, installed once, takes every middle-button click
 * on the viewport of a plain or rich text edit and does the paste itself.
 */
#include "textbox.h"

#include "app/system/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

namespace vs {

// "a\r\nb" becomes "a\nb"; toCrLf turns "a\nb" into "a\r\nb" by giving every LF a CR.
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

// A line edit takes the text unchanged, with the caret at 0 so a long text shows from its start. A
// multi-line box gets LF breaks.
void setTextBoxText(QWidget *textBox, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(textBox)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(textBox)) {
        edit->setPlainText(toLineFeeds(text));
    }
}

// characterCount counts the final paragraph separator, so end is the last caret position. For
// "abc", end is 3, and selectText(box, 1, 10) selects from 1 to 3.
void selectText(QWidget *textBox, int start, int length) {
    if (auto *line = qobject_cast<QLineEdit *>(textBox)) {
        line->setSelection(start, length);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(textBox)) {
        QTextCursor cursor = edit->textCursor();
        const int end = edit->document()->characterCount() - 1;
        cursor.setPosition(std::clamp(start, 0, end));
        cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    textBox->setFocus(Qt::OtherFocusReason);
}

void copyAllText(const QWidget *textBox) { platform::setClipboard(textBoxText(textBox)); }

// The length counts CR LF, one more per break than the widget holds, and the clamp above absorbs
// the surplus.
void selectAllText(QWidget *textBox) { selectText(textBox, 0, int(textBoxText(textBox).size())); }

namespace {

// Qt 6.4's own middle-click paste in a multi-line box dereferences the selection's data as if it
// had some, and crashes when no X client owns the primary selection (a fresh session, or after the
// owner quit). The paste is made here instead: the line edit's own, which asks only for text, is safe.
class MiddleClickPaste : public QObject {
public:
    using QObject::QObject;
    // Press and double-click are swallowed too, so no part of the click reaches the editor's own
    // handler; the paste happens on release only. Mouse events on anything but such an editor's
    // viewport pass on.
    bool eventFilter(QObject *receiver, QEvent *event) override {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
            return false;
        auto *viewport = qobject_cast<QWidget *>(receiver);
        auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
        if (!area || area->viewport() != viewport)
            return false;
        auto *plain = qobject_cast<QPlainTextEdit *>(area);
        auto *rich = qobject_cast<QTextEdit *>(area);
        if (!plain && !rich)
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            paste(area, plain, rich, static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }

private:
    // With no selection clipboard on the platform, or a disabled or read-only box, the click is
    // still consumed and nothing happens.
    static void paste(QWidget *box, QPlainTextEdit *plain, QTextEdit *rich, QPoint at) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection() || !box->isEnabled())
            return;
        if (plain ? plain->isReadOnly() : rich->isReadOnly())
            return;
        const QMimeData *data = clipboard->mimeData(QClipboard::Selection);
        const QString text = data && data->hasText() ? data->text() : QString();
        if (text.isEmpty())
            return;
        // As Qt's own paste: the caret goes where the click was, and the text goes in there.
        if (plain) {
            plain->setTextCursor(plain->cursorForPosition(at));
            plain->insertPlainText(text);
            plain->ensureCursorVisible();
        } else {
            rich->setTextCursor(rich->cursorForPosition(at));
            rich->insertPlainText(text);
            rich->ensureCursorVisible();
        }
    }
};

} // namespace

void installMiddleClickPaste() {
    // The filter is a child of qApp, so if that application is destroyed the pointer turns null,
    // and a later application gets a new filter.
    static QPointer<MiddleClickPaste> filter;
    if (!filter && qApp) {
        filter = new MiddleClickPaste(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace vs
