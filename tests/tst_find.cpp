/*
 * Tests the search feature at each level: what the index finds and how it ranks it, how text is
 * split into folded words, how long any pasted query takes, the snippets around a match, the
 * command line, the real program run with no display, and the Find window as a user drives it. The
 * window tests go through Script, which polls each step's condition from a fresh 10 ms timer.
 * Because of this, the steps keep running inside any modal loop that an earlier step entered. The
 * shared state is find::session() and the program folder, and setUp resets both.
 */
#include "screentest.h"
#include "testcase.h"

#include "app/engine/hoverkeys.h"
#include "app/resources/findindex.h"
#include "screens/commandline.h"
#include "screens/find.h"
#include "screens/findplaces.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <functional>

using namespace vs;

namespace {

// Steps of a flow that passes through modal loops: each runs once its condition holds, polled from a
// fresh timer each time, so polling goes on inside whatever loop the previous step entered.
class Script {
public:
    // ready is asked again on every poll until it returns true; act then runs exactly once.
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Polling starts here, but the first check only runs 10 ms later from the event loop, so the
    // test must spin the loop afterwards, as the QTRY macros do.
    explicit Script(std::vector<Step> steps) : m_steps(std::move(steps)) { poll(); }
    // This turns true as soon as the last act has started, not when it has returned, which is why
    // callers also wait for the Find window to close.
    bool done() const { return m_next == m_steps.size(); }

private:
    // Each check schedules at most one further check, so only one poll is pending at a time.
    void poll() {
        // Tied to the script, so that no poll outlives it.
        QTimer::singleShot(10, &m_context, [this] {
            if (done())
                return;
            // A step that is not ready is retried in place; no step is ever skipped.
            if (!m_steps[m_next].ready()) {
                poll();
                return;
            }
            // The index moves on and the next poll is queued before act runs. If act enters a
            // modal loop (for example Ctrl+F opening Find), the queued poll fires inside that loop
            // and can drive the next step. Otherwise the script would stall until the loop ended.
            const auto act = m_steps[m_next++].act;
            poll();
            act();
        });
    }
    std::vector<Step> m_steps;
    // Index of the step whose ready is checked next; it equals m_steps.size() once every act has
    // started.
    size_t m_next = 0;
    // Declared last, so it is destroyed first: a pending timer is dropped before the steps it
    // would read are gone.
    QObject m_context;
};

// Used as "is Find open": a null result means the Find screen is not shown.
QWidget *findWindow() {
    Screen &f = screens().screen<Find>();
    return f.state() == ScreenState::Shown ? f.window() : nullptr;
}

// What a user sees of the place shown on a screen: the page in front, the control with the keyboard
// and what it has selected, and what the dashed frames surround.
QString placeShown(Screen &s) {
    // Parts appear in a fixed order, joined by ", ", for example "page 1, focus tabs, findMark
    // Label29".
    QStringList seen;
    // Only the first TabControl found on the window is reported.
    if (auto *tabs = s.window()->findChild<TabControl *>())
        seen << QStringLiteral("page %1").arg(tabs->currentIndex());
    if (QWidget *focus = s.window()->focusWidget()) {
        QString f = QStringLiteral("focus %1").arg(focus->objectName());
        if (auto *line = qobject_cast<QLineEdit *>(focus); line && line->hasSelectedText())
            f += QStringLiteral(" '%1'").arg(line->selectedText());
        if (auto *edit = qobject_cast<QPlainTextEdit *>(focus); edit && edit->textCursor().hasSelection()) {
            f += QStringLiteral(" '%1'").arg(edit->textCursor().selectedText());
            // Every match in the box is marked, the text itself unchanged.
            QStringList marked;
            // The marks are listed in the order of extraSelections and joined by '/', e.g. "marks
            // who/Lead/Drakmoor".
            for (const QTextEdit::ExtraSelection &m : edit->extraSelections())
                marked << m.cursor.selectedText();
            if (!marked.isEmpty())
                f += QStringLiteral(" marks %1").arg(marked.join(QLatin1Char('/')));
        }
        seen << f;
    }
    // Only marks that are visible and have a target count, each as "mark name, target name".
    for (auto *mark : s.window()->findChildren<HoverMark *>())
        if (mark->isVisible() && mark->target())
            seen << QStringLiteral("%1 %2").arg(mark->objectName(), mark->target()->objectName());
    return seen.join(QStringLiteral(", "));
}

// Whether the selection of a multi-line box lies where its viewport shows it.
bool selectionVisible(Screen &s) {
    // A focus that is not a multi-line box passes, since there is no selection to scroll into
    // view.
    auto *edit = qobject_cast<QPlainTextEdit *>(s.window()->focusWidget());
    // cursorRect is in viewport coordinates, so the check holds only when the cursor's rectangle
    // lies wholly inside the visible area.
    return !edit || edit->viewport()->rect().contains(edit->cursorRect());
}

// Gives "title | where" of the front result, or an empty string when nothing matched; a result's
// document indexes corpus().places.
QString firstOf(const std::vector<find::Result> &r) {
    if (r.empty())
        return QString();
    const find::Place &p = find::corpus().places[size_t(r.front().document)];
    return p.title + QStringLiteral(" | ") + p.where;
}

} // namespace

// setUp points the program folder at the shipped companion texts and replaces the search session
// with a fresh one, so no earlier search carries over to Ctrl+G.
class tst_find : public test::TestCase {
    Q_OBJECT

    void setUp() override {
        // The help and about texts as they ship beside the program.
        platform::setProgramFolder(QStringLiteral(VARNOK_SOURCE_DIR "/companion"));
        find::session() = {};
    }

private slots:
    // Against the texts as they are: the first result's screen and place, and how many match.
    void queries_data() {
        // count is the number of results; first is empty when there are none.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("name") << "Drakmoor"
                              << "Houses - Major | text" << 25;
        // The prefix finds 28 places against 25 for the whole name, so prefix matching adds
        // matches beyond the exact word.
        QTest::newRow("prefix") << "drak"
                                << "Houses - Major | text" << 28;
        QTest::newRow("phrase") << "\"house drakmoor\""
                                << "Buildings/Units | House Drakmoor page" << 12;
        // Upper case and accented forms fold to the same word, giving the same 25 results as
        // "Drakmoor".
        QTest::newRow("case") << "DRAKMOOR"
                              << "Houses - Major | text" << 25;
        QTest::newRow("accents") << "Drâkmóor"
                                 << "Houses - Major | text" << 25;
        QTest::newRow("typo, a letter left out") << "jugernaut"
                                                 << "Buildings/Units | House Drakmoor page" << 2;
        QTest::newRow("typo in a world's name") << "Vhorl"
                                                << "Worlds and Terrain | text" << 24;
        QTest::newRow("words in any order") << "world ardite"
                                            << "Worlds and Terrain | Vhoral details" << 5;
        QTest::newRow("nothing typed") << ""
                                       << "" << 0;
        QTest::newRow("no match") << "zzzqx"
                                  << "" << 0;
    }
    void queries() {
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(int, count);
        // The front of the result vector is taken as the best match.
        const std::vector<find::Result> r = find::corpus().index.search(query);
        QCOMPARE(firstOf(r), first);
        QCOMPARE(int(r.size()), count);
    }

    // A typo ranks below an exact match of the same word, and a name above a mention in prose.
    void ranking() {
        const find::Index &index = find::corpus().index;
        // Both words are folded first; one letter left out of "Juggernaut" grades as Typo, not as
        // a miss.
        QCOMPARE(find::gradeOf(find::Index::fold(u"jugernaut"), find::Index::fold(u"Juggernaut")),
                 find::Grade::Typo);
        const auto exact = index.search(u"juggernaut"), typo = index.search(u"jugernaut");
        // The typo finds as many places as the exact word, yet scores lower at the top.
        QCOMPARE(exact.size(), typo.size());
        QVERIFY(exact.front().score > typo.front().score);
        const auto &places = find::corpus().places;
        const auto drakmoor = index.search(u"drakmoor");
        // Stops at the first text-box result and checks that the top score beats it; falling out
        // of the loop means no such result exists.
        for (const find::Result &r : drakmoor)
            if (places[size_t(r.document)].kind == find::PlaceKind::TextBox) {
                QVERIFY(drakmoor.front().score > r.score);
                return;
            }
        QFAIL("no mention of Drakmoor in a text box");
    }

    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // Folding lowercases and strips accents, a ligature splits into its letters, and
        // punctuation separates words except an apostrophe inside a word.
        QTest::newRow("accents and case") << QStringLiteral("Café RÉSUMÉ") << QStringList{"cafe", "resume"};
        QTest::newRow("ring and umlaut") << QStringLiteral("ÅNGSTRÖM") << QStringList{"angstrom"};
        QTest::newRow("ligature") << QStringLiteral("ﬁre") << QStringList{"fire"};
        QTest::newRow("punctuation between")
            << QStringLiteral("Pop-Up (x2), «Drakmoor's»") << QStringList{"pop", "up", "x2", "drakmoor's"};
        // The literal is split so that \x01 is not read together with the b as the hex escape
        // \x01b.
        QTest::newRow("control characters and lone surrogates") << QStringLiteral("a\x01"
                                                                                  "b") +
                                                                       QChar(0xD800) + QStringLiteral("c")
                                                                << QStringList{"a", "b", "c"};
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList found;
        for (const find::TextWord &w : find::wordsOf(text))
            found << w.folded;
        QCOMPARE(found, words);
    }

    // Anything pasted: no crash, a bounded time, and a sensible answer.
    void anyInput_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        // 1 << 20 is 1,048,576 copies of 'x': one long word that matches nothing.
        QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('x')) << false;
        // Nine characters times 110,000 gives 990,000 characters of the same matching word.
        QTest::newRow("a megabyte of words") << QStringLiteral("drakmoor ").repeated(110000) << true;
        // Split for the same reason: "\x02" followed by "drak" would otherwise parse as the escape
        // \x02d.
        QTest::newRow("control characters") << QStringLiteral("\x01\x02"
                                                              "drak\x1b\x7f")
                                            << true;
        QTest::newRow("regular-expression characters")
            << QStringLiteral(".* [a-z]+ (drak|x) \\d $^") << false;
        QTest::newRow("unpaired surrogates")
            << QString(QChar(0xDC80)) + QStringLiteral("drak") + QChar(0xD800) << true;
        QTest::newRow("a thousand words") << QStringLiteral("the ").repeated(1000) << true;
        QTest::newRow("quotes only") << QStringLiteral("\"\"\"") << false;
        QTest::newRow("unclosed quote") << QStringLiteral("\"house drak") << true;
    }
    void anyInput() {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        const find::Index &index = find::corpus().index;
        QElapsedTimer clock;
        clock.start();
        const auto r = index.search(query);
        // Each search, however large the query, must finish within a second.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(!r.empty(), matches);
        // However many words are pasted, parsing keeps at most MaxTerms terms, so a thousand
        // copies of "the" stay bounded.
        QVERIFY(find::Query::parse(query).terms.size() <= size_t(find::Query::MaxTerms));
    }

    // A paragraph pasted in quotes is a phrase of many distinct words, each graded once: the text it
    // came from is found, with the whole phrase marked.
    void aPastedParagraph() {
        const find::Index &index = find::corpus().index;
        // The document with the longest text is chosen; on a tie the earlier one is kept.
        int longest = 0;
        for (int d = 0; d < index.size(); ++d)
            if (index.document(d).text.size() > index.document(longest).text.size())
                longest = d;
        const QString text = index.document(longest).text;
        // Cut at the last space at or before index 900, so the paragraph ends on a whole word;
        // with spaces at 895 and 903 it keeps 895 characters.
        const QString paragraph = text.left(text.lastIndexOf(QLatin1Char(' '), 900));
        const std::vector<find::TextWord> words = find::wordsOf(paragraph);
        QSet<QString> distinct;
        for (const find::TextWord &w : words)
            distinct.insert(w.folded);
        // Past the size at which a small hash first grows.
        QVERIFY2(distinct.size() > 64, qPrintable(QString::number(distinct.size())));
        const auto r = index.search(QLatin1Char('"') + paragraph + QLatin1Char('"'));
        QVERIFY(!r.empty());
        QCOMPARE(r.front().document, longest);
        // The quoted paragraph matches as one phrase, so there is exactly one hit.
        QCOMPARE(r.front().hits.size(), size_t(1));
        // The span runs from the start of the first word to the end of the last word, covering any
        // punctuation between them.
        const find::Span whole{words.front().start,
                               words.back().start + words.back().length - words.front().start};
        QCOMPARE(r.front().hits.front().start, whole.start);
        QCOMPARE(r.front().hits.front().length, whole.length);
    }

    // One line around the first match, white space run together, cut at whole words, marks kept on
    // the matched words.
    void snippets() {
        const QString text =
            QStringLiteral("First line.\n\nThe juggernaut rolls over\tthe ridge, and the juggernaut stops.");
        // The hits are {start, length}: "juggernaut" starts at 17, after "First line." and the two
        // newlines plus "The ", and again at 58. Collapsing "\n\n" into one space moves the first
        // hit to 16 in the snippet.
        const auto whole = find::snippetOf(text, {{17, 10}, {58, 10}}, 40);
        QCOMPARE(
            whole.text,
            QStringLiteral("First line. The juggernaut rolls over the ridge, and the juggernaut stops."));
        QCOMPARE(whole.hits.size(), size_t(2));
        for (const find::Span &h : whole.hits)
            QCOMPARE(whole.text.mid(h.start, h.length), QStringLiteral("juggernaut"));
        // With 20 the snippet is cut around the first match only: "…", a space and "The " put the
        // hit at 6, and the second hit falls outside the snippet.
        const auto cut = find::snippetOf(text, {{17, 10}, {58, 10}}, 20);
        QCOMPARE(cut.text, QStringLiteral("… The juggernaut rolls over the…"));
        QCOMPARE(cut.hits, (std::vector<find::Span>{{6, 10}}));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("start");
        // An exit code of -1 means the program goes on to start, 0 means it prints and exits, and
        // 2 means an error.
        QTest::newRow("none") << QStringList{} << -1 << "";
        QTest::newRow("find") << QStringList{"--find", "house", "drak"} << -1 << "find house drak";
        QTest::newRow("find=") << QStringList{"--find=juggernaut"} << -1 << "find juggernaut";
        QTest::newRow("open a screen") << QStringList{"--open", "worlds"} << -1 << "open worlds";
        QTest::newRow("open a place")
            << QStringList{"--open=houses-major/drakmoor"} << -1 << "open houses-major/drakmoor";
        QTest::newRow("Qt's own options pass")
            << QStringList{"-platform", "offscreen", "--open", "buildings/sylthe"} << -1
            << "open buildings/sylthe";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "";
        QTest::newRow("unknown option") << QStringList{"--finds", "x"} << 2 << "";
        QTest::newRow("unknown place") << QStringList{"--open", "houses-major/atreon"} << 2 << "";
        QTest::newRow("open without a place") << QStringList{"--open"} << 2 << "";
        // --find with no words is accepted and starts with empty words, which reads as "find ".
        QTest::newRow("find without words") << QStringList{"--find"} << -1 << "find ";
        QTest::newRow("both") << QStringList{"--find", "x", "--open", "worlds"} << 2 << "";
        QTest::newRow("stray argument") << QStringList{"worlds"} << 2 << "";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, start);
        const CommandLine line = CommandLine::read(arguments);
        QCOMPARE(line.exitCode, exitCode);
        // Rebuilds the chosen start as "find words" or "open place", or an empty string for
        // neither.
        const QString read = line.start == CommandLine::Start::Find   ? QStringLiteral("find ") + line.words
                             : line.start == CommandLine::Start::Open ? QStringLiteral("open ") + line.place
                                                                      : QString();
        // The start is only compared when the program goes on; a row that exits has nothing to
        // start.
        if (exitCode == -1)
            QCOMPARE(read, start);
        // An error message is present exactly when the exit code is 2.
        QCOMPARE(line.error.isEmpty(), exitCode != 2);
        // Every place the help names opens somewhere.
        if (QTest::currentDataTag() == QLatin1String("help"))
            for (const QString &name : find::placeNames())
                QVERIFY2(find::placeNamed(name) >= 0, qPrintable(name));
    }

    // Help, version and faults need no display: the real program, with none.
    void programWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "houses-major/drakmoor";
        QTest::newRow("version") << QStringList{"--version"} << 0 << "varnok-station 1.00";
        QTest::newRow("unknown place")
            << QStringList{"--open", "nowhere"} << 2 << "no place called 'nowhere'";
    }
    void programWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three are removed so the program finds no display and is not sent to a platform
        // plugin that needs none.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VARNOK_PROGRAM_DIR "/varnok-station"), arguments);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        // Standard output and standard error are joined, so the expected text may appear on either
        // stream.
        QVERIFY(QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError()).contains(says));
    }

    // Ctrl+F over the main menu: the count and the list follow each key; Down goes into the list;
    // Escape closes.
    void findWindow_() {
        Screen &main = test::showScreen("Varnok3main");
        QString count, emptyCount, none;
        int rows = -1;
        QString focusAfterDown;
        bool modal = false, offTaskBar = false;
        // The second step waits until Find is the active window; it is polled from inside whatever
        // loop the Ctrl+F press entered.
        Script script({
            {[] { return true; }, [&] { QTest::keyClick(main.window(), Qt::Key_F, Qt::ControlModifier); }},
            {[] { return findWindow() && findWindow()->isActiveWindow(); },
             [&] {
                 Screen &f = screens().screen<Find>();
                 emptyCount = f.control<QLabel>("Label1")->text();
                 modal = findWindow()->windowModality() == Qt::ApplicationModal;
                 offTaskBar = !f.windowBlock().taskBar;
                 // The count is read after each key; "drak" gives the same 28 matches as the
                 // prefix row of queries.
                 QTest::keyClicks(f.control("Text1"), QStringLiteral("drak"));
                 count = f.control<QLabel>("Label1")->text();
                 rows = f.control<ListBox>("List1")->count();
                 QTest::keyClick(f.control("Text1"), Qt::Key_Down);
                 focusAfterDown = QApplication::focusWidget()->objectName();
                 // The keys go straight to Text1 even though Down moved the focus to List1, so the
                 // field now reads "drakqqz".
                 QTest::keyClicks(f.control("Text1"), QStringLiteral("qqz"));
                 none = f.control<QLabel>("Label1")->text();
                 // Escape goes to whatever holds the focus now, which is List1 after Down.
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             }},
        });
        // Both conditions are needed, since done turns true while the last act may still be inside
        // Find's loop.
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && !findWindow(), 10000);
        QVERIFY(modal && offTaskBar);
        QCOMPARE(emptyCount, QStringLiteral("Type to search every screen, the help and the about text."));
        QCOMPARE(count, QStringLiteral("28 matches on 8 screens (the best 20 shown)"));
        // Only MaxRows results are listed even though 28 match, as the label's "best 20 shown"
        // says.
        QCOMPARE(rows, Find::MaxRows);
        QCOMPARE(focusAfterDown, QStringLiteral("List1"));
        QCOMPARE(none, QStringLiteral("No matches for \"drakqqz\""));
        // Escape unloads the Find screen rather than only hiding it.
        QCOMPARE(screens().screen<Find>().state(), ScreenState::NotLoaded);
        QTRY_COMPARE(QApplication::activeWindow(), main.window());
    }

    // Enter on a result: the Find window closes, the result's screen opens over the main menu as its
    // button opens it, and the place is shown; "<< GO BACK" returns to the main menu.
    void goingThere_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text box") << "who leads drakmoor"
                                  << "Overview"
                                  << "focus Text1 'who' marks who/Lead/Drakmoor/Drakmoor/whole/Drakmoor's";
        QTest::newRow("tab page") << "juggernaut"
                                  << "Buildingandunits"
                                  << "page 1, focus tabs, findMark Label29";
        QTest::newRow("hover details") << "world ardite"
                                       << "worldsandterrians"
                                       << "focus Command1, hoverMark Image1";
        QTest::newRow("picture") << "hawk"
                                 << "Overview"
                                 << "focus Command1, findMark Image5";
        QTest::newRow("help") << "\"screen by screen\""
                              << ""
                              << "";
    }
    void goingThere() {
        QFETCH(QString, query);
        QFETCH(QString, screen);
        QFETCH(QString, shown);
        Screen &main = test::showScreen("Varnok3main");
        // An empty screen name means the result is the help text, which opens outside the program,
        // so there is no target screen.
        Screen *target = screen.isEmpty() ? nullptr : &screens().screenNamed(screen.toLatin1().constData());
        QString seen;
        bool overMain = false, modal = false, visible = false;
        Script script({
            {[] { return true; }, [&] { QTest::keyClick(main.window(), Qt::Key_F, Qt::ControlModifier); }},
            {[] { return findWindow() && findWindow()->isActiveWindow(); },
             [&] {
                 QWidget *field = screens().screen<Find>().control("Text1");
                 QTest::keyClicks(field, query);
                 QTest::keyClick(field, Qt::Key_Return);
             }},
            {[&] {
                 // With no target, this step is ready at once and its act does nothing.
                 return !target ||
                        (target->state() == ScreenState::Shown && target->window()->isActiveWindow());
             },
             [&] {
                 if (!target)
                     return;
                 QTest::qWait(50); // the place is shown once the screen's loop runs
                 seen = placeShown(*target);
                 visible = selectionVisible(*target);
                 overMain = main.state() == ScreenState::Shown && !findWindow();
                 modal = target->window()->windowModality() == Qt::ApplicationModal;
                 // Scans the target's control table for the caption "<< GO BACK" and clicks that
                 // control through its record, closing the screen.
                 for (const ControlRecord &r : target->controlTable())
                     if (r.text.type == Content::Type::Caption &&
                         QLatin1String(r.text.value) == "<< GO BACK") {
                         r.click(*target, {.index = r.index});
                         break;
                     }
             }},
        });
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && !findWindow(), 10000);
        // The help result hands the readme to the desktop through the shell, which records the
        // single start.
        if (!target) {
            // As F1 does: the help text in the desktop's editor.
            QTRY_COMPARE(shell().started.size(), 1);
            QVERIFY(shell().started.front().arguments.join(' ').endsWith(QStringLiteral("readme.txt")));
            return;
        }
        QTRY_COMPARE(target->state(), ScreenState::NotLoaded);
        QCOMPARE(seen, shown);
        QVERIFY(overMain && modal && visible);
        QTRY_COMPARE(QApplication::activeWindow(), main.window());
    }

    // Ctrl+G and Shift+Ctrl+G step through the last search's results from screen to screen.
    void stepping() {
        Screen &main = test::showScreen("Varnok3main");
        QStringList visits;
        // Builds a ready condition: the named screen is shown and its window is active.
        auto at = [](const char *name) {
            return [name] {
                Screen &s = screens().screenNamed(name);
                return s.state() == ScreenState::Shown && s.window()->isActiveWindow();
            };
        };
        // Records the place shown, then presses G: Ctrl+G steps forward and Shift+Ctrl+G steps
        // back.
        auto visit = [&](const char *name, Qt::KeyboardModifiers keys) {
            return [&visits, name, keys] {
                QTest::qWait(50);
                Screen &s = screens().screenNamed(name);
                visits << QStringLiteral("%1: %2").arg(QLatin1String(name), placeShown(s));
                QTest::keyClick(s.window(), Qt::Key_G, keys);
            };
        };
        // The walk: search "drakmoor" and close Find with Escape, which keeps the results. Ctrl+G
        // from the main menu opens the first result, and the second result is on the same screen.
        // The third is on Buildingandunits, and stepping back returns to result 1.
        Script script({
            {[] { return true; }, [&] { QTest::keyClick(main.window(), Qt::Key_F, Qt::ControlModifier); }},
            {[] { return findWindow() && findWindow()->isActiveWindow(); },
             [&] {
                 QWidget *field = screens().screen<Find>().control("Text1");
                 QTest::keyClicks(field, QStringLiteral("drakmoor"));
                 QTest::keyClick(field, Qt::Key_Escape);
             }},
            {[&] { return !findWindow() && main.window()->isActiveWindow(); },
             [&] { QTest::keyClick(main.window(), Qt::Key_G, Qt::ControlModifier); }},
            {at("Housesmajor"), visit("Housesmajor", Qt::ControlModifier)},
            {[&] { return find::session().current == 1 && at("Housesmajor")(); },
             visit("Housesmajor", Qt::ControlModifier)},
            {at("Buildingandunits"), visit("Buildingandunits", Qt::ControlModifier | Qt::ShiftModifier)},
            {[&] { return find::session().current == 1 && at("Housesmajor")(); },
             [&] {
                 // A check of current == 1 is needed here and in the step after the first visit,
                 // because the screen test alone already holds before the keypress has moved the
                 // session.
                 visits << QStringLiteral("back at %1").arg(find::session().current);
                 // Unloading Housesmajor ends the walk, after which the main menu becomes active
                 // again.
                 screens().unload(screens().screen<Housesmajor>());
             }},
        });
        QTRY_VERIFY_WITH_TIMEOUT(script.done() && main.window()->isActiveWindow(), 10000);
        QCOMPARE(
            visits,
            (QStringList{"Housesmajor: focus Command3, findMark dk2",
                         "Housesmajor: focus Text1 'Drakmoor' marks Drakmoor/Drakmoor/Drakmoor, hoverMark dk",
                         "Buildingandunits: page 1, focus tabs", "back at 1"}));
    }
};

QTEST_MAIN(tst_find)
#include "tst_find.moc"
