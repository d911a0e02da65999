// What a screen reader meets, asked in-process through Qt's accessibility interfaces: every screen's
// tree, the names its controls get, what stays out of the tree, and the pieces with behaviour of their
// own (links, tabs, the status bar, boxes of several lines). tests/atspi_walk.py asks the same of the
// real program over AT-SPI.
#include "app/accessibility/atspiguard.h"
#include "app/resources/assets.h"
#include "controls/urllink.h"
#include "screentest.h"
#include "testcase.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

using namespace vs;

namespace {

// Shorthand used throughout: the accessible interface Qt gives for an object.
QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// Objects that only hold others need no name of their own.
bool holder(QAccessible::Role r) {
    // These four roles count as containers: they are excused from needing a name, but
    // everyScreenReadsWell requires them to hold at least one child.
    return r == QAccessible::Pane || r == QAccessible::MenuBar || r == QAccessible::PageTabList ||
           r == QAccessible::StatusBar;
}

// Every object under a node, depth first; a closed menu's subtree is left out, as it is unseen anywhere.
void forEach(QAccessibleInterface *node, const std::function<void(QAccessibleInterface *)> &visit) {
    // The check comes before visit, so a popup menu is neither visited nor descended into; null
    // children are skipped.
    if (node->role() == QAccessible::PopupMenu)
        return;
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *c = node->child(i))
            forEach(c, visit);
}

// Whether a widget appears anywhere in the screen window's tree. The walk never stops early, and
// once found is true it stays true.
bool reachable(const Screen &s, const QWidget *w) {
    bool found = false;
    forEach(of(s.window()), [&](QAccessibleInterface *i) { found = found || i->object() == w; });
    return found;
}

// One line per fault, naming the object, its accessible name and its role number; an interface
// with no QObject behind it is shown as "piece".
QString describe(QAccessibleInterface *i) {
    const QObject *o = i->object();
    return QStringLiteral("%1 '%2' (role %3)")
        .arg(o ? o->objectName() : QStringLiteral("piece"), i->text(QAccessible::Name))
        .arg(int(i->role()));
}

// Takes the place of the toolkit's bridge behind the guard and keeps what reached it.
class Recorder : public QDBusVirtualObject {
public:
    QList<QVariant> arguments;
    QString introspect(const QString &) const override { return {}; }
    // Keeps only the arguments of the last message that reaches it, and claims every message as
    // handled.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override {
        arguments = message.arguments();
        return true;
    }
};

// The integer extremes and their neighbours, plus a small negative, used as offsets, ranges and
// points. The neighbours catch arithmetic that adds or subtracts one near a limit.
constexpr int Limits[] = {INT_MIN, INT_MIN + 1, -2, INT_MAX - 1, INT_MAX};

} // namespace

// Derives from TestCase, so every case below starts with a fresh registry and a RecordingShell,
// and its draws, opened addresses and messages are empty.
class tst_accessibility : public test::TestCase {
    Q_OBJECT

private slots:
    // One row per registered screen, named by its registry name, so a screen added to the registry
    // is checked with no new row.
    void everyScreenReadsWell_data() {
        QTest::addColumn<QString>("screen");
        for (const Registry::Entry &e : allScreens())
            QTest::newRow(e.name) << QString::fromLatin1(e.name);
    }
    // The window by its caption; every object in it named (holders excepted), none a bare client area,
    // none unseen; parents and children agreeing; siblings in reading order (a text right after the
    // heading that labels it read with it).
    void everyScreenReadsWell() {
        QFETCH(QString, screen);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QAccessibleInterface *window = of(s.window());
        QVERIFY(window->role() == QAccessible::Window || window->role() == QAccessible::Dialog);
        const WindowBlock &block = s.windowBlock();
        // Expects spokenAs when the window block has it, otherwise the caption.
        QCOMPARE(window->text(QAccessible::Name),
                 QString::fromLatin1(block.spokenAs ? block.spokenAs : block.caption));
        // Faults are gathered rather than failed on at once, so one run reports every problem in a
        // screen.
        QStringList faults;
        forEach(window, [&](QAccessibleInterface *node) {
            const QAccessible::Role role = node->role();
            if (role == QAccessible::Client || role == QAccessible::NoRole)
                faults << describe(node) + " has no role of its own";
            if (node->state().invisible)
                faults << describe(node) + " is in the tree unseen";
            if (!holder(role) && node->text(QAccessible::Name).isEmpty())
                faults << describe(node) + " has no name";
            if (holder(role) && node->childCount() == 0)
                faults << describe(node) + " holds nothing";
            // Starting at INT_MIN means the first child always passes the reading-order check.
            QPoint last(INT_MIN, INT_MIN);
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *c = node->child(i);
                // Parent and child must agree both ways: the child names this node as its parent,
                // and the node gives back the same index for it.
                if (!c || c->parent() != node || node->indexOfChild(c) != i)
                    faults << describe(node) + QStringLiteral(": child %1 does not know its place").arg(i);
                // Reading order is judged only among the children of holders, dialogs and windows;
                // a null child, already reported, is skipped.
                if (!c || !(holder(role) || role == QAccessible::Dialog || role == QAccessible::Window))
                    continue;
                // A text read right after the heading that labels it goes with that heading.
                bool underPrevious = false;
                // A child labelled by the sibling just before it is exempt. The continue below
                // also skips updating last, so the next sibling is compared against the heading's
                // position, not the text's.
                for (const auto &[by, relation] : c->relations(QAccessible::Label))
                    underPrevious = underPrevious || (i > 0 && by->object() == node->child(i - 1)->object());
                if (underPrevious)
                    continue;
                const QPoint at = c->rect().topLeft();
                // Pairs compare top first and left as tiebreak. A child at y 100, x 500 after one
                // at y 100, x 200 is fine; one at y 90 after y 100 is a fault.
                if (std::pair(at.y(), at.x()) < std::pair(last.y(), last.x()))
                    faults << describe(c) + " is read before what lies above it";
                last = at;
            }
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void controlsAreNamed_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The name is the caption with its access-key mark taken out.
        QTest::newRow("access key mark dropped") << "Varnok3main"
                                                 << "cmdoverw" << int(QAccessible::PushButton) << "Overview"
                                                 << "";
        QTest::newRow("inner access key mark dropped") << "Varnok3main"
                                                       << "Cmdend" << int(QAccessible::PushButton) << "Exit"
                                                       << "";
        // An edit box takes its name from the heading it sits under.
        QTest::newRow("box under its heading") << "housessub"
                                               << "Text4" << int(QAccessible::EditableText) << "Quendra Guild"
                                               << "";
        QTest::newRow("value box after its field box")
            << "Requirements"
            << "Text2" << int(QAccessible::EditableText) << "CPU (MegaHertz)"
            << "";
        QTest::newRow("field box") << "Requirements"
                                   << "Text13" << int(QAccessible::EditableText) << "Requirement"
                                   << "";
        QTest::newRow("box with no heading") << "Overview"
                                             << "Text1" << int(QAccessible::EditableText) << "Game overview"
                                             << "";
        // A picture box holding text is expected to read as editable text.
        QTest::newRow("picture box read as a text") << "Storyline"
                                                    << "Picture1" << int(QAccessible::EditableText) << "Story"
                                                    << "";
        QTest::newRow("picture") << "Overview"
                                 << "Image2" << int(QAccessible::Graphic)
                                 << assets::row(QStringLiteral("Overview.Image2"))->description << "";
        // This name depends on which store the splash picked, which the scripted draws in the test
        // body fix.
        QTest::newRow("picture shown by pick")
            << "Varnok3splash"
            << "Image1" << int(QAccessible::Graphic)
            << "Night battle screenshot at a Corvane base, with the command panel"
            << "";
        // A link's name is its shown text and its description is the address it opens.
        QTest::newRow("mail link") << "contact"
                                   << "URLLink1" << int(QAccessible::Link) << ">> email me<<"
                                   << "mailto: quillon@example.com";
        QTest::newRow("web link") << "links"
                                  << "URLLink6" << int(QAccessible::Link) << "visit tolmere studios"
                                  << "http://tolmere.example.com/";
        // A unit's description is read as its own words, after its name, which is a heading.
        QTest::newRow("unit description") << "Buildingandunits"
                                          << "Label9" << int(QAccessible::StaticText)
                                          << assets::text(QStringLiteral("Buildingandunits.Label9"))
                                                 .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                          << "";
        // A unit's name is a heading, while its description above reads as static text.
        QTest::newRow("unit name") << "Buildingandunits"
                                   << "Label1" << int(QAccessible::Heading) << "Barracks"
                                   << "";
        QTest::newRow("label") << "Requirements"
                               << "Label18" << int(QAccessible::StaticText) << "Click to update >>"
                               << "";
        QTest::newRow("heading over a paragraph") << "Thingswewanttosee"
                                                  << "Label2" << int(QAccessible::Heading) << "VEIL - FIELD"
                                                  << "";
        QTest::newRow("field name") << "Requirements"
                                    << "Label16" << int(QAccessible::Heading) << "Title:"
                                    << "";
    }
    void controlsAreNamed() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // The splash's load first loads Requirements, which draws once; then the splash's own draw picks
        // its ninth store (int(0.75 * 10) + 2), whose words the shown picture takes.
        shell().draws = {0.0, 0.75};
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QWidget *w = s.control(control.toLatin1().constData());
        QAccessibleInterface *i = of(w);
        QCOMPARE(int(i->role()), role);
        // Guards against a row whose expected name came back empty, which would otherwise match an
        // unnamed control.
        QVERIFY(!name.isEmpty());
        QCOMPARE(i->text(QAccessible::Name), name);
        QCOMPARE(i->text(QAccessible::Description), description);
        // A correct name is not enough: the control must also be found by walking the window's
        // tree.
        QVERIFY(reachable(s, w));
    }

    void eachTextIsLabelledByItsHeading_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("pairs");
        // The pair counts are exact, so a lost tie and an unexpected extra one both fail.
        QTest::newRow("units and buildings, every page") << "Buildingandunits" << 24;
        QTest::newRow("wishes under their titles") << "Thingswewanttosee" << 6;
        QTest::newRow("facts after their field names") << "Requirements" << 8;
    }
    void eachTextIsLabelledByItsHeading() {
        // Tied so a screen reader reads heading, then text, once each.
        QFETCH(QString, screen);
        QFETCH(int, pairs);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        int tied = 0;
        for (const ControlRecord &r : s.controlTable()) {
            // Only labels whose heading is given as a Row reference are checked; other controls
            // and other heading types are skipped.
            if (r.heading.type != Heading::Type::Row || r.kind != Kind::Label)
                continue;
            QAccessibleInterface *text = of(s.control(r.name));
            QAccessibleInterface *heading = of(s.control(r.heading.value));
            QCOMPARE(int(heading->role()), int(QAccessible::Heading));
            // Text and heading must not share a name, so that a reader does not say the heading
            // twice.
            QVERIFY2(text->text(QAccessible::Name) != heading->text(QAccessible::Name), r.name);
            bool labelled = false;
            // The label relation must point at the heading's object with the Label flag itself,
            // not merely any relation to it.
            for (const auto &[other, relation] : text->relations(QAccessible::Label))
                labelled =
                    labelled || (other->object() == heading->object() && relation == QAccessible::Label);
            QVERIFY2(labelled, r.name);
            ++tied;
        }
        QCOMPARE(tied, pairs);
    }

    // The story is one text, read a line at a time as it wraps on screen: the arrow keys move the
    // reading line, and the text interface gives the line there.
    void storyIsReadLineByLine() {
        Screen &s = test::showScreen("Storyline");
        QWidget *panel = s.control("Picture1");
        panel->setFocus(Qt::TabFocusReason);
        QAccessibleTextInterface *text = of(panel)->textInterface();
        QVERIFY(text);
        QStringList story;
        // The panel's text is the four labels joined by spaces. simplified() makes the comparison
        // ignore differences in spacing and line breaks.
        for (const char *id :
             {"Storyline.Label1", "Storyline.Label2", "Storyline.Label3", "Storyline.Label4"})
            story << assets::text(QString::fromLatin1(id));
        const auto words = [](const QString &t) { return t.simplified(); };
        QCOMPARE(words(text->text(0, text->characterCount())), words(story.join(QLatin1Char(' '))));

        int start = -1, end = -1;
        const QString first =
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        // With the cursor still at the start, the line there begins at offset 0.
        QCOMPARE(start, 0);
        QVERIFY(story.first().startsWith(first.trimmed()));
        // Under 120 characters, so the line boundary follows the wrap on screen rather than a
        // whole paragraph.
        QVERIFY2(first.size() < 120, qPrintable(first)); // a line, not a paragraph
        // Each letter where it is drawn, in its label's font: the line's letters span the line's text.
        const QRect firstLetter = text->characterRect(0);
        const QRect lastLetter = text->characterRect(int(first.trimmed().size()) - 1);
        const QLabel *label = s.control<QLabel>("Label1");
        // The label's font differs from the panel's, so the measured span below only matches if
        // letters are placed in the label's font.
        QVERIFY(label->font() != panel->font());
        // Allows 2 pixels between the rectangles' span and the font's advance for the line's
        // trimmed text.
        QVERIFY(qAbs(lastLetter.right() + 1 - firstLetter.left() -
                     QFontMetrics(label->font()).horizontalAdvance(first.trimmed())) <= 2);
        QTest::keyClick(panel, Qt::Key_Down);
        const QString second =
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        // The second line begins exactly where the first ended, its trailing space included.
        QCOMPARE(start, first.size());
        QVERIFY(second != first && !second.trimmed().isEmpty());
        // Ctrl+End moves to the last line, which must end at the text's final character.
        QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
        const QString last =
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        QCOMPARE(end, text->characterCount());
        QVERIFY(story.last().simplified().endsWith(last.trimmed()));
        QTest::keyClick(panel, Qt::Key_Down); // past the end it stays
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), last);
    }

    // The keys that fill a box are told where a screen reader looks: in the window's description, and
    // in the empty box's own until it is filled.
    void hoverKeysAreTold() {
        Screen &s = test::showScreen("Housesmajor");
        const QString keys = QStringLiteral("Alt+C for Corvane, Alt+D for Drakmoor or Alt+S for sylthe");
        QVERIFY2(of(s.window())->text(QAccessible::Description).contains(keys),
                 qPrintable(of(s.window())->text(QAccessible::Description)));
        QWidget *box = s.control("Text1");
        QVERIFY(of(box)->text(QAccessible::Description).contains(keys));
        // Alt+D fills the box with Drakmoor's text, so the hint leaves the box's description.
        QTest::keySequence(s.window(), QKeySequence(QStringLiteral("Alt+D")));
        QCOMPARE(of(box)->text(QAccessible::Description).contains(keys), false);
        test::pointAt(s, {5000, 5100}); // the reset strip empties it again
        // The box is checked again with focus on it, as a reader arriving by Tab would find it.
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(of(box)->text(QAccessible::Description).contains(keys));
    }

    void unseenControlsStayOut_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        // Index -1 picks a single control; index 2 picks one element of a control array.
        QTest::newRow("hover zone") << "Housesmajor"
                                    << "cv" << -1;
        QTest::newRow("reset strip") << "Housesmajor"
                                     << "no" << -1;
        QTest::newRow("worlds cancel zone") << "worldsandterrians"
                                            << "mousemovecancel" << -1;
        QTest::newRow("description before any hover") << "worldsandterrians"
                                                      << "changetext" << -1;
        QTest::newRow("house name before any hover") << "Housesmajor"
                                                     << "namechange" << -1;
        QTest::newRow("splash store") << "Varnok3splash"
                                      << "Image11" << -1;
        QTest::newRow("preview store") << "terrianpre"
                                       << "imagemiravel" << -1;
        QTest::newRow("viewer before a view") << "terrianpre"
                                              << "Image1" << -1;
        QTest::newRow("insignia store") << "Requirements"
                                        << "Image3" << -1;
        QTest::newRow("control on a hidden tab page") << "Buildingandunits"
                                                      << "Image9" << -1;
        QTest::newRow("button on a hidden tab page") << "Buildingandunits"
                                                     << "Command1" << 2;
    }
    void unseenControlsStayOut() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, index);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QVERIFY(!reachable(s, s.control(control.toLatin1().constData(), index)));
    }

    // A label that gets text joins the tree under its text, and leaves it again when emptied.
    void hoverTextComesAndGoes() {
        Screen &s = test::showScreen("Housesmajor");
        QWidget *name = s.control("namechange");
        // The pointer goes through the window system at twips (60, 2000), so the real hover
        // handler fills namechange.
        test::pointAt(s, {60, 2000}); // the Corvane zone
        QVERIFY(reachable(s, name));
        QCOMPARE(of(name)->text(QAccessible::Name), QStringLiteral("Corvane"));
        test::pointAt(s, {5000, 5100}); // the reset strip
        QVERIFY(!reachable(s, name));
    }

    void previewNamesTheViewShown() {
        Screen &s = test::showScreen("terrianpre");
        QWidget *viewer = s.control("Image1");
        test::clickAt(s, s.control("Command4")); // Ostra Velis
        QVERIFY(reachable(s, viewer));
        // The viewer takes the description of the store it now shows.
        QCOMPARE(of(viewer)->text(QAccessible::Name),
                 assets::row(QStringLiteral("terrianpre.imageice"))->description);
    }

    void headingEditsRenameTheBox() {
        Screen &s = test::showScreen("Requirements");
        // Editing the field box renames the value box that follows it.
        s.control<QLineEdit>("Text5")->setText(QStringLiteral("Disk Size (Gigabytes)"));
        QCOMPARE(of(s.control("Text6"))->text(QAccessible::Name), QStringLiteral("Disk Size (Gigabytes)"));
        s.control<QLineEdit>("Text5")->clear(); // emptied, the box keeps the name it had
        QCOMPARE(of(s.control("Text6"))->text(QAccessible::Name), QStringLiteral("Disk Size (Gigabytes)"));
    }

    // The default action opens the address as a click does, once the screen reader's request is done.
    void linkOpensLikeAClick() {
        Screen &s = test::showScreen("links");
        auto *link = s.control<URLLink>("URLLink3");
        test::clickAt(s, link->label());
        // Kept to compare with what the accessible action later opens.
        const QStringList clicked = shell().opened;
        QCOMPARE(clicked.size(), 1);
        shell().opened.clear();
        QAccessibleActionInterface *actions = of(link)->actionInterface();
        QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Nothing is opened while doAction is still running; the open comes afterwards from the
        // event loop.
        QVERIFY(shell().opened.isEmpty());
        // QTRY_COMPARE keeps processing events until the lists match or its timeout passes.
        QTRY_COMPARE(shell().opened, clicked);
    }

    void tabsArePageTabs() {
        Screen &s = test::showScreen("Buildingandunits");
        auto *tabs = s.control<TabControl>("SSTab1");
        QAccessibleInterface *strip = of(tabs->tabBar());
        QCOMPARE(strip->role(), QAccessible::PageTabList);
        QCOMPARE(strip->childCount(), 3); // the tabs, and no scroll arrows
        QStringList names;
        for (int i = 0; i < strip->childCount(); ++i) {
            QCOMPARE(strip->child(i)->role(), QAccessible::PageTab);
            names << strip->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"House Corvane", "House Drakmoor", "House Sylthe"}));
        QVERIFY(strip->child(0)->state().selected);

        // Pressing the third tab through its action switches the page just as a click would.
        strip->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs->currentIndex(), 2);
        QVERIFY(strip->child(2)->state().selected && !strip->child(0)->state().selected);
        // A page's name is the text of its tab.
        QCOMPARE(of(tabs->page(2))->text(QAccessible::Name), QStringLiteral("House Sylthe"));
        // Controls on the page now shown join the tree; those on the page left behind leave it.
        QVERIFY(reachable(s, s.control("Image17")));
        QVERIFY(!reachable(s, s.control("Image1")));
        // Hit-testing the centre of a tab finds that same tab.
        QCOMPARE(strip->childAt(strip->child(1)->rect().center().x(), strip->child(1)->rect().center().y()),
                 strip->child(1));
    }

    // Each panel reads as a label where the bar shows it, side by side across the whole bar; the bar
    // itself says nothing more.
    void statusPanelsAreReadable() {
        Screen &s = test::showScreen("Varnok3main");
        auto *bar = s.control<StatusBarControl>("StatusBar1");
        QAccessibleInterface *i = of(bar);
        QCOMPARE(i->role(), QAccessible::StatusBar);
        QCOMPARE(i->childCount(), 3);
        // Global coordinates, because accessible rectangles are given on the screen.
        const QRect whole(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        int x = whole.left();
        QStringList texts;
        for (int k = 0; k < 3; ++k) {
            QAccessibleInterface *panel = i->child(k);
            QCOMPARE(panel->role(), QAccessible::StaticText);
            QCOMPARE(panel->text(QAccessible::Name), bar->panelText(k));
            // Panels must touch with no gap or overlap. For a bar at left 0 and width 600, three
            // panels span 0-199, 200-399 and 400-599, and x ends at 600 = right() + 1.
            QCOMPARE(panel->rect().left(), x);
            QVERIFY(panel->rect().width() > 0);
            x = panel->rect().right() + 1;
            texts << bar->panelText(k);
        }
        QCOMPARE(x, whole.right() + 1);
        QCOMPARE(texts.first(), QStringLiteral("Sovrane: War Of Varnok Information Station Version 1.00"));
        QVERIFY(i->text(QAccessible::Name).isEmpty()); // the panels say it, once
    }

    void boxesOfSeveralLinesGiveTheirText_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << "Overview" << true;
        QTest::newRow("editable") << "Housesmajor" << false;
    }
    // The box alone, without its viewport and scroll bar frames, and its text through the text interface.
    void boxesOfSeveralLinesGiveTheirText() {
        QFETCH(QString, screen);
        QFETCH(bool, readOnly);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        auto *edit = s.control<QPlainTextEdit>("Text1");
        // An empty box gets sample text so that the text checks have something to read.
        if (edit->toPlainText().isEmpty())
            edit->setPlainText(QStringLiteral("First line\nsecond line of the box"));
        QAccessibleInterface *i = of(edit);
        // The viewport and scroll bars are not exposed as children.
        QCOMPARE(i->childCount(), 0);
        QCOMPARE(i->state().readOnly, readOnly);
        QAccessibleTextInterface *text = i->textInterface();
        const QString plain = edit->toPlainText();
        QCOMPARE(text->characterCount(), plain.size());
        QCOMPARE(text->text(0, text->characterCount()), plain);
        QCOMPARE(i->text(QAccessible::Value), plain);

        // Selects offsets 3 to 14. With the sample text that is "st line\nsec"; selectedText gives
        // line breaks as U+2029, hence the replace.
        text->setSelection(0, 3, 14);
        QCOMPARE(edit->textCursor().selectedText(),
                 plain.mid(3, 11).replace(QLatin1Char('\n'), QChar::ParagraphSeparator));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(3, 14));
        // A point taken from a character's rectangle maps back to that character.
        QCOMPARE(text->offsetAtPoint(text->characterRect(12).center()), 12);

        i->editableTextInterface()->insertText(0, QStringLiteral("Typed "));
        // Inserting through the accessible interface changes only the editable box.
        QCOMPARE(edit->toPlainText().startsWith(QLatin1String("Typed ")), !readOnly);
    }
    void textBoxesAnswerAnyRequestAtOnce_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::newRow("several lines") << "Overview"
                                       << "Text1";
        QTest::newRow("one line") << "Requirements"
                                  << "Text2";
        QTest::newRow("empty") << "Housesmajor"
                               << "Text1";
    }
    // Offsets, ranges and points at and past the integer limits find nothing and cost nothing; a
    // range is held to the text before the bridge measures it character by character.
    void textBoxesAnswerAnyRequestAtOnce() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        QWidget *box = s.control(control.toLatin1().constData());
        QAccessibleInterface *i = of(box);
        QAccessibleTextInterface *text = i->textInterface();
        const int count = text->characterCount();
        const QString all = text->text(0, count);
        QElapsedTimer timer;
        timer.start();
        // Every Limits offset must answer at once and find nothing.
        for (int o : Limits) {
            QVERIFY(text->characterRect(o).isNull());
            for (auto b :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                  QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                int start = 0, end = 0;
                QVERIFY(text->textAtOffset(o, b, &start, &end).isEmpty());
                // Out-of-range offsets report the range as -1, -1.
                QCOMPARE(std::pair(start, end), std::pair(-1, -1));
                QVERIFY(text->textBeforeOffset(o, b, &start, &end).isEmpty());
                QVERIFY(text->textAfterOffset(o, b, &start, &end).isEmpty());
            }
            int start = 0, end = 0;
            text->attributes(o, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(-1, -1));
            QCOMPARE(text->offsetAtPoint(QPoint(o, o)), -1);
            QCOMPARE(text->offsetAtPoint(QPoint(o, -o - 1)), -1);
            QVERIFY(!i->childAt(o, o));
            QVERIFY(!i->child(o));
            text->setCursorPosition(o);
            // The cursor is held to the text: a negative offset lands at 0 and a large one at the
            // end.
            QCOMPARE(text->cursorPosition(), o < 0 ? 0 : count);
            text->scrollToSubstring(o, -o - 1);
        }
        // At the very end there is no word or sentence to find, and the search for one must stop.
        for (auto b : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            int start = 0, end = 0;
            QVERIFY(text->textAtOffset(count, b, &start, &end).isEmpty());
            QVERIFY(text->textAfterOffset(count, b, &start, &end).isEmpty());
            QVERIFY(text->textAtOffset(-1, b, &start, &end).isEmpty());
            // Only has to return; its result is not checked.
            text->textBeforeOffset(count, b, &start, &end);
        }
        // A range past both ends gives back the whole text, and a reversed one gives nothing.
        QCOMPARE(text->text(INT_MIN, INT_MAX), all);
        QVERIFY(text->text(INT_MAX, INT_MIN).isEmpty());
        text->setSelection(0, INT_MIN, INT_MAX);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        // The selection is held to the text, and is (0, 0) for an empty box.
        QCOMPARE(std::pair(start, end), count ? std::pair(0, count) : std::pair(0, 0));
        // A selection index that does not exist must leave the text untouched.
        text->setSelection(INT_MAX, 0, 1);
        text->removeSelection(INT_MIN);
        QVERIFY(text->text(0, count) == all);

        // What the bridge then does with a range: one rectangle per offset in it.
        const auto [from, to] = accessibility::clampedRange(INT_MIN, INT_MAX, count);
        QCOMPARE(std::pair(from, to), std::pair(0, count));
        QRect extents;
        // Inclusive of to, so the walk takes count + 1 rectangles, one past the last character.
        for (int k = from; k <= to; ++k)
            extents |= text->characterRect(k);
        // The whole set of requests, including the rectangle walk, must finish within a second.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));

        // The guard passes the request on with the range held to the text.
        Recorder bridge;
        accessibility::RequestGuard guard(&bridge);
        // The AT-SPI object path for this interface, built from its unique id.
        const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(i));
        // Each row gives what is asked and what the bridge should receive. For example, (5, -1) on
        // an empty box arrives as (0, 0), and on a longer text as (5, count).
        for (auto [askFrom, askTo, heldFrom, heldTo] :
             {std::tuple(INT_MIN, INT_MAX, 0, count), std::tuple(5, -1, std::min(5, count), count),
              std::tuple(INT_MAX, INT_MIN, count, 0)}) {
            QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                               path, QStringLiteral("org.a11y.atspi.Text"),
                                                               QStringLiteral("GetRangeExtents"));
            // The third argument is the coordinate type, which must pass through unchanged as 0.
            call << askFrom << askTo << 0u;
            // A connection by a name that is not connected is enough, since the guard only reads
            // the message.
            QVERIFY(guard.handleMessage(call, QDBusConnection(QStringLiteral("none"))));
            QCOMPARE(bridge.arguments.value(0).toInt(), heldFrom);
            QCOMPARE(bridge.arguments.value(1).toInt(), heldTo);
            QCOMPARE(bridge.arguments.value(2).toUInt(), 0u);
        }
        QDBusMessage other =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), path,
                                           QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"));
        other << INT_MIN << INT_MAX;
        guard.handleMessage(other, QDBusConnection(QStringLiteral("none")));
        QCOMPARE(bridge.arguments.value(0).toInt(), INT_MIN); // the interface itself holds this one
    }

    // A paragraph is read a line at a time as the box wraps it, and each line where it is shown.
    void linesAreTheLinesOnScreen() {
        Screen &s = test::showScreen("Housesmajor");
        auto *edit = s.control<QPlainTextEdit>("Text1");
        const QString paragraph = assets::text(QStringLiteral("Housesmajor.CorvaneText"));
        edit->setPlainText(paragraph);
        QAccessibleTextInterface *text = of(edit)->textInterface();
        QStringList lines;
        int lastY = INT_MIN;
        for (int at = 0; at < text->characterCount();) {
            int start = -1, end = -1;
            // Asks at an offset inside the line, not its first character, so the line found must
            // still begin at at.
            lines << text->textAtOffset(at + 1, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, at);
            QVERIFY(end > start);
            const QRect first = text->characterRect(start);
            // Each line must lie lower on screen than the one before.
            QVERIFY(first.y() > lastY);
            lastY = first.y();
            if (start > 0) {
                int bs = -1, be = -1;
                // From a line's start, the line before must end exactly there.
                text->textBeforeOffset(start, QAccessible::LineBoundary, &bs, &be);
                QCOMPARE(be, start);
            }
            at = end;
        }
        // Joining the lines gives back the paragraph exactly, with no character lost or read
        // twice.
        QCOMPARE(lines.join(QString()), paragraph);
        // As many lines as the layout of the first block wraps the paragraph into.
        QCOMPARE(lines.size(), edit->document()->firstBlock().layout()->lineCount());
        QVERIFY(lines.size() > 3);
        int as = -1, ae = -1;
        text->textAfterOffset(0, QAccessible::LineBoundary, &as, &ae);
        // The line after the first starts where the first one ends.
        QCOMPARE(as, int(lines.first().size()));
    }

    // Text scrolled out of the box has no place on screen; a screen reader's review must not find it
    // among the controls below.
    void charactersOutOfSightHaveNoPlace() {
        Screen &s = test::showScreen("Housesmajor");
        auto *edit = s.control<QPlainTextEdit>("Text1");
        const QString paragraph = assets::text(QStringLiteral("Housesmajor.CorvaneText"));
        // Three copies of the paragraph, enough to run past the bottom of the box.
        edit->setPlainText(paragraph + QLatin1Char('\n') + paragraph + QLatin1Char('\n') + paragraph);
        QAccessibleTextInterface *text = of(edit)->textInterface();
        const QRect shown(edit->viewport()->mapToGlobal(QPoint(0, 0)), edit->viewport()->size());
        QVERIFY(shown.contains(text->characterRect(0)));
        // The last character is scrolled out of sight, so it has no rectangle.
        QVERIFY(text->characterRect(text->characterCount() - 1).isNull());
        // A point 20 pixels below the box and 2 in from its left edge finds no character.
        QCOMPARE(text->offsetAtPoint(shown.bottomLeft() + QPoint(2, 20)), -1);
    }

    // A box of one line is one run of attributes, so a reader takes in its last letter too.
    void oneLineBoxesAreOneRun() {
        Screen &s = test::showScreen("Requirements");
        QAccessibleTextInterface *text = of(s.control("Text2"))->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Maybe 300 MHz"));
        // The text is 13 characters long, so 12 is the final "z" and 13 its end; every offset lies
        // in the single run 0 to 13.
        for (int o : {0, 6, 12, 13}) {
            int start = -1, end = -1;
            text->attributes(o, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 13));
        }
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(12, QAccessible::CharBoundary, &start, &end), QStringLiteral("z"));
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("Maybe 300 MHz"));
        // The last letter lies to the right of the first, so rectangles follow the line's layout.
        QVERIFY(text->characterRect(12).left() > text->characterRect(0).right());
        QCOMPARE(text->offsetAtPoint(text->characterRect(12).center()), 12);
    }
};

// Creates the application and runs each private slot as a case, with TestCase's init and cleanup
// around each one.
QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
