// The platform layer: starting programs, addresses for the desktop, the program folder.
#include "app/system/addresses.h"
#include "app/system/product.h"
#include "app/system/spawn.h"
#include "app/system/windowsystem.h"
#include "testshell.h"

#include <QClipboard>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vs;

class tst_platform : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { test::restoreSeams(); }

    // No shell sees the argument, so blanks, quotes, separators and substitutions stay as they
    // are.
    void argumentsArriveWhole() {
        // No shell sees the argument: blanks, quotes, separators and substitutions stay as they are.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A single name holding a blank, a semicolon, a command substitution, both quote kinds,
        // backticks and an ampersand; if any shell parsed it, touch would get several arguments or
        // run a command, and more than one file would appear.
        const QString path = dir.filePath(QStringLiteral("a b;$(touch x)'\"`c` & d"));
        test::QuietShell shell;
        platform::setShell(&shell);
        platform::runCommand(QStringLiteral("touch"), {path}, WindowStyle::NormalFocus);
        // touch runs as a process of its own, so the file is waited for rather than looked for at
        // once.
        QTRY_VERIFY(QFileInfo::exists(path));
        // Exactly one entry, named in full: a split at the blank or the semicolon, or the
        // substituted touch x, would leave extra files here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(path).fileName()});
        QVERIFY(shell.messages.isEmpty());
    }

    void aProgramThatCannotStartIsReportedAndTheProgramGoesOn() {
        test::QuietShell shell;
        platform::setShell(&shell);
        // The path cannot exist, so starting fails; the case expects exactly one message, and it
        // must name the program that would not start.
        platform::runCommand(QStringLiteral("/nonexistent/varnok-editor"), {QStringLiteral("x")},
                             WindowStyle::NormalFocus);
        QCOMPARE(shell.messages.size(), 1);
        QVERIFY(shell.messages[0].contains(QStringLiteral("/nonexistent/varnok-editor")));
        // A second command after the failure adds no message, so a failed start leaves runCommand
        // usable for the next call.
        platform::runCommand(QStringLiteral("true"), {}, WindowStyle::MinimizedFocus);
        QCOMPARE(shell.messages.size(), 1);
    }

    void theDesktopsOpenerGetsTheAddressAsWritten_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        // "%2" is an escape cut short, so any decoding or re-encoding on the way to the opener
        // would change what it writes down.
        QTest::newRow("stray percent") << "http://example.com/%41%2" << true;
        QTest::newRow("blanks and quotes") << "http://example.org/a b'c\"d" << true;
        // An empty address is refused with OpenError::InvalidAddress, and the case returns before
        // looking for the opener's file.
        QTest::newRow("empty") << "" << false;
    }
    void theDesktopsOpenerGetsTheAddressAsWritten() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // A stand-in opener first on the search path writes down the one argument it was given.
        QTemporaryDir dir;
        QFile opener(dir.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.got\"\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // The temporary folder is put first on the search path so this opener is found before any
        // installed one; PATH is put back straight after the call, before any check can end the
        // case.
        qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
        const OpenResult result = Shell().openAddress(nullptr, address);
        qputenv("PATH", path);
        QCOMPARE(result.ok, opened);
        if (!opened) {
            QCOMPARE(result.number, int(OpenError::InvalidAddress));
            return;
        }
        QFile got(dir.filePath("xdg-open.got"));
        // The opener runs apart from this process, so the case waits for its file to appear and
        // fill.
        QTRY_VERIFY(got.exists() && got.size() > 0);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(got.readAll()), address);
    }

    void desktopAddress_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // In mail addresses, blanks after the scheme go, the scheme becomes lower case, and a
        // subject's blanks become %20. Web and other addresses pass as written, escapes and stray
        // percents included. Paths become file addresses, and relative ones are resolved against
        // the program folder: "maps/ice #2.v3m" becomes /opt/varnok/maps/ice #2.v3m, with the
        // blank written as %20 and '#' as %23.
        QTest::newRow("mail with a blank after the scheme") << "mailto: a@example.com"
                                                            << "mailto:a@example.com";
        QTest::newRow("mail with a subject") << "mailto:a@example.com?subject=V3S:WOV - Wrong!"
                                             << "mailto:a@example.com?subject=V3S:WOV%20-%20Wrong!";
        QTest::newRow("upper-case scheme") << "MAILTO:  a@example.com"
                                           << "mailto:a@example.com";
        QTest::newRow("web page") << "http://kethra.example.org/"
                                  << "http://kethra.example.org/";
        QTest::newRow("web address as written") << "http://example.org/a b?q=1#top"
                                                << "http://example.org/a b?q=1#top";
        QTest::newRow("escapes kept") << "http://example.org/a%20b"
                                      << "http://example.org/a%20b";
        QTest::newRow("one stray percent") << "http://example.com/%41%2"
                                           << "http://example.com/%41%2";
        QTest::newRow("other scheme") << "ftp://files.example.net/maps/"
                                      << "ftp://files.example.net/maps/";
        QTest::newRow("absolute path") << "/srv/maps/desert map.v3m"
                                       << "file:///srv/maps/desert%20map.v3m";
        QTest::newRow("path beside the program") << "maps/ice #2.v3m"
                                                 << "file:///opt/varnok/maps/ice%20%232.v3m";
    }
    void desktopAddress() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // A fixed program folder gives the relative-path row a known base; it is cleared again
        // after the comparison.
        platform::setProgramFolder(QStringLiteral("/opt/varnok"));
        QCOMPARE(platform::desktopAddress(stored), expected);
        platform::setProgramFolder({});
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

    // Window managers draw the title bold and add an icon and buttons; a box sized to its short text
    // alone cut the title to "Varnok 3S: WOV Information" and "...".
    void messageBoxIsWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short text") << "Explorer has opened the directory";
        QTest::newRow("one word") << "OK";
    }
    void messageBoxIsWideEnoughForItsTitle() {
        QFETCH(QString, text);
        int width = 0;
        // As above, the timer reads the box from inside its modal loop; closing it ends the
        // messageBox call.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            width = box->width();
            box->close();
        });
        platform::messageBox(text);
        QFont bold = QApplication::font();
        bold.setBold(true);
        bold.setPixelSize(15);
        // The title is measured bold at 15 px, and the box must leave 4 × 24 px beside it: a title
        // 300 px wide needs a box at least 396 px wide.
        const int title = QFontMetrics(bold).horizontalAdvance(ProgramTitle);
        QVERIFY2(width >= title + 4 * 24,
                 qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(width).arg(title)));
    }

    // Frames are centred on frames; where the window system draws none (here) the frame is the window.
    void windowsAreCentredOnTheArea_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("area");
        // An odd size cannot centre to the exact pixel, hence the one-pixel tolerance below; the
        // last row's area starts away from the origin and is exactly as wide as the window, so the
        // frame's left edge must land on 221.
        QTest::newRow("even in even") << QSize(400, 200) << QRect(0, 0, 800, 800);
        QTest::newRow("odd in even") << QSize(409, 213) << QRect(0, 0, 800, 800);
        QTest::newRow("over a window off the origin") << QSize(837, 686) << QRect(221, 156, 837, 711);
    }
    void windowsAreCentredOnTheArea() {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        QWidget w;
        w.setFixedSize(window);
        // Placed before show; the frame is read only once the window is exposed, when the window
        // system has put it in place.
        windowsystem::centreFrame(&w, area);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRectF frame = w.frameGeometry();
        QVERIFY2(
            qAbs(frame.center().x() - QRectF(area).center().x()) <= 1 &&
                qAbs(frame.center().y() - QRectF(area).center().y()) <= 1,
            qPrintable(QStringLiteral("frame centre %1,%2").arg(frame.center().x()).arg(frame.center().y())));
        // Centring moves the window and must not resize it.
        QCOMPARE(w.size(), window);
    }

    void namesThatAreNotUtf8TravelWhole() {
        // Every byte value but zero, which no path can hold; the second name mixes valid UTF-8
        // sequences with bytes UTF-8 does not allow, and both must come back byte for byte after
        // decodePath and encodePath.
        QByteArray every;
        for (int b = 1; b < 256; ++b)
            every += char(b);
        for (const QByteArray &name :
             {every, QByteArray("caf\xe9 d\xc3\xa9j\xe0 \xed\xa0\x80 \xf0\x9f\x9a\x80\xff")})
            QCOMPARE(platform::encodePath(platform::decodePath(name)), name);
        // Valid UTF-8 still decodes to ordinary characters.
        QCOMPARE(platform::decodePath("d\xc3\xa9j\xc3\xa0"), QStringLiteral("d\u00e9j\u00e0"));
    }

    void companionItemsInAFolderNotNamedInUtf8() {
        QTemporaryDir dir;
        // A folder name that is not UTF-8 and holds shell characters, made with the raw bytes
        // through mkdir.
        const QByteArray folder = QFile::encodeName(dir.path()) + "/V3 caf\xe9 ;$(x) `y` \"q\" \xff";
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        // The program finds the folder it was started from, byte for byte.
        QFile self(QCoreApplication::applicationFilePath());
        QVERIFY(self.open(QIODevice::ReadOnly));
        // A copy of this test binary is written into that folder, so the copy runs from there.
        const QByteArray program = self.readAll(), copy = folder + "/tst_platform";
        const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT, 0700);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, program.constData(), size_t(program.size())), ssize_t(program.size()));
        ::close(fd);
        const QString report = dir.filePath(QStringLiteral("folder.hex"));
        // Set only around the start so the copy inherits it and takes the reporting branch in
        // main; it is cleared before any check can return.
        qputenv("VARNOK_PRINT_PROGRAM_FOLDER", QFile::encodeName(report));
        const bool started = platform::startDetached(platform::decodePath(copy), {});
        qunsetenv("VARNOK_PRINT_PROGRAM_FOLDER");
        QVERIFY(started);
        QFile got(report);
        // The copy starts a whole QApplication before it writes, hence the long wait.
        QTRY_VERIFY_WITH_TIMEOUT(got.size() > 0, 30000);
        QVERIFY(got.open(QIODevice::ReadOnly));
        // Compared in hex, as main writes it, so any byte changed in the folder's name shows.
        QCOMPARE(got.readAll(), folder.toHex());
        // And a program started with a companion item gets exactly that name.
        test::QuietShell shell;
        platform::setShell(&shell);
        platform::setProgramFolder(platform::decodePath(folder));
        platform::runCommand(QStringLiteral("touch"), {platform::companionPath(QStringLiteral("readme.txt"))},
                             WindowStyle::NormalFocus);
        // The file is looked for under the raw bytes of the folder, so companionPath and
        // runCommand must have carried them unchanged.
        QTRY_VERIFY(::access((folder + "/readme.txt").constData(), F_OK) == 0);
        QVERIFY(shell.messages.isEmpty());
    }

    void programFolderAndCompanionItems() {
        // With no folder set, programFolder is the binary's folder, with no slash at the end.
        QCOMPARE(platform::programFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(!platform::programFolder().endsWith(QLatin1Char('/')));
        platform::setProgramFolder(QStringLiteral("/"));
        // With the root as folder the join gives one slash, not two.
        QCOMPARE(platform::companionPath(QStringLiteral("about.txt")), QStringLiteral("/about.txt"));
        platform::setProgramFolder(QStringLiteral("/opt/va rnok"));
        QCOMPARE(platform::companionPath(QStringLiteral("official art")),
                 QStringLiteral("/opt/va rnok/official art"));
    }

    void clipboardTakesPlainTextAsGiven() {
        // Line ends are kept as given; CR LF is not turned into LF.
        platform::setClipboard(QStringLiteral("one\r\ntwo"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\ntwo"));
    }
};

// A child run from a copied binary says, in hex, the bytes of the folder it finds itself in.
int main(int argc, char *argv[]) {
    // main is written out here so that one binary serves both as the test and as the copy started
    // in companionItemsInAFolderNotNamedInUtf8.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("VARNOK_PRINT_PROGRAM_FOLDER")) {
        QFile out(qEnvironmentVariable("VARNOK_PRINT_PROGRAM_FOLDER"));
        // The copy exits with 0 only when the report file opens and the hex of its folder is
        // written; it runs no cases.
        return out.open(QIODevice::WriteOnly) &&
                       out.write(platform::encodePath(platform::programFolder()).toHex()) > 0
                   ? 0
                   : 1;
    }
    tst_platform t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_platform.moc"
