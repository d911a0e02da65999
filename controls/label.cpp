#include "label.h"

#include "app/engine/hoverkeys.h"

#include <QMouseEvent>

namespace vs {

LabelControl::LabelControl(const Binding &binding, QWidget *parent) : QLabel(parent), m_binding(binding) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setMouseTracking(true); // a label in front takes the pointer, hover handler or not
}

void LabelControl::mouseMoveEvent(QMouseEvent *event) {
    m_binding.mouse(m_binding.row->mouseMove, event);
    pointerHovered(this, *m_binding.row);
}

void LabelControl::mousePressEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseDown, event); }

} // namespace vs
