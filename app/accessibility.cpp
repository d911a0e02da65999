#include "accessibility.h"

#include "controls/urllink.h"
#include "widgets.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWindow>
#include <algorithm>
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
    return list;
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
        QWidget *w = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y)));
        while (w && w->parentWidget() != widget())
            w = w->parentWidget();
        return w && perceivable(w) ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
};

// A text box of several lines. Qt's own interface for it also lists the box's viewport and scroll bar
// frames, which a screen reader would meet as empty fillers, hidden ones among them; this one is the
// box alone, with its text.
class TextArea : public QAccessibleWidget,
                 public QAccessibleTextInterface,
                 public QAccessibleEditableTextInterface {
public:
    explicit TextArea(QPlainTextEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = s.selectableText = true;
        s.readOnly = edit()->isReadOnly();
        s.editable = !s.readOnly;
        return s;
    }

    // Offsets count characters of the plain text, a line break as one, as the document's positions do.
    QString text(int start, int end) const override { return edit()->toPlainText().mid(start, end - start); }
    int characterCount() const override { return edit()->document()->characterCount() - 1; }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(cursorAt(position)); }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override {
        const QTextCursor c = edit()->textCursor();
        const bool any = index == 0 && c.hasSelection();
        *start = any ? c.selectionStart() : 0;
        *end = any ? c.selectionEnd() : 0;
    }
    void setSelection(int, int start, int end) override { edit()->setTextCursor(cursorAt(start, end)); }
    void addSelection(int start, int end) override { setSelection(0, start, end); } // one selection at most
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    QRect characterRect(int offset) const override {
        QRect r = edit()->cursorRect(cursorAt(offset));
        const QString c = text(offset, offset + 1).trimmed();
        r.setWidth(QFontMetrics(edit()->font()).horizontalAdvance(c.isEmpty() ? QStringLiteral(" ") : c));
        return {edit()->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        return edit()->viewport()->rect().contains(local) ? edit()->cursorForPosition(local).position() : -1;
    }
    void scrollToSubstring(int start, int) override {
        setCursorPosition(start);
        edit()->ensureCursorVisible();
    }
    QString attributes(int, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        if (edit()->isReadOnly())
            return;
        QTextCursor c = cursorAt(start, end);
        c.insertText(text);
    }

private:
    QTextCursor cursorAt(int anchor, int position = -1) const {
        const int last = characterCount();
        QTextCursor c(edit()->document());
        c.setPosition(std::clamp(anchor, 0, last));
        if (position >= 0)
            c.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
        return c;
    }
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
            l, [l] { l->lblURL_MouseDown(1, 0, 0, 0); }, Qt::QueuedConnection);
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
        return child(bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y))));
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

// The status bar reads as all its panels at once, and each panel as a label of its own.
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
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !bar()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        QStringList texts;
        for (int i = 0; i < childCount(); ++i)
            texts << bar()->panelText(i);
        return texts.join(QLatin1String(", "));
    }

private:
    mutable Pieces m_pieces;
};

bool inScreen(const QWidget *w) {
    return qobject_cast<const ScreenWindow *>(w->window());
}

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
    if (auto *link = qobject_cast<URLLink *>(w))
        return new Link(link);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return new TextArea(edit);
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
    if (className == QLatin1String("QWidget") && w->objectName() == QLatin1String("client"))
        return new Container(w, QAccessible::Pane);
    if (className == QLatin1String("QFrame")) // a picture box
        return new Container(w, QAccessible::Pane);
    return nullptr;
}

QString shownText(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return {};
}

} // namespace

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

bool perceivable(const QWidget *w) {
    if (w->isHidden())
        return false;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    if (auto *picture = qobject_cast<const PictureControl *>(w))
        return picture->hasPicture();
    return true;
}

void nameAfter(QWidget *control, QWidget *heading) {
    control->setAccessibleName(shownText(heading));
    if (auto *edit = qobject_cast<QLineEdit *>(heading))
        QObject::connect(edit, &QLineEdit::textChanged, control,
                         [control](const QString &text) { control->setAccessibleName(text); });
}

} // namespace vs::accessibility
