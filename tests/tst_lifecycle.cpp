// The registry's lifecycle: load, show, unload, modal showing, closing, End.
#include "testcase.h"

#include "app/resources/assets.h"
#include "app/startup.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vs;

namespace {

class Counted : public TableScreen<Counted> {
public:
    static const WindowBlock Window;
    static const ControlRecord Controls[];
    Counted();
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
    int loads = 0, unloads = 0;
};
const WindowBlock Counted::Window = {.caption = "Counted", .clientWidth = 3000, .clientHeight = 1500};
constexpr ControlRecord Counted::Controls[] = {
    {.name = "Label1",
     .kind = Kind::Label,
     .left = 0,
     .top = 0,
     .width = 1500,
     .height = 375,
     .text = caption("as built")},
};
Counted::Counted() : TableScreen(Controls) {}

} // namespace

class tst_lifecycle : public test::TestCase {
    Q_OBJECT
    std::vector<Registry::Entry> entries;

    void setUp() override {
        entries.assign(allScreens().begin(), allScreens().end());
        entries.push_back(Registry::entryOf<Counted>());
        holdScreens(entries);
    }

private slots:
    void showOfAHiddenScreenDoesNotLoadAgain() {
        auto &s = screens().screen<Counted>();
        QCOMPARE(s.state(), ScreenState::NotLoaded);
        screens().loadHidden(s);
        QCOMPARE(s.state(), ScreenState::LoadedHidden);
        QVERIFY(!s.isBuilt() && !s.window()); // built only when first needed
        s.build();
        QVERIFY(!s.window()->isVisible());
        s.control<QLabel>("Label1")->setText(QStringLiteral("changed"));
        screens().show(s, ShowMode::Modeless);
        QCOMPARE(s.state(), ScreenState::Shown);
        QCOMPARE(s.loads, 1);
        QCOMPARE(s.control<QLabel>("Label1")->text(), QStringLiteral("changed"));
    }

    void unloadDiscardsChangesAndShowRebuilds() {
        auto &s = screens().screen<Counted>();
        screens().show(s, ShowMode::Modeless);
        s.control<QLabel>("Label1")->setText(QStringLiteral("changed"));
        QPointer<QWidget> old = s.window();
        screens().unload(s);
        QCOMPARE(s.state(), ScreenState::NotLoaded);
        QCOMPARE(s.unloads, 1);
        QVERIFY(!old || !old->isVisible());
        QTRY_VERIFY(!old); // destroyed once control returns to the event loop
        screens().show(s, ShowMode::Modeless);
        QCOMPARE(s.loads, 2);
        QCOMPARE(s.control<QLabel>("Label1")->text(), QStringLiteral("as built"));
        QCOMPARE(&screens().screenNamed("Counted"), static_cast<Screen *>(&s)); // still the one instance
    }

    void modalShowBlocksTheScreenBelowAndReturnsOnUnload() {
        Screen &main = screens().screen<Varnok3main>();
        Screen &dialog = screens().screen<contact>();
        screens().show(main, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowExposed(main.window()));
        QStringList seen;
        screens().observer = [&](const char *event, const char *name) {
            seen << QStringLiteral("%1 %2").arg(QLatin1String(event), QLatin1String(name));
        };
        QWidget *modal = nullptr, *shown = nullptr;
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget();
            shown = dialog.window();
            // A click on the main menu's "Links" button and its F4 go nowhere while the dialog is up.
            QWidget *links = main.control("cmdlinks");
            // Through the window system, as a user's click arrives, so modality applies.
            QTest::mouseClick(main.window()->windowHandle(), Qt::LeftButton, {},
                              links->mapTo(main.window(), links->rect().center()));
            QTest::keyClick(main.window()->windowHandle(), Qt::Key_F4);
            QTest::mouseClick(dialog.control("Command1"), Qt::LeftButton);
            if (dialog.state() != ScreenState::NotLoaded)
                screens().unload(dialog); // never leave the test hanging in the modal loop
        });
        screens().show(dialog, ShowMode::Modal, &main);
        QVERIFY(modal);
        QCOMPARE(modal, shown);
        QCOMPARE(dialog.state(), ScreenState::NotLoaded);
        QCOMPARE(seen.join(", "), QStringLiteral("load contact, show contact, unload contact"));
        QCOMPARE(shell().ends, 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), main.window()); // the keyboard is back on the screen below
    }

    void screensAreBuiltWhenFirstNeeded() {
        QStringList seen;
        screens().observer = [&](const char *event, const char *name) {
            seen << QStringLiteral("%1 %2").arg(QLatin1String(event), QLatin1String(name));
        };
        screens().loadHidden(screens().screen<Varnok3splash>());
        // Every screen the registry holds loads, in order, whether built or not; all but Find, which
        // builds its index when it first opens.
        QCOMPARE(seen.size(), int(entries.size()) - 1);
        // Only the splash, whose load shows a picture at once, is built; Requirements draws at load
        // and shows what it drew once built.
        QVERIFY(screens().screen<Varnok3splash>().isBuilt());
        QVERIFY(!screens().screen<Requirements>().isBuilt());
        Screen &main = screens().screen<Varnok3main>();
        QCOMPARE(main.state(), ScreenState::LoadedHidden);
        QVERIFY(!main.isBuilt());
        QVERIFY(main.control("Image1")); // asking builds it
        QVERIFY(main.isBuilt() && !main.window()->isVisible());
    }

    void picturesBelowAModalScreenAreDecodedAgainWhenNeeded() {
        Screen &main = screens().screen<Varnok3main>();
        screens().show(main, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowExposed(main.window()));
        auto *title = main.control<PictureControl>("Image1");
        const QImage file =
            QImage(assets::resourcePath(assets::row(QStringLiteral("Varnok3main.Image1"))->file))
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(title->grab().toImage().convertToFormat(QImage::Format_RGB32), file);
        const qint64 before = title->picture().cacheKey();
        qint64 during = before;
        QTimer::singleShot(0, [&] {
            during = title->picture().cacheKey(); // let go when the dialog came up, so decoded afresh
            screens().unload(screens().screen<contact>());
        });
        screens().show(screens().screen<contact>(), ShowMode::Modal, &main);
        QVERIFY(during != before);
        QCOMPARE(title->grab().toImage().convertToFormat(QImage::Format_RGB32), file);
    }

    void closeBoxUnloadsAContentScreenLikeGoBack() {
        Screen &dialog = screens().screen<links>();
        screens().show(dialog, ShowMode::Modeless);
        dialog.window()->close();
        QCOMPARE(dialog.state(), ScreenState::NotLoaded);
        QCOMPARE(shell().ends, 0);
        screens().show(dialog, ShowMode::Modeless);
        QTest::mouseClick(dialog.control("Command1"), Qt::LeftButton);
        QCOMPARE(dialog.state(), ScreenState::NotLoaded);
    }

    void splashClosedByTheDesktopEndsTheProgram() {
        Screen &splash = screens().screen<Varnok3splash>();
        screens().show(splash, ShowMode::Modeless);
        splash.window()->close();
        QCOMPARE(shell().ends, 1);
    }

    void endRunsNoUnloadHandler() {
        auto &s = screens().screen<Counted>();
        screens().show(s, ShowMode::Modeless);
        screens().end();
        QCOMPARE(shell().ends, 1);
        QCOMPARE(s.unloads, 0);
        QVERIFY(!s.window()->isVisible());
    }

    void windowKinds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<bool>("taskBar");
        const QString title = QStringLiteral("\"VARNOK 3 SOVRANE: WAR OF VARNOK\"");
        QTest::newRow("splash") << "Varnok3splash"
                                << "Form1" << QSize(658, 642) << true << false << false;
        QTest::newRow("main menu") << "Varnok3main"
                                   << "VARNOK 3S: WOV" << QSize(837, 705) << false << true << true;
        QTest::newRow("content") << "Housesmajor" << title + " - HOUSE MAJOR" << QSize(837, 686) << false
                                 << false << false;
        QTest::newRow("preview") << "terrianpre" << title + " - TERRIAN PREVIEW" << QSize(835, 705) << false
                                 << false << false;
        QTest::newRow("dialog") << "contact"
                                << "CONTACT ME" << QSize(409, 213) << false << false << false;
    }
    void windowKinds() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(bool, frameless);
        QFETCH(bool, minimize);
        QFETCH(bool, taskBar);
        Screen &s = screens().screenNamed(name.toLatin1().constData());
        screens().loadHidden(s);
        s.build();
        QWidget *w = s.window();
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), size);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags f = w->windowFlags();
        QCOMPARE(bool(f & Qt::FramelessWindowHint), frameless);
        QCOMPARE(bool(f & Qt::WindowMinimizeButtonHint), minimize);
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        // Content screens are dialogs over the main menu. The main menu is a plain window on the task
        // bar. So is the splash, as a splash-type one gets no keyboard and is hidden when clicked
        // under some window managers.
        QCOMPARE(w->windowType(), frameless || taskBar ? Qt::Window : Qt::Dialog);
        QVERIFY(!w->windowIcon().isNull());
        // Both sizes reach the window system: high-density task bars take the larger one.
        QCOMPARE(w->windowIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
    }
};

QTEST_MAIN(tst_lifecycle)
#include "tst_lifecycle.moc"
