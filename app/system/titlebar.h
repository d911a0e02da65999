#pragma once
// The title bar a window gets from the program where the compositor draws none (see
// windowsystem::drawsOwnTitleBars): the title, and only the buttons the window can use. A press on
// the bar moves the window, as the compositor's own would.

#include <QWidget>

namespace vs {

class TitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 30;

    // Sits along the top of the window and follows its width and title. The window is made
    // frameless here; what lies below the bar is the caller's to move down.
    TitleBar(QWidget *window, bool minimise);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToWindow();
    QList<QWidget *> m_buttons; // from the right: close, then minimise where there is one
};

} // namespace vs
