/*
 * Draws the mark for the control that has the keyboard: relative luminance and contrast ratio
 * choose black or white for each of the ring's two lines, and FocusRing is a child widget laid
 * over its control that follows the control's focus and size through an event filter and paints
 * the ring. The outer line is set against the parent's background, the inner against the first
 * background-painting widget near the control's top-left corner.
 */
#include "focusring.h"

#include "app/accessibility/perceivable.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <cmath>

namespace vs {
namespace {

// Each sRGB channel is made linear, then weighted; the weights sum to 1, so white gives 1 and
// black 0.
double luminance(const QColor &c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour a widget shows at a point: that of the first widget there, from the front, that paints
// its own background (a label over a panel, a box's text area).
QColor faceAt(QWidget *w, const QPoint &at) {
    // Climbs from the front-most child at the point until a widget fills its own background, is a
    // scroll area's viewport, or is the control itself.
    QWidget *shown = w->childAt(at);
    while (shown && shown != w && !shown->autoFillBackground() &&
           !qobject_cast<QAbstractScrollArea *>(shown->parentWidget()))
        shown = shown->parentWidget();
    if (!shown)
        shown = w;
    return shown->palette().color(shown->backgroundRole());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    // Black against white gives (1 + 0.05) / (0 + 0.05) = 21; a colour against itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor contrastingWith(const QColor &behind) {
    // On a tie black is chosen.
    return contrastRatio(Qt::black, behind) >= contrastRatio(Qt::white, behind) ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
}

void drawFocusRing(QPainter &p, const QRect &around, const QColor &outside, const QColor &inside) {
    p.save();
    p.setPen(Qt::NoPen);
    // Four bands of the given width along the edges; the corners are filled twice.
    const auto ring = [&p](const QRect &r, int width, const QColor &c) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
        p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
        p.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
        p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
    };
    ring(around, 1, contrastingWith(outside));
    // The inner line is 2 px, one pixel in, so the ring takes 3 px inside the rectangle.
    ring(around.adjusted(1, 1, -1, -1), 2, contrastingWith(inside));
    p.restore();
}

FocusRing::FocusRing(QWidget *control) : QWidget(control), m_control(control) {
    setObjectName(QStringLiteral("focusRing"));
    setProperty(accessibility::MarkProperty, true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control->rect());
    control->installEventFilter(this);
    setVisible(control->hasFocus());
}

void FocusRing::putOn(QWidget *control) {
    // At most one ring per control; a second call adds nothing.
    if (!control->findChild<FocusRing *>(QString(), Qt::FindDirectChildrenOnly))
        new FocusRing(control);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_control) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(m_control->rect());
            raise(); // above the box's viewport and scroll bar, made after the ring
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(m_control->rect());
            break;
        default:
            break;
        }
    }
    // The control still gets every event it is sent.
    return false;
}

void FocusRing::paintEvent(QPaintEvent *) {
    if (!m_control)
        return;
    QPainter p(this);
    QWidget *around = m_control->parentWidget();
    // With no parent the outer line is set against black, so it comes out white.
    const QColor outside = around ? around->palette().color(around->backgroundRole()) : QColor(Qt::black);
    // Just inside the ring, where the control shows its face rather than its frame.
    drawFocusRing(p, rect(), outside, faceAt(m_control, QPoint(5, 5)));
}

} // namespace vs
