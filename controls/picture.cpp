#include "picture.h"

#include "app/accessibility/accessibility.h"
#include "app/engine/hoverkeys.h"

#include <QMouseEvent>
#include <QPainter>

namespace vs {

PictureControl::PictureControl(const Binding &binding, QWidget *parent)
    : QWidget(parent), m_binding(binding) {
    setMouseTracking(true);
}

void PictureControl::setPicture(const assets::Row &asset) {
    m_asset = &asset;
    m_picture = QPixmap();
    resize(assets::logicalSize(asset)); // the top-left corner stays
    update();
}

void PictureControl::setPicture(const QPixmap &picture) {
    m_asset = nullptr;
    m_picture = picture;
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize()); // the top-left corner stays
    update();
}

void PictureControl::takePictureOf(const PictureControl &other) {
    if (other.m_asset)
        setPicture(*other.m_asset);
    else
        setPicture(other.m_picture);
    m_picture = other.m_picture; // already decoded there: the same pixels, not a copy
    // The other's name as it is when told.
    accessibility::tell(this, [this, from = QPointer<const QWidget>(&other)] {
        if (from)
            setAccessibleName(from->accessibleName());
        // A picture changed by a button is said, as it is seen.
        if (isVisible())
            accessibility::announce(window(), accessibleName());
    });
}

QRect PictureControl::shownPart() const {
    const QRect whole = rect();
    if (!parentWidget() || !isVisibleTo(window()))
        return whole; // a hidden store keeps its picture whole, for whichever control takes it
    const QRect part = whole & parentWidget()->rect().translated(-pos());
    return part.isEmpty() ? whole : part;
}

QPixmap PictureControl::picture() const {
    if (m_asset) {
        const qreal ratio = devicePixelRatioF();
        const bool twice = ratio > 1.0;
        // A picture larger than its window is decoded only as far as the window shows it.
        const QRect part = shownPart();
        if (m_picture.isNull() || (m_picture.devicePixelRatio() > 1.0) != twice ||
            m_picture.deviceIndependentSize().toSize() != part.size())
            m_picture = assets::picture(*m_asset, ratio, part);
    }
    return m_picture;
}

void PictureControl::releaseDecodedIn(QWidget *window) {
    for (PictureControl *p : window->findChildren<PictureControl *>())
        if (p->m_asset)
            p->m_picture = QPixmap();
}

void PictureControl::decodeAheadIn(QWidget *window) {
    for (PictureControl *p : window->findChildren<PictureControl *>())
        if (p->m_asset && p->m_picture.isNull() && p->isVisibleTo(window))
            assets::decodeAhead(*p->m_asset, window, p->devicePixelRatioF(), p->shownPart());
}

void PictureControl::paintEvent(QPaintEvent *) {
    const QPixmap shown = picture();
    if (shown.isNull())
        return;
    QPainter p(this);
    // An asset's pixmap holds the part shown; any other picture starts at the corner.
    p.drawPixmap(m_asset ? QPointF(shownPart().topLeft()) : QPointF(0, 0), shown);
}

void PictureControl::mouseMoveEvent(QMouseEvent *event) {
    m_binding.mouse(m_binding.row->mouseMove, event);
    pointerHovered(this, *m_binding.row);
}

void PictureControl::mousePressEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseDown, event); }

} // namespace vs
