// The hyperlink label on its own: stored values, the Text write step and what presses do.

#include "controls/urllink.h"
#include "testshell.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QtTest>

using namespace vs;

// Registers Link as a metatype so readProperties_data can use it as a QTest column type and QFETCH
// can copy it back out.
Q_DECLARE_METATYPE(vs::Link)

namespace {

// Only used as a negative check: after ReadProperties the label's tool tip must never equal this
// text, whatever row is stored.
const QString DesignToolTip = QStringLiteral("Click to visit the Universal Resource Locator");

// Notes the override cursor at the moment the desktop is asked to open something.
struct CursorWatchingShell : test::RecordingShell {
    // One entry per openAddress call, in call order, so a count of entries is also a count of
    // opens.
    QList<int> cursorsDuringOpen; // -1: no override cursor
    // Records the cursor before anything else, then defers to RecordingShell's own openAddress so
    // the opened list, openResult and messages behave as in every other test.
    OpenResult openAddress(QWidget *owner, const QString &address) override {
        const QCursor *c = QApplication::overrideCursor();
        cursorsDuringOpen << (c ? int(c->shape()) : -1);
        return RecordingShell::openAddress(owner, address);
    }
};

// A link with a known address whose GoToURL receiver records each raise and may act on it.
struct PressRig {
    // Declared first so it is constructed before the shell and the link and destroyed after them.
    test::Fixture fixture;
    CursorWatchingShell shell;
    URLLink link;
    QStringList raised;
    // Gets url and cancel by reference so a test can change them; when empty, each raise is only
    // recorded and the press goes ahead unchanged.
    std::function<void(QString &, bool &)> receiver;

    static inline const QString Address = QStringLiteral("http://kethra.example.org/");

    // The shell is installed before InitProperties and setURL, so nothing the link does while set
    // up can reach another shell.
    PressRig() {
        platform::setShell(&shell);
        link.InitProperties();
        link.setURL(Address);
        // A direct connection runs the lambda inside the emit, so writes to url and cancel are
        // seen by the link before it decides whether to open; a queued call could not hand
        // references back.
        QObject::connect(
            &link, &URLLink::GoToURL, &link,
            [this](QString &url, bool &cancel) {
                raised << url;
                if (receiver)
                    receiver(url, cancel);
            },
            Qt::DirectConnection);
    }
    // In the label's own coordinates, which is what the QTest mouse calls aimed at link.label()
    // expect.
    QPoint onLabel() const { return link.label()->rect().center(); }
};

} // namespace

class tst_URLLink : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function: a wait cursor left over from an earlier press would make
    // every later cursor check meaningless.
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
        QTest::addColumn<Link>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("showToolTip");

        const QString kethra = QStringLiteral("http://kethra.example.org/");
        QTest::newRow("all three") << Link{"visit Kethra", "http://kethra.example.org/", true}
                                   << QStringLiteral("visit Kethra") << kethra << true;
        QTest::newRow("no tool tip") << Link{"visit Kethra", "http://kethra.example.org/", false}
                                     << QStringLiteral("visit Kethra") << kethra << false;
        // Empty fields fall back to URLLink's defaults rather than to empty strings; the last row
        // shows null text and address behave the same while the flag still applies.
        QTest::newRow("nothing stored") << Link{} << URLLink::DefaultText << URLLink::DefaultURL << false;
        QTest::newRow("only text") << Link{"visit Orrine"} << QStringLiteral("visit Orrine")
                                   << URLLink::DefaultURL << false;
        QTest::newRow("only the flag")
            << Link{nullptr, nullptr, true} << URLLink::DefaultText << URLLink::DefaultURL << true;
    }

    void readProperties() {
        QFETCH(Link, stored);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(bool, showToolTip);
        test::Fixture f;
        URLLink link; // fresh: still holds the design values

        link.ReadProperties(stored);

        QCOMPARE(link.Text(), text);
        QCOMPARE(link.label()->text(), text);
        QCOMPARE(link.URL(), url);
        QCOMPARE(link.ShowToolTip(), showToolTip);
        // The tool tip is the address only when the flag is set, otherwise empty.
        QCOMPARE(link.label()->toolTip(), showToolTip ? url : QString());
        QVERIFY(link.label()->toolTip() != DesignToolTip);
        QVERIFY(f.shell.messages.isEmpty());
        QVERIFY(f.shell.log.isEmpty());

        // The tool tip follows a later address at once.
        const QString other = QStringLiteral("http://orrine.example.org/");
        link.setURL(other);
        QCOMPARE(link.label()->toolTip(), showToolTip ? other : QString());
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

        // Measured against an empty rect, so nothing wraps: the two-line row gives a taller size,
        // and the 60-character row gives a width past the 200-pixel control.
        const QRect measured =
            QFontMetrics(link.font()).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
        QCOMPARE(link.label()->text(), text);
        QCOMPARE(link.label()->geometry(), QRect(QPoint(0, 0), measured.size()));
        // The control keeps its own size; only the label follows the text, even when that makes it
        // wider than the control.
        QCOMPARE(link.size(), QSize(200, 30));
        QCOMPARE(link.label()->width() > link.width(), widerThanControl);
    }

    void leftPressOpensTheAddress() {
        PressRig rig;
        QTest::mousePress(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());

        QCOMPARE(rig.raised, QStringList{PressRig::Address});
        QCOMPARE(rig.shell.opened, QStringList{PressRig::Address});
        // Exactly one open, made while the wait cursor was set; the next line checks it was taken
        // down afterwards.
        QCOMPARE(rig.shell.cursorsDuringOpen, QList<int>{Qt::WaitCursor});
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(rig.shell.messages.isEmpty());

        // Releasing opens nothing more.
        QTest::mouseRelease(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        // The address opens on the press, so the release must not add a second open.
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
        // Near the bottom-right corner of a 320x60 control, where the label does not reach; the
        // click goes to the link itself, not to the label.
        const QPoint beside(rig.link.width() - 2, rig.link.height() - 2);
        QVERIFY(!rig.link.label()->geometry().contains(beside));

        QTest::mouseClick(&rig.link, Qt::LeftButton, {}, beside);

        QVERIFY(rig.raised.isEmpty());
        QVERIFY(rig.shell.log.isEmpty());
    }

    void receiverCancels() {
        PressRig rig;
        // A cancelled raise still counts as raised, but the shell must see no open and no message.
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
        // A failed open with a reason and a code, so the message shows which address was actually
        // tried.
        rig.shell.openResult = {false, QStringLiteral("No handler"), 2};

        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.shell.opened, QStringList{substitute});
        QCOMPARE(rig.shell.messages,
                 QStringList{
                     QStringLiteral("Unable to load 'http://orrine.example.org/' : No handler (Error 2)")});
        // The substitute applies to that one press only; the stored address is left as it was.
        QCOMPARE(rig.link.URL(), PressRig::Address);

        // The next press starts from the stored address again.
        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        // Both raises start from the stored address, even though the receiver replaced it on the
        // first press.
        QCOMPARE(rig.raised, (QStringList{PressRig::Address, PressRig::Address}));
    }

    void failedOpenIsReported() {
        PressRig rig;
        rig.shell.openResult = {false, QStringLiteral("No handler"), 2};
        const QString expected =
            QStringLiteral("Unable to load 'http://kethra.example.org/' : No handler (Error 2)");

        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        QCOMPARE(rig.shell.messages, QStringList{expected});
        QCOMPARE(rig.shell.cursorsDuringOpen, QList<int>{Qt::WaitCursor});
        QVERIFY(!QApplication::overrideCursor());

        // Still usable: the next press tries again and reports again.
        QTest::mouseClick(rig.link.label(), Qt::LeftButton, {}, rig.onLabel());
        // A failure does not disable the link: each press opens again, reports again and sets and
        // clears the wait cursor again.
        QCOMPARE(rig.shell.opened, (QStringList{PressRig::Address, PressRig::Address}));
        QCOMPARE(rig.shell.messages, (QStringList{expected, expected}));
        QCOMPARE(rig.shell.cursorsDuringOpen, (QList<int>{Qt::WaitCursor, Qt::WaitCursor}));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(tst_URLLink)
#include "tst_urllink.moc"
