#pragma once

#include "app/model/binding.h"

#include <QLabel>

namespace vs {

// Plain text that wraps; it takes the pointer in front of whatever lies below, hover handler or not.
class LabelControl : public QLabel {
    Q_OBJECT
public:
    LabelControl(const Binding &binding, QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Binding m_binding;
};

} // namespace vs
