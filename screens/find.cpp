/*
 * Runs the Find window. Typing into Text1 searches the shared corpus index, fills List1 with the
 * best results and reports the count in Label1; clicking a row goes to that result's place. The
 * query, results and chosen row live in find::session() rather than in the window, so reopening
 * shows the last query. A static initializer also registers a hook that adds Ctrl+F and the step
 * keys to other windows as they are built.
 */
#include "find.h"

#include "app/accessibility/accessibility.h"
#include "app/engine/builder.h"
#include "findplaces.h"

#include <QKeySequence>
#include <QSet>
#include <QShortcut>

namespace vs {

const WindowBlock Find::Window = {.caption = "FIND ANYTHING", .clientWidth = 9600, .clientHeight = 6000};

// clang-format off
constexpr ControlRecord Find::Controls[] = {
    {.name = "Text1", .kind = Kind::TextBox, .left = 120, .top = 120, .width = 9360, .height = 420, .font = MSSansSerif(12), .tabIndex = 0, .change = on<&Find::Text1_Change>(), .heading = spokenAs("Find")},
    {.name = "List1", .kind = Kind::ListBox, .left = 120, .top = 990, .width = 9360, .height = 4890, .font = MSSansSerif(9.75), .tabIndex = 1, .click = on<&Find::List1_Click>(), .heading = spokenAs("Results")},
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 600, .width = 9360, .height = 330, .font = MSSansSerif(9.75), .colours = {MenuText, HighlightText}},
};
// clang-format on

namespace {

// Picks one of three texts. It gives a prompt when the query parses to nothing, and a quoted "No
// matches" when nothing is found, with the query simplified and cut to 39 characters plus an
// ellipsis once it passes 40. Otherwise it gives the counts. Screens are counted by distinct place
// title, so three results on two places titled alike read "3 matches on 1 screen".
QString countOf(const QString &query, const std::vector<find::Result> &results) {
    if (find::Query::parse(query).isEmpty())
        return QStringLiteral("Type to search every screen, the help and the about text.");
    if (results.empty()) {
        QString shown = query.simplified();
        if (shown.size() > 40)
            shown = shown.left(39) + QChar(0x2026);
        return QStringLiteral("No matches for \"%1\"").arg(shown);
    }
    QSet<QString> titles;
    for (const find::Result &r : results)
        titles.insert(find::corpus().places[size_t(r.document)].title);
    const auto n = results.size();
    QString count = QStringLiteral("%1 %2 on %3 %4")
                        .arg(n)
                        .arg(n == 1 ? QStringLiteral("match") : QStringLiteral("matches"))
                        .arg(titles.size())
                        .arg(titles.size() == 1 ? QStringLiteral("screen") : QStringLiteral("screens"));
    if (n > size_t(Find::MaxRows))
        count += QStringLiteral(" (the best %1 shown)").arg(Find::MaxRows);
    return count;
}

// Ctrl+F on every window but the splash and this one; Ctrl+G and Shift+Ctrl+G step through results.
void addFindKeys(Screen &s, QWidget *window) {
    // Borderless windows are skipped by their window block, not by type, so any screen with
    // Border::None goes without these keys.
    if (typeid(s) == typeid(Find) || s.windowBlock().border == Border::None)
        return;
    auto key = [window](QKeySequence keys, const char *name, auto act) {
        auto *k = new QShortcut(keys, window);
        k->setObjectName(QLatin1String(name));
        QObject::connect(k, &QShortcut::activated, window, act);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_F), "key:find", [&s] { Find::openOver(s); });
    key(QKeySequence(Qt::CTRL | Qt::Key_G), "key:findnext", [] { find::step(1); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), "key:findprevious", [] { find::step(-1); });
}
// Calling setWindowKeys during static initialization registers addFindKeys before any window is
// built; the comma lets the call serve as an initializer.
const bool findKeysGiven = (Builder::setWindowKeys(addFindKeys), true);

} // namespace

Find::Find() : TableScreen(Controls) {}

void Find::openOver(Screen &screen) { screens().show(screens().screen<Find>(), ShowMode::Modal, &screen); }

void Find::setWords(const QString &words) { find::session().query = words; }

void Find::whenBuilt() {
    ctl<"List1">()->takeKeysFrom(ctl<"Text1">());
    // Escape closes the window through unloadSelf; the shortcut is a child of the window and goes
    // with it.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), window());
    QObject::connect(close, &QShortcut::activated, window(), [this] { unloadSelf(); });
    ctl<"Text1">()->setText(find::session().query);
    // Selecting the restored query lets the first keystroke replace it.
    ctl<"Text1">()->selectAll();
    Text1_Change(); // the count, even for an empty field
}

void Find::Text1_Change() {
    find::Session &s = find::session();
    s.query = ctl<"Text1">()->text();
    s.results = find::corpus().index.search(s.query);
    // Each new search clears the chosen result, since the old index may point past the new list.
    s.current = -1;
    const find::Corpus &c = find::corpus();
    std::vector<ListBox::Row> rows;
    for (size_t i = 0; i < s.results.size() && i < size_t(MaxRows); ++i) {
        const find::Result &r = s.results[i];
        const find::Place &p = c.places[size_t(r.document)];
        const find::Snippet snippet = find::snippetOf(c.index.document(r.document).text, r.hits);
        ListBox::Row row{p.title + QStringLiteral(", ") + p.where, snippet.text, {}};
        for (const find::Span &h : snippet.hits)
            row.marks.emplace_back(h.start, h.length);
        rows.push_back(std::move(row));
    }
    ctl<"List1">()->setRows(rows);
    const QString count = countOf(s.query, s.results);
    // Setting and announcing only on change avoids announcing the same count again on each
    // keystroke.
    if (ctl<"Label1">()->text() != count) {
        ctl<"Label1">()->setText(count);
        accessibility::announce(window(), count);
    }
}

void Find::List1_Click(int Index) {
    find::Session &s = find::session();
    // Row i holds results[i], because the rows are the first MaxRows results in order. The bounds
    // check rejects negative or stale indexes.
    if (Index < 0 || size_t(Index) >= s.results.size())
        return;
    s.current = Index;
    find::goTo(s.results[size_t(Index)].document, s.results[size_t(Index)].hits);
}

} // namespace vs
