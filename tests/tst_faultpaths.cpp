// Where the desktop lets us down: no opener, an opener that fails or never returns, companion items
// missing, no usable home folder, and program folders with awkward names. In every case the message
// is the one stated, the opener gets exactly its argument, and the program goes on.
#include "controls/urllink.h"
#include "screentest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vs;

namespace {
enum class Opener { Missing, Records, Fails, NeverReturns };
enum class Home { AsIs, Unset, ReadOnly };
enum class Action { Help, Gallery, MailLink };
} // namespace
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Home)
Q_DECLARE_METATYPE(Action)

class tst_faultpaths : public QObject {
    Q_OBJECT

private slots:
    void table_data() {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QByteArray>("folderName"); // "" for none: the items are missing
        QTest::addColumn<Home>("home");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("argument"); // relative to the program folder, or a whole address

        const QString unable = "Unable to start 'xdg-open'. Please check that it is installed.";
        const QString explorer = "Explorer has opened the directory";
        const QByteArray mail = "mailto:quillon@example.com";
        QTest::newRow("no opener: help")
            << Opener::Missing << QByteArray("plain") << Home::AsIs << Action::Help << unable << QByteArray();
        QTest::newRow("no opener: gallery") << Opener::Missing << QByteArray("plain") << Home::AsIs
                                            << Action::Gallery << explorer + "|" + unable << QByteArray();
        QTest::newRow("no opener: mail link")
            << Opener::Missing << QByteArray("plain") << Home::AsIs << Action::MailLink
            << "Unable to load 'mailto: quillon@example.com' : No program could be started to open the "
               "address (Error 2)"
            << QByteArray();
        QTest::newRow("opener fails") << Opener::Fails << QByteArray("plain") << Home::AsIs << Action::Help
                                      << "" << QByteArray("/readme.txt");
        QTest::newRow("opener never returns") << Opener::NeverReturns << QByteArray("plain") << Home::AsIs
                                              << Action::Gallery << explorer << QByteArray("/official art");
        QTest::newRow("companion items missing") << Opener::Records << QByteArray() << Home::AsIs
                                                 << Action::Help << "" << QByteArray("/readme.txt");
        QTest::newRow("no HOME") << Opener::Records << QByteArray("plain") << Home::Unset << Action::MailLink
                                 << "" << mail;
        QTest::newRow("read-only HOME") << Opener::Records << QByteArray("plain") << Home::ReadOnly
                                        << Action::Help << "" << QByteArray("/readme.txt");
        QTest::newRow("spaces and quotes") << Opener::Records << QByteArray("my \"varnok\" 'files'")
                                           << Home::AsIs << Action::Help << "" << QByteArray("/readme.txt");
        QTest::newRow("shell characters")
            << Opener::Records << QByteArray("a;b $(touch x) `id` & c|d") << Home::AsIs << Action::Gallery
            << explorer << QByteArray("/unofficial art");
        QTest::newRow("not UTF-8") << Opener::Records << QByteArray("caf\xe9 \xff\xfe") << Home::AsIs
                                   << Action::Help << "" << QByteArray("/readme.txt");
    }

    void table() {
        QFETCH(Opener, opener);
        QFETCH(QByteArray, folderName);
        QFETCH(Home, home);
        QFETCH(Action, action);
        QFETCH(QString, message);
        QFETCH(QByteArray, argument);

        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        // The stand-in opener writes down the bytes of its one argument, then does as the row says.
        const QByteArray bin = root + "/bin", log = root + "/opener.log";
        QVERIFY(::mkdir(bin.constData(), 0700) == 0);
        if (opener != Opener::Missing) {
            QByteArray script = "#!/bin/sh\nprintf '%s' \"$1\" > '" + log + ".part' && /bin/mv '" + log +
                                ".part' '" + log + "'\n";
            script += opener == Opener::Fails          ? "exit 3\n"
                      : opener == Opener::NeverReturns ? "exec /bin/sleep 60 </dev/null >/dev/null 2>&1\n"
                                                       : "";
            QFile f(QFile::decodeName(bin + "/xdg-open"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(script);
            f.close();
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        }
        QByteArray folder = root + "/" + (folderName.isEmpty() ? QByteArray("empty") : folderName);
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        if (!folderName.isEmpty())
            for (const char *item : {"/readme.txt", "/about.txt", "/official art", "/unofficial art"})
                QVERIFY(QString(item).contains('.')
                            ? ::close(::open((folder + item).constData(), O_CREAT | O_WRONLY, 0600)) == 0
                            : ::mkdir((folder + item).constData(), 0700) == 0);

        // A failed check returns at once: what the row changed is put back all the same, so the
        // next row does not run on this row's folders.
        struct RowEnvironment {
            const QByteArray path = qgetenv("PATH"), home = qgetenv("HOME");
            QByteArray readOnlyHome;
            ~RowEnvironment() {
                test::restoreSeams();
                qputenv("PATH", path);
                if (home.isNull())
                    qunsetenv("HOME");
                else
                    qputenv("HOME", home);
                if (!readOnlyHome.isEmpty())
                    ::chmod(readOnlyHome.constData(), 0700);
            }
        } saved;
        qputenv("PATH", bin); // the stand-in is the only opener there is
        if (home == Home::Unset)
            qunsetenv("HOME");
        if (home == Home::ReadOnly) {
            saved.readOnlyHome = root + "/home";
            QVERIFY(::mkdir(saved.readOnlyHome.constData(), 0500) == 0);
            qputenv("HOME", saved.readOnlyHome);
        }

        test::QuietShell shell;
        platform::setShell(&shell);
        platform::setProgramFolder(platform::decodePath(folder));
        screens().reset();
        screens().setScreens(allScreens());
        Screen &main = test::showScreen("Varnok3main");
        QElapsedTimer clock;
        clock.start();
        switch (action) {
        case Action::Help:
            QTest::keyClick(main.window()->windowHandle(), Qt::Key_F1);
            break;
        case Action::Gallery:
            test::clickAt(
                main, main.control(argument.contains("unofficial") ? "cmdunofficialart" : "cmdofficialart"));
            break;
        case Action::MailLink: {
            Screen &dialog = screens().screen<contact>();
            QTimer::singleShot(0, [&] {
                // Pressed where the user sees its text, through the window.
                auto *link = dialog.control<URLLink>("URLLink1");
                const QPoint at =
                    link->mapTo(dialog.window(), (link->label()->geometry() & link->rect()).center());
                QTest::mousePress(dialog.window()->windowHandle(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(dialog.window()->windowHandle(), Qt::LeftButton, {}, at);
                screens().unload(dialog);
            });
            test::clickAt(main, main.control("cmdcontact"));
            break;
        }
        }
        const qint64 took = clock.elapsed();

        if (!argument.isEmpty()) {
            const QByteArray expected = argument.startsWith('/') ? folder + argument : argument;
            QFile got(QFile::decodeName(log));
            QTRY_VERIFY_WITH_TIMEOUT(got.exists(), 10000);
            QVERIFY(got.open(QIODevice::ReadOnly));
            QCOMPARE(got.readAll(), expected);
        }
        QCOMPARE(shell.messages.join('|'), message);
        // The program goes on, and waited for nobody.
        QCOMPARE(shell.ends, 0);
        QCOMPARE(main.state(), ScreenState::Shown);
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
    }
};

QTEST_MAIN(tst_faultpaths)
#include "tst_faultpaths.moc"
