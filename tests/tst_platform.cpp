// The platform layer: starting programs, addresses for the desktop, the program folder.
#include "testshell.h"

#include <QClipboard>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace vs;

namespace {
// The real shell, except that message boxes are recorded instead of waiting for a user.
class RealButQuiet : public Shell {
public:
    QStringList messages;
    void messageBox(QWidget *, const QString &text) override { messages << text; }
};
} // namespace

class tst_platform : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        platform::setShell(nullptr);
        platform::setProgramFolder({});
    }

    void argumentsArriveWhole() {
        // No shell sees the argument: blanks, quotes, separators and substitutions stay as they are.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("a b;$(touch x)'\"`c` & d"));
        RealButQuiet shell;
        platform::setShell(&shell);
        platform::runCommand(QStringLiteral("touch"), {path}, WindowStyle::NormalFocus);
        QTRY_VERIFY(QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QFileInfo(path).fileName()});
        QVERIFY(shell.messages.isEmpty());
    }

    void aProgramThatCannotStartIsReportedAndTheProgramGoesOn() {
        RealButQuiet shell;
        platform::setShell(&shell);
        platform::runCommand(QStringLiteral("/nonexistent/varnok-editor"), {QStringLiteral("x")},
                             WindowStyle::NormalFocus);
        QCOMPARE(shell.messages.size(), 1);
        QVERIFY(shell.messages[0].contains(QStringLiteral("/nonexistent/varnok-editor")));
        platform::runCommand(QStringLiteral("true"), {}, WindowStyle::MinimizedFocus);
        QCOMPARE(shell.messages.size(), 1);
    }

    void desktopAddress_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mail with a blank after the scheme") << "mailto: a@example.com" << "mailto:a@example.com";
        QTest::newRow("mail with a subject") << "mailto:a@example.com?subject=V3S:WOV - Wrong!"
                                              << "mailto:a@example.com?subject=V3S:WOV%20-%20Wrong!";
        QTest::newRow("upper-case scheme") << "MAILTO:  a@example.com" << "mailto:a@example.com";
        QTest::newRow("web page") << "http://kethra.example.org/" << "http://kethra.example.org/";
        QTest::newRow("blank in a path") << "http://example.org/a b" << "http://example.org/a%20b";
        QTest::newRow("escapes kept") << "http://example.org/a%20b" << "http://example.org/a%20b";
    }
    void desktopAddress() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(platform::desktopAddress(stored), expected);
    }

    void messageBoxHasOnlyOkAndTheProgramTitle() {
        QString title, text;
        int buttons = -1;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = int(box->buttons().size());
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            box->button(QMessageBox::Ok)->click();
        });
        platform::messageBox(QStringLiteral("Explorer has opened the directory"));
        QCOMPARE(title, QStringLiteral("Varnok 3S: WOV Information Station"));
        QCOMPARE(text, QStringLiteral("Explorer has opened the directory"));
        QCOMPARE(buttons, 1);
    }

    void programFolderAndCompanionItems() {
        QCOMPARE(platform::programFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(!platform::programFolder().endsWith(QLatin1Char('/')));
        platform::setProgramFolder(QStringLiteral("/"));
        QCOMPARE(platform::companionPath(QStringLiteral("about.txt")), QStringLiteral("/about.txt"));
        platform::setProgramFolder(QStringLiteral("/opt/va rnok"));
        QCOMPARE(platform::companionPath(QStringLiteral("official art")), QStringLiteral("/opt/va rnok/official art"));
    }

    void clipboardTakesPlainTextAsGiven() {
        platform::setClipboard(QStringLiteral("one\r\ntwo"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\ntwo"));
    }
};

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
