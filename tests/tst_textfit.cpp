// Every word fits: each caption and text of every screen, as built and after each hover handler has
// put its text up, laid out in its real font the way the control draws it, must lie whole inside its
// box and under no control in front of it. CTest runs this at scale 1 and again at scale 2.
#include "app/engine/focusring.h"
#include "app/engine/hoverkeys.h"
#include "controls/urllink.h"
#include "screentest.h"
#include "testcase.h"

#include <QGlyphRun>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

using namespace vs;

namespace {

// The ink of each line of a text laid out as Qt draws a label's or a button's text in a rectangle:
// wrapped at word boundaries to its width, lines stacked on whole pixels; horizontally and vertically
// placed as the flags say. Rectangles are in the coordinates of the rectangle given.
QList<QRectF> inkOfLines(const QString &text, const QFont &font, const QRect &box, Qt::Alignment align) {
    QList<QRectF> ink;
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = 0;
    QList<qreal> widths;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    const qreal top = align & Qt::AlignVCenter ? (box.height() - height) / 2 : 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = 0;
        if (align & Qt::AlignHCenter)
            left = (box.width() - line.naturalTextWidth()) / 2;
        else if (align & Qt::AlignRight)
            left = box.width() - line.naturalTextWidth();
        QRectF lineInk; // the glyphs' own ink, not the line's ascent and descent
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                lineInk |= raw.pathForGlyph(glyphs[g]).boundingRect().translated(at[g]);
        }
        if (lineInk.isEmpty())
            continue;
        ink << lineInk.translated(box.left() + left, box.top() + top);
    }
    return ink;
}

// Whether one widget paints over another where they meet: it comes later among the children of
// their nearest common ancestor, or is a child of the other.
bool inFront(const QWidget *a, const QWidget *b) {
    if (b->isAncestorOf(a))
        return true;
    if (a->isAncestorOf(b))
        return false;
    const QWidget *pa = a, *pb = b;
    while (pa->parentWidget() && !pa->parentWidget()->isAncestorOf(b))
        pa = pa->parentWidget();
    while (pb->parentWidget() != pa->parentWidget())
        pb = pb->parentWidget();
    const QObjectList kids = pa->parentWidget()->children();
    return kids.indexOf(pa) > kids.indexOf(pb);
}

// A widget that hides what lies behind it: a shown control that paints something.
bool opaque(const QWidget *w) {
    // Marks drawn over a control's edge or under a letter, never over its text.
    if (qobject_cast<const HoverMark *>(w) || qobject_cast<const FocusRing *>(w) ||
        qobject_cast<const AccessKeyMarks *>(w))
        return false;
    if (auto *p = qobject_cast<const PictureControl *>(w))
        return p->hasPicture();
    return w->objectName() != QLatin1String("client") && w->parentWidget();
}

// The text a control shows, where it lays it out, how it places it, and the box that clips it.
struct Shown {
    QString text;
    QRect box; // in the control's coordinates
    Qt::Alignment align;
    QRect clip; // in the control's coordinates
};

std::optional<Shown> shownBy(const QWidget *w) {
    if (auto *b = qobject_cast<const ButtonControl *>(w)) {
        const QRect area = b->rect().adjusted(3, 2, -3, -2);
        return Shown{QString(b->text()).remove(QLatin1Char('&')), area, Qt::AlignCenter, area};
    }
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty())
            return std::nullopt;
        const QRect area = l->contentsRect();
        return Shown{l->text(), area, l->alignment(), l->rect()};
    }
    return std::nullopt;
}

QString faultsIn(Screen &s) {
    QStringList faults;
    QWidget *window = s.window();
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible())
            continue;
        const QString who = w->objectName() + QLatin1Char(' ');
        // Boxes of one line scroll sideways, boxes of several lines without a scroll bar must hold it all.
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            const QFontMetrics fm(line->font());
            if (fm.horizontalAdvance(line->text()) > line->width() - 8 || fm.height() > line->height() - 2)
                faults << who + QStringLiteral("does not show all of \"%1\"").arg(line->text());
            continue;
        }
        // Each result is as tall as its text laid out at the list's width, and no wider than the list.
        if (auto *list = qobject_cast<ListBox *>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                const QRect row = list->visualItemRect(list->item(i));
                QTextDocument doc;
                doc.setDefaultFont(list->font());
                doc.setDocumentMargin(0);
                doc.setHtml(list->item(i)->data(ListBox::MarkedRole).toString());
                doc.setTextWidth(row.width() - 2 * ListBox::Margin);
                if (doc.size().height() + 2 * ListBox::Margin > row.height() ||
                    doc.idealWidth() + 2 * ListBox::Margin > row.width() ||
                    row.right() >= list->viewport()->width())
                    faults << who + QStringLiteral("cuts result %1, \"%2\"")
                                        .arg(i)
                                        .arg(list->item(i)->text().left(60));
            }
            continue;
        }
        if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
            if (edit->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                continue;
            auto *layout = qobject_cast<QPlainTextDocumentLayout *>(edit->document()->documentLayout());
            qreal height = 2 * edit->document()->documentMargin();
            QTextBlock last = edit->document()->lastBlock();
            while (last.isValid() && last.text().isEmpty() && last != edit->document()->firstBlock())
                last = last.previous(); // a text ending in a line break shows nothing below it
            for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
                layout->ensureBlockLayout(b);
                height += layout->blockBoundingRect(b).height();
                if (b == last)
                    break;
            }
            if (height > edit->viewport()->height())
                faults << who + QStringLiteral("hides the end of its text (%1 of %2 px)")
                                    .arg(height)
                                    .arg(edit->viewport()->height());
            continue;
        }
        const std::optional<Shown> shown = shownBy(w);
        if (!shown)
            continue;
        const QList<QRectF> lines = inkOfLines(shown->text, w->font(), shown->box, shown->align);
        // The parts of its own box that the screen shows: inside every ancestor.
        QRect visible = shown->clip;
        for (const QWidget *p = w; p != window; p = p->parentWidget())
            visible &= p->rect().translated(-w->mapTo(p, QPoint()));
        for (const QRectF &ink : lines) {
            const QRect inkPixels = ink.toAlignedRect();
            // A quarter of a pixel past the edge is antialiasing, not a letter cut.
            if (!QRectF(visible).adjusted(-0.25, -0.25, 0.25, 0.25).contains(ink))
                faults << who + QStringLiteral("cuts a line of \"%1\" (ink %2,%3 %4x%5, shown %6,%7 %8x%9)")
                                    .arg(shown->text.left(40))
                                    .arg(ink.x())
                                    .arg(ink.y())
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(visible.x())
                                    .arg(visible.y())
                                    .arg(visible.width())
                                    .arg(visible.height());
            const QRect inWindow(w->mapTo(window, inkPixels.topLeft()), inkPixels.size());
            for (QWidget *other : all) {
                if (other == w || !other->isVisible() || !opaque(other) || other->isAncestorOf(w) ||
                    w->isAncestorOf(other))
                    continue;
                const QRect area(other->mapTo(window, QPoint()), other->size());
                if (area.intersects(inWindow.adjusted(1, 1, -1, -1)) && inFront(other, w))
                    faults << who + QStringLiteral("has \"%1\" under %2 (a line's ink at %3,%4 %5x%6)")
                                        .arg(shown->text.left(40), other->objectName())
                                        .arg(inWindow.x())
                                        .arg(inWindow.y())
                                        .arg(inWindow.width())
                                        .arg(inWindow.height());
            }
        }
    }
    faults.removeDuplicates();
    return faults.join(QLatin1Char('\n'));
}

} // namespace

class tst_textfit : public test::TestCase {
    Q_OBJECT

private slots:
    void everyWordFits_data() {
        QTest::addColumn<QString>("screen");
        for (const Registry::Entry &e : allScreens())
            QTest::newRow(e.name) << QString::fromLatin1(e.name);
    }
    void everyWordFits() {
        QFETCH(QString, screen);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QString faults = faultsIn(s);
        // And every text a hover handler puts up, as it stands.
        for (const ControlRecord &r : s.controlTable())
            if (r.mouseMove) {
                r.mouseMove(s, {});
                const QString more = faultsIn(s);
                if (!more.isEmpty())
                    faults += QStringLiteral("\nafter %1_MouseMove:\n%2").arg(QLatin1String(r.name), more);
            }
        // And the Find window's count and results for a few searches, few and many.
        if (screen == QLatin1String("Find"))
            for (const char *query :
                 {"drakmoor", "the", "\"house drakmoor\"", "zzzqx zzzqx zzzqx zzzqx zzzqx zzzqx"}) {
                s.control<QLineEdit>("Text1")->setText(QString::fromLatin1(query));
                const QString more = faultsIn(s);
                if (!more.isEmpty())
                    faults += QStringLiteral("\nafter searching for %1:\n%2").arg(QLatin1String(query), more);
            }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("at scale %1:\n").arg(s.window()->devicePixelRatioF()) + faults));
    }
};

QTEST_MAIN(tst_textfit)
#include "tst_textfit.moc"
