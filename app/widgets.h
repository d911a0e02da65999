#pragma once
// The widgets the builder makes for each kind of control.

#include "assets.h"
#include "model.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTabBar>
#include <QWidget>
#include <span>
#include <vector>

namespace vs {

class Screen;

QColor colourOf(Colour c, Colour kindDefault);
QFont fontOf(const Font &f);
inline constexpr int DisplayStretch = 62; // percent, for stand-ins of "LCD" and "LCD2"
inline constexpr int BodySpacing = 94;    // percent letter spacing, for the stand-in of "MS Sans Serif"
// The stand-ins' letters run taller for their size than the fonts they stand in for, whose boxes the
// layouts were fitted to: they are drawn this much smaller (percent of the named pixel size), and as
// much wider, so that lines keep their length.
inline constexpr int DisplayScale = 66;
inline constexpr int BodyScale = 90;
// Registers substitutes for the display fonts the program names but does not carry.
void installFontSubstitutes();

// Dispatches a row's handlers to its screen.
struct Binding {
    Screen *screen = nullptr;
    const ControlRecord *row = nullptr;
    void fire(Handler h, Event e) const;
    void mouse(Handler h, QMouseEvent *event) const;
};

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

// A push button whose caption wraps, as captions on tall narrow buttons must; Enter clicks it.
class ButtonControl : public QPushButton {
    Q_OBJECT
public:
    ButtonControl(Binding binding, QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class LabelControl : public QLabel {
    Q_OBJECT
public:
    LabelControl(Binding binding, QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Binding m_binding;
};

// Shows one picture at its natural size; given a new picture it takes that picture's size.
// A picture asset is decoded when it is first painted or asked for, at the ratio the screen wants.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(Binding binding, QWidget *parent);
    void setPicture(const assets::Row &asset);
    void setPicture(const QPixmap &picture);
    // Shows the very picture of another control, and says what it shows as that one does.
    void takePictureOf(const PictureControl &other);
    // The picture as painted; null when the control shows none.
    QPixmap picture() const;
    // Whether it shows a picture, known without decoding it.
    bool hasPicture() const { return m_asset || !m_picture.isNull(); }
    // Lets go of the decoded pixels of every picture asset shown in a window; each is decoded again
    // if the window is ever painted afresh. The window system keeps what it last showed meanwhile.
    static void releaseDecodedIn(QWidget *window);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Binding m_binding;
    const assets::Row *m_asset = nullptr;
    mutable QPixmap m_picture;
};

// Tabs along the top edge, one row, dividing the width between them; one page shows at a time.
// Pages cover the control below the strip, and their controls are placed from the control's own corner.
class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(std::span<const char *const> tabs, int tabHeight, QWidget *parent);
    QTabBar *tabBar() const { return m_bar; }
    int count() const { return int(m_pages.size()); }
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget *page(int index) const { return m_pages.at(size_t(index)); }
    // Where a page's top-left lies in the control's coordinates.
    QPoint pageOrigin() const;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int FrameWidth = 2;
    void showPage(int index);
    QTabBar *m_bar;
    int m_tabHeight;
    std::vector<QWidget *> m_pages;
};

// The text of a text box as the program keeps it, with CR LF line breaks, and the reverse.
QString textBoxText(const QWidget *textBox);
void setTextBoxText(QWidget *textBox, const QString &text);

class StatusBarControl : public QWidget {
    Q_OBJECT
public:
    StatusBarControl(std::span<const Panel> panels, QWidget *parent);
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int i) const;
    // Where a panel lies: the last takes what is left, and none is narrower than its least width.
    QRect panelRect(int i) const;
    // Re-reads the clock and re-arms the timer for the next minute.
    void refresh();
    int msUntilRefresh() const { return m_timer.remainingTime(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::span<const Panel> m_panels;
    std::vector<QString> m_texts;
    QTimer m_timer;
};

} // namespace vs
