#include "button.h"

#include "app/engine/focusring.h"

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vs {

ButtonControl::ButtonControl(const Binding &binding, QWidget *parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [binding] { binding.fire(binding.row->click, {}); });
}

void ButtonControl::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect area = rect().adjusted(3, 2, -3, -2);
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::ButtonText));
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    p.drawText(area, flags, text());
    if (hasFocus()) {
        p.setClipping(false);
        const QColor face = palette().color(QPalette::Button);
        drawFocusRing(p, rect().adjusted(2, 2, -2, -2), face, face);
    }
}

bool ButtonControl::event(QEvent *event) {
    // An access key clicks at once rather than after the pressed look has shown for a moment: the
    // screen it opens must block this window before the next key can act on it.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        if (isEnabled()) {
            setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    }
    return QPushButton::event(event);
}

void ButtonControl::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vs
