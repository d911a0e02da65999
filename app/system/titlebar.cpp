#include "titlebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace vs {

namespace {

const QColor ActiveBar(0x2a, 0x2d, 0x31), InactiveBar(0x3c, 0x3f, 0x43);
const QColor ActiveTitle(Qt::white), InactiveTitle(0xc8, 0xc8, 0xc8);
const QColor CloseHover(0xc4, 0x2b, 0x1c), ButtonHover(0x55, 0x59, 0x5e);
constexpr int ButtonWidth = 44;

bool windowActive(const QWidget *w) { return w->window()->isActiveWindow(); }

// A title-bar button: a drawn sign, a hover colour, and no place in the Tab order, as on the
// desktop's own title bars; keyboard users close a window with Escape or the desktop's keys.
class BarButton : public QAbstractButton {
public:
    enum class Sign { Close, Minimise };
    BarButton(Sign sign, QWidget *parent) : QAbstractButton(parent), m_sign(sign) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        const QString name = sign == Sign::Close ? QStringLiteral("Close") : QStringLiteral("Minimise");
        setAccessibleName(name);
        setToolTip(name);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A hovered or pressed button is lit, and a lit sign always takes the active title colour.
        const bool lit = underMouse() || isDown();
        if (lit)
            p.fillRect(rect(), m_sign == Sign::Close ? CloseHover : ButtonHover);
        p.setPen(QPen(lit || windowActive(this) ? ActiveTitle : InactiveTitle, 1.5));
        const QPointF c = QRectF(rect()).center();
        // Half the sign's span, so the cross fills a 10 by 10 box around the centre.
        constexpr qreal r = 5;
        if (m_sign == Sign::Close) {
            p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
            p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        } else {
            p.drawLine(c + QPointF(-r, 0.5), c + QPointF(r, 0.5));
        }
    }

private:
    Sign m_sign;
};

} // namespace

TitleBar::TitleBar(QWidget *window, bool minimise) : QWidget(window) {
    setObjectName(QStringLiteral("titleBar"));
    setAccessibleName(QStringLiteral("Title bar"));
    // The desktop's font, whatever the window's controls take.
    setFont(QApplication::font());
    // Only the window's type is kept: Qt drops the frameless hint beside a button hint.
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    auto *close = new BarButton(BarButton::Sign::Close, this);
    close->setObjectName(QStringLiteral("titleBarClose"));
    connect(close, &QAbstractButton::clicked, window, &QWidget::close);
    m_buttons << close;
    if (minimise) {
        auto *hide = new BarButton(BarButton::Sign::Minimise, this);
        hide->setObjectName(QStringLiteral("titleBarMinimise"));
        connect(hide, &QAbstractButton::clicked, window, &QWidget::showMinimized);
        m_buttons << hide;
    }
    window->installEventFilter(this);
    fitToWindow();
}

void TitleBar::fitToWindow() {
    QWidget *w = window();
    setGeometry(0, 0, w->width(), Height);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(width() - (i + 1) * ButtonWidth, 0, ButtonWidth, Height);
    // Puts the bar above its sibling widgets, so children the window adds later do not cover it.
    raise();
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show: // a hidden window hears of its size only as it shows
        fitToWindow();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange:
        update();
        for (QWidget *button : m_buttons)
            button->update();
        break;
    default:
        break;
    }
    // Every event is passed on unchanged, because the bar only watches the window.
    return QWidget::eventFilter(watched, event);
}

void TitleBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const bool active = windowActive(this);
    p.fillRect(rect(), active ? ActiveBar : InactiveBar);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(active ? ActiveTitle : InactiveTitle);
    // The text starts 12 in and stops 8 short of the buttons, so with two buttons on a 300-wide
    // bar it spans x 12 to 204.
    const QRect text = rect().adjusted(12, 0, -int(m_buttons.size()) * ButtonWidth - 8, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent *event) {
    // With no native window yet there is nothing to move, but the press is still accepted either
    // way.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    event->accept();
}

} // namespace vs
