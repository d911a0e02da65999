#include "hoverkeys.h"

#include "app/accessibility/accessibility.h"
#include "app/accessibility/perceivable.h"
#include "app/model/binding.h"
#include "app/model/look.h"
#include "textbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <algorithm>
#include <memory>

namespace vs {
namespace {

QString textOf(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return plainText(w);
}

struct Shown {
    QPointer<QWidget> widget;
    QString text;
};

std::vector<Shown> snapshot(QWidget *window) {
    std::vector<Shown> shown;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || isTextBox(w))
            shown.push_back({w, textOf(w)});
    return shown;
}

// The field label that heads a value on screen: a label on the same line, to its left, ending in a
// colon ("House Name:").
QString fieldLabelOf(const QWidget *value) {
    const QWidget *best = nullptr;
    for (QObject *o : value->parentWidget()->children()) {
        auto *label = qobject_cast<QLabel *>(o);
        if (!label || label == value || label->isHidden() || std::abs(label->y() - value->y()) > 2 ||
            label->x() >= value->x() || !label->text().endsWith(QLatin1Char(':')))
            continue;
        if (!best || label->x() > best->x())
            best = label;
    }
    return best ? static_cast<const QLabel *>(best)->text() : QString();
}

// What a handler changed on screen, as a screen reader should hear it: what the key stands for, then
// every text that changed, in reading order, each after the field label or box name that heads it.
QString changes(QWidget *window, QWidget *target, const std::vector<Shown> &before) {
    std::vector<QWidget *> changed;
    for (const Shown &s : before)
        if (s.widget && !s.widget->isHidden() && textOf(s.widget) != s.text && !textOf(s.widget).isEmpty())
            changed.push_back(s.widget);
    std::stable_sort(changed.begin(), changed.end(), [window](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(window, QPoint()), pb = b->mapTo(window, QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    if (changed.empty())
        return {};
    QStringList parts;
    if (!target->accessibleName().isEmpty())
        parts << target->accessibleName();
    for (QWidget *w : changed) {
        QString head = qobject_cast<QLabel *>(w) ? fieldLabelOf(w) : w->accessibleName();
        if (!head.isEmpty() && !head.endsWith(QLatin1Char(':')))
            head += QLatin1Char(':');
        parts << (head.isEmpty() ? textOf(w) : head + QLatin1Char(' ') + textOf(w));
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace

HoverMark::HoverMark(QWidget *client) : QWidget(client) {
    setObjectName(QStringLiteral("hoverMark"));
    setProperty(accessibility::MarkProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void HoverMark::markOver(QWidget *target) {
    m_target = target;
    if (!target) {
        hide();
        return;
    }
    // Around the target, as far as the window shows it.
    QRect around = QRect(target->mapTo(parentWidget(), QPoint()), target->size()).adjusted(-3, -3, 3, 3);
    // A world's name overlaps the top of its picture, and the next world's name its foot: an edge that
    // would run through a caption moves to just past it, into the target, so every word stays whole.
    for (QLabel *label : parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect r(label->mapTo(parentWidget(), QPoint()), label->size());
        if (label == target || label->isHidden() || label->text().isEmpty() || !r.intersects(around) ||
            around.contains(r))
            continue;
        if (r.top() <= around.top() && r.bottom() < around.bottom())
            around.setTop(r.bottom() + 1);
        else if (r.bottom() >= around.bottom() && r.top() > around.top())
            around.setBottom(r.top() - 1);
    }
    setGeometry(around & parentWidget()->rect());
    raise();
    show();
}

void HoverMark::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QPen pen(colourOf(HighlightText, HighlightText), 2, Qt::DashLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

AccessKeyMarks::AccessKeyMarks(QWidget *client) : QWidget(client) {
    setObjectName(QStringLiteral("accessKeyMarks"));
    setProperty(accessibility::MarkProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(client->rect());
    hide();
    qApp->installEventFilter(this);
}

void AccessKeyMarks::add(QLabel *name, int letter) { m_names.append({name, letter}); }

QRect AccessKeyMarks::underlineOf(const QLabel *label, int letter) const {
    const QString text = label->text();
    const QFontMetrics fm(label->font());
    // Where the label puts its one line of text, then the letter within it.
    const QRect block = fm.boundingRect(label->contentsRect(), int(label->alignment()), text);
    const int x = block.left() + fm.horizontalAdvance(text.left(letter));
    const int y = block.top() + fm.ascent() + std::max(1, fm.underlinePos());
    const QRect line(x, y, std::max(1, fm.horizontalAdvance(text.at(letter))), std::max(1, fm.lineWidth()));
    return line.translated(label->mapTo(parentWidget(), QPoint()));
}

QList<QRect> AccessKeyMarks::underlines() const {
    QList<QRect> lines;
    for (const auto &[label, letter] : m_names)
        if (label && !label->isHidden())
            lines.append(underlineOf(label, letter));
    return lines;
}

bool AccessKeyMarks::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == window() && key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            setVisible(t == QEvent::KeyPress);
            if (isVisible())
                raise();
        }
    } else if ((t == QEvent::WindowDeactivate || t == QEvent::Hide) && watched == window()) {
        hide(); // Alt let go elsewhere never reaches this window
    }
    return false;
}

void AccessKeyMarks::paintEvent(QPaintEvent *) {
    QPainter p(this);
    for (const auto &[label, letter] : m_names)
        if (label && !label->isHidden())
            p.fillRect(underlineOf(label, letter), label->palette().color(label->foregroundRole()));
}

QLabel *nameForKey(QWidget *zone, const char *key) {
    const QKeySequence sequence(QString::fromLatin1(key));
    const QString letter = QKeySequence(sequence[0].key()).toString();
    if (letter.size() != 1)
        return nullptr;
    const QRect at = zone->geometry();
    QLabel *best = nullptr;
    int bestDistance = 0;
    for (QLabel *label : zone->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label == zone || !label->text().startsWith(letter, Qt::CaseInsensitive))
            continue;
        // How far apart the two rectangles are: none where they touch or overlap.
        const QRect r = label->geometry();
        const int dx = std::max({0, r.left() - at.right(), at.left() - r.right()});
        const int dy = std::max({0, r.top() - at.bottom(), at.top() - r.bottom()});
        const int distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance)
            best = label, bestDistance = distance;
    }
    return best;
}

namespace {

// What a box the keys fill says while it is empty, and the window all the time, so that a screen
// reader can tell what the keys are without the help.
void sayWhichKeys(QWidget *client, const QStringList &keys) {
    QString list = keys.join(QStringLiteral(", "));
    if (const auto comma = list.lastIndexOf(QStringLiteral(", ")); comma >= 0)
        list.replace(comma, 2, QStringLiteral(" or "));
    QWidget *window = client->window();
    accessibility::tell(window, [window, list] {
        window->setAccessibleDescription(
            QStringLiteral("Press %1 to show its details, as pointing at it does.").arg(list));
    });
    for (QPlainTextEdit *box : client->findChildren<QPlainTextEdit *>()) {
        if (!box->toPlainText().isEmpty() || box->isReadOnly())
            continue;
        const QString hint = QStringLiteral("Empty: press %1 to show its details here.").arg(list);
        accessibility::restingDescription(box, hint);
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, hint] {
            accessibility::restingDescription(box, box->toPlainText().isEmpty() ? hint : QString());
        });
    }
}

} // namespace

void installHoverKeys(Screen &s, std::span<const ControlRecord> table,
                      const std::vector<QPointer<QWidget>> &widgets, QWidget *client) {
    HoverMark *mark = nullptr;
    AccessKeyMarks *marks = nullptr;
    std::vector<std::pair<QPoint, QString>> keys; // where each zone is, and its key as said
    for (size_t i = 0; i < table.size(); ++i) {
        const ControlRecord &r = table[i];
        if (!r.hoverKey || !r.mouseMove)
            continue;
        if (!mark)
            mark = new HoverMark(client);
        if (!marks)
            marks = new AccessKeyMarks(client);
        QWidget *zone = widgets[i];
        QString said = QLatin1String(r.hoverKey);
        if (QLabel *name = nameForKey(zone, r.hoverKey)) {
            marks->add(name, 0);
            said += QStringLiteral(" for ") + name->text();
        }
        keys.emplace_back(zone->pos(), said);
        auto *key = new QShortcut(QKeySequence(QString::fromLatin1(r.hoverKey)), client->window());
        key->setObjectName(QStringLiteral("key:%1").arg(QLatin1String(r.name)));
        const Binding binding{&s, &r};
        auto last = std::make_shared<QString>(); // pressed again, the same details are said again
        QObject::connect(key, &QShortcut::activated, zone, [binding, zone, mark, last] {
            QWidget *window = zone->window();
            const std::vector<Shown> before = snapshot(window);
            binding.fire(binding.row->mouseMove, {});
            mark->markOver(zone);
            if (const QString said = changes(window, zone, before); !said.isEmpty())
                *last = said;
            accessibility::announce(window, *last);
        });
    }
    // Said in reading order, as the zones stand on screen.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    QStringList said;
    for (const auto &key : keys)
        said << key.second;
    if (!said.isEmpty())
        sayWhichKeys(client, said);
}

void pointerHovered(QWidget *control, const ControlRecord &row) {
    if (!row.mouseMove)
        return;
    if (auto *mark = control->window()->findChild<HoverMark *>(QStringLiteral("hoverMark")))
        mark->markOver(row.hoverKey ? control : nullptr);
}

} // namespace vs
