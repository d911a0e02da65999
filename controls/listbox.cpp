#include "listbox.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>

namespace vs {
namespace {

constexpr int HeadingRole = Qt::UserRole;
constexpr int MarkedRole = ListBox::MarkedRole;
constexpr int Margin = ListBox::Margin;

// The row's two parts as rich text: the heading in bold, the marked words in bold and underlined.
QString richText(const ListBox::Row &r) {
    QString body;
    int at = 0;
    for (const auto &[start, length] : r.marks) {
        if (start < at || start + length > r.text.size())
            continue;
        body += r.text.mid(at, start - at).toHtmlEscaped() + QStringLiteral("<b><u>") +
                r.text.mid(start, length).toHtmlEscaped() + QStringLiteral("</u></b>");
        at = start + length;
    }
    body += r.text.mid(at).toHtmlEscaped();
    return QStringLiteral("<b>%1</b><br>%2").arg(r.heading.toHtmlEscaped(), body);
}

// Rows as tall as their wrapped text, so that no word is cut.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        const QWidget *view = o.widget;
        view->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);
        QTextDocument doc;
        layOut(doc, o, index);
        painter->save();
        painter->translate(o.rect.topLeft() + QPoint(Margin, Margin));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = o.palette;
        context.palette.setColor(QPalette::Text, o.state & QStyle::State_Selected
                                                     ? o.palette.color(QPalette::HighlightedText)
                                                     : o.palette.color(QPalette::Text));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // Laid out once, when the row was set: the list's width never changes.
        if (const QVariant known = index.data(Qt::SizeHintRole); known.isValid())
            return known.toSize();
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        QTextDocument doc;
        layOut(doc, o, index);
        return {int(doc.idealWidth()) + 2 * Margin, int(std::ceil(doc.size().height())) + 2 * Margin};
    }

private:
    static void layOut(QTextDocument &doc, const QStyleOptionViewItem &o, const QModelIndex &index) {
        doc.setDefaultFont(o.font);
        doc.setDocumentMargin(0);
        doc.setHtml(index.data(MarkedRole).toString());
        const int width = o.widget
                              ? o.widget->width() - o.widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                              : o.rect.width();
        doc.setTextWidth(std::max(40, width - 2 * Margin - 6));
    }
};

} // namespace

ListBox::ListBox(const Binding &binding, QWidget *parent) : QListWidget(parent), m_binding(binding) {
    setItemDelegate(new RowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // rows are laid out to a width that never changes
    setWordWrap(true);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(row(item)); });
}

void ListBox::setRows(const std::vector<Row> &rows) {
    clear();
    for (const Row &r : rows) {
        // What a screen reader reads: the heading, then the text.
        auto *item = new QListWidgetItem(r.heading + QStringLiteral(": ") + r.text, this);
        item->setData(HeadingRole, r.heading);
        item->setData(MarkedRole, richText(r));
        QStyleOptionViewItem o;
        initViewItemOption(&o);
        item->setSizeHint(itemDelegate()->sizeHint(o, indexFromItem(item)));
    }
    // No row is made current here: the list would tell a screen reader that the row has the focus,
    // and Orca read the list's first row at every key typed in the field. The focus coming in picks it.
}

void ListBox::takeKeysFrom(QLineEdit *field) { field->installEventFilter(this); }

void ListBox::focusInEvent(QFocusEvent *event) {
    QListWidget::focusInEvent(event);
    // The toolkit says the list has the focus after its row has become current, so a screen reader
    // hears the list and not the row; once the list's own word is out, the row is said again.
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive())
            return;
        QAccessibleEvent row(this, QAccessible::Focus);
        row.setChild(currentRow());
        QAccessible::updateAccessibility(&row);
    });
}

void ListBox::choose(int row) {
    // The row's number goes where a control array's index would: a list is never in an array.
    if (row >= 0 && row < count() && m_binding.row->click)
        m_binding.row->click(*m_binding.screen, {.index = row});
}

bool ListBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !qobject_cast<QLineEdit *>(watched))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (count() == 0)
            return false;
        setFocus(Qt::TabFocusReason);
        setCurrentRow(std::max(0, currentRow()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(0);
        return true;
    default:
        return false;
    }
}

} // namespace vs
