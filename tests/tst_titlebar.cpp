// The title bar the program draws where the compositor draws none: only the buttons a window can
// use, the window's content below it, and a close button that closes as the compositor's would.
#include "testcase.h"

#include "app/engine/screenwindow.h"
#include "app/system/titlebar.h"
#include "app/system/windowsystem.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

using namespace vs;

namespace {
QStringList buttonsOf(QWidget *window) {
    QStringList names;
    if (auto *bar = window->findChild<TitleBar *>())
        for (auto *b : bar->findChildren<QAbstractButton *>())
            names << b->accessibleName();
    names.sort();
    return names;
}

QWidget *clientOf(Screen &s) { return static_cast<ScreenWindow *>(s.window())->client(); }
} // namespace

class tst_titlebar : public test::TestCase {
    Q_OBJECT

    void setUp() override { windowsystem::decideOwnTitleBars(true); }

private slots:
    void cleanupTestCase() { windowsystem::decideOwnTitleBars(std::nullopt); }

    void eachWindowOffersOnlyTheButtonsItCanUse_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("main menu") << "Varnok3main" << QStringList{"Close", "Minimise"};
        QTest::newRow("content screen") << "Overview" << QStringList{"Close"};
        QTest::newRow("dialog") << "contact" << QStringList{"Close"};
        QTest::newRow("find") << "Find" << QStringList{"Close"};
    }
    void eachWindowOffersOnlyTheButtonsItCanUse() {
        QFETCH(QString, screen);
        QFETCH(QStringList, buttons);
        Screen &s = screens().screenNamed(screen.toStdString());
        screens().buildWindow(s);
        QWidget *w = s.window();
        QCOMPARE(buttonsOf(w), buttons);
        // The compositor is asked for no frame of its own, so there is no second title bar.
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        // Everything else lies below the bar, at its own size: the window grows by the bar.
        auto *bar = w->findChild<TitleBar *>();
        QCOMPARE(bar->geometry(), QRect(0, 0, w->width(), TitleBar::Height));
        QWidget *client = clientOf(s);
        QCOMPARE(client->geometry().bottom(), w->height() - 1);
        QCOMPARE(w->height() - client->height(), TitleBar::Height + (client->y() - TitleBar::Height));
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != bar)
                QVERIFY2(child->y() >= TitleBar::Height, qPrintable(child->objectName()));
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }

    void withAFrameFromTheCompositorNothingChanges() {
        windowsystem::decideOwnTitleBars(false);
        Screen &s = screens().screen<Varnok3main>();
        screens().buildWindow(s);
        QVERIFY(!s.window()->findChild<TitleBar *>());
        QVERIFY(!(s.window()->windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(s.window()->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(clientOf(s)->y() + clientOf(s)->height(), s.window()->height());
        QCOMPARE(clientOf(s)->y(), 19); // the menu bar alone
    }

    void theSplashHasNoBar() {
        Screen &s = screens().screen<Varnok3splash>();
        screens().buildWindow(s);
        QVERIFY(!s.window()->findChild<TitleBar *>());
        QCOMPARE(clientOf(s)->y(), 0);
    }

    void closeClosesAsTheCompositorsCloseWould() {
        Screen &main = screens().screen<Varnok3main>();
        Screen &dialog = screens().screen<contact>();
        screens().show(main, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowExposed(main.window()));
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(dialog.window()));
            auto *close = dialog.window()->findChild<QAbstractButton *>(QStringLiteral("titleBarClose"));
            QVERIFY(close);
            QCOMPARE(close->focusPolicy(), Qt::NoFocus); // out of the Tab order, as a desktop's are
            QTest::mouseClick(close, Qt::LeftButton);
            if (dialog.state() != ScreenState::NotLoaded)
                screens().unload(dialog); // never leave the test hanging in the modal loop
        });
        screens().show(dialog, ShowMode::Modal, &main);
        QCOMPARE(dialog.state(), ScreenState::NotLoaded);
        QCOMPARE(shell().ends, 0);
        // The blocked main menu's own buttons take no click while the dialog is up.
        QTimer::singleShot(0, [&] {
            auto *close = main.window()->findChild<QAbstractButton *>(QStringLiteral("titleBarClose"));
            QTest::mouseClick(main.window()->windowHandle(), Qt::LeftButton, {},
                              close->mapTo(main.window(), close->rect().center()));
            screens().unload(dialog);
        });
        screens().show(dialog, ShowMode::Modal, &main);
        QCOMPARE(main.state(), ScreenState::Shown);
        QCOMPARE(shell().ends, 0);
    }

    // The desktop's message box gets the bar too, above its text, and OK still answers it.
    void theMessageBoxHasItsBar() {
        QWidget *box = nullptr;
        QStringList buttons;
        int textTop = -1;
        QTimer::singleShot(0, [&] {
            box = QApplication::activeModalWidget();
            if (!box)
                return;
            buttons = buttonsOf(box);
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                textTop = label->mapTo(box, QPoint(0, 0)).y();
            QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
            QTest::keyClick(box, Qt::Key_Return);
        });
        Shell real;
        real.messageBox(nullptr, QStringLiteral("Explorer has opened the directory"));
        QVERIFY(box);
        QCOMPARE(buttons, QStringList{"Close"});
        QVERIFY2(textTop >= TitleBar::Height, qPrintable(QString::number(textTop)));
    }

    void theTitleFollowsTheWindow() {
        Screen &s = screens().screen<Overview>();
        screens().buildWindow(s);
        auto *bar = s.window()->findChild<TitleBar *>();
        QCOMPARE(bar->width(), s.window()->width());
        // The title is drawn from the window: a new title shows at once.
        s.window()->setWindowTitle(QStringLiteral("RENAMED"));
        QImage before(bar->size(), QImage::Format_ARGB32);
        bar->render(&before);
        s.window()->setWindowTitle(QStringLiteral("OTHER"));
        QImage after(bar->size(), QImage::Format_ARGB32);
        bar->render(&after);
        QVERIFY(before != after);
    }
};

QTEST_MAIN(tst_titlebar)
#include "tst_titlebar.moc"
