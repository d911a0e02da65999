#include "picturebox.h"

namespace vs {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

Container::Area PictureBox::areaFor(const ControlRecord &) {
    if (!m_inside) {
        m_inside = new QWidget(this);
        m_inside->setObjectName(QStringLiteral("client"));
        m_inside->setGeometry(contentsRect());
    }
    return {m_inside, {}};
}

} // namespace vs
