// Everything the pointer reaches, the keyboard reaches too: the hover details of the major houses and
// the worlds by keys that run the zones' own handlers, marked on screen and said to a screen reader;
// links opened by Enter and Space; the tab strip's selected tab and the pages a switch shows.
#include "app/accessibility/perceivable.h"
#include "app/engine/hoverkeys.h"
#include "app/resources/assets.h"
#include "controls/urllink.h"
#include "screentest.h"
#include "testcase.h"

#include <QAccessible>
#include <QImage>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>

using namespace vs;

namespace {

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

void press(const Screen &s, const QKeySequence &key) {
    const QKeyCombination k = key[0];
    QTest::keyClick(s.window()->windowHandle(), k.key(), k.keyboardModifiers());
}

// The controls Tab visits from the one that has the focus, once round.
QStringList tabStops(const Screen &s) {
    QStringList stops;
    const QWidget *start = s.window()->focusWidget();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
        stops << s.window()->focusWidget()->objectName();
        if (s.window()->focusWidget() == start)
            break;
    }
    return stops;
}

} // namespace

class tst_keyboardreach : public test::TestCase {
    Q_OBJECT

private slots:
    void hoverKeysDoWhatThePointerDoes_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QStringList>("values"); // control=value, and the text box or description
        QTest::addColumn<QString>("textAsset");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("Corvane") << "Housesmajor"
                                 << "Alt+C"
                                 << "cv"
                                 << QStringList{"namechange=Corvane", "worldchange=Miravel",
                                                "insigniachange=Hawk", "colourchange=Blue"}
                                 << "Housesmajor.CorvaneText"
                                 << QStringList{"House Name: Corvane", "Home World: Miravel",
                                                "House Insignia: Hawk", "House Colour: Blue",
                                                "House description: "};
        QTest::newRow("Drakmoor") << "Housesmajor"
                                  << "Alt+D"
                                  << "dk"
                                  << QStringList{"namechange=Drakmoor", "worldchange=Torrak Prime",
                                                 "insigniachange=Ram", "colourchange=Red"}
                                  << "Housesmajor.DrakmoorText"
                                  << QStringList{"House Name: Drakmoor", "Home World: Torrak Prime",
                                                 "House Insignia: Ram", "House Colour: Red"};
        QTest::newRow("Sylthe") << "Housesmajor"
                                << "Alt+S"
                                << "sl"
                                << QStringList{"namechange=Sylthe", "worldchange=Ostra Velis",
                                               "insigniachange=Snake", "colourchange=Green"}
                                << "Housesmajor.SyltheText"
                                << QStringList{"House Name: Sylthe", "Home World: Ostra Velis",
                                               "House Insignia: Snake", "House Colour: Green"};
        QTest::newRow("Vhoral") << "worldsandterrians"
                                << "Alt+V"
                                << "Image1" << QStringList{} << "worldsandterrians.VhoralText"
                                << QStringList{};
        QTest::newRow("Miravel") << "worldsandterrians"
                                 << "Alt+M"
                                 << "Image2" << QStringList{} << "worldsandterrians.MiravelText"
                                 << QStringList{};
        QTest::newRow("Torrak Prime")
            << "worldsandterrians"
            << "Alt+T"
            << "Image4" << QStringList{} << "worldsandterrians.TorrakPrimeText" << QStringList{};
        QTest::newRow("Ostra Velis") << "worldsandterrians"
                                     << "Alt+O"
                                     << "Image3" << QStringList{} << "worldsandterrians.OstraVelisText"
                                     << QStringList{};
    }
    void altShowsTheHoverKeys_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("houses") << "Housesmajor" << QStringList{"cv2", "dk2", "sl2"};
        QTest::newRow("worlds") << "worldsandterrians" << QStringList{"Label2", "Label3", "Label4", "Label5"};
    }
    // While Alt is held, the first letter of each name a hover key stands for is underlined, as a
    // desktop shows access keys; let go, the screen looks exactly as it did.
    void altShowsTheHoverKeys() {
        QFETCH(QString, screen);
        QFETCH(QStringList, names);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QWidget *window = s.window();
        auto *marks = window->findChild<AccessKeyMarks *>();
        QVERIFY(marks && marks->isHidden());
        const QImage rest = window->grab().toImage();
        QWidget *focus = window->focusWidget();
        QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(marks->isVisible());
        QVERIFY(!accessibility::perceivable(marks));
        const QList<QRect> lines = marks->underlines();
        QCOMPARE(lines.size(), names.size());
        for (const QString &name : names) {
            auto *label = s.control<QLabel>(name.toLatin1().constData());
            const QRect at(label->mapTo(marks->parentWidget(), QPoint()), label->size());
            const QFontMetrics fm(label->font());
            const auto under = std::find_if(lines.begin(), lines.end(), [&](const QRect &l) {
                return at.contains(l) && l.width() <= fm.horizontalAdvance(label->text().left(1)) + 1;
            });
            QVERIFY2(under != lines.end(), qPrintable(name));
        }
        const QImage held = window->grab().toImage();
        QVERIFY(held != rest);
        QTest::keyRelease(focus, Qt::Key_Alt);
        QVERIFY(marks->isHidden());
        QCOMPARE(window->grab().toImage(), rest);
    }

    // The key fills in what pointing at the zone fills in, marks the zone, says the details on the
    // control that keeps the focus, and leaves the Tab order and the focus as they were.
    void hoverKeysDoWhatThePointerDoes() {
        QFETCH(QString, screen);
        QFETCH(QString, key);
        QFETCH(QString, zone);
        QFETCH(QStringList, values);
        QFETCH(QString, textAsset);
        QFETCH(QStringList, said);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        const QStringList stopsBefore = tabStops(s);
        QWidget *focus = s.window()->focusWidget();
        auto *mark = s.window()->findChild<HoverMark *>();
        QVERIFY(mark && mark->isHidden());

        press(s, QKeySequence(key));

        for (const QString &v : values) {
            const QString name = v.section(QLatin1Char('='), 0, 0), value = v.section(QLatin1Char('='), 1);
            QCOMPARE(s.control<QLabel>(name.toLatin1().constData())->text(), value);
            QCOMPARE(of(s.control(name.toLatin1().constData()))->text(QAccessible::Name), value);
        }
        const QString text = assets::text(textAsset);
        QVERIFY(!text.isEmpty());
        if (screen == QLatin1String("Housesmajor"))
            QCOMPARE(textBoxText(s.control("Text1")), text);
        else
            QCOMPARE(s.control<QLabel>("changetext")->text(), text);

        QWidget *zoneWidget = s.control(zone.toLatin1().constData());
        QCOMPARE(mark->target(), zoneWidget);
        QVERIFY(mark->isVisible());
        QVERIFY(mark->geometry().contains(
            zoneWidget->geometry().intersected(mark->parentWidget()->rect()).center()));
        QVERIFY(!accessibility::perceivable(mark)); // a frame, not an object a reader meets
        // The frame runs through no caption: each lies wholly inside it or clear of it.
        for (QLabel *label : mark->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->isVisible() && !label->text().isEmpty())
                QVERIFY2(!label->geometry().intersects(mark->geometry()) ||
                             mark->geometry().contains(label->geometry()),
                         qPrintable(label->objectName()));

        QCOMPARE(s.window()->focusWidget(), focus);
        const QString description = of(focus)->text(QAccessible::Description);
        for (const QString &part : said)
            QVERIFY2(description.contains(part), qPrintable(description));
        QVERIFY2(description.contains(text.left(40)), qPrintable(description));
        if (!zoneWidget->accessibleName().isEmpty()) // a world says which world first
            QVERIFY(description.startsWith(zoneWidget->accessibleName()));

        // Escape still does nothing; the Tab order is the same; moving on clears what was said.
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(s.window()->isVisible());
        QVERIFY(mark->isVisible());
        QCOMPARE(tabStops(s), stopsBefore);
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
        QVERIFY(of(focus)->text(QAccessible::Description).isEmpty());
    }

    // Pressed again, the same details are said again, though nothing on screen changes; after the
    // focus has moved on and back, too.
    void sameKeyTwiceSaysItTwice() {
        Screen &s = test::showScreen("Housesmajor");
        QWidget *focus = s.window()->focusWidget();
        press(s, QKeySequence(QStringLiteral("Alt+D")));
        const QString first = of(focus)->text(QAccessible::Description);
        QVERIFY(first.contains(QLatin1String("Drakmoor")));
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Backtab);
        QCOMPARE(s.window()->focusWidget(), focus);
        QVERIFY(of(focus)->text(QAccessible::Description).isEmpty());
        press(s, QKeySequence(QStringLiteral("Alt+D")));
        QCOMPARE(of(focus)->text(QAccessible::Description), first);
    }

    // The mark says whose details are up whichever way they came: a zone the pointer crosses takes
    // it, a reset zone takes it away.
    void theMarkFollowsThePointer() {
        Screen &s = test::showScreen("Housesmajor");
        auto *mark = s.window()->findChild<HoverMark *>();
        press(s, QKeySequence(QStringLiteral("Alt+C")));
        test::pointAt(s, {4600, 1800}); // the Sylthe zone, beside its pictures
        QCOMPARE(mark->target(), s.control("sl"));
        QCOMPARE(s.control<QLabel>("namechange")->text(), QStringLiteral("Sylthe"));
        test::pointAt(s, {5000, 5100}); // the reset strip
        QVERIFY(mark->isHidden());
        QVERIFY(s.control<QLabel>("namechange")->text().isEmpty());
    }

    // A screen without hover zones gets no hover keys and no mark, only the Find keys every screen has;
    // the main menu's access keys stay its own.
    void noHoverKeysElsewhere() {
        Screen &s = test::showScreen("Overview");
        QVERIFY(!s.window()->findChild<HoverMark *>());
        QStringList keys;
        for (const QShortcut *k : s.window()->findChildren<QShortcut *>())
            keys << k->key().toString();
        keys.sort();
        QCOMPARE(keys, (QStringList{"Ctrl+F", "Ctrl+G", "Ctrl+Shift+G"}));
    }

    void linksOpenFromTheKeyboard_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address"); // as handed to the desktop
        QTest::newRow("email me") << "contact"
                                  << "URLLink1"
                                  << "mailto:quillon@example.com";
        QTest::newRow("wrong") << "anything"
                               << "URLLink1"
                               << "mailto:quillon@example.com?subject=V3S:WOV%20-%20Wrong!";
        QTest::newRow("missing") << "anything"
                                 << "URLLink2"
                                 << "mailto:quillon@example.com?subject=V3S:WOV%20-%20Missing!";
        QTest::newRow("links 1") << "links"
                                 << "URLLink1"
                                 << "http://kethra.example.org/";
        QTest::newRow("links 2") << "links"
                                 << "URLLink2"
                                 << "http://vmuds.test/";
        QTest::newRow("links 3") << "links"
                                 << "URLLink3"
                                 << "http://combatzone.example.org/";
        QTest::newRow("links 4") << "links"
                                 << "URLLink4"
                                 << "http://vhor.test/";
        QTest::newRow("links 5") << "links"
                                 << "URLLink5"
                                 << "http://orrine.example.org/";
        QTest::newRow("links 6") << "links"
                                 << "URLLink6"
                                 << "http://tolmere.example.com/";
    }
    // Enter and Space open the address as a press does; the focused link shows a mark around its
    // text; a screen reader is told where the text is, so that its click lands on it.
    void linksOpenFromTheKeyboard() {
        QFETCH(QString, dialog);
        QFETCH(QString, link);
        QFETCH(QString, address);
        Screen &s = test::showScreen(dialog.toLatin1().constData());
        auto *l = s.control<URLLink>(link.toLatin1().constData());
        l->clearFocus();
        const QImage unfocused = l->grab().toImage();
        l->setFocus(Qt::TabFocusReason);
        QVERIFY(l->hasFocus());
        QVERIFY2(l->grab().toImage() != unfocused, "no focus mark");

        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Return);
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Space);
        QCOMPARE(shell().opened, (QStringList{address, address}));
        QVERIFY(s.window()->isVisible());

        const QRect text(l->label()->mapToGlobal(QPoint(0, 0)), l->label()->size());
        const QRect reported = of(l)->rect();
        QVERIFY(text.intersected(QRect(l->mapToGlobal(QPoint(0, 0)), l->size())) == reported);
        QVERIFY(reported.contains(reported.center()) && text.contains(reported.center()));
        QVERIFY(reported.width() < l->width() || reported.height() < l->height());
    }

    // The strip taking the focus names its selected tab; a switch shows the new page's controls to a
    // screen reader; a unit's description is read after its name and knows which caption heads it.
    void tabsNameAndShow() {
        Screen &s = test::showScreen("Buildingandunits");
        auto *tabs = s.control<TabControl>("SSTab1");
        QTabBar *bar = tabs->tabBar();
        QVERIFY(bar->hasFocus());
        QAccessibleInterface *strip = of(bar);
        QCOMPARE(strip->focusChild()->text(QAccessible::Name), QStringLiteral("House Corvane"));

        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(strip->focusChild()->text(QAccessible::Name), QStringLiteral("House Drakmoor"));
        QAccessibleInterface *page = of(tabs->page(1));
        QVERIFY(!page->state().invisible);
        QVERIFY(!of(s.control("Label18"))->state().invisible);
        QVERIFY(of(tabs->page(0))->state().invisible);

        QAccessibleInterface *description = of(s.control("Label18"));
        // The page's description reads as its words, labelled by the unit's name, a heading.
        QCOMPARE(description->text(QAccessible::Name), s.control<QLabel>("Label18")->text());
        QCOMPARE(description->text(QAccessible::Description), QString());
        const auto labelledBy = description->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first->object(), s.control("Label17"));
        QCOMPARE(labelledBy.first().first->text(QAccessible::Name), QStringLiteral("Outpost"));
        QCOMPARE(int(labelledBy.first().first->role()), int(QAccessible::Heading));
    }
    void pictureChangesAreSaid_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::newRow("terrain view") << "terrianpre"
                                      << "Command3";
        QTest::newRow("insignia") << "Requirements"
                                  << "Command3";
        QTest::newRow("splash picture") << "Varnok3splash"
                                        << "Command2";
    }
    // A button that changes a picture says what the picture now shows, on the button itself.
    void pictureChangesAreSaid() {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QWidget *b = s.control(button.toLatin1().constData());
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.window()->windowHandle(), Qt::Key_Return);
        const QString shown = s.control("Image1")->accessibleName();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(of(b)->text(QAccessible::Description), shown);
    }
};

QTEST_MAIN(tst_keyboardreach)
#include "tst_keyboardreach.moc"
