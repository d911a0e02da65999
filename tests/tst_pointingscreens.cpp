// The screens that answer the pointer: the major houses' zones, the worlds column and its preview,
// the terrain viewer, and the requirements' insignia pick.
#include "app/resources/assets.h"
#include "app/startup.h"
#include "screens/contentscreen.h"
#include "screentest.h"
#include "testcase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextBlock>

using namespace vs;
using Path = QList<QPoint>; // pointer positions in twips, moved through in order
Q_DECLARE_METATYPE(Path)

namespace {
// Which hidden store's picture a picture control shows.
QString storeShown(Screen &s, const char *viewer, std::initializer_list<const char *> stores) {
    // `shown` is null when the viewer holds no picture, so the loop then matches nothing. Stores
    // are compared by asset pointer, not by pixels, and the first listed store whose asset is the
    // same object wins.
    const assets::Row *shown = s.control<PictureControl>(viewer)->asset();
    for (const char *store : stores)
        if (shown && s.control<PictureControl>(store)->asset() == shown)
            return QLatin1String(store);
    // An empty string means the viewer is blank or shows a picture held by none of the listed
    // stores.
    return {};
}
} // namespace

// Each test shows its screen through test::showScreen, and several close a screen and open it
// again to check that nothing from the last opening carries over.
class tst_pointingscreens : public test::TestCase {
    Q_OBJECT

    static QString housePanel(Screen &s) {
        // The four labels are joined with '|', so an empty panel reads "|||": three separators
        // between four empty texts.
        QStringList shown;
        for (const char *name : {"namechange", "worldchange", "insigniachange", "colourchange"})
            shown << s.control<QLabel>(name)->text();
        return shown.join('|');
    }

private slots:
    // Each row is a pointer path, the panel expected once the path ends, and the text asset key
    // expected in Text1. An empty key means Text1 stays empty.
    void majorHousesFollowThePointer_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("text");
        // The three starting points, one in each house's zone, in twips.
        const QPoint cv{60, 2000}, dk{2200, 1000}, sl{4600, 1000};
        const QString corvane = "Corvane|Miravel|Hawk|Blue", drakmoor = "Drakmoor|Torrak Prime|Ram|Red",
                      sylthe = "Sylthe|Ostra Velis|Snake|Green", blank = "|||";
        QTest::newRow("Corvane zone") << Path{cv} << corvane << "Housesmajor.CorvaneText";
        QTest::newRow("Drakmoor zone") << Path{dk} << drakmoor << "Housesmajor.DrakmoorText";
        QTest::newRow("Sylthe zone") << Path{sl} << sylthe << "Housesmajor.SyltheText";
        // The path crosses from Corvane's point through {2060, 1000} to Drakmoor's. The last zone
        // entered decides the panel, so Corvane's values are replaced.
        QTest::newRow("zone to zone") << Path{cv, {2060, 1000}, dk} << drakmoor << "Housesmajor.DrakmoorText";
        QTest::newRow("vertical reset strip") << Path{sl, {7300, 1000}} << blank << "";
        QTest::newRow("horizontal reset strip") << Path{dk, {5000, 5100}} << blank << "";
        // These rows end on a control drawn over a zone. The panel keeps what the previous zone
        // set instead of taking the zone underneath.
        QTest::newRow("insignia in front of a zone")
            << Path{cv, {3000, 1000}} << corvane << "Housesmajor.CorvaneText";
        QTest::newRow("name in front of a zone")
            << Path{sl, {1000, 2200}} << sylthe << "Housesmajor.SyltheText";
        QTest::newRow("world in front of a zone")
            << Path{dk, {5000, 3000}} << drakmoor << "Housesmajor.DrakmoorText";
        QTest::newRow("bare strip between zones")
            << Path{cv, {2100, 1500}} << corvane << "Housesmajor.CorvaneText";
        // Each point is visited once, directly. Going from {60, 2000} to {10500, 500} never lands
        // on the strip at x 7300, so the panel keeps Corvane.
        QTest::newRow("jump over the strip")
            << Path{cv, {10500, 500}} << corvane << "Housesmajor.CorvaneText";
        QTest::newRow("field label") << Path{dk, {8000, 1000}} << drakmoor << "Housesmajor.DrakmoorText";
        // The walk starts on the button, not in a zone. Ending on a world control then leaves the
        // panel blank, because no zone was ever entered.
        QTest::newRow("button up onto a world") << Path{{3000, 4300}, {5000, 3000}} << blank << "";
        QTest::newRow("text box") << Path{sl, {3000, 7000}} << sylthe << "Housesmajor.SyltheText";
    }
    void majorHousesFollowThePointer() {
        QFETCH(Path, path);
        QFETCH(QString, panel);
        QFETCH(QString, text);
        Screen &s = test::showScreen("Housesmajor");
        // A freshly shown screen starts with every panel label empty.
        QCOMPARE(housePanel(s), QStringLiteral("|||"));
        // Every path then begins with a real move from the same known place.
        test::pointAt(s, {2120, 3000}); // start on bare window
        for (QPoint p : path)
            test::pointAt(s, p);
        QCOMPARE(housePanel(s), panel);
        // `assets::text` is looked up only for a non-empty key, so a blank row expects Text1 to be
        // empty.
        QCOMPARE(s.control<QPlainTextEdit>("Text1")->toPlainText(),
                 text.isEmpty() ? QString() : assets::text(text));
    }

    void majorHousesTypingCopyAndReopening() {
        Screen &s = test::showScreen("Housesmajor");
        auto *text = s.control<QPlainTextEdit>("Text1");
        // Command3 holds the focus when the screen opens.
        QCOMPARE(QApplication::focusWidget(), s.control("Command3"));
        // Empty: select all only moves the focus; copy leaves nothing to paste.
        test::clickAt(s, s.control("Command3"));
        QCOMPARE(QApplication::focusWidget(), text);
        QVERIFY(text->textCursor().selectedText().isEmpty());
        // The clipboard is seeded with "old" so that the check below proves copy emptied it,
        // rather than just leaving it as it was.
        shell().clipboard = QStringLiteral("old");
        test::clickAt(s, s.control("Command2"));
        QCOMPARE(shell().clipboard, QString());

        // Moving from bare window into Corvane's zone fills Text1 with Corvane's text.
        test::pointAt(s, {2120, 3000});
        test::pointAt(s, {60, 2000});
        text->setFocus();
        // Ctrl+End puts the caret after the loaded text, so the typed words are appended to it.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, " Mine.");
        test::clickAt(s, s.control("Command2"));
        QCOMPARE(shell().clipboard, assets::text("Housesmajor.CorvaneText") + " Mine.");
        test::clickAt(s, s.control("Command3"));
        // 939 is the length of Corvane's text that this check relies on. " Mine." adds 6
        // characters: space, M, i, n, e and the full stop.
        QCOMPARE(text->textCursor().selectedText().size(), 939 + 6);
        // The next hover replaces what was typed.
        test::pointAt(s, {40, 2100});
        // {40, 2100} is another point in Corvane's zone. Hovering there reloads the asset text
        // over the edit.
        QCOMPARE(text->toPlainText(), assets::text("Housesmajor.CorvaneText"));

        test::clickAt(s, s.control("Command1"));
        // Command1 unloads the screen, so the next showScreen builds it again.
        QCOMPARE(s.state(), ScreenState::NotLoaded);
        Screen &again = test::showScreen("Housesmajor");
        // The reopened screen starts blank again, with an empty panel and an empty Text1.
        QCOMPARE(housePanel(again), QStringLiteral("|||"));
        QVERIFY(again.control<QPlainTextEdit>("Text1")->toPlainText().isEmpty());
    }

    void worldsDescribeThePointedWorld_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("text");
        // Vhoral's picture point, reused as the first step of several paths.
        const QPoint vhoral{1000, 3500};
        QTest::newRow("desert picture") << Path{vhoral} << "worldsandterrians.VhoralText";
        QTest::newRow("desert name") << Path{{1000, 2400}} << "worldsandterrians.VhoralText";
        QTest::newRow("water picture") << Path{{1000, 5000}} << "worldsandterrians.MiravelText";
        QTest::newRow("water name") << Path{{1000, 4300}} << "worldsandterrians.MiravelText";
        QTest::newRow("industrial picture") << Path{{1000, 7000}} << "worldsandterrians.TorrakPrimeText";
        QTest::newRow("industrial name") << Path{{1000, 6400}} << "worldsandterrians.TorrakPrimeText";
        QTest::newRow("ice picture") << Path{{1000, 9000}} << "worldsandterrians.OstraVelisText";
        QTest::newRow("ice name beside the column")
            << Path{{2200, 8400}} << "worldsandterrians.OstraVelisText";
        // From the desert picture, {1000, 4210} lands on the water name just below it. The label
        // switches to Miravel's text.
        QTest::newRow("name touching the picture above")
            << Path{vhoral, {1000, 4210}} << "worldsandterrians.MiravelText";
        // Expecting "" means the label is emptied.
        QTest::newRow("reset beside a narrow name") << Path{vhoral, {1900, 4300}} << "";
        QTest::newRow("reset towards the description") << Path{vhoral, {2400, 5000}} << "";
        QTest::newRow("straight into the description")
            << Path{vhoral, {5000, 5000}} << "worldsandterrians.VhoralText";
        QTest::newRow("up onto the introduction")
            << Path{{1000, 2400}, {1000, 1000}} << "worldsandterrians.VhoralText";
        // Moving from Vhoral to bare window does not clear the label; only the reset areas do.
        QTest::newRow("bare window") << Path{vhoral, {4000, 9420}} << "worldsandterrians.VhoralText";
    }
    void worldsDescribeThePointedWorld() {
        QFETCH(Path, path);
        QFETCH(QString, text);
        Screen &s = test::showScreen("worldsandterrians");
        QVERIFY(s.control<QLabel>("changetext")->text().isEmpty());
        // Starting on bare window makes the first path point a real move.
        test::pointAt(s, {4000, 9400}); // start on bare window
        for (QPoint p : path)
            test::pointAt(s, p);
        QCOMPARE(s.control<QLabel>("changetext")->text(), text.isEmpty() ? QString() : assets::text(text));
    }

    // The single-shot timer runs while the click on Command2 is being handled with the preview up.
    // Its checks run inside that state, and its click on Command5 closes the preview so the outer
    // click returns.
    void worldsWaitForThePreview() {
        Screen &worlds = test::showScreen("worldsandterrians");
        test::pointAt(worlds, {4000, 9400});
        test::pointAt(worlds, {1000, 3500});
        Screen &preview = screens().screen<terrianpre>();
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            wasModal = QApplication::activeModalWidget() == preview.window();
            // Nothing on the worlds screen answers meanwhile.
            test::pointAt(worlds, {1000, 7000});
            // Neither the point at Torrak Prime's picture nor Command1 acts while the preview is
            // up. The worlds screen stays shown.
            test::clickAt(worlds, worlds.control("Command1"));
            QCOMPARE(worlds.state(), ScreenState::Shown);
            test::clickAt(preview, preview.control("Command5"));
        });
        test::clickAt(worlds, worlds.control("Command2"));
        QVERIFY(wasModal);
        QCOMPARE(preview.state(), ScreenState::NotLoaded);
        // The label still holds Vhoral's text, so the pointing during the preview changed nothing.
        QCOMPARE(worlds.control<QLabel>("changetext")->text(), assets::text("worldsandterrians.VhoralText"));
        // And it takes input again.
        test::pointAt(worlds, {1000, 5000});
        QCOMPARE(worlds.control<QLabel>("changetext")->text(), assets::text("worldsandterrians.MiravelText"));
    }

    // Each row names the button, the hidden store whose picture it shows, and the size in pixels
    // that the viewer then takes.
    void previewViewerTakesEachPicturesSize_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Vhoral") << "Command1"
                                << "imagevorth" << QSize(640, 480);
        QTest::newRow("Miravel") << "Command2"
                                 << "imagemiravel" << QSize(1024, 768);
        QTest::newRow("Torrak Prime") << "Command3"
                                      << "imagetp" << QSize(640, 480);
        QTest::newRow("Ostra Velis") << "Command4"
                                     << "imageice" << QSize(640, 480);
    }
    void previewViewerTakesEachPicturesSize() {
        QFETCH(QString, button);
        QFETCH(QString, store);
        QFETCH(QSize, size);
        Screen &s = test::showScreen("terrianpre");
        test::clickAt(s, s.control(button.toLatin1().constData()));
        QWidget *viewer = s.control("Image1");
        // The viewer is placed at the window's origin and sized to that picture.
        QCOMPARE(viewer->geometry(), QRect(QPoint(0, 0), size));
        QCOMPARE(storeShown(s, "Image1", {"imagevorth", "imagemiravel", "imagetp", "imageice"}), store);
        QCOMPARE(s.window()->size(), QSize(835, 705)); // the window keeps its size
    }

    void previewLargeThenSmallLeavesBlack() {
        Screen &s = test::showScreen("terrianpre");
        // Command1 has the focus when the preview opens.
        QCOMPARE(QApplication::focusWidget(), s.control("Command1"));
        // Command2 shows Miravel, 1024 by 768, which covers the window's right and lower parts.
        test::clickAt(s, s.control("Command2"));
        // Every button stays in front of the large picture and takes its click.
        for (const char *b : {"Command1", "Command2", "Command3", "Command4", "Command5"})
            QCOMPARE(test::controlAt(s, {s.record(b).left + 300, 10000}), QLatin1String(b));
        // At least one of the two sample points, both beyond 640 by 480, shows the large picture.
        QImage shot = s.window()->grab().toImage();
        QVERIFY(shot.pixelColor(800, 600) != QColor(Qt::black) ||
                shot.pixelColor(700, 100) != QColor(Qt::black));
        // Command1 shows a 640 by 480 picture. Each point checked next lies inside 1024 by 768 but
        // outside 640 by 480: (700,100) has x past 640, and (100,560) has y past 480. Those areas
        // must be black, not what the large picture left there.
        test::clickAt(s, s.control("Command1"));
        shot = s.window()->grab().toImage();
        for (QPoint p : {QPoint(700, 100), QPoint(830, 470), QPoint(100, 560), QPoint(600, 620)})
            QCOMPARE(shot.pixelColor(p), QColor(Qt::black));
        // (320, 240) lies inside the small picture, so it is drawn.
        QVERIFY(shot.pixelColor(320, 240) != QColor(Qt::black));

        // Every opening starts black, whatever was shown at closing.
        QTest::keyClick(s.control("Command5"), Qt::Key_Return);
        // Return on Command5 closes the preview and leaves no widget focused.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        Screen &again = test::showScreen("terrianpre");
        // A reopened preview holds no picture and paints black, even though Vhoral was shown at
        // closing.
        QVERIFY(again.control<PictureControl>("Image1")->picture().isNull());
        QCOMPARE(again.window()->grab().toImage().pixelColor(300, 200), QColor(Qt::black));
        QCOMPARE(QApplication::focusWidget(), again.control("Command1"));
        QTest::keyClick(again.control("Command1"), Qt::Key_Return); // Enter shows the desert
        // Enter on the focused Command1 works like its click.
        QCOMPARE(storeShown(again, "Image1", {"imagevorth"}), QStringLiteral("imagevorth"));
    }

    // Row names give `int(draw * 3)`: 0.3333 × 3 = 0.9999 truncates to 0, and 0.34 × 3 = 1.02
    // truncates to 1. In each row, byButton is the store after atLoad in the order Image2, Image3,
    // Image4, wrapping from Image4 back to Image2.
    void requirementsPickBothWays_data() {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("atLoad");
        QTest::addColumn<QString>("byButton");
        QTest::newRow("r 0") << 0.0 << "Image2"
                             << "Image3";
        QTest::newRow("r 0 top") << 0.3333 << "Image2"
                                 << "Image3";
        QTest::newRow("r 1") << 0.34 << "Image3"
                             << "Image4";
        QTest::newRow("r 2") << 0.9999 << "Image4"
                             << "Image2";
    }
    void requirementsPickBothWays() {
        QFETCH(double, draw);
        QFETCH(QString, atLoad);
        QFETCH(QString, byButton);
        // Two equal draws are queued for the shell's generator.
        shell().draws = {draw, draw};
        Screen &s = test::showScreen("Requirements");
        const auto stores = {"Image2", "Image3", "Image4"};
        QCOMPARE(storeShown(s, "Image1", stores), atLoad);
        QCOMPARE(s.control("Image1")->geometry(), QRect(400, 144, 400, 400));
        test::clickAt(s, s.control("Command3"));
        QCOMPARE(storeShown(s, "Image1", stores), byButton);
        // Image1's accessible name follows the store it now shows.
        QCOMPARE(s.control("Image1")->accessibleName(),
                 s.control(byButton.toLatin1().constData())->accessibleName());
        QCOMPARE(s.control("Image1")->pos(), QPoint(400, 144));
        // The source stores stay hidden; only Image1 displays the pick.
        QVERIFY(!s.control("Image2")->isVisible());
    }

    void requirementsReopeningPicksAgainAndRestores() {
        // Three draws are queued. Loading takes 0.1, which picks Image2. The reload further down
        // takes 0.5, which picks Image3.
        shell().draws = {0.1, 0.5, 0.1};
        Screen &s = test::showScreen("Requirements");
        auto *cpu = s.control<QLineEdit>("Text2");
        cpu->setFocus();
        cpu->selectAll();
        QTest::keyClicks(cpu, "1 GHz");
        auto *row5 = s.control<QPlainTextEdit>("Text10");
        // Text10's text ends in a newline, so its document ends in an empty block.
        QVERIFY(row5->toPlainText().endsWith("Support)\n"));
        QVERIFY(row5->document()->lastBlock().text().isEmpty()); // an empty last line the caret can reach
        // The two dead controls.
        test::clickAt(s, s.control("Command1"));
        QTest::mouseClick(s.window()->windowHandle(), Qt::LeftButton, {},
                          test::twipsToPixels({3100, 7700})); // "Click to update >>"
        // Only the load took a draw. The two dead controls took none and left the pick as it was.
        QCOMPARE(shell().draws.size(), size_t(2));
        QCOMPARE(storeShown(s, "Image1", {"Image2"}), QStringLiteral("Image2"));
        QCOMPARE(s.state(), ScreenState::Shown);
        // Nothing was recorded through the shell: no program, address, message or end.
        QVERIFY(shell().log.isEmpty());

        test::clickAt(s, s.control("Command2"));
        Screen &again = test::showScreen("Requirements");
        QCOMPARE(storeShown(again, "Image1", {"Image3"}), QStringLiteral("Image3")); // drew 0.5 on reload
        // The edit to Text2 is not kept. Reopening restores its starting text.
        QCOMPARE(again.control<QLineEdit>("Text2")->text(), QStringLiteral("Maybe 300 MHz"));
    }

    // Runs this test binary twice as child processes. The environment variable sends each one to
    // printFirstInsignia instead of the tests, and each prints the insignia it showed.
    void requirementsFirstInsigniaIsTheSameInEveryRun() {
        QStringList shown;
        for (int run = 0; run < 2; ++run) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VARNOK_PRINT_FIRST_INSIGNIA"), QStringLiteral("1"));
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {});
            // A child that has not finished within 30 seconds fails the test.
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            // `trimmed` drops the newline that printf writes after the name.
            shown << QString::fromLatin1(p.readAllStandardOutput()).trimmed();
        }
        QCOMPARE(shown[0], shown[1]);
        // It is the one that the generator's unseeded first draw selects at load.
        QCOMPARE(shown[0], QStringLiteral("Image%1").arg(Requirements::LoadPick[int(Random().draw() * 3)]));
    }
};

// Start-up as the program runs it, with the real generator, then say which insignia Requirements shows.
static int printFirstInsignia() {
    // Fonts are installed and every screen is held before the splash loads hidden. Requirements'
    // Image1 is then read with the same `storeShown` helper the tests use.
    installFonts();
    holdScreens(allScreens());
    screens().loadHidden(screens().screen<Varnok3splash>());
    Screen &r = screens().screen<Requirements>();
    std::printf("%s\n", qPrintable(storeShown(r, "Image1", {"Image2", "Image3", "Image4"})));
    return 0;
}

// A custom main lets the environment check run after QApplication exists but before QTest takes
// over. The child then only prints and exits with 0.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("VARNOK_PRINT_FIRST_INSIGNIA"))
        return printFirstInsignia();
    tst_pointingscreens t;
    // Sets the source path that QFINDTESTDATA searches from, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_pointingscreens.moc"
