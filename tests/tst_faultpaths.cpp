// Where the desktop lets us down: no opener, an opener that fails (each way it can) or never returns,
// companion items missing, no usable home folder, and program folders with awkward names. In every
// case the message is the one stated, the opener gets exactly its argument, and the program goes on
// without waiting for it.
#include "app/startup.h"
#include "controls/urllink.h"
#include "screentest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vs;

namespace {
// The stand-in opener's way out: an exit status, or none at all.
constexpr int NoOpener = -1, NeverReturns = 99;
enum class Home { AsIs, Unset, ReadOnly };
enum class Action { Help, About, Gallery, MailLink, WebLink };
} // namespace
Q_DECLARE_METATYPE(Home)
Q_DECLARE_METATYPE(Action)

class tst_faultpaths : public QObject {
    Q_OBJECT

private slots:
    void table_data() {
        QTest::addColumn<int>("opener");
        QTest::addColumn<QByteArray>("folderName"); // "" for none: the items are missing
        QTest::addColumn<Home>("home");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("message");     // "{item}" stands for the item's path in the program folder
        QTest::addColumn<QByteArray>("argument"); // relative to the program folder, or a whole address

        const QString unable = "Unable to start 'xdg-open'. Please check that it is installed.";
        const QString explorer = "Explorer has opened the directory";
        const QByteArray mail = "mailto:quillon@example.com", web = "http://kethra.example.org/";
        QTest::newRow("no opener: help")
            << NoOpener << QByteArray("plain") << Home::AsIs << Action::Help << unable << QByteArray();
        QTest::newRow("no opener: gallery") << NoOpener << QByteArray("plain") << Home::AsIs
                                            << Action::Gallery << explorer + "|" + unable << QByteArray();
        QTest::newRow("no opener: mail link")
            << NoOpener << QByteArray("plain") << Home::AsIs << Action::MailLink
            << "Unable to load 'mailto: quillon@example.com' : No program could be started to open the "
               "address (Error 2)"
            << QByteArray();

        // Every way the desktop's opener can end, for each thing the program hands it: the exit
        // statuses the desktop's opener uses, and one that never ends (it waits for what it started).
        struct Target {
            const char *name;
            Action action;
            QByteArray argument;
            QString before; // what the program says before anything starts
            QString what;   // how a failure names the item
            QString kind;   // what is missing to open it
        };
        const Target targets[] = {
            {"F1", Action::Help, "/readme.txt", "", "The file '{item}'", "open this kind of file"},
            {"F2", Action::About, "/about.txt", "", "The file '{item}'", "open this kind of file"},
            {"gallery", Action::Gallery, "/official art", explorer, "The folder '{item}'", "show folders"},
            {"mail link", Action::MailLink, mail, "", "'" + QString(mail) + "'", "open this kind of address"},
            {"web link", Action::WebLink, web, "", "'" + QString(web) + "'", "open this kind of address"},
        };
        const struct {
            int status;
            QString reason; // empty: nothing is said
        } outcomes[] = {
            {0, ""},
            {1, "the desktop's opener did not accept it"},
            {2, "*not found"},
            {3, "*nothing set up"},
            {4, "*nothing set up"},
            {5, "the program that opens it stopped with error 5"},
            {NeverReturns, ""},
        };
        for (const Target &t : targets)
            for (const auto &o : outcomes) {
                QString said = t.before;
                if (!o.reason.isEmpty()) {
                    QString reason = o.reason;
                    if (reason == "*nothing set up")
                        reason = "no program is set up to " + t.kind;
                    else if (reason == "*not found")
                        reason = t.action == Action::Gallery  ? "the folder was not found"
                                 : t.argument.startsWith('/') ? "the file was not found"
                                                              : "it was not found";
                    said += (said.isEmpty() ? "" : "|") + t.what + " could not be opened: " + reason + ".";
                }
                QTest::addRow("%s: %s", t.name,
                              o.status == NeverReturns ? "never returns"
                                                       : qPrintable(QStringLiteral("exit %1").arg(o.status)))
                    << o.status << QByteArray("plain") << Home::AsIs << t.action << said << t.argument;
            }
        // Items that are not there are said to be missing, and nothing is started for them.
        QTest::newRow("companion items missing: F1")
            << 0 << QByteArray() << Home::AsIs << Action::Help
            << "The file '{item}/readme.txt' could not be opened: the file was not found." << QByteArray();
        QTest::newRow("companion items missing: gallery")
            << 0 << QByteArray() << Home::AsIs << Action::Gallery
            << explorer + "|The folder '{item}/official art' could not be opened: the folder was not found."
            << QByteArray();

        QTest::newRow("no HOME") << 0 << QByteArray("plain") << Home::Unset << Action::MailLink << "" << mail;
        QTest::newRow("read-only HOME")
            << 0 << QByteArray("plain") << Home::ReadOnly << Action::Help << "" << QByteArray("/readme.txt");
        QTest::newRow("spaces and quotes") << 0 << QByteArray("my \"varnok\" 'files'") << Home::AsIs
                                           << Action::Help << "" << QByteArray("/readme.txt");
        QTest::newRow("shell characters") << 0 << QByteArray("a;b $(touch x) `id` & c|d") << Home::AsIs
                                          << Action::Gallery << explorer << QByteArray("/unofficial art");
        QTest::newRow("not UTF-8") << 0 << QByteArray("caf\xe9 \xff\xfe") << Home::AsIs << Action::Help << ""
                                   << QByteArray("/readme.txt");
    }

    void table() {
        QFETCH(int, opener);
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
        if (opener != NoOpener) {
            QByteArray script = "#!/bin/sh\nprintf '%s' \"$1\" > '" + log + ".part' && /bin/mv '" + log +
                                ".part' '" + log + "'\n";
            script += opener == NeverReturns ? QByteArray("exec /bin/sleep 60 </dev/null >/dev/null 2>&1\n")
                                             : "exit " + QByteArray::number(opener) + "\n";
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
        holdScreens(allScreens());
        Screen &main = test::showScreen("Varnok3main");
        QElapsedTimer clock;
        clock.start();
        switch (action) {
        case Action::Help:
            QTest::keyClick(main.window()->windowHandle(), Qt::Key_F1);
            break;
        case Action::About:
            QTest::keyClick(main.window()->windowHandle(), Qt::Key_F2);
            break;
        case Action::Gallery:
            test::clickAt(
                main, main.control(argument.contains("unofficial") ? "cmdunofficialart" : "cmdofficialart"));
            break;
        case Action::MailLink:
        case Action::WebLink: {
            Screen &dialog = action == Action::MailLink ? static_cast<Screen &>(screens().screen<contact>())
                                                        : screens().screen<links>();
            QTimer::singleShot(0, [&] {
                // Pressed where the user sees its text, through the window.
                auto *link = dialog.control<URLLink>("URLLink1");
                const QPoint at =
                    link->mapTo(dialog.window(), (link->label()->geometry() & link->rect()).center());
                QTest::mousePress(dialog.window()->windowHandle(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(dialog.window()->windowHandle(), Qt::LeftButton, {}, at);
                screens().unload(dialog);
            });
            test::clickAt(main, main.control(action == Action::MailLink ? "cmdcontact" : "cmdlinks"));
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
        // What the opener says by its end comes once it has ended, and nothing more after.
        message.replace(QStringLiteral("{item}"), platform::decodePath(folder + argument));
        QTRY_COMPARE_WITH_TIMEOUT(shell.messages.join('|'), message, 5000);
        QTest::qWait(opener == NeverReturns ? 500 : 200);
        QCOMPARE(shell.messages.join('|'), message);
        if (argument.isEmpty())
            QVERIFY2(!QFile::exists(QFile::decodeName(log)), "the opener was started");
        // The program goes on, and waited for nobody.
        QCOMPARE(shell.ends, 0);
        QCOMPARE(main.state(), ScreenState::Shown);
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
    }
};

QTEST_MAIN(tst_faultpaths)
#include "tst_faultpaths.moc"
