#include "accessibility.h"

#include "atspiguard.h"
#include "perceivable.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

namespace vs::accessibility {
namespace {

QString shownText(const QWidget *w) {
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return {};
}

struct Change {
    QPointer<QWidget> widget;
    std::function<void()> make;
};
std::vector<Change> *g_later = nullptr; // while a ToldLater lives

} // namespace

void tell(QWidget *widget, std::function<void()> change) {
    if (g_later)
        g_later->push_back({widget, std::move(change)});
    else
        change();
}

void tellName(QWidget *widget, const QString &name) {
    tell(widget, [widget, name] { widget->setAccessibleName(name); });
}

ToldLater::ToldLater() {
    Q_ASSERT(!g_later);
    g_later = new std::vector<Change>;
}

ToldLater::~ToldLater() {
    // Taken first: a change that tells of another is made at once.
    const std::unique_ptr<std::vector<Change>> later(std::exchange(g_later, nullptr));
    for (const Change &c : *later)
        if (c.widget)
            c.make();
}

void nameAfter(QWidget *control, QWidget *heading) {
    // A text under a caption of its own (a unit's description under its name) keeps its own words as
    // its name, so a screen reader reads the caption, then the text, once each; the caption labels it.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (auto *caption = qobject_cast<QLabel *>(heading))
            caption->setBuddy(label);
        return;
    }
    control->setAccessibleName(shownText(heading));
    // Typed over, the heading names the control anew; emptied, it leaves the last name it gave.
    if (auto *edit = qobject_cast<QLineEdit *>(heading))
        QObject::connect(edit, &QLineEdit::textChanged, control, [control](const QString &text) {
            if (!text.trimmed().isEmpty())
                control->setAccessibleName(text);
        });
}

namespace {
const char *const Resting = "vsRestingDescription";
}

void restingDescription(QWidget *widget, const QString &words) {
    widget->setProperty(Resting, words);
    if (!widget->property("vsSaid").toBool()) // what was just said stays until the focus moves
        tell(widget, [widget, words] { widget->setAccessibleDescription(words); });
}

void announce(QWidget *window, const QString &words) {
    if (words.isEmpty() || !window->isVisible())
        return;
    static const char *const Said = "vsSaid";
    // What was said belongs to the moment: it goes when the focus moves on.
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *old, QWidget *) {
            if (old && old->property(Said).toBool()) {
                old->setAccessibleDescription(old->property(Resting).toString());
                old->setProperty(Said, {});
                QAccessibleEvent changed(old, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&changed);
            }
        });
        return true;
    }();
    Q_UNUSED(watching);
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    target->setAccessibleDescription(words);
    target->setProperty(Said, true);
    QAccessibleEvent changed(target, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    sayDescribed(target); // Qt 6.4's bridge does not pass the change on to a screen reader
}

} // namespace vs::accessibility
