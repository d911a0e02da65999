// What every information screen shares, row by row from its table: the focus when it opens and the
// Tab order, which control lies in front where two overlap, Enter on "<< GO BACK", Escape.
#include "screentest.h"
#include "testcase.h"

#include <QPointer>

using namespace vs;
using test::controlAt;

using Probes = QList<QPair<QPoint, QString>>; // a point in twips and the control in front there
Q_DECLARE_METATYPE(Probes)

class tst_contentscreens : public test::TestCase {
    Q_OBJECT

private slots:
    void table_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("tabCycle"); // from the focus at opening, once round
        QTest::addColumn<QString>("goBack");
        QTest::addColumn<Probes>("front");
        QTest::newRow("Overview") << "Overview" << QStringList{"Command1", "Command3", "Command2", "Text1"}
                                  << "Command1"
                                  << Probes{
                                         {{11900, 7940}, "Image5"}, // small emblem over the soldier's corner
                                         {{130, 8530}, "Image6"},   // icon over the hall still
                                         {{7600, 10280}, "Image4"}, // the sandstorm runs off the bottom
                                         {{200, 7600}, "Text1"}};
        QTest::newRow("Housesmajor") << "Housesmajor"
                                     << QStringList{"Command3", "Command2", "Text1", "Command1"} << "Command1"
                                     << Probes{{{300, 500}, "cv1"},       // insignia in front of its zone
                                               {{300, 4205}, "Command3"}, // buttons cover the zones' foot
                                               {{4700, 4150}, "sl3"}, // the picture reaches below its zone
                                               {{2100, 1000}, ""},    // bare strip between two zones
                                               {{7300, 4930}, "no"}}; // where the two reset zones meet
        QTest::newRow("worldsandterrians")
            << "worldsandterrians" << QStringList{"Command1", "Command2"} << "Command1"
            << Probes{{{800, 2300}, "Label2"},  // the name in front of the introduction
                      {{800, 2600}, "Label2"},  // and of the top of its picture
                      {{700, 4565}, "Image2"},  // a picture earlier in the table covers its name's foot
                      {{2200, 8400}, "Label5"}, // the wide name beside the column
                      {{1900, 4300}, "mousemovecancel"}, {{2800, 5000}, "changetext"}};
        QTest::newRow("terrianpre") << "terrianpre"
                                    << QStringList{"Command1", "Command2", "Command3", "Command4", "Command5"}
                                    << "Command5"
                                    << Probes{
                                           {{1448, 9900}, "Command2"}, // the right of two buttons is in front
                                           {{4568, 9900}, "Command4"},
                                           {{8000, 9000}, ""}}; // the stores are never there
        QTest::newRow("Requirements")
            << "Requirements" << QStringList{"Command2", "Command1", "Command3", "Text1",  "Text2", "Text3",
                                             "Text4",    "Text5",    "Text6",    "Text7",  "Text8", "Text9",
                                             "Text10",   "Text11",   "Text12",   "Text13", "Text14"}
            << "Command2"
            << Probes{{{6100, 7750}, "Label18"},  // the label in front of the insignia
                      {{6800, 7500}, "Command1"}, // buttons in front of it
                      {{6000, 5300}, "Text2"},    // value boxes too
                      {{7000, 2190}, "Image1"},   // the insignia in front of the introduction's foot
                      {{9000, 4000}, "Image1"}};
        QTest::newRow("Buildingandunits")
            << "Buildingandunits" << QStringList{"tabs", "Command1(0)"} << "Command1(0)"
            << Probes{{{500, 1200}, "Image1"}, {{10000, 9500}, "Command1(0)"}};
        QTest::newRow("housessub") << "housessub"
                                   << QStringList{"Text4", "Text5", "Text3", "Text2", "Command1", "Text1"}
                                   << "Command1"
                                   << Probes{{{1700, 2170}, "Text4"},   // the box over its heading's foot
                                             {{10600, 1700}, "Label6"}, // right-aligned heading
                                             {{10690, 2500}, "Image4"}};
        QTest::newRow("Storyline") << "Storyline" << QStringList{"Picture1", "Command1"} << "Command1"
                                   << Probes{{{9970, 8050}, "Image8"}, // icon on its building's corner
                                             {{4500, 8050}, "Image2"}, // and the one that overhangs
                                             {{4800, 8050}, "Image2"}, // 45 twips past the picture
                                             {{7450, 8050}, "Image6"},
                                             {{600, 1770}, "Label2"}, // each paragraph covers the one above
                                             {{600, 6900}, "Label4"},
                                             {{11500, 500}, ""}};
        QTest::newRow("Thingswewanttosee") << "Thingswewanttosee" << QStringList{"Command1"} << "Command1"
                                           << Probes{{{400, 7900}, "Label9"},     // heading over paragraph 4
                                                     {{10400, 9700}, "Command1"}, // button over the last
                                                     {{400, 8645}, "Label11"}};
    }

    void table() {
        QFETCH(QString, screen);
        QFETCH(QStringList, tabCycle);
        QFETCH(QString, goBack);
        QFETCH(Probes, front);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        if (screen == "Requirements") // the insignia is there before the screen first shows
            QCOMPARE(s.control("Image1")->size(), QSize(400, 400));
        // Every picture on show says what it shows.
        for (const ControlRecord &r : s.controlTable()) {
            auto *p = qobject_cast<PictureControl *>(s.control(r.name, r.index));
            if (p && r.visible && !p->picture().isNull())
                QVERIFY2(p->accessibleName().size() >= 10, r.name);
        }
        for (const auto &[at, name] : front)
            QVERIFY2(
                controlAt(s, at) == name,
                qPrintable(QStringLiteral("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(controlAt(s, at))));

        // Tab goes once round and back to the control that had the focus at opening.
        QStringList visited;
        for (int i = 0; i <= tabCycle.size(); ++i) {
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f);
            while (f && f->objectName().isEmpty())
                f = f->parentWidget();
            visited << f->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, tabCycle + QStringList{tabCycle.first()});

        QTest::keyClick(s.window(), Qt::Key_Escape);
        QCOMPARE(s.state(), ScreenState::Shown);

        QWidget *button = s.window()->findChild<QWidget *>(goBack);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(s.state(), ScreenState::NotLoaded);
    }

    void keysTypedBehindGoBackReachNoClosedWindow() {
        Screen &main = test::showScreen("Varnok3main");
        Screen &overview = screens().screen<Overview>();
        QTimer::singleShot(0, [&] {
            // Enter on the focused "<< GO BACK", and more keys typed right behind it.
            QPointer<QWindow> window = overview.window()->windowHandle();
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Space})
                QMetaObject::invokeMethod(
                    qApp,
                    [window, k] {
                        if (window) {
                            qt_handleKeyEvent(window, QEvent::KeyPress, k, Qt::NoModifier);
                            qt_handleKeyEvent(window, QEvent::KeyRelease, k, Qt::NoModifier);
                        }
                    },
                    Qt::QueuedConnection);
        });
        test::clickAt(main, main.control("cmdoverw"));
        QTest::qWait(50);
        QCOMPARE(overview.state(), ScreenState::NotLoaded);
        QCOMPARE(shell().log, QStringList{});
    }

    void aTextBoxMenuWorksOverTheMainMenu() {
        Screen &main = test::showScreen("Varnok3main");
        Screen &requirements = screens().screen<Requirements>();
        QWidget *popup = nullptr;
        bool closedByEscape = false;
        QTimer::singleShot(0, [&] {
            QWidget *box = requirements.control("Text2");
            QTest::mouseClick(requirements.window()->windowHandle(), Qt::RightButton, {},
                              box->mapTo(requirements.window(), box->rect().center()));
            QTimer::singleShot(0, [&] {
                popup = QApplication::activePopupWidget();
                if (popup)
                    QTest::keyClick(popup, Qt::Key_Escape);
                closedByEscape = QApplication::activePopupWidget() == nullptr;
                screens().unload(requirements);
            });
        });
        test::clickAt(main, main.control("cmdrequirements"));
        QVERIFY(popup);
        QVERIFY(closedByEscape);
    }

    void closeBoxActsAsGoBack_data() {
        QTest::addColumn<QString>("screen");
        for (const char *name : {"Overview", "Housesmajor", "worldsandterrians", "terrianpre", "Requirements",
                                 "Buildingandunits", "housessub", "Storyline", "Thingswewanttosee"})
            QTest::newRow(name) << name;
    }
    void closeBoxActsAsGoBack() {
        QFETCH(QString, screen);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QVERIFY(s.window()->windowTitle().startsWith("\"VARNOK 3 SOVRANE: WAR OF VARNOK\" - "));
        QVERIFY(!s.window()->close());
        QCOMPARE(s.state(), ScreenState::NotLoaded);
        QCOMPARE(shell().log, QStringList{});
    }
};

QTEST_MAIN(tst_contentscreens)
#include "tst_contentscreens.moc"
