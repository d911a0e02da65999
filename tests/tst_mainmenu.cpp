// The main menu: its buttons, menu and keys, the companion items, leaving, and the status bar.
#include "screens/varnok3main.h"
#include "testcase.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextLayout>
#include <QtTest>
#include <functional>

using namespace vs;

class tst_mainmenu : public test::TestCase {
    Q_OBJECT
    Screen *main = nullptr;

    QWindow *window() const { return main->window()->windowHandle(); }
    // A click as the window system delivers it, so that modality applies.
    void click(const char *name) {
        QWidget *b = main->control(name);
        QTest::mouseClick(window(), Qt::LeftButton, {}, b->mapTo(main->window(), b->rect().center()));
    }
    void key(Qt::Key k) { QTest::keyClick(window(), k); }
    // Shows every message in the real shell's box, drawn, and hands the box to `look` while it is up.
    void drawMessagesInRealBoxes(std::function<void(QWidget *box)> look) {
        shell().onMessage = [this, look](const QString &text) {
            QTimer::singleShot(0, [look] {
                QWidget *box = QApplication::activeModalWidget();
                QVERIFY(box);
                look(box);
                box->close();
            });
            shell().Shell::messageBox(main->window(), text);
        };
    }
    // The face a font is drawn in, as a test can compare it.
    static QString face(const QFont &font) {
        const QFontInfo info(font);
        return QStringLiteral("%1, %2, %3 px").arg(info.family(), info.styleName()).arg(info.pixelSize());
    }

    void setUp() override {
        platform::setProgramFolder(QStringLiteral("/opt/varnok"));
        main = &screens().screen<Varnok3main>();
        screens().show(*main, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowActive(main->window()));
    }

private slots:
    // Some window managers raise and activate the window the user clicks even while a modal screen
    // blocks it; the open screen must come back to the front with the keyboard, not stay behind a
    // window that takes no input.
    void activatingTheMainMenuBringsTheOpenScreenBack_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("contact") << "cmdcontact";
        QTest::newRow("overview") << "cmdoverw";
    }
    void activatingTheMainMenuBringsTheOpenScreenBack() {
        QFETCH(QString, button);
        QWidget *modal = nullptr;
        bool mainWasActive = false, modalCameBack = false;
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget();
            main->window()->activateWindow();
            mainWasActive =
                QTest::qWaitFor([&] { return QApplication::activeWindow() == main->window(); }, 1000);
            modalCameBack = QTest::qWaitFor([&] { return QApplication::activeWindow() == modal; }, 2000);
            modal->close();
        });
        click(button.toLatin1().constData());
        QVERIFY(modal);
        QVERIFY(mainWasActive);
        QVERIFY(modalCameBack);
        QCOMPARE(shell().log, QStringList{});
    }

    void eachButtonShowsItsScreenModally_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::newRow("overview") << "cmdoverw"
                                  << "Overview";
        QTest::newRow("storyline") << "cmdstory(0)"
                                   << "Storyline";
        QTest::newRow("requirements") << "cmdrequirements"
                                      << "Requirements";
        QTest::newRow("worlds") << "cmdworldandterrain"
                                << "worldsandterrians";
        QTest::newRow("major houses") << "cmdhouses"
                                      << "Housesmajor";
        QTest::newRow("sub houses") << "cmdsubhouses"
                                    << "housessub";
        QTest::newRow("buildings") << "cmdunitsbuildings"
                                   << "Buildingandunits";
        QTest::newRow("wishes") << "cmdthingswewannasee"
                                << "Thingswewanttosee";
        QTest::newRow("contact") << "cmdcontact"
                                 << "contact";
        QTest::newRow("missing") << "cmdmissing"
                                 << "anything";
        QTest::newRow("links") << "cmdlinks"
                               << "links";
    }
    void eachButtonShowsItsScreenModally() {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        Screen &target = screens().screenNamed(screen.toLatin1().constData());
        QStringList shown;
        screens().observer = [&](const char *event, const char *name) {
            if (QByteArray(event) == "show")
                shown << QLatin1String(name);
        };
        QWidget *modal = nullptr, *targetWindow = nullptr;
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget();
            targetWindow = target.window();
            // Nothing on the main menu reacts while the screen is up: buttons, menu keys, the art message.
            click("cmdofficialart");
            click("cmdlinks");
            key(Qt::Key_F1);
            key(Qt::Key_F4);
            target.window()->close(); // the close box unloads it
        });
        QWidget *b = main->window()->findChild<QWidget *>(button);
        QVERIFY(b);
        QTest::mouseClick(window(), Qt::LeftButton, {}, b->mapTo(main->window(), b->rect().center()));
        // The click returns only once the screen has closed.
        QVERIFY(targetWindow);
        QCOMPARE(modal, targetWindow);
        QCOMPARE(target.state(), ScreenState::NotLoaded);
        QCOMPARE(shown, QStringList{screen});
        QCOMPARE(shell().log, QStringList{});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void keysTypedBehindAnAccessKeyFindTheMenuBlocked_data() {
        QTest::addColumn<QKeySequence>("behind");
        QTest::newRow("Alt+C Alt+L") << QKeySequence(Qt::ALT | Qt::Key_L);
        QTest::newRow("Alt+C F1 F2") << QKeySequence(Qt::Key_F1, Qt::Key_F2);
        QTest::newRow("Alt+C F4") << QKeySequence(Qt::Key_F4);
        QTest::newRow("Alt+C Alt+C Enter")
            << QKeySequence(QKeyCombination(Qt::ALT | Qt::Key_C), QKeyCombination(Qt::Key_Return));
    }
    void keysTypedBehindAnAccessKeyFindTheMenuBlocked() {
        QFETCH(QKeySequence, behind);
        QStringList shown;
        screens().observer = [&](const char *event, const char *name) {
            if (QByteArray(event) != "show")
                return;
            shown << QLatin1String(name);
            Screen *s = &screens().screenNamed(name);
            QTimer::singleShot(300, [s] { screens().unload(*s); });
        };
        // Keys queue up as the window system delivers them when typed with no pause: each is taken
        // from the queue only once the one before has been handled.
        const auto type = [this](QKeyCombination k) {
            QMetaObject::invokeMethod(
                qApp,
                [this, k] {
                    qt_handleKeyEvent(window(), QEvent::KeyPress, k.key(), k.keyboardModifiers());
                    qt_handleKeyEvent(window(), QEvent::KeyRelease, k.key(), k.keyboardModifiers());
                },
                Qt::QueuedConnection);
        };
        type(Qt::ALT | Qt::Key_C);
        for (int i = 0; i < behind.count(); ++i)
            type(behind[i]);
        QTest::qWait(800);
        QCOMPARE(shown, QStringList{"contact"});
        QCOMPARE(shell().log, QStringList{});
        QCOMPARE(shell().ends, 0);
    }

    void enterOpensTheOverviewFirst() {
        QCOMPARE(QApplication::focusWidget(), main->control("cmdoverw"));
        Screen &overview = screens().screen<Overview>();
        bool wasShown = false;
        QTimer::singleShot(0, [&] {
            wasShown = overview.state() == ScreenState::Shown;
            screens().unload(overview);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(wasShown);
    }

    void helpAndAboutStartTheEditorEachTime_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("file");
        QTest::newRow("F1 help") << Qt::Key_F1 << "/opt/varnok/readme.txt";
        QTest::newRow("F2 about") << Qt::Key_F2 << "/opt/varnok/about.txt";
    }
    void helpAndAboutStartTheEditorEachTime() {
        QFETCH(Qt::Key, key);
        QFETCH(QString, file);
        this->key(key);
        this->key(key);
        QCOMPARE(shell().started.size(), 2);
        for (const test::Started &s : shell().started) {
            QCOMPARE(s.program, QString::fromLatin1(Varnok3main::TextEditor));
            QCOMPARE(s.arguments, QStringList{file});
            QCOMPARE(s.style, WindowStyle::NormalFocus);
        }
        QVERIFY(shell().messages.isEmpty());
    }

    void shortcutsActWithTheMenuOpen() {
        auto *menu = main->window()->findChild<QMenu *>(QStringLiteral("mnufile"));
        QVERIFY(menu);
        main->window()->findChild<QMenuBar *>()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_F2);
        QCOMPARE(shell().started.size(), 1);
        QCOMPARE(shell().started[0].arguments, QStringList{"/opt/varnok/about.txt"});
    }

    void galleriesShowTheMessageBeforeTheFileManager_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        QTest::newRow("official") << "cmdofficialart"
                                  << "official art";
        QTest::newRow("unofficial") << "cmdunofficialart"
                                    << "unofficial art";
    }
    void galleriesShowTheMessageBeforeTheFileManager() {
        QFETCH(QString, button);
        QFETCH(QString, folder);
        // Characters a shell would act on; the path must still arrive as one whole argument.
        const QString programFolder = QStringLiteral("/tmp/my varnok;$(rm -rf x)'\"`id` & \\ %1");
        platform::setProgramFolder(programFolder);
        int startedAtMessage = -1;
        shell().onMessage = [&](const QString &) { startedAtMessage = int(shell().started.size()); };
        click(button.toLatin1().constData());
        QCOMPARE(startedAtMessage, 0);
        QCOMPARE(shell().log, (QStringList{"message Explorer has opened the directory",
                                           "start " + QString::fromLatin1(Varnok3main::FileManager)}));
        QCOMPARE(shell().started[0].arguments, QStringList{programFolder + "/" + folder});
        QCOMPARE(shell().started[0].style, WindowStyle::MinimizedFocus);
    }

    // A folder's name comes from outside the program and may be in any script. The program's own
    // faces have Arabic letters but no Han ones, yet the failure message draws every letter as a
    // letter: no glyph of its laid-out text is the missing-glyph box, glyph 0 of its face.
    void aFolderNameInAnyScriptIsDrawnInTheFailureMessage_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Han and kana") << QStringLiteral("/home/user/ゲーム 画像集");
        QTest::newRow("Arabic") << QStringLiteral("/home/user/معرض الصور");
        QTest::newRow("both, and Latin") << QStringLiteral("/srv/Varnok 画廊 معرض");
    }
    void aFolderNameInAnyScriptIsDrawnInTheFailureMessage() {
        QFETCH(QString, folder);
        platform::setProgramFolder(folder);
        shell().itemsExist = false;
        QString shown;
        int glyphs = 0, boxes = 0;
        drawMessagesInRealBoxes([&](QWidget *box) {
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            if (!label->text().startsWith(QLatin1String("The folder")))
                return;
            shown = label->text();
            QTextLayout layout(shown, label->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (const QGlyphRun &run : layout.glyphRuns())
                for (const quint32 glyph : run.glyphIndexes()) {
                    ++glyphs;
                    boxes += glyph == 0 ? 1 : 0;
                }
        });
        click("cmdofficialart");
        QCOMPARE(shown,
                 QStringLiteral("The folder '%1/official art' could not be opened: the folder was not found.")
                     .arg(folder));
        QVERIFY(glyphs > 0);
        QCOMPARE(boxes, 0);
    }

    // What Qt draws without a font of the tables' own, the menu bar and the message boxes, takes the
    // tables' default font, not the desktop's: where the desktop's sans-serif was Noto Sans, the menu
    // bar, and with it the main menu, grew 3 px taller. ctest runs this on such a desktop as well.
    void theMenuBarAndMessageBoxesDrawInTheTablesDefaultFont() {
        const QString expected = face(fontOf(DefaultFont));
        auto *bar = main->window()->findChild<QMenuBar *>();
        QVERIFY(bar);
        QCOMPARE(face(bar->font()), expected);
        QStringList inBox;
        drawMessagesInRealBoxes([&](QWidget *box) {
            for (const QWidget *w : box->findChildren<QWidget *>())
                if (qobject_cast<const QLabel *>(w) || qobject_cast<const QPushButton *>(w))
                    inBox << face(w->font());
        });
        click("cmdofficialart"); // "Explorer has opened the directory"
        QVERIFY(!inBox.isEmpty());
        for (const QString &f : std::as_const(inBox))
            QCOMPARE(f, expected);
    }

    void aMissingProgramIsReportedAndTheMenuGoesOn() {
        shell().startSucceeds = false;
        key(Qt::Key_F1);
        QCOMPARE(shell().messages.size(), 1);
        QVERIFY(shell().messages[0].startsWith(QStringLiteral("Unable to start")));
        QCOMPARE(shell().ends, 0);
        QCOMPARE(main->state(), ScreenState::Shown);
    }

    void updateDoesNothing() {
        key(Qt::Key_F3);
        QCOMPARE(shell().log, QStringList{});
        QCOMPARE(main->state(), ScreenState::Shown);
    }

    void everyWayOutEndsTheProgram_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Exit button") << 0;
        QTest::newRow("F4") << 1;
        QTest::newRow("menu entry") << 2;
        QTest::newRow("close box") << 3;
    }
    void everyWayOutEndsTheProgram() {
        QFETCH(int, way);
        switch (way) {
        case 0:
            click("Cmdend");
            break;
        case 1:
            key(Qt::Key_F4);
            break;
        case 2:
            main->window()->findChild<QAction *>(QStringLiteral("mnuexit"))->trigger();
            break;
        default:
            main->window()->close();
        }
        QCOMPARE(shell().ends, 1);
        QVERIFY(shell().messages.isEmpty());
    }

    void menuReadsAsDesigned() {
        auto *menu = main->window()->findChild<QMenu *>(QStringLiteral("mnufile"));
        QCOMPARE(menu->title(), QStringLiteral("&FILE>>"));
        QStringList entries;
        for (QAction *a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text() + " " + a->shortcut().toString());
        QCOMPARE(entries, (QStringList{">> &HELP F1", ">> &ABOUT F2", ">> &UPDATE F3", "-", ">> E&XIT F4"}));
        // The client area lies below the menu bar at its full size.
        QCOMPARE(main->control("Image1")->parentWidget()->size(), QSize(837, 686));
        QCOMPARE(main->control("StatusBar1")->geometry(), QRect(0, 669, 837, 17));
    }

    void statusBarShowsTitleTimeAndDate() {
        auto *bar = main->control<StatusBarControl>("StatusBar1");
        QCOMPARE(bar->panelText(0),
                 QStringLiteral("Sovrane: War Of Varnok Information Station Version 1.00"));
        // The locale is fixed to en_US for the tests: its short formats.
        QCOMPARE(bar->panelText(1), QStringLiteral("9:26 AM"));
        QCOMPARE(bar->panelText(2), QStringLiteral("3/14/26"));
        // It wakes when the minute turns (53 s into the minute here), not sooner.
        QVERIFY2(bar->msUntilRefresh() > 6000 && bar->msUntilRefresh() <= 7100,
                 qPrintable(QString::number(bar->msUntilRefresh())));
    }

    void timePanelShowsHoursAndMinutesOnly_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << "en_US"
                               << "9:26 AM";
        QTest::newRow("C, whose short format has seconds") << "C"
                                                           << "09:26";
        QTest::newRow("de_DE") << "de_DE"
                               << "09:26";
    }
    void timePanelShowsHoursAndMinutesOnly() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        StatusBarControl bar(main->record("StatusBar1").panels, nullptr);
        QLocale::setDefault(before);
        QCOMPARE(bar.panelText(1), expected);
    }

    void statusBarFollowsTheClock() {
        auto *bar = main->control<StatusBarControl>("StatusBar1");
        shell().clock = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 990));
        bar->refresh();
        QCOMPARE(bar->panelText(1), QStringLiteral("11:59 PM"));
        QVERIFY(bar->msUntilRefresh() <= 100);
        shell().clock = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 40));
        QTRY_COMPARE(bar->panelText(1), QStringLiteral("12:00 AM")); // the timer fires on its own
        QCOMPARE(bar->panelText(2), QStringLiteral("1/1/27"));
    }
};

QTEST_MAIN(tst_mainmenu)
#include "tst_mainmenu.moc"
