#pragma once

#include <QWidget>

namespace vs {

class Screen;

// A screen's window. Its close box asks the registry what closing means; the window itself never
// just hides.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(Screen &screen, Qt::WindowFlags flags);
    QWidget *client() const { return m_client; }
    void setClient(QWidget *client) { m_client = client; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    Screen &m_screen;
    QWidget *m_client = nullptr;
};

} // namespace vs
