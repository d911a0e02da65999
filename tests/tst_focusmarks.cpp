// The keyboard's place shows: on every screen, each control that takes the focus gets a mark all
// round it whose every line differs from what was there before by a contrast of at least 3 to 1, on
// black, on grey and on white alike. CTest runs this at scale 1 and again at scale 2.
#include "app/engine/focusring.h"
#include "screens/all.h"
#include "screentest.h"
#include "testcase.h"

#include <QImage>
#include <QTabBar>
#include <functional>

using namespace vs;

namespace {

// The share of each side of the control along which some pixel near the edge changed by 3 to 1 or
// more when the control took the focus; the lowest of the four sides.
// Pixels under a control in front are left out: no mark can show there.
double ringCover(const QImage &before, const QImage &after, const QRect &control, int band,
                 const std::function<bool(int, int)> &shown) {
    const auto changed = [&](int x, int y) {
        if (!before.rect().contains(x, y) || !shown(x, y))
            return false;
        return contrastRatio(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 3.0;
    };
    const QRect r = control & before.rect();
    double lowest = 1;
    for (int side = 0; side < 4; ++side) {
        const bool across = side < 2; // top and bottom run across
        const int length = across ? r.width() : r.height();
        int covered = 0, counted = 0;
        for (int along = band; along < length - band; ++along) {
            bool seen = false, marked = false;
            for (int depth = -band / 2; depth < band && !marked; ++depth) {
                const int x = across ? r.left() + along : (side == 2 ? r.left() + depth : r.right() - depth);
                const int y = across ? (side == 0 ? r.top() + depth : r.bottom() - depth) : r.top() + along;
                seen = seen || shown(x, y);
                marked = changed(x, y);
            }
            counted += seen;
            covered += marked;
        }
        if (counted)
            lowest = std::min(lowest, double(covered) / counted);
    }
    return lowest;
}

} // namespace

class tst_focusmarks : public test::TestCase {
    Q_OBJECT

private slots:
    void contrast_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same") << QColor(0xC0C0C0) << QColor(0xC0C0C0) << 1.0;
        QTest::newRow("grey on black") << QColor(0xC0C0C0) << QColor(Qt::black) << 11.54;
        QTest::newRow("a desktop highlight on grey") << QColor(0x308CC6) << QColor(0xC0C0C0) << 2.03;
    }
    void contrast() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.1,
                 qPrintable(QString::number(contrastRatio(a, b))));
        QVERIFY(contrastRatio(contrastingWith(a), a) >= 4.5);
    }

    void everyFocusableControlIsMarked_data() {
        QTest::addColumn<QString>("screen");
        for (const Registry::Entry &e : allScreens())
            QTest::newRow(e.name) << QString::fromLatin1(e.name);
    }
    void everyFocusableControlIsMarked() {
        QFETCH(QString, screen);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QWidget *window = s.window();
        const qreal ratio = window->devicePixelRatioF();
        QList<QWidget *> focusable;
        for (QWidget *w : window->findChildren<QWidget *>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
                !w->focusProxy())
                focusable << w;
        QVERIFY(!focusable.isEmpty());
        for (QWidget *w : focusable) {
            // Unfocused: the focus on a control far from this one, or on none.
            window->setFocus(Qt::OtherFocusReason);
            if (window->focusWidget())
                window->focusWidget()->clearFocus();
            QCoreApplication::processEvents();
            const QImage before = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            w->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QVERIFY2(w->hasFocus(), qPrintable(w->objectName()));
            const QImage after = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Where the mark should go: round the control, round a link's text, round the current tab.
            QRect marked = w->rect();
            if (auto *link = w->findChild<QWidget *>(QStringLiteral("lblURL")))
                marked = link->geometry();
            if (auto *bar = qobject_cast<QTabBar *>(w))
                marked = bar->tabRect(bar->currentIndex());
            const QRect at(QPointF(w->mapTo(window, marked.topLeft()) * ratio).toPoint(),
                           QSizeF(marked.size() * ratio).toSize());
            const auto shown = [&](int x, int y) {
                QWidget *front = window->childAt(QPointF(x / ratio, y / ratio).toPoint());
                return front == w || w->isAncestorOf(front);
            };
            const double cover = ringCover(before, after, at, qRound(6 * ratio), shown);
            QVERIFY2(cover >= 0.9, qPrintable(QStringLiteral("%1 %2: the mark covers %3 of its weakest side")
                                                  .arg(screen, w->objectName())
                                                  .arg(cover)));
        }
    }
};

QTEST_MAIN(tst_focusmarks)
#include "tst_focusmarks.moc"
