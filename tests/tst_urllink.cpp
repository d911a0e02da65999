// The hyperlink label on its own: stored values, the Text write step, extents and what presses do.

#include "controls/urllink.h"
#include "testshell.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QtTest>

using namespace vs;

using Stored = QList<std::pair<QByteArray, QByteArray>>;

namespace {

const QString DesignToolTip = QStringLiteral("Click to visit the Universal Resource Locator");

PropertyBag bagOf(const Stored &stored) {
    std::vector<StoredValue> values;
    for (const auto &[key, value] : stored)
        values.push_back({key.constData(), value.constData()});
    return PropertyBag(values);
}

// Notes the override cursor at the moment the desktop is asked to open something.
struct CursorWatchingShell : test::RecordingShell {
    QList<int> cursorsDuringOpen; // -1: no override cursor
    OpenResult openAddress(QWidget *owner, const QString &address) override {
        const QCursor *c = QApplication::overrideCursor();
        cursorsDuringOpen << (c ? int(c->shape()) : -1);
        return RecordingShell::openAddress(owner, address);
    }
};

// A link with a known address whose GoToURL receiver records each raise and may act on it.
struct PressRig {
    test::Fixture fixture;
    CursorWatchingShell shell;
    URLLink link;
    QStringList raised;
    std::function<void(QString &, bool &)> receiver;

    static inline const QString Address = QStringLiteral("http://kethra.example.org/");

    PressRig() {
        platform::setShell(&shell);
        link.InitProperties();
        link.setURL(Address);
        QObject::connect(
            &link, &URLLink::GoToURL, &link,
            [this](QString &url, bool &cancel) {
                raised << url;
                if (receiver)
                    receiver(url, cancel);
            },
            Qt::DirectConnection);
    }
    QPoint onLabel() const { return link.label()->rect().center(); }
};

} // namespace

class tst_URLLink : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(!QApplication::overrideCursor()); }

    void initPropertiesReplacesDesignValues() {
        test::Fixture f;
        URLLink link;
        link.InitProperties();
        QCOMPARE(link.Text(), URLLink::DefaultText);
        QCOMPARE(link.label()->text(), QStringLiteral("Brennik Home Page"));
        QCOMPARE(link.URL(), URLLink::DefaultURL);
        QCOMPARE(link.ShowToolTip(), false);
        QCOMPARE(link.label()->toolTip(), QString());
        QCOMPARE(link.label()->pos(), QPoint(0, 0));
    }

    void readProperties_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("showToolTip");

        const QString kethra = QStringLiteral("http://kethra.example.org/");
        QTest::newRow("lower-case keys")
            << Stored{{"text", "visit Kethra"}, {"url", "http://kethra.example.org/"}, {"showtooltip", "0"}}
            << QStringLiteral("visit Kethra") << kethra << false;
        QTest::newRow("mixed-case keys, True")
            << Stored{{"TEXT", "visit Kethra"}, {"Url", "http://kethra.example.org/"}, {"ShowToolTip", "True"}}
            << QStringLiteral("visit Kethra") << kethra << true;
        QTest::newRow("-1 reads as true")
            << Stored{{"text", "visit Kethra"}, {"url", "http://kethra.example.org/"}, {"showtooltip", "-1"}}
            << QStringLiteral("visit Kethra") << kethra << true;
        QTest::newRow("False reads as false") << Stored{{"showtooltip", "False"}} << URLLink::DefaultText
                                              << URLLink::DefaultURL << false;
        QTest::newRow("no keys") << Stored{} << URLLink::DefaultText << URLLink::DefaultURL << false;
        QTest::newRow("only text") << Stored{{"text", "visit Orrine"}} << QStringLiteral("visit Orrine")
                                   << URLLink::DefaultURL << false;
        QTest::newRow("flag that cannot be converted")
            << Stored{{"text", "Stored text"}, {"url", "http://stored.example.net/"}, {"ShowToolTip", "maybe"}}
            << URLLink::DefaultText << URLLink::DefaultURL << false;
    }

    void readProperties() {
        QFETCH(Stored, stored);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(bool, showToolTip);
        test::Fixture f;
        URLLink link; // fresh: still holds the design values

        link.ReadProperties(bagOf(stored));

        QCOMPARE(link.Text(), text);
        QCOMPARE(link.label()->text(), text);
        QCOMPARE(link.URL(), url);
        QCOMPARE(link.ShowToolTip(), showToolTip);
        QCOMPARE(link.label()->toolTip(), showToolTip ? url : QString());
        QVERIFY(link.label()->toolTip() != DesignToolTip);
        QVERIFY(f.shell.messages.isEmpty());
        QVERIFY(f.shell.log.isEmpty());

        // The tool tip follows a later address at once.
        const QString other = QStringLiteral("http://orrine.example.org/");
        link.setURL(other);
        QCOMPARE(link.label()->toolTip(), showToolTip ? other : QString());
    }

    void writeProperties_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("showToolTip");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("all defaults") << URLLink::DefaultText << URLLink::DefaultURL << false << QStringList{};
        QTest::newRow("text only") << QStringLiteral("visit Orrine") << URLLink::DefaultURL << false
                                   << QStringList{"text"};
        QTest::newRow("url and flag") << URLLink::DefaultText << QStringLiteral("http://orrine.example.org/") << true
                                      << QStringList{"showtooltip", "url"};
        QTest::newRow("all three") << QStringLiteral("visit Orrine") << QStringLiteral("http://orrine.example.org/")
                                   << true << QStringList{"showtooltip", "text", "url"};
    }

    void writeProperties() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(bool, showToolTip);
        QFETCH(QStringList, keys);
        test::Fixture f;
        URLLink link;
        link.InitProperties();
        link.setText(text);
        link.setURL(url);
        link.setShowToolTip(showToolTip);

        // Stale values from an earlier save must not survive a save of the defaults.
        PropertyBag bag = bagOf({{"text", "Stale"}, {"url", "http://stale.example.com/"}, {"showtooltip", "-1"}});
        link.WriteProperties(bag);
        QStringList written = bag.keys();
        written.sort();
        QCOMPARE(written, keys);

        URLLink copy;
        copy.ReadProperties(bag);
        QCOMPARE(copy.Text(), text);
        QCOMPARE(copy.URL(), url);
        QCOMPARE(copy.ShowToolTip(), showToolTip);
        QCOMPARE(copy.label()->toolTip(), showToolTip ? url : QString());
    }

    void textSizesTheLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("widerThanControl");
        QTest::newRow("short") << QStringLiteral("visit Kethra") << false;
        QTest::newRow("two lines") << QStringLiteral("visit\nKethra") << false;
        QTest::newRow("wider than the control") << QString(60, QLatin1Char('W')) << true;
    }

    void textSizesTheLabel() {
        QFETCH(QString, text);
        QFETCH(bool, widerThanControl);
        test::Fixture f;
        URLLink link;
        link.InitProperties();
        link.resize(200, 30);

        link.setText(text);

        const QRect measured = QFontMetrics(link.font()).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
        QCOMPARE(link.label()->text(), text);
        QCOMPARE(link.label()->geometry(), QRect(QPoint(0, 0), measured.size()));
        QCOMPARE(link.size(), QSize(200, 30));
        QCOMPARE(link.label()->width() > link.width(), widerThanControl);
    }

    void writesAnnounceTheProperty_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Text") << QByteArray("Text") << QVariant(QStringLiteral("visit Orrine"));
        QTest::newRow("URL") << QByteArray("URL") << QVariant(QStringLiteral("http://orrine.example.org/"));
        QTest::newRow("ShowToolTip") << QByteArray("ShowToolTip") << QVariant(true);
    }

    void writesAnnounceTheProperty() {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        test::Fixture f;
        URLLink link;
        link.InitProperties();
        QSignalSpy changes(&link, &URLLink::propertyChanged);

        QVERIFY(link.setProperty(name.constData(), value));

        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QString::fromLatin1(name));
        QCOMPARE(link.property(name.constData()), value);
    }

    void extent_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("stored");
        QTest::newRow("1575") << 1575 << 2778;
        QTest::newRow("255") << 255 << 450;
        QTest::newRow("375") << 375 << 661;
        QTest::newRow("3855") << 3855 << 6800;
        QTest::newRow("3735") << 3735 << 6588;
        QTest::newRow("2895") << 2895 << 5106;
        QTest::newRow("2175") << 2175 << 3836;
        QTest::newRow("3015") << 3015 << 5318;
    }

    void extent() {
        QFETCH(int, twips);
        QFETCH(int, stored);
        QCOMPARE(URLLink::extent(twips), stored);
    }

    void leftPressOpensTheAddress() {
        PressRig rig;
        QTest::mousePress(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());

        QCOMPARE(rig.raised, QStringList{PressRig::Address});
        QCOMPARE(rig.shell.opened, QStringList{PressRig::Address});
        QCOMPARE(rig.shell.cursorsDuringOpen, QList<int>{Qt::WaitCursor});
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(rig.shell.messages.isEmpty());

        // Releasing opens nothing more.
        QTest::mouseRelease(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.shell.opened.size(), 1);
    }

    void otherButtonsDoNothing_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void otherButtonsDoNothing() {
        QFETCH(Qt::MouseButton, button);
        PressRig rig;
        QTest::mouseClick(rig.link.label(), button, {}, rig.onLabel());

        QVERIFY(rig.raised.isEmpty());
        QVERIFY(rig.shell.log.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void pressBesideTheLabelDoesNothing() {
        PressRig rig;
        rig.link.resize(320, 60);
        const QPoint beside(rig.link.width() - 2, rig.link.height() - 2);
        QVERIFY(!rig.link.label()->geometry().contains(beside));

        QTest::mouseClick(&rig.link, Qt::LeftButton, {}, beside);

        QVERIFY(rig.raised.isEmpty());
        QVERIFY(rig.shell.log.isEmpty());
    }

    void receiverCancels() {
        PressRig rig;
        rig.receiver = [](QString &, bool &cancel) { cancel = true; };
        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());

        QCOMPARE(rig.raised, QStringList{PressRig::Address});
        QVERIFY(rig.shell.log.isEmpty()); // nothing opened, no message
        QVERIFY(rig.shell.cursorsDuringOpen.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void receiverSubstitutesForOnePress() {
        PressRig rig;
        const QString substitute = QStringLiteral("http://orrine.example.org/");
        rig.receiver = [&](QString &url, bool &) { url = substitute; };
        rig.shell.openResult = {false, QStringLiteral("No handler"), 2};

        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.shell.opened, QStringList{substitute});
        QCOMPARE(rig.shell.messages,
                 QStringList{QStringLiteral("Unable to load 'http://orrine.example.org/' : No handler (Error 2)")});
        QCOMPARE(rig.link.URL(), PressRig::Address);

        // The next press starts from the stored address again.
        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.raised, (QStringList{PressRig::Address, PressRig::Address}));
    }

    void failedOpenIsReported() {
        PressRig rig;
        rig.shell.openResult = {false, QStringLiteral("No handler"), 2};
        const QString expected = QStringLiteral("Unable to load 'http://kethra.example.org/' : No handler (Error 2)");

        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.shell.messages, QStringList{expected});
        QCOMPARE(rig.shell.cursorsDuringOpen, QList<int>{Qt::WaitCursor});
        QVERIFY(!QApplication::overrideCursor());

        // Still usable: the next press tries again and reports again.
        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.shell.opened, (QStringList{PressRig::Address, PressRig::Address}));
        QCOMPARE(rig.shell.messages, (QStringList{expected, expected}));
        QCOMPARE(rig.shell.cursorsDuringOpen, (QList<int>{Qt::WaitCursor, Qt::WaitCursor}));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(tst_URLLink)
#include "tst_urllink.moc"
