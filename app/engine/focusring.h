#pragma once
// The mark that shows which control has the keyboard: a ring of two lines around it, the outer one in
// the colour that stands out most from what surrounds the control, the inner one from the control's
// own face, so that it shows on black, on grey and on white alike.

#include <QColor>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace vs {

// Black or white, whichever differs more from the given colour; either differs by at least 4.5 to 1.
QColor contrastingWith(const QColor &behind);
// The contrast ratio of two colours, 1 to 21, as accessibility guidelines measure it.
double contrastRatio(const QColor &a, const QColor &b);

// Draws the ring just inside the rectangle.
void drawFocusRing(QPainter &p, const QRect &around, const QColor &outside, const QColor &inside);

// Lies over a control that draws no focus mark of its own (a box of several lines, a panel) and draws
// the ring while the control has the focus. The pointer passes through it, and a screen reader never
// meets it.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static void putOn(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    explicit FocusRing(QWidget *control);
    QPointer<QWidget> m_control;
};

} // namespace vs
