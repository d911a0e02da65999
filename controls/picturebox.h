#pragma once

#include "app/controlkit.h"

#include <QFrame>

namespace vs {

// A sunken box that holds other rows, clipped to the inside of its border. It takes the focus, so
// that the keyboard can reach what it holds.
class PictureBox : public QFrame, public Container {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    // The area inside the border; made when the first row is placed in it.
    QWidget *inside() const { return m_inside; }
    Area areaFor(const ControlRecord &child) override;

private:
    QWidget *m_inside = nullptr;
};

} // namespace vs
