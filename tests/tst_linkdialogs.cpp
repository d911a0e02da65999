// The three dialogs that place hyperlinks: what each placed link holds, where it sits, what the desktop
// receives when it is pressed, and how the dialogs go back.

#include "app/model/controlkit.h"
#include "app/system/addresses.h"
#include "controls/urllink.h"
#include "screens/linkdialogs.h"
#include "testshell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>
#include <cstring>

using namespace vs;

namespace {

Screen &shown(const char *name) {
    Screen &s = screens().screenNamed(name);
    screens().show(s, ShowMode::Modeless);
    return s;
}

// The reserved names: example.com/.org/.net and any host under the .example or .test top-level domains.
bool underReservedDomain(const QString &host) {
    static const QRegularExpression reserved(
        QStringLiteral("^([a-z0-9-]+\\.)*(example\\.(com|org|net)|[a-z0-9-]+\\.(example|test))$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(host).hasMatch();
}

} // namespace

class tst_LinkDialogs : public QObject {
    Q_OBJECT

    // What the desktop must receive for each placed link: the address without the blank after
    // "mailto:" and with its spaces encoded, and the subject a mail program then shows. The link's
    // own text, address and place come from the dialogs' tables.
    struct Sent {
        const char *dialog, *control, *desktop, *subject;
    };
    static constexpr Sent Expected[] = {
        {"contact", "URLLink1", "mailto:quillon@example.com", ""},
        {"anything", "URLLink1", "mailto:quillon@example.com?subject=V3S:WOV%20-%20Wrong!",
         "V3S:WOV - Wrong!"},
        {"anything", "URLLink2", "mailto:quillon@example.com?subject=V3S:WOV%20-%20Missing!",
         "V3S:WOV - Missing!"},
        {"links", "URLLink1", "http://kethra.example.org/", ""},
        {"links", "URLLink2", "http://vmuds.test/", ""},
        {"links", "URLLink3", "http://combatzone.example.org/", ""},
        {"links", "URLLink4", "http://vhor.test/", ""},
        {"links", "URLLink5", "http://orrine.example.org/", ""},
        {"links", "URLLink6", "http://tolmere.example.com/", ""},
    };

    static void placedLinks() {
        QTest::addColumn<QByteArray>("dialog");
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("subject"); // mail links only
        QTest::addColumn<QRect>("geometry");  // pixels

        test::Fixture f;
        for (const Sent &e : Expected) {
            const ControlRecord &r = screens().screenNamed(e.dialog).record(e.control);
            QTest::addRow("%s %s", e.dialog, e.control)
                << QByteArray(e.dialog) << QByteArray(e.control) << QString::fromLatin1(r.link.text)
                << QString::fromLatin1(r.link.url) << QString::fromLatin1(e.desktop)
                << QString::fromLatin1(e.subject) << pixelRect(r);
        }
    }

    static void dialogs() {
        QTest::addColumn<QByteArray>("dialog");
        QTest::newRow("contact") << QByteArray("contact");
        QTest::newRow("anything") << QByteArray("anything");
        QTest::newRow("links") << QByteArray("links");
    }

private slots:
    void placedLinkHoldsItsStoredValues_data() { placedLinks(); }
    void placedLinkHoldsItsStoredValues() {
        QFETCH(QByteArray, dialog);
        QFETCH(QByteArray, control);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(QRect, geometry);
        test::Fixture f;
        Screen &s = screens().screenNamed(dialog.constData());
        screens().loadHidden(s);
        s.build();

        auto *link = s.window()->findChild<URLLink *>(QString::fromLatin1(control));
        QVERIFY(link);
        QCOMPARE(link->Text(), text);
        QCOMPARE(link->label()->text(), text);
        QCOMPARE(link->URL(), url);
        QCOMPARE(link->ShowToolTip(), false);
        QCOMPARE(link->label()->toolTip(), QString());
        QCOMPARE(link->toolTip(), QString());
        QCOMPARE(link->geometry(), geometry);
    }

    void pressSendsAWellFormedAddress_data() { placedLinks(); }
    void pressSendsAWellFormedAddress() {
        QFETCH(QByteArray, dialog);
        QFETCH(QByteArray, control);
        QFETCH(QString, url);
        QFETCH(QString, desktop);
        QFETCH(QString, subject);
        test::Fixture f;
        Screen &s = shown(dialog.constData());
        QWidget *window = s.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *link = s.control<URLLink>(control.constData());

        // Press where the user sees the text: the part of the label its control does not clip, reached
        // through the window so that whatever lies on top would take the press instead.
        const QRect visible = link->label()->geometry() & link->rect();
        QVERIFY(!visible.isEmpty());
        const QPoint at = link->mapTo(window, visible.center());
        QCOMPARE(window->childAt(at), link->label());
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);

        QCOMPARE(f.shell.opened, QStringList{desktop});
        QVERIFY(f.shell.messages.isEmpty());
        const QString received = f.shell.opened.value(0);
        QCOMPARE(link->URL(), url); // the press rewrites only what it hands over, not what the link holds

        // What the desktop parses must be the address and subject the user meant.
        QVERIFY(QUrl::fromEncoded(received.toUtf8(), QUrl::StrictMode).isValid());
        const QUrl parsed(received);
        QVERIFY(parsed.isValid());
        if (parsed.scheme() == QLatin1String("mailto")) {
            QCOMPARE(parsed.path(), QStringLiteral("quillon@example.com"));
            QCOMPARE(QUrlQuery(parsed).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                     subject);
        } else {
            QCOMPARE(parsed.scheme(), QStringLiteral("http"));
            QVERIFY(subject.isEmpty());
        }

        QCOMPARE(s.state(), ScreenState::Shown);
        QVERIFY(window->isVisible());
    }

    // A link added to a dialog's table without what the desktop must receive for it is not checked.
    void everyPlacedLinkHasAnExpectedAddress_data() { dialogs(); }
    void everyPlacedLinkHasAnExpectedAddress() {
        QFETCH(QByteArray, dialog);
        test::Fixture f;
        QStringList placed, expected;
        for (const ControlRecord &r : screens().screenNamed(dialog.constData()).controlTable())
            if (r.kind == Kind::Hyperlink)
                placed << QString::fromLatin1(r.name);
        for (const Sent &e : Expected)
            if (dialog == e.dialog)
                expected << QString::fromLatin1(e.control);
        placed.sort();
        QVERIFY(!placed.isEmpty());
        QCOMPARE(placed, expected);
    }

    void everyAddressIsUnderAReservedDomain_data() { dialogs(); }
    void everyAddressIsUnderAReservedDomain() {
        QFETCH(QByteArray, dialog);
        test::Fixture f;
        Screen &s = screens().screenNamed(dialog.constData());
        screens().loadHidden(s);
        s.build();

        QStringList hosts;
        for (URLLink *link : s.window()->findChildren<URLLink *>()) {
            const QUrl url(platform::desktopAddress(link->URL()));
            hosts << (url.scheme() == QLatin1String("mailto") ? url.path().section(QLatin1Char('@'), 1)
                                                              : url.host());
        }
        // Addresses written into captions count too, e.g. the mail address in the contact text.
        static const QRegularExpression named(
            QStringLiteral("[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}"));
        QStringList texts;
        for (QLabel *label : s.window()->findChildren<QLabel *>())
            texts << label->text();
        for (QAbstractButton *button : s.window()->findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QString &t : texts)
            for (const QRegularExpressionMatch &m : named.globalMatch(t))
                hosts << m.captured();

        QVERIFY(!hosts.isEmpty());
        for (const QString &host : hosts)
            QVERIFY2(underReservedDomain(host), qPrintable(host));
    }

    void goBackUnloads_data() { dialogs(); }
    void goBackUnloads() {
        QFETCH(QByteArray, dialog);
        test::Fixture f;
        Screen &s = shown(dialog.constData());
        QPointer<QWidget> window = s.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *back = s.window()->findChild<QAbstractButton *>(QStringLiteral("Command1"));
        QVERIFY(back);
        QCOMPARE(back->text(), QStringLiteral("<< GO BACK"));

        QTest::mouseClick(back, Qt::LeftButton);

        QCOMPARE(screens().screenNamed(dialog.constData()).state(), ScreenState::NotLoaded);
        QVERIFY(!window || !window->isVisible());
        QTRY_VERIFY(window.isNull());
        QVERIFY(f.shell.log.isEmpty());
    }

    void focusFollowsTabIndex_data() {
        QTest::addColumn<QByteArray>("dialog");
        QTest::addColumn<QStringList>("order"); // from the focus on showing, one Tab at a time, back round
        QTest::newRow("contact") << QByteArray("contact") << QStringList{"URLLink1", "Command1", "URLLink1"};
        QTest::newRow("anything") << QByteArray("anything")
                                  << QStringList{"Command1", "URLLink1", "URLLink2", "Command1"};
        QTest::newRow("links") << QByteArray("links")
                               << QStringList{"Command1", "URLLink1", "URLLink2", "URLLink3",
                                              "URLLink4", "URLLink5", "URLLink6", "Command1"};
    }

    void focusFollowsTabIndex() {
        QFETCH(QByteArray, dialog);
        QFETCH(QStringList, order);
        test::Fixture f;
        Screen &s = shown(dialog.constData());
        QVERIFY(QTest::qWaitForWindowActive(s.window()));

        for (qsizetype i = 0; i < order.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
        }
        QVERIFY(f.shell.log.isEmpty()); // moving the focus opens nothing
    }
};

QTEST_MAIN(tst_LinkDialogs)
#include "tst_linkdialogs.moc"
