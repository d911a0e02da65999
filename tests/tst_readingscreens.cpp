// The screens that are read: the overview's copy and select, the tabbed buildings and units,
// the sub houses' read-only boxes and the storyline's container.
#include "app/resources/assets.h"
#include "screentest.h"
#include "testcase.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>

using namespace vs;

class tst_readingscreens : public test::TestCase {
    Q_OBJECT

private slots:
    void overviewCopiesTheWholeText_data() {
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<bool>("selectAllFirst");
        QTest::newRow("no selection") << 0 << 0 << false;
        QTest::newRow("part selected") << 120 << 40 << false;
        QTest::newRow("after select all") << 0 << 0 << true;
    }
    void overviewCopiesTheWholeText() {
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(bool, selectAllFirst);
        Screen &s = test::showScreen("Overview");
        auto *text = s.control<QPlainTextEdit>("Text1");
        if (selectLength)
            selectText(text, selectFrom, selectLength);
        if (selectAllFirst)
            test::clickAt(s, s.control("Command3"));
        const QString selectedBefore = text->textCursor().selectedText();
        test::clickAt(s, s.control("Command2"));

        const QString expected = assets::text(QStringLiteral("Overview.Text1"));
        QCOMPARE(expected.size(), 4223);
        QCOMPARE(shell().clipboard, expected);
        QCOMPARE(shell().clipboard.count(QStringLiteral("\r\n")), 69);
        QCOMPARE(text->textCursor().selectedText(), selectedBefore); // copying leaves the selection
        QCOMPARE(QApplication::focusWidget(), s.control("Command2"));
        QVERIFY(shell().messages.isEmpty());
    }

    void overviewSelectAllHighlightsAndFocuses() {
        Screen &s = test::showScreen("Overview");
        auto *text = s.control<QPlainTextEdit>("Text1");
        QCOMPARE(QApplication::focusWidget(), s.control("Command1"));
        test::clickAt(s, s.control("Command3"));
        QCOMPARE(QApplication::focusWidget(), text);
        QCOMPARE(text->textCursor().selectedText().size(), text->toPlainText().size());
        QVERIFY(text->isReadOnly());
        QTest::keyClicks(text, "typed");
        QCOMPARE(text->toPlainText().size(), 4223 - 69); // still all there, breaks held as one character
    }

    void overviewReportsAClipboardItCannotTake() {
        Screen &s = test::showScreen("Overview");
        shell().clipboardWorks = false;
        test::clickAt(s, s.control("Command2"));
        QCOMPARE(shell().messages, QStringList{platform::ClipboardUnavailable});
        QCOMPARE(s.state(), ScreenState::Shown); // the program goes on
        QCOMPARE(shell().ends, 0);
    }

    void realClipboardGetsCrLfText() {
        Screen &s = test::showScreen("Overview");
        platform::setShell(nullptr); // the desktop's own clipboard this time
        test::clickAt(s, s.control("Command2"));
        platform::setShell(&shell());
        QCOMPARE(QGuiApplication::clipboard()->text(), assets::text(QStringLiteral("Overview.Text1")));
    }

    void buildingsOpenOnCorvaneEveryTime() {
        for (int closeOn : {2, 1}) {
            Screen &s = test::showScreen("Buildingandunits");
            auto *tabs = s.control<TabControl>("SSTab1");
            QCOMPARE(tabs->currentIndex(), 0);
            QCOMPARE(tabs->tabBar()->tabText(0), QStringLiteral("House Corvane"));
            QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
            QTest::keyClick(tabs->tabBar(), Qt::Key_Right); // the keyboard switches tabs at once
            QCOMPARE(tabs->currentIndex(), 1);
            tabs->setCurrentIndex(closeOn);
            test::clickAt(s, s.control("Command1", closeOn)); // each page's own button closes
            QCOMPARE(s.state(), ScreenState::NotLoaded);
        }
    }

    void buildingsHiddenPagesAreOutOfReach() {
        Screen &s = test::showScreen("Buildingandunits");
        QWidget *inactive = s.control("Command1", 1);
        QVERIFY(s.control("Command1", 0)->isVisible());
        QVERIFY(!inactive->isVisible());
        QVERIFY(!s.control("Label31")->isVisible());
        // A click where the hidden button lies lands on the active page's own button.
        QCOMPARE(test::controlAt(s, {10000, 9500}), QStringLiteral("Command1(0)"));
        s.control<TabControl>("SSTab1")->setCurrentIndex(1);
        QVERIFY(inactive->isVisible());
        QVERIFY(!s.control("Command1", 0)->isVisible());
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Command1(1)", "tabs", "Command1(1)", "tabs"}));
    }

    void buildingsLayout() {
        Screen &s = test::showScreen("Buildingandunits");
        auto *tabs = s.control<TabControl>("SSTab1");
        // One row of three tabs sharing the width, 520 HIMETRIC (20 pixels) high.
        QTabBar *bar = tabs->tabBar();
        QCOMPARE(bar->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(bar->tabRect(i).height(), 20);
            QCOMPARE(bar->tabRect(i).top(), 0);
            QVERIFY(std::abs(bar->tabRect(i).width() - tabs->width() / 3) <= 2);
        }
        // Page controls are placed from the tab control's own corner.
        QCOMPARE(s.control("Image1")->mapTo(tabs, QPoint(0, 0)), QPoint(16, 48));
        QCOMPARE(s.control("Command1", 0)->mapTo(tabs, QPoint(0, 0)), QPoint(640, 600));
        // Every right-column name and description ends 105 twips left of its unit's picture.
        int rightColumn = 0;
        for (const ControlRecord &r : s.controlTable()) {
            if (!r.alignRight)
                continue;
            QWidget *w = s.control(r.name);
            QCOMPARE(w->mapTo(tabs, QPoint(w->width(), 0)).x(), toPixels(9375));
            QVERIFY(static_cast<QLabel *>(w)->alignment() & Qt::AlignRight);
            ++rightColumn;
        }
        QCOMPARE(rightColumn, 24);
        // A tall name label lies behind the description below it.
        tabs->setCurrentIndex(1);
        QCOMPARE(test::controlAt(s, {240 + 8000, 240 + 3100}), QStringLiteral("Label30"));
        QCOMPARE(test::controlAt(s, {240 + 8000, 240 + 2800}), QStringLiteral("Label29"));
    }

    void subHouseBoxesAreReadOnlyWithHeadings_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Guild") << "Text4"
                               << "The Guild";
        QTest::newRow("Quor") << "Text1"
                              << "House Quor";
        QTest::newRow("Kethri") << "Text3"
                                << "The Kethri";
        QTest::newRow("Vessari") << "Text2"
                                 << "The Vessari";
        QTest::newRow("Valgard") << "Text5"
                                 << "The Valgard";
    }
    void subHouseBoxesAreReadOnlyWithHeadings() {
        QFETCH(QString, box);
        QFETCH(QString, heading);
        Screen &s = test::showScreen("housessub");
        auto *text = s.control<QPlainTextEdit>(box.toLatin1().constData());
        const QString before = text->toPlainText();
        QVERIFY(before.startsWith(heading + "\n"));
        QVERIFY(before.endsWith(" \n"));
        QVERIFY(text->document()->lastBlock().text().isEmpty()); // the box ends with an empty line
        QCOMPARE(text->verticalScrollBar()->value(), 0);

        text->setFocus();
        QTest::keyClicks(text, "xyz");
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), before);

        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(text->textCursor().selectedText(), heading);
    }

    void storylineContainerClipsItsParagraphs() {
        Screen &s = test::showScreen("Storyline");
        QWidget *box = s.control("Picture1");
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Return); // nothing to press
        QCOMPARE(s.state(), ScreenState::Shown);
        // The paragraphs are as wide as the container, so its border cuts them.
        QWidget *inside = s.control("Label1")->parentWidget();
        QVERIFY(inside->geometry().width() < toPixels(11295));
        QCOMPARE(s.control("Label1")->width(), toPixels(11295));
        QVERIFY(box->geometry().contains(inside->geometry().translated(box->pos())));
    }

    // A screen reader reads the story once, as the container's own text, a line at a time: the
    // paragraphs are not objects of their own, to be read again among the window's loose labels, and
    // nothing of them is said as a description when the container takes the focus.
    void storylineIsReadOnceFromItsContainer() {
        Screen &s = test::showScreen("Storyline");
        QWidget *box = s.control("Picture1");
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(box);
        QVERIFY(i->textInterface());
        QCOMPARE(i->childCount(), 0);
        QVERIFY(i->text(QAccessible::Description).isEmpty());
        QStringList paragraphs;
        for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
            paragraphs << s.control<QLabel>(name)->text();
        QAccessibleTextInterface *text = i->textInterface();
        QCOMPARE(text->text(0, text->characterCount()).simplified(),
                 paragraphs.join(QLatin1Char(' ')).simplified());
        QVERIFY(paragraphs.first().startsWith(assets::text(QStringLiteral("Storyline.Label1")).left(20)));
    }
};

QTEST_MAIN(tst_readingscreens)
#include "tst_readingscreens.moc"
