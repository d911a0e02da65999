// Start-up and the splash: load order, seeding, the picture pick, Change Picture and Continue.
#include "screens/findplaces.h"
#include "screens/varnok3splash.h"
#include "testcase.h"

#include <QProcess>
#include <QtTest>

using namespace vs;

// Each slot works through the shell() and screens() that test::TestCase provides; picture() casts
// a named control to PictureControl so that tests can compare the pictures' cache keys.
class tst_startup : public test::TestCase {
    Q_OBJECT

    PictureControl *picture(Screen &s, const char *name) { return s.control<PictureControl>(name); }

private slots:
    void loadsTheOtherScreensInOrderBeforeSeeding() {
        QStringList &log = shell().log;
        // The observer writes each load, seed and show as "event name" into the shell's log, so
        // the whole start-up order can be compared as one list.
        screens().observer = [&](const char *event, const char *name) {
            log << QStringLiteral("%1 %2").arg(QLatin1String(event), QLatin1String(name));
        };
        // Showing the splash alone sets off the chain: every other screen loads first, "seed"
        // follows the last load, and only then does the splash appear.
        screens().show(screens().screen<Varnok3splash>(), ShowMode::Modeless);
        const QStringList expected = {"load Varnok3splash",     "load Varnok3main",  "load Overview",
                                      "load Storyline",         "load Requirements", "load terrianpre",
                                      "load worldsandterrians", "load Housesmajor",  "load housessub",
                                      "load Buildingandunits",  "load contact",      "load anything",
                                      "load Thingswewanttosee", "load links",        "seed",
                                      "show Varnok3splash"};
        QCOMPARE(log, expected);
        // Every screen but the Find window, which nothing builds before its first Ctrl+F.
        for (const auto &e : allScreens())
            if (QByteArray(e.name) != "Varnok3splash")
                QCOMPARE(screens().screen(e).state(),
                         QByteArray(e.name) == "Find" ? ScreenState::NotLoaded : ScreenState::LoadedHidden);
        // The search corpus is still unbuilt, since the Find screen has not been loaded.
        QVERIFY(!find::corpusBuilt());
    }

    void firstDrawIsTheSameInEveryRun() {
        // Two fresh processes, neither seeded: their first draws must agree.
        QStringList draws;
        // Each run starts this same binary with VARNOK_PRINT_FIRST_DRAW set, so main prints one
        // unseeded draw and exits before any test runs.
        for (int run = 0; run < 2; ++run) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VARNOK_PRINT_FIRST_DRAW"), QStringLiteral("1"));
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            draws << QString::fromLatin1(p.readAllStandardOutput()).trimmed();
            // Runs a few milliseconds apart see different clocks, so equal outputs show that the
            // first draw does not depend on the time.
            QThread::msleep(5); // a different clock, in case anything seeded from it
        }
        QVERIFY(!draws[0].isEmpty());
        QCOMPARE(draws[0], draws[1]);
        const double r = draws[0].toDouble();
        QVERIFY(r >= 0 && r < 1);
    }

    void generatorDrawsUniformlyAndSeedsFromTheClock() {
        Random a, b;
        a.seed(1000);
        b.seed(1001);
        // Neighbouring seeds must already differ in their first draw.
        QVERIFY(a.draw() != b.draw());
        Random c;
        int buckets[10] = {};
        for (int i = 0; i < 100000; ++i) {
            const double r = c.draw();
            QVERIFY(r >= 0 && r < 1);
            // int(r * 10) sends r to buckets 0 to 9; for example, 0.37 lands in bucket 3. With
            // 100000 draws each bucket expects 10000, and the check below allows 500 either way.
            ++buckets[int(r * 10)];
        }
        for (int n : buckets)
            QVERIFY2(n > 9500 && n < 10500, qPrintable(QString::number(n)));
        Shell real;
        const std::uint64_t before = real.random().state();
        // seed() on a real Shell must move the generator away from the state it had before.
        real.seed();
        QVERIFY(real.random().state() != before);
    }

    void pickShowsTheStoreNumberedKPlusTwo_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("store");
        // Both ends of [k/10, (k+1)/10) must give store k+2; for example, k=3 tries 0.3 and
        // 0.3999, and both expect Image5.
        for (int k = 0; k < 10; ++k) {
            QTest::addRow("k=%d low", k) << k / 10.0 << k + 2;
            QTest::addRow("k=%d high", k) << (k + 0.999) / 10.0 << k + 2;
        }
    }
    void pickShowsTheStoreNumberedKPlusTwo() {
        QFETCH(double, r);
        QFETCH(int, store);
        QCOMPARE(Varnok3splash::storeFor(r), store);
        shell().draws = {0.0, r}; // Requirements takes the first draw as it loads
        Screen &splash = screens().screen<Varnok3splash>();
        screens().loadHidden(splash);
        // Image1 must carry the chosen store's picture at 8,8 in 640x480, while the store control
        // itself stays hidden.
        const QByteArray name = "Image" + QByteArray::number(store);
        QCOMPARE(picture(splash, "Image1")->picture().cacheKey(),
                 picture(splash, name.constData())->picture().cacheKey());
        QCOMPARE(picture(splash, "Image1")->geometry(), QRect(8, 8, 640, 480));
        QVERIFY(!picture(splash, name.constData())->isVisible());
    }

    void changePictureSeedsAndPicksAgain() {
        // 0.95 gives k = 9, so the store is Image11, whose picture Image1 is expected to hold
        // after Change Picture.
        shell().draws = {0.0, 0.0, 0.95, 0.95}; // the first for Requirements as it loads
        Screen &splash = screens().screen<Varnok3splash>();
        screens().show(splash, ShowMode::Modeless);
        const qint64 first = picture(splash, "Image11")->picture().cacheKey();
        shell().log.clear();
        QTest::mouseClick(splash.control("Command2"), Qt::LeftButton);
        // Change Picture only reseeds: nothing is loaded or shown again.
        QCOMPARE(shell().log, QStringList{"seed"});
        QCOMPARE(picture(splash, "Image1")->picture().cacheKey(), first);
        // The same picture again leaves the window as it was.
        const QImage before = splash.window()->grab().toImage();
        QTest::mouseClick(splash.control("Command2"), Qt::LeftButton);
        // Picking the same store a second time must leave every pixel of the window unchanged.
        QCOMPARE(splash.window()->grab().toImage(), before);
    }

    void continueShowsTheMainMenuAndUnloadsTheSplash() {
        Screen &splash = screens().screen<Varnok3splash>();
        screens().show(splash, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowActive(splash.window()));
        QCOMPARE(QApplication::focusWidget(), splash.control("Command1"));
        // The main menu's window is built and remembered before Continue, so the later compare
        // proves that Continue showed this same window.
        screens().screen<Varnok3main>().build();
        QWidget *mainBefore = screens().screen<Varnok3main>().window();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter: "Continue >>" has the focus
        QCOMPARE(splash.state(), ScreenState::NotLoaded);
        Screen &main = screens().screen<Varnok3main>();
        QCOMPARE(main.state(), ScreenState::Shown);
        QCOMPARE(main.window(), mainBefore); // shown as start-up built it, not rebuilt
        QVERIFY(main.window()->isVisible());
    }
};

// A child run prints its first unseeded draw and leaves.
int main(int argc, char *argv[]) {
    // A child run must print and leave before any QApplication or test object is made.
    if (qEnvironmentVariableIsSet("VARNOK_PRINT_FIRST_DRAW")) {
        std::printf("%.17g\n", vs::platform::draw());
        return 0;
    }
    // main is written by hand instead of using QTEST_MAIN, so that the environment check above
    // runs first.
    QApplication app(argc, argv);
    tst_startup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_startup.moc"
