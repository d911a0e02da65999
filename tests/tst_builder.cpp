// The builder: geometry, clipping, z-order and hit testing, focus and keys, fonts, pictures.
#include "app/resources/assets.h"
#include "testcase.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace vs;

namespace {

// A screen made for the builder's rules; coordinates are multiples of 15 twips.
class Probe : public TableScreen<Probe> {
public:
    static const WindowBlock Window;
    // Row order matters. Among labels, an earlier row lies in front of a later one. Buttons, text
    // boxes and the picture box lie above all labels whatever their row.
    static const ControlRecord Controls[];
    Probe();

    // Every handler appends one entry, and the tests compare the whole list, so both the order and
    // the number of calls count.
    QStringList events;
    // The x and y arrive in twips relative to the label: the mouse test moves to client point
    // (30,40), which is (20,30) inside Front at (10,10), and 20×15, 30×15 gives "Front 300,450".
    void Front_MouseMove(int, int, float x, float y) {
        events << QStringLiteral("Front %1,%2").arg(x).arg(y);
    }
    void Hover_MouseMove(int, int, float, float) { events << QStringLiteral("Hover"); }
    void BtnA_Click() { events << QStringLiteral("BtnA"); }
    void BtnB_Click() { events << QStringLiteral("BtnB"); }
    void Go_Click() { events << QStringLiteral("Go"); }
};

// 6000 by 4500 twips is 400 by 300 pixels at 15 twips each. The black background is what the grab
// tests read wherever no control is drawn.
const WindowBlock Probe::Window = {
    .caption = "Probe", .clientWidth = 6000, .clientHeight = 4500, .background = Black};

// clang-format off
constexpr ControlRecord Probe::Controls[] = {
    {.name = "Plain", .kind = Kind::Label, .left = 3000, .top = 150, .width = 750, .height = 750, .colours = {ButtonText, HighlightText}},
    {.name = "Front", .kind = Kind::Label, .left = 150, .top = 150, .width = 1500, .height = 1500, .text = caption("front"), .font = LCD(27.75), .colours = {White, Black}, .mouseMove = on<&Probe::Front_MouseMove>()},
    {.name = "BtnB", .kind = Kind::Button, .left = 150, .top = 3750, .width = 1500, .height = 450, .text = caption("B"), .tabIndex = 1, .click = on<&Probe::BtnB_Click>()},
    {.name = "Hover", .kind = Kind::Label, .left = 0, .top = 0, .width = 4500, .height = 3000, .colours = {ButtonText, ButtonText}, .mouseMove = on<&Probe::Hover_MouseMove>()},
    {.name = "BtnA", .kind = Kind::Button, .left = 1800, .top = 3750, .width = 1500, .height = 450, .text = caption("A"), .tabIndex = 0, .click = on<&Probe::BtnA_Click>()},
    {.name = "Go", .kind = Kind::Button, .left = 2550, .top = 2250, .width = 1500, .height = 450, .text = caption("&Go"), .tabIndex = 2, .click = on<&Probe::Go_Click>()},
    {.name = "Inner", .kind = Kind::Label, .left = -300, .top = -300, .width = 3000, .height = 3000, .colours = {White, Black}, .parent = "Box"},
    {.name = "Box", .kind = Kind::PictureBox, .left = 4500, .top = 300, .width = 900, .height = 900, .tabIndex = 3},
    {.name = "Store", .kind = Kind::Picture, .left = 0, .top = 3000, .width = 9600, .height = 7200, .text = picture("Varnok3splash.Image2"), .visible = false},
    {.name = "Viewer", .kind = Kind::Picture, .left = -1500, .top = 750, .width = 255, .height = 375},
    {.name = "Memo", .kind = Kind::TextBox, .left = 4500, .top = 1500, .width = 1350, .height = 900, .text = caption("one\r\ntwo three"), .tabIndex = 4, .multiLine = true, .vScroll = true, .readOnly = true},
    {.name = "Line", .kind = Kind::TextBox, .left = 4500, .top = 2550, .width = 1350, .height = 300, .text = caption("editable"), .tabIndex = 5},
};
// clang-format on
Probe::Probe() : TableScreen(Controls) {}

// The registry holds only Probe, so setUp's screens().screen<Probe>() resolves to this table.
const Registry::Entry ProbeEntries[] = {Registry::entryOf<Probe>()};

} // namespace

class tst_builder : public test::TestCase {
    Q_OBJECT
    Probe *probe = nullptr;

    // Looks a control up by its table name. The data-driven geometry test passes the name as
    // Latin-1 bytes.
    QWidget *w(const char *name) const { return probe->control(name); }

    // Waiting for exposure before each test lets grab() and childAt see widgets that have been
    // placed and painted.
    void setUp() override {
        screens().setScreens(ProbeEntries);
        probe = &screens().screen<Probe>();
        screens().show(*probe, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowExposed(probe->window()));
    }

private slots:
    // Each expected rectangle is the table's twips divided by 15. For example, BtnA (1800, 3750,
    // 1500, 450) becomes (120, 250, 100, 30), and Viewer's left of -1500 becomes -100. Store's
    // 9600 by 7200 twips is also 640 by 480.
    void geometryIsTwipsOverFifteen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("label") << "Front" << QRect(10, 10, 100, 100);
        QTest::newRow("button") << "BtnA" << QRect(120, 250, 100, 30);
        QTest::newRow("container") << "Box" << QRect(300, 20, 60, 60);
        QTest::newRow("negative left") << "Viewer" << QRect(-100, 50, 17, 25);
        QTest::newRow("picture takes its picture's size") << "Store" << QRect(0, 200, 640, 480);
    }
    void geometryIsTwipsOverFifteen() {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        QCOMPARE(w(name.toLatin1().constData())->geometry(), expected);
        QCOMPARE(probe->window()->size(), QSize(400, 300));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(probe->window()->minimumSize(), probe->window()->maximumSize());
    }

    // Box spans pixels 300..360 by 20..80. Inner sits at (-20,-20) inside it and is 200 pixels
    // square, so unclipped it would reach x=280. Points (295,40) and (285,25) are inside Inner's
    // own rectangle but left of the box.
    void childIsClippedToItsContainer() {
        const QImage shot = probe->window()->grab().toImage();
        // The inner label spills over the box's top-left corner but is drawn only inside the box.
        QCOMPARE(shot.pixelColor(295, 40), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(285, 25), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(330, 50), QColor(Qt::white));
    }

    // Store starts at y=200 and would run past the 300-pixel window. The sampled points lie inside
    // its rectangle and outside every visible control.
    void hiddenStoreIsNeverDrawn() {
        const QImage shot = probe->window()->grab().toImage();
        QVERIFY(!w("Store")->isVisible());
        // The store lies under the bottom band, where only the window's black shows.
        QCOMPARE(shot.pixelColor(390, 290), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(5, 295), QColor(Qt::black));
    }

    // (30,40) is inside both Front and Hover. (150,150) is inside Hover only. (210,20) is inside
    // Plain (200..250, 10..60), which has no handler, so Hover beneath it gets nothing and the
    // list stays empty.
    void topmostControlTakesTheMouse_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("label in front of hover zone") << QPoint(30, 40) << QStringList{"Front 300,450"};
        QTest::newRow("hover zone where nothing covers it") << QPoint(150, 150) << QStringList{"Hover"};
        QTest::newRow("label without handler swallows it") << QPoint(210, 20) << QStringList{};
    }
    void topmostControlTakesTheMouse() {
        QFETCH(QPoint, at);
        QFETCH(QStringList, expected);
        QWidget *client = w("Front")->parentWidget();
        // childAt gives the topmost widget, so the event goes straight to the control that should
        // take it rather than through the client.
        QWidget *target = client->childAt(at);
        QVERIFY(target);
        QMouseEvent move(QEvent::MouseMove, target->mapFrom(client, QPointF(at)),
                         client->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QCOMPARE(probe->events, expected);
    }

    // (180,160) is inside Go (170..270, 150..180) and inside Hover (0..300, 0..200). (50,50) is
    // inside both Front (row 2) and Hover (row 4).
    void windowedKindsLieAboveLabels() {
        QWidget *client = w("Front")->parentWidget();
        // "Go" comes after the full-size hover zone in the table, yet it is in front of it.
        QCOMPARE(client->childAt(180, 160), w("Go"));
        // Among labels, the earlier row is in front.
        QCOMPARE(client->childAt(50, 50), w("Front"));
    }

    // The tab indexes run from BtnA at 0 up to Line at 5, and labels are not in the cycle. The
    // sixth Tab wraps back to BtnA, and Backtab from there goes to Line.
    void focusFollowsTabIndex() {
        QVERIFY(QTest::qWaitForWindowActive(probe->window()));
        QCOMPARE(QApplication::focusWidget(), w("BtnA"));
        const char *order[] = {"BtnB", "Go", "Box", "Memo", "Line", "BtnA"};
        for (const char *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w(next));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w("Line"));
    }

    // Return clicks BtnA, which has the focus at opening. Tab moves to BtnB, and the keypad Enter
    // clicks it. Escape adds no event and leaves the screen shown.
    void enterClicksTheFocusedButtonAndEscapeDoesNothing() {
        QVERIFY(QTest::qWaitForWindowActive(probe->window()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(probe->events, (QStringList{"BtnA", "BtnB"}));
        QCOMPARE(probe->state(), ScreenState::Shown);
        QVERIFY(probe->window()->isVisible());
    }

    void accessKeyClicksItsButton() {
        QVERIFY(QTest::qWaitForWindowActive(probe->window()));
        // The "&Go" caption makes G the access key. The key goes to the window handle, not to a
        // widget, so the whole window's shortcut handling is used.
        QTest::keyClick(probe->window()->windowHandle(), Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(probe->events, QStringList{"Go"}); // an access key presses the button visibly first
    }

    // 27.75 points at 96 dpi is 27.75 × 96 / 72 = 37 pixels named. The width stretch of 96
    // compensates for the smaller pixel size. An empty message list means the substitution reports
    // nothing to the user.
    void missingFontsAreSubstitutedAtTheirPixelSize() {
        // A stand-in's letters are taller for their size than the named font's: it is drawn smaller
        // (37 px named, 24 px drawn) and as much wider.
        const QFont f = w("Front")->font();
        QCOMPARE(f.pixelSize(), 24);
        QCOMPARE(f.stretch(), 96);
        QVERIFY(f.bold());
        QCOMPARE(w("BtnA")->font().pixelSize(), 10); // the default font, 8.25 points, 11 px named
        const QFontInfo info(f);
        QVERIFY2(info.family() != QLatin1String("LCD"), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), 24);
        QVERIFY(info.bold());
        QVERIFY(shell().messages.isEmpty());
    }

    // The caption's "\r\n" comes back as a single "\n". Typing "!" into Line proves that it
    // accepts input.
    void textBoxesTakeTheirFlags() {
        auto *memo = qobject_cast<QPlainTextEdit *>(w("Memo"));
        QVERIFY(memo);
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->toPlainText(), QStringLiteral("one\ntwo three"));
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));
        auto *line = qobject_cast<QLineEdit *>(w("Line"));
        QVERIFY(line);
        QVERIFY(!line->isReadOnly());
        QTest::keyClicks(line, QStringLiteral("!"));
        QVERIFY(line->text().contains(QLatin1Char('!')));
    }

    // The arguments are a start and a length. In "one\ntwo three", index 4 begins "two".
    // QTextCursor::selectedText reports the line break as U+2029. In "editable", index 2 with a
    // length of 3 gives "ita".
    void selectTextHighlightsARangeAndFocuses() {
        QVERIFY(QTest::qWaitForWindowActive(probe->window()));
        auto *memo = qobject_cast<QPlainTextEdit *>(w("Memo"));
        selectText(memo, 4, 3);
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("two"));
        QCOMPARE(QApplication::focusWidget(), memo);
        selectText(memo, 0, 1000); // a range past the end stops at the end
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("one\u2029two three"));
        selectText(w("Line"), 2, 3);
        QCOMPARE(qobject_cast<QLineEdit *>(w("Line"))->selectedText(), QStringLiteral("ita"));
    }

    // Viewer keeps its left and top of (-100,50) and takes the picture's 640 by 480 size. Window
    // pixel (2,290) therefore maps to picture pixel (102,240), and no visible control covers that
    // point.
    void pictureGrowsFromItsTopLeftCorner() {
        auto *viewer = probe->control<PictureControl>("Viewer");
        viewer->setPicture(probe->control<PictureControl>("Store")->picture());
        QCOMPARE(viewer->geometry(), QRect(-100, 50, 640, 480));
        const QImage shot = probe->window()->grab().toImage();
        const QImage source = assets::picture(QStringLiteral("Varnok3splash.Image2")).toImage();
        // A point not covered by any other control shows the picture's pixel one to one.
        QCOMPARE(shot.pixelColor(2, 290), source.pixelColor(102, 240));
    }
};

QTEST_MAIN(tst_builder)
#include "tst_builder.moc"
