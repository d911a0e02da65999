/*
 * Decides whether a screen reader meets a widget: hidden widgets and marks never; labels only with
 * text or a picture; MayShowNothing widgets only while showing something.
 */
#include "perceivable.h"

#include "app/model/controlkit.h"

#include <QLabel>

namespace vs::accessibility {

bool perceivable(const QWidget *w) {
    if (w->isHidden() || w->property(MarkProperty).toBool())
        return false;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    if (auto *maybe = dynamic_cast<const MayShowNothing *>(w))
        return !maybe->showsNothing();
    return true;
}

} // namespace vs::accessibility
