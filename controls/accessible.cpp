#include "accessible.h"

#include "app/accessibility/accessibility.h"
#include "app/accessibility/atspiguard.h"
#include "app/accessibility/perceivable.h"
#include "app/engine/screenwindow.h"
#include "picture.h"
#include "picturebox.h"
#include "statusbar.h"
#include "tabcontrol.h"
#include "urllink.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

namespace vs::accessibility {
namespace {

// In reading order, top to bottom and then left to right: the order of a widget's children is the
// order they are stacked in, which says nothing about where they are read.
QList<QWidget *> perceivableChildren(const QWidget *w) {
    QList<QWidget *> list;
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && perceivable(c))
            list.append(c);
    std::stable_sort(list.begin(), list.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // A text under a heading of its own is read right after it, though the next column's heading
    // stands higher on screen.
    for (qsizetype i = 0; i < list.size(); ++i) {
        auto *heading = qobject_cast<QLabel *>(list[i]);
        QWidget *text = heading && heading->property(HeadingProperty).toBool() ? heading->buddy() : nullptr;
        const qsizetype at = text ? list.indexOf(text) : -1;
        if (at > i + 1)
            list.move(at, i + 1);
    }
    return list;
}

// Every offset, range and point a screen reader sends is held to what exists before anything is
// looked up, so that a request out of range costs what one in range does and finds nothing.
int clampOffset(int offset, int count) { return std::clamp(offset, 0, count); }
bool onWidget(const QWidget *w, const QPoint &global) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(global);
}

// A window, the client area of a window or a picture box, a tab page or a tab control: it shows its
// children, and a screen reader meets only the children that show something.
class Container : public QAccessibleWidget {
public:
    Container(QWidget *w, QAccessible::Role role, const QString &name = {})
        : QAccessibleWidget(w, role, name) {}
    int childCount() const override { return int(perceivableChildren(widget()).size()); }
    QAccessibleInterface *child(int index) const override {
        return QAccessible::queryAccessibleInterface(perceivableChildren(widget()).value(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child ? int(perceivableChildren(widget()).indexOf(qobject_cast<QWidget *>(child->object())))
                     : -1;
    }
    // The child in front at a point, as the mouse finds it.
    QAccessibleInterface *childAt(int x, int y) const override {
        if (!onWidget(widget(), QPoint(x, y)))
            return nullptr;
        QWidget *w = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y)));
        while (w && w->parentWidget() != widget())
            w = w->parentWidget();
        return w && perceivable(w) ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
};

// What boxes of one and of several lines share: offsets, selection, and the ranges around an offset.
class TextBox : public QAccessibleWidget,
                public QAccessibleTextInterface,
                public QAccessibleEditableTextInterface {
public:
    TextBox(QWidget *w) : QAccessibleWidget(w, QAccessible::EditableText) {}
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The box alone: its viewport and frames are no objects of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? plain() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.readOnly = readOnly();
        s.editable = !s.readOnly;
        return s;
    }

    QString text(int start, int end) const override {
        const int count = characterCount();
        const int from = clampOffset(start, count), to = clampOffset(end, count);
        return to > from ? plain().mid(from, to - from) : QString();
    }
    void selection(int index, int *start, int *end) const override {
        const auto [from, to] = selected();
        const bool any = index == 0 && to > from;
        *start = any ? from : 0;
        *end = any ? to : 0;
    }
    int selectionCount() const override {
        const auto [from, to] = selected();
        return to > from ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); } // one selection at most
    void removeSelection(int index) override {
        if (index == 0)
            setCursorPosition(cursorPosition());
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    // One run of attributes: the whole text, wherever the offset lies in it.
    QString attributes(int offset, int *start, int *end) const override {
        const int count = characterCount();
        const bool inside = offset >= 0 && offset <= count;
        *start = inside ? 0 : -1;
        *end = inside ? count : -1;
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType b, int *start,
                             int *end) const override {
        if (!valid(offset, start, end))
            return {};
        if (b != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, b, start, end);
        const auto [from, to] = lineAt(offset == -1 ? characterCount() : offset);
        return from > 0 ? lineText(from - 1, start, end) : none(start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType b, int *start,
                            int *end) const override {
        if (!valid(offset, start, end))
            return {};
        if (b != QAccessible::LineBoundary)
            return atEnd(offset) ? none(start, end)
                                 : QAccessibleTextInterface::textAfterOffset(offset, b, start, end);
        const auto [from, to] = lineAt(offset == -1 ? characterCount() : offset);
        return to < characterCount() && to > from ? lineText(to, start, end) : none(start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType b, int *start, int *end) const override {
        if (!valid(offset, start, end))
            return {};
        if (b != QAccessible::LineBoundary)
            return atEnd(offset) ? none(start, end)
                                 : QAccessibleTextInterface::textAtOffset(offset, b, start, end);
        return lineText(offset == -1 ? characterCount() : offset, start, end);
    }
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

protected:
    virtual QString plain() const = 0;
    virtual bool readOnly() const = 0;
    virtual std::pair<int, int> selected() const = 0;
    // The line as the box shows it, holding the offset.
    virtual std::pair<int, int> lineAt(int offset) const = 0;
    // Where the box shows a character, or an empty rectangle when it does not show it.
    QRect clipped(QRect local, const QWidget *area) const {
        const QRect shown = local & area->rect();
        return shown.isEmpty() ? QRect() : QRect(area->mapToGlobal(shown.topLeft()), shown.size());
    }

private:
    // -1 stands for the end of the text; any other offset outside it has nothing around it.
    bool valid(int offset, int *start, int *end) const {
        if (offset == -1 || (offset >= 0 && offset <= characterCount()))
            return true;
        none(start, end);
        return false;
    }
    // Qt's own search for the word or sentence around the end of the text never stops (6.4), and
    // nothing follows the end anyway.
    bool atEnd(int offset) const { return offset == -1 || offset >= characterCount(); }
    static QString none(int *start, int *end) {
        *start = *end = -1;
        return {};
    }
    QString lineText(int offset, int *start, int *end) const {
        const auto [from, to] = lineAt(offset);
        *start = from;
        *end = to;
        return text(from, to);
    }
};

// A text box of several lines, read line by line as it wraps on screen.
class TextArea : public TextBox {
public:
    explicit TextArea(QPlainTextEdit *edit) : TextBox(edit) {}
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State s = TextBox::state();
        s.multiLine = true;
        return s;
    }
    // Offsets count characters of the plain text, a line break as one, as the document's positions do.
    int characterCount() const override { return edit()->document()->characterCount() - 1; }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        edit()->setTextCursor(cursorAt(position));
        edit()->ensureCursorVisible();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setTextCursor(cursorAt(start, end));
    }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset > characterCount())
            return {};
        QRect r = edit()->cursorRect(cursorAt(offset));
        // From here to the next character where both are on one line, else the letter's own advance.
        const QRect next = edit()->cursorRect(cursorAt(offset + 1));
        const QString c = text(offset, offset + 1).trimmed();
        r.setWidth(
            next.top() == r.top() && next.left() > r.left()
                ? next.left() - r.left()
                : QFontMetrics(edit()->font()).horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c));
        return clipped(r, edit()->viewport());
    }
    int offsetAtPoint(const QPoint &point) const override {
        if (!onWidget(edit()->viewport(), point))
            return -1;
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void replaceText(int start, int end, const QString &text) override {
        if (edit()->isReadOnly())
            return;
        QTextCursor c = cursorAt(start, end);
        c.insertText(text);
    }

protected:
    QString plain() const override { return edit()->toPlainText(); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    std::pair<int, int> selected() const override {
        const QTextCursor c = edit()->textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }
    std::pair<int, int> lineAt(int offset) const override {
        const QTextBlock block = edit()->document()->findBlock(clampOffset(offset, characterCount()));
        if (!block.isValid())
            return {0, 0};
        auto *layout = qobject_cast<QPlainTextDocumentLayout *>(edit()->document()->documentLayout());
        if (layout)
            layout->ensureBlockLayout(block);
        const int within = offset - block.position();
        const QTextLine line = block.layout() ? block.layout()->lineForTextPosition(within) : QTextLine();
        const int blockEnd = block.position() + block.length() - 1; // before the block's line break
        if (!line.isValid())
            return {block.position(), std::min(blockEnd + 1, characterCount())};
        const int from = block.position() + line.textStart();
        int to = from + line.textLength();
        if (to >= blockEnd) // the last line of a paragraph takes its line break along
            to = std::min(blockEnd + 1, characterCount());
        return {from, to};
    }

private:
    QTextCursor cursorAt(int anchor, int position = -1) const {
        const int last = characterCount();
        QTextCursor c(edit()->document());
        c.setPosition(clampOffset(anchor, last));
        if (position >= 0)
            c.setPosition(clampOffset(position, last), QTextCursor::KeepAnchor);
        return c;
    }
};

// A text box of one line: one line, one run of attributes.
class LineBox : public TextBox {
public:
    explicit LineBox(QLineEdit *edit) : TextBox(edit) {}
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State s = TextBox::state();
        s.multiLine = false;
        return s;
    }
    int characterCount() const override { return int(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override {
        edit()->setCursorPosition(clampOffset(position, characterCount()));
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        const int count = characterCount();
        const int from = clampOffset(start, count), to = clampOffset(end, count);
        edit()->setSelection(from, to - from);
    }
    QRect characterRect(int offset) const override {
        const QString t = edit()->text();
        if (offset < 0 || offset > t.size())
            return {};
        const QFontMetrics fm(edit()->font());
        const QRect area = contents();
        const QTextLine line = laidOut(t);
        const int x = area.x() + qRound(line.cursorToX(offset));
        const int width = offset < t.size()
                              ? qRound(line.cursorToX(offset + 1)) - qRound(line.cursorToX(offset))
                              : fm.horizontalAdvance(QStringLiteral(" "));
        const QRect r(x, area.y() + (area.height() - fm.height() + 1) / 2, std::max(1, width), fm.height());
        return clipped(r & area, edit());
    }
    int offsetAtPoint(const QPoint &point) const override {
        return onWidget(edit(), point) ? edit()->cursorPositionAt(edit()->mapFromGlobal(point)) : -1;
    }
    void replaceText(int start, int end, const QString &text) override {
        if (edit()->isReadOnly())
            return;
        const QString t = edit()->text();
        const int count = int(t.size());
        const int from = clampOffset(start, count), to = std::max(from, clampOffset(end, count));
        edit()->setText(t.left(from) + text + t.mid(to));
    }

protected:
    QString plain() const override { return edit()->text(); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    std::pair<int, int> selected() const override {
        const int from = edit()->selectionStart();
        return from < 0 ? std::pair(0, 0) : std::pair(from, from + int(edit()->selectedText().size()));
    }
    std::pair<int, int> lineAt(int) const override { return {0, characterCount()}; }

private:
    // The text laid out once for all the characters a screen reader asks about in turn, rather than
    // measured from its start for each, which took seconds over a long text.
    QTextLine laidOut(const QString &text) const {
        if (!m_layout || m_layout->text() != text || m_layoutFont != edit()->font()) {
            m_layout = std::make_unique<QTextLayout>(text, edit()->font());
            m_layoutFont = edit()->font();
            m_layout->beginLayout();
            m_layout->createLine();
            m_layout->endLayout();
        }
        return m_layout->lineAt(0);
    }
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable QFont m_layoutFont;
    // Where the text is drawn: inside the frame and the box's own margins.
    QRect contents() const {
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.rect = edit()->rect();
        option.lineWidth = edit()->hasFrame()
                               ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit())
                               : 0;
        const QMargins m = edit()->textMargins();
        return edit()
            ->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, edit())
            .adjusted(m.left() + 2, m.top(), -m.right() - 2, -m.bottom()); // Qt keeps 2 px each side
    }
};

// A panel of text (the story) read as one text of many lines: the arrow keys move its reading line, and
// a screen reader reads the line it moves to. The labels inside are its lines, not objects of their own.
class ReadingPanel : public TextBox {
public:
    explicit ReadingPanel(PictureBox *box) : TextBox(box) {}
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
    QAccessible::State state() const override {
        QAccessible::State s = TextBox::state();
        s.multiLine = true;
        return s;
    }
    int characterCount() const override { return int(plain().size()); }
    int cursorPosition() const override { return startOf(box()->readingLine()); }
    void setCursorPosition(int position) override { box()->setReadingLine(lineOf(position)); }
    void setSelection(int, int, int) override {}
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        const int line = lineOf(offset);
        const PictureBox::Line l = box()->lines().value(line);
        const QFontMetrics fm(l.font);
        const int x = fm.horizontalAdvance(l.text.left(offset - startOf(line)));
        const QRect r(l.rect.left() + x, l.rect.top(),
                      fm.horizontalAdvance(l.text.mid(offset - startOf(line), 1)), l.rect.height());
        return clipped(r, box());
    }
    int offsetAtPoint(const QPoint &point) const override {
        if (!onWidget(box(), point))
            return -1;
        const QPoint local = box()->mapFromGlobal(point);
        const auto &lines = box()->lines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).rect.contains(local))
                return startOf(i);
        return -1;
    }
    void replaceText(int, int, const QString &) override {}

protected:
    QString plain() const override { return box()->text(); }
    bool readOnly() const override { return true; }
    std::pair<int, int> selected() const override { return {0, 0}; }
    std::pair<int, int> lineAt(int offset) const override {
        const auto &lines = box()->lines();
        if (lines.isEmpty())
            return {0, 0};
        const int line = lineOf(offset);
        const int from = startOf(line);
        const bool last = line + 1 >= lines.size();
        return {from, from + int(lines.at(line).text.size()) + (last ? 0 : 1)};
    }

private:
    int startOf(int line) const { return box()->lineStart(line); }
    int lineOf(int offset) const { return box()->lineOf(offset); }
};

// A picture says what it shows, and is a leaf.
class Picture : public QAccessibleWidget {
public:
    explicit Picture(QWidget *w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// The hyperlink: named by its text, described by its address; its default action opens the address.
class Link : public QAccessibleWidget {
public:
    explicit Link(URLLink *link) : QAccessibleWidget(link, QAccessible::Link) {}
    URLLink *link() const { return static_cast<URLLink *>(widget()); }
    // The label inside is the link's own text, not an object of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && link()->accessibleName().isEmpty())
            return link()->Text();
        if (t == QAccessible::Description && link()->accessibleDescription().isEmpty())
            return link()->URL();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    // Where its text is, not the whole control: a screen reader clicks the middle of what it is told.
    QRect rect() const override {
        const QRect text = link()->label()->geometry() & link()->rect();
        if (text.isEmpty())
            return QAccessibleWidget::rect();
        return {link()->mapToGlobal(text.topLeft()), text.size()};
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action != pressAction())
            return QAccessibleWidget::doAction(action);
        // Later, as a click would come: opening may show a message box, whose loop must not run inside
        // the screen reader's request.
        URLLink *l = link();
        QMetaObject::invokeMethod(
            l, [l] { l->open(); }, Qt::QueuedConnection);
    }
};

// A piece of a widget that a screen reader meets as an object of its own: a page tab, a status panel.
class Piece : public QAccessibleInterface {
public:
    Piece(QWidget *owner, int index) : m_owner(owner), m_index(index) {}
    QWidget *owner() const { return m_owner; }
    int index() const { return m_index; }
    bool isValid() const override { return !m_owner.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!m_owner)
            return {};
        const QRect r = localRect();
        return {m_owner->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !m_owner || !m_owner->isVisible();
        return s;
    }

protected:
    virtual QRect localRect() const = 0;

private:
    QPointer<QWidget> m_owner;
    int m_index;
};

// The interfaces of a widget's pieces, made when first asked for and deleted with the widget's own.
class Pieces {
public:
    Pieces() = default;
    Pieces(const Pieces &) = delete;
    Pieces &operator=(const Pieces &) = delete;
    ~Pieces() {
        for (QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }
    template <class P> QAccessibleInterface *get(QWidget *owner, int index, int count) {
        if (index < 0 || index >= count)
            return nullptr;
        if (auto it = m_ids.constFind(index); it != m_ids.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *piece = new P(owner, index);
        m_ids.insert(index, QAccessible::registerAccessibleInterface(piece));
        return piece;
    }
    static int indexOf(const QWidget *owner, const QAccessibleInterface *child) {
        auto *piece = dynamic_cast<const Piece *>(child);
        return piece && piece->owner() == owner ? piece->index() : -1;
    }

private:
    QHash<int, QAccessible::Id> m_ids;
};

class PageTab : public Piece, public QAccessibleActionInterface {
public:
    using Piece::Piece;
    QTabBar *bar() const { return static_cast<QTabBar *>(owner()); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && bar() ? bar()->tabText(index()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s = Piece::state();
        if (!bar())
            return s;
        s.selectable = s.focusable = true;
        s.selected = bar()->currentIndex() == index();
        s.focused = s.selected && bar()->hasFocus();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        if (action == pressAction() && bar())
            bar()->setCurrentIndex(index());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QRect localRect() const override { return bar() ? bar()->tabRect(index()) : QRect(); }
};

// The strip of tabs: one page tab for each, and nothing of the scroll arrows it never shows.
class TabStrip : public QAccessibleWidget {
public:
    explicit TabStrip(QTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override {
        return m_pieces.get<PageTab>(bar(), index, bar()->count());
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return Pieces::indexOf(bar(), child);
    }
    QAccessibleInterface *focusChild() const override {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        return onWidget(bar(), QPoint(x, y)) ? child(bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y))))
                                             : nullptr;
    }

private:
    mutable Pieces m_pieces;
};

class StatusPanel : public Piece {
public:
    using Piece::Piece;
    StatusBarControl *bar() const { return static_cast<StatusBarControl *>(owner()); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && bar() ? bar()->panelText(index()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

protected:
    QRect localRect() const override { return bar() ? bar()->panelRect(index()) : QRect(); }
};

// The status bar holds its panels, each a label of its own; it says nothing itself, so that no panel
// is read twice.
class StatusBar : public QAccessibleWidget {
public:
    explicit StatusBar(StatusBarControl *bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    StatusBarControl *bar() const { return static_cast<StatusBarControl *>(widget()); }
    int childCount() const override { return bar()->panelCount(); }
    QAccessibleInterface *child(int index) const override {
        return m_pieces.get<StatusPanel>(bar(), index, childCount());
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return Pieces::indexOf(bar(), child);
    }

private:
    mutable Pieces m_pieces;
};

// A caption that heads a text of its own (a unit's name over its description): a heading a screen
// reader can jump to, and the label of the text below it.
class HeadingLabel : public QAccessibleWidget {
public:
    explicit HeadingLabel(QLabel *l) : QAccessibleWidget(l, QAccessible::Heading) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (QWidget *buddy = static_cast<QLabel *>(widget())->buddy())
                if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(buddy))
                    found.append({i, QAccessible::Labelled});
        return found;
    }
};

bool inScreen(const QWidget *w) { return qobject_cast<const ScreenWindow *>(w->window()); }

QAccessibleInterface *factory(const QString &className, QObject *object) {
    auto *w = qobject_cast<QWidget *>(object);
    // Qt asks once for each class from the most derived up; we answer the first question or none, so
    // that what we leave alone gets Qt's own interface.
    if (!w || className != QLatin1String(object->metaObject()->className()) || !inScreen(w))
        return nullptr;
    if (qobject_cast<ScreenWindow *>(w))
        return new Container(w, w->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    if (qobject_cast<PictureControl *>(w))
        return new Picture(w);
    if (auto *label = qobject_cast<QLabel *>(w); label && label->property(HeadingProperty).toBool())
        return new HeadingLabel(label);
    if (auto *link = qobject_cast<URLLink *>(w))
        return new Link(link);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return new TextArea(edit);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return new LineBox(line);
    if (auto *bar = qobject_cast<StatusBarControl *>(w))
        return new StatusBar(bar);
    if (qobject_cast<TabControl *>(w))
        return new Container(w, QAccessible::Pane);
    if (auto *tabs = qobject_cast<TabControl *>(w->parentWidget())) {
        if (auto *bar = qobject_cast<QTabBar *>(w))
            return new TabStrip(bar);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->page(i) == w) // a page is known by the caption of its tab
                return new Container(w, QAccessible::Pane, tabs->tabBar()->tabText(i));
    }
    if (auto *window = qobject_cast<ScreenWindow *>(w->window()); window && w == window->client())
        return new Container(w, QAccessible::Pane);
    if (auto *panel = qobject_cast<PictureBox *>(w); panel && panel->focusPolicy() != Qt::NoFocus)
        return new ReadingPanel(panel);
    if (auto *box = qobject_cast<PictureBox *>(w->parentWidget());
        qobject_cast<PictureBox *>(w) || (box && w == box->inside()))
        return new Container(w, QAccessible::Pane); // a picture box, and the area inside its border
    return nullptr;
}

} // namespace

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        guardBus();
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vs::accessibility
