#pragma once

#include "app/model/binding.h"

#include <QPushButton>

namespace vs {

// A push button whose caption wraps, as captions on tall narrow buttons must; Enter clicks it.
class ButtonControl : public QPushButton {
    Q_OBJECT
public:
    ButtonControl(const Binding &binding, QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vs
