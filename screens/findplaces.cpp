/*
 * Builds the searchable corpus and, for a chosen result, walks the program to it as a user would.
 * buildCorpus reads each screen's control table, the houses' and worlds' hover details, and the
 * help and about files beside the program. Each non-empty text becomes one index document and one
 * Place, so document i is place i. Ways is the route table that everything shares: titles come
 * from each screen's opening button, placeNames and placeNamed use its command-line names, and
 * arrive climbs it from a place's screen back to the main menu. goTo and openThrough rely on
 * zero-delay timers so each step runs after the previous screen's modal loop has ended or the next
 * one has started.
 */
#include "findplaces.h"

#include "app/engine/hoverkeys.h"
#include "app/engine/screenwindow.h"
#include "app/engine/textbox.h"
#include "app/resources/assets.h"
#include "app/system/paths.h"
#include "contentscreen.h"
#include "linkdialogs.h"
#include "varnok3main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QTimer>
#include <memory>
#include <optional>
#include <typeinfo>

namespace vs::find {
namespace {

// How each screen is reached, what the main menu calls it and what the command line calls it. Every
// screen but the preview opens from a main-menu button; the preview from its button on Worlds.
struct Way {
    // Compared with typeid of a screen object, which gives its dynamic type, so a Way matches the
    // registered screen's own class and not its Screen base.
    const std::type_info &type;
    const char *name;     // on the command line
    const char *from;     // the screen whose button opens it; none for the main menu itself
    const char *button;   // that button's row
    // Stays -1 for a button that is not a control-array element; record() and click() receive it
    // exactly as stored. Only the storyline button gives an index.
    int buttonIndex = -1; // and its index in a control array
};
// buildCorpus adds places in this order, so place numbers follow it, and placeNames lists names in
// it. The main menu's null from ends each climb in arrive. Terrain opens from worldsandterrians,
// so reaching it takes two clicks: cmdworldandterrain, then Command2.
const Way Ways[] = {
    {typeid(Varnok3main), "main", nullptr, nullptr},
    {typeid(Overview), "overview", "Varnok3main", "cmdoverw"},
    {typeid(Storyline), "storyline", "Varnok3main", "cmdstory", 0},
    {typeid(Requirements), "requirements", "Varnok3main", "cmdrequirements"},
    {typeid(worldsandterrians), "worlds", "Varnok3main", "cmdworldandterrain"},
    {typeid(terrianpre), "terrain", "worldsandterrians", "Command2"},
    {typeid(Housesmajor), "houses-major", "Varnok3main", "cmdhouses"},
    {typeid(housessub), "houses-sub", "Varnok3main", "cmdsubhouses"},
    {typeid(Buildingandunits), "buildings", "Varnok3main", "cmdunitsbuildings"},
    {typeid(Thingswewanttosee), "things", "Varnok3main", "cmdthingswewannasee"},
    {typeid(contact), "contact", "Varnok3main", "cmdcontact"},
    {typeid(anything), "missing", "Varnok3main", "cmdmissing"},
    {typeid(links), "links", "Varnok3main", "cmdlinks"},
};

// Takes a screen's registered name, as in Place::screen or Way::from, not the command-line name.
// The lookup goes by that screen's type, and the result is null when no Way has it.
const Way *wayTo(const char *screen) {
    const std::type_info &type = typeid(screens().screenNamed(screen));
    for (const Way &w : Ways)
        if (w.type == type)
            return &w;
    return nullptr;
}

// A caption as it shows, its access-key marks taken out.
QString shown(const char *caption) {
    // Each single '&' is removed in place, so "&Copy" becomes "Copy".
    QString s = QString::fromLatin1(caption);
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] == QLatin1Char('&'))
            s.remove(i, 1); // "&&" leaves one, which the next round steps over
    return s;
}

// A caption loses its access-key marks, and a text asset is loaded with its line endings
// converted. A picture gives its asset row's description, or empty text when it has no row. None
// gives empty text, which Collector::add then drops.
QString textOf(const Content &c) {
    switch (c.type) {
    case Content::Type::Caption:
        return shown(c.value);
    case Content::Type::TextAsset:
        return toLineFeeds(assets::text(QString::fromLatin1(c.value)));
    case Content::Type::PictureAsset:
        if (const assets::Row *r = assets::row(QString::fromLatin1(c.value)))
            return r->description;
        break;
    case Content::Type::None:
        break;
    }
    return {};
}

// A short caption of its own names a house, world, unit or building; field labels end in a colon.
int nameLengthOf(const QString &text, PlaceKind kind) {
    // Only labels count. "House Name:" gives 0 because of the colon, "Kethri tribes" gives 13, and
    // any text of four or more words gives 0.
    if (kind != PlaceKind::Label || text.contains(QLatin1Char(':')) || wordsOf(text).size() > 3)
        return 0;
    return int(text.size());
}

// "Imperial Valgrad" becomes "imperial-valgrad". Only spaces are replaced, and any other
// punctuation is kept as it is.
QString slug(QString name) {
    name = name.toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return name;
}

class Collector {
public:
    Corpus corpus;

    void add(Place p, const QString &text, int nameLength = -1) {
        // Blank or whitespace-only text adds neither a document nor a place, so the two lists stay
        // paired and empty controls never appear as results.
        if (text.trimmed().isEmpty())
            return;
        // The default of -1 means the name length comes from nameLengthOf. Tab pages and hover
        // details pass their own length instead.
        corpus.index.add({text, nameLength >= 0 ? nameLength : nameLengthOf(text, p.kind)});
        corpus.places.push_back(std::move(p));
    }

    // Adds the window-title place first, then each visible control in table order.
    void addScreen(Screen &s, const QString &title) {
        const char *name = s.name();
        const std::span<const ControlRecord> table = s.controlTable();
        add({name, title, QStringLiteral("title"), PlaceKind::Title}, shown(s.windowBlock().caption));
        // Finds the tab control whose name is the record's parent. A parent that is not a tab
        // control, or no parent at all, gives null, so the control is treated as lying on no page.
        auto pageOf = [&](const ControlRecord &r) -> const ControlRecord * {
            if (!r.parent)
                return nullptr;
            for (const ControlRecord &c : table)
                if (c.kind == Kind::TabControl && std::strcmp(c.name, r.parent) == 0)
                    return &c;
            return nullptr;
        };
        for (const ControlRecord &r : table) {
            if (!r.visible)
                continue; // a hidden store shows only through another control
            const ControlRecord *tabs = pageOf(r);
            // For example, "Units page" when the record's page falls inside the tab control's
            // captions. It is empty when there is no tab control or the page is out of range.
            const QString page =
                tabs && r.page >= 0 && size_t(r.page) < tabs->tabs.size()
                    ? QString::fromLatin1(tabs->tabs[size_t(r.page)]) + QStringLiteral(" page")
                    : QString();
            // Joins the page and a kind word: "Units page" and "button" give "Units page, button".
            // An empty word leaves just the page, and an empty page leaves just the word.
            auto where = [&](const QString &what) {
                return page.isEmpty() ? what : what.isEmpty() ? page : page + QStringLiteral(", ") + what;
            };
            // Starts as a label and each case below switches the kind. The page stays -1 off a tab
            // control, so showPlace never switches tabs for it.
            Place p{name, title, {}, PlaceKind::Label, r.name, r.index, tabs ? r.page : -1};
            switch (r.kind) {
            case Kind::Button:
                p.kind = PlaceKind::Button;
                p.where = where(QStringLiteral("button"));
                add(p, textOf(r.text));
                break;
            case Kind::Label:
                p.where = where(QString());
                if (p.where.isEmpty())
                    p.where = QStringLiteral("text");
                add(p, textOf(r.text));
                break;
            case Kind::TextBox:
                p.kind = PlaceKind::TextBox;
                // A spoken heading is lowercased, so "House description" becomes "house
                // description". Any other kind of heading gives "text box", and no page is added
                // to it.
                p.where = r.heading.type == Heading::Type::Words
                              ? QString::fromLatin1(r.heading.value).toLower()
                              : QStringLiteral("text box");
                add(p, textOf(r.text));
                break;
            case Kind::Picture:
                p.kind = PlaceKind::Picture;
                p.where = where(QStringLiteral("picture"));
                add(p, textOf(r.text));
                break;
            case Kind::Hyperlink:
                p.kind = PlaceKind::Link;
                p.where = QStringLiteral("link");
                add(p, r.link.text ? QString::fromLatin1(r.link.text) : URLLink::DefaultText);
                break;
            case Kind::StatusBar:
                p.kind = PlaceKind::StatusBar;
                p.where = QStringLiteral("status bar");
                // Every panel that has text becomes its own place, and all of them share the same
                // status-bar fields.
                for (const Panel &panel : r.panels)
                    if (panel.text)
                        add(p, QString::fromLatin1(panel.text));
                break;
            case Kind::TabControl:
                // Each tab caption becomes a TabPage place carrying its page number, with the
                // whole caption length passed as the name length.
                for (size_t i = 0; i < r.tabs.size(); ++i) {
                    const QString caption = QString::fromLatin1(r.tabs[i]);
                    add({name, title, caption + QStringLiteral(" page"), PlaceKind::TabPage, r.name, r.index,
                         int(i)},
                        caption, int(caption.size()));
                }
                break;
            case Kind::PictureBox:
            case Kind::ListBox:
                break;
            }
        }
    }

    // Reads at most 256 * 1024 bytes, so text past that is not searched. The place has no screen,
    // which is why arrive opens it through a menu action.
    void addHelp(const char *file, const char *title, PlaceKind kind) {
        QFile f(platform::companionPath(QString::fromLatin1(file)));
        if (!f.open(QIODevice::ReadOnly))
            return; // not installed beside the program: nothing of it to find
        add({nullptr, QString::fromLatin1(title), QString::fromLatin1(title).toLower(), kind},
            toLineFeeds(QString::fromUtf8(f.read(256 * 1024))));
    }
};

// Stays empty until corpus() fills it. corpusBuilt reads it without building anything.
std::optional<Corpus> &stored() {
    static std::optional<Corpus> c;
    return c;
}

} // namespace

// Way order fixes the place numbers. Each screen is found by matching its registered type; if more
// than one matches, the last match is used. Its title is the caption of the button that opens it,
// for example the Storyline title is the caption of element 0 of cmdstory on Varnok3main. The main
// menu gets "Main menu".
Corpus buildCorpus() {
    Collector b;
    for (const Way &way : Ways) {
        Screen *s = nullptr;
        for (const Registry::Entry &e : screens().entries())
            if (*e.type == way.type)
                s = &screens().screen(e);
        const QString title =
            way.button ? shown(screens().screenNamed(way.from).record(way.button, way.buttonIndex).text.value)
                       : QStringLiteral("Main menu");
        b.addScreen(*s, title);
        // What pointing at a zone writes, as it writes it: the name, then the values and description.
        if (way.type == typeid(Housesmajor))
            for (const Housesmajor::House &h : Housesmajor::Houses) {
                const QString name = QString::fromLatin1(h.name);
                const QString values =
                    QStringLiteral("%1\nHome World: %2\nHouse Insignia: %3\nHouse Colour: %4\n")
                        .arg(name, QLatin1String(h.world), QLatin1String(h.insignia),
                             QLatin1String(h.colour));
                // The place's row is the zone label's name. showPlace looks up the shortcut "key:"
                // plus that name to replay the hover.
                Place p{s->name(), title, name + QStringLiteral(" details"), PlaceKind::Hover, h.zone};
                p.bodyRow = "Text1";
                // The description starts after the values lines, so selectIn can convert a hit's
                // position in the place text into a position in Text1. Hits that fall in the
                // values lines are dropped there.
                p.bodyStart = int(values.size());
                b.add(p, values + toLineFeeds(assets::text(QString::fromLatin1(h.text))), int(name.size()));
            }
        if (way.type == typeid(worldsandterrians))
            for (const worldsandterrians::World &w : worldsandterrians::Worlds) {
                const QString name = QString::fromLatin1(w.name);
                Place p{s->name(), title, name + QStringLiteral(" details"), PlaceKind::Hover, w.zone};
                p.bodyRow = "changetext";
                // Skips the name and its line feed, so with a six-letter name the description
                // starts at 7.
                p.bodyStart = int(name.size()) + 1;
                b.add(p, name + QLatin1Char('\n') + toLineFeeds(assets::text(QString::fromLatin1(w.text))),
                      int(name.size()));
            }
    }
    // Help and about come after every screen, so their place numbers are the last ones.
    b.addHelp("readme.txt", "Help", PlaceKind::Help);
    b.addHelp("about.txt", "About", PlaceKind::About);
    return std::move(b.corpus);
}

namespace {

// A dashed frame over the place shown, as the hover keys frame a zone.
void frame(Screen &s, QWidget *target) {
    // Reuses one mark named findMark per client area, so successive finds move that mark instead
    // of adding new ones.
    auto *client = static_cast<ScreenWindow *>(s.window())->client();
    auto *mark = client->findChild<HoverMark *>(QStringLiteral("findMark"));
    if (!mark) {
        mark = new HoverMark(client);
        mark->setObjectName(QStringLiteral("findMark"));
    }
    mark->markOver(target);
}

// The first stretch selected and scrolled into view, every one marked; marks change no text.
void selectIn(QWidget *box, const std::vector<Span> &hits, int offset) {
    // Hits are positions in the place's text. Subtracting the offset gives positions in the box:
    // with an offset of 7, a hit at 10 of length 3 becomes 3 to 6, and a hit at 2 is dropped.
    std::vector<Span> here;
    for (const Span &h : hits)
        if (h.start >= offset)
            here.push_back({h.start - offset, h.length});
    // When no hit lies in the box, the box only takes focus.
    if (here.empty()) {
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first hit is selected in any text box. Only a QPlainTextEdit also gets the dashed marks,
    // the first hit included. setExtraSelections replaces any marks left from an earlier find.
    selectText(box, here.front().start, here.front().length);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box)) {
        QList<QTextEdit::ExtraSelection> marks;
        for (const Span &h : here) {
            QTextEdit::ExtraSelection m;
            m.cursor = QTextCursor(edit->document());
            m.cursor.setPosition(h.start);
            m.cursor.setPosition(h.start + h.length, QTextCursor::KeepAnchor);
            m.format.setFontUnderline(true);
            m.format.setUnderlineStyle(QTextCharFormat::DashUnderline);
            m.format.setBackground(edit->palette().color(QPalette::Highlight).lighter(160));
            m.format.setForeground(edit->palette().color(QPalette::Text));
            marks << m;
        }
        edit->setExtraSelections(marks);
        edit->ensureCursorVisible();
    }
}

void showPlace(Screen &s, const Place &p, const std::vector<Span> &hits) {
    // A screen that did not come up, or has since closed, gets nothing shown.
    if (s.state() != ScreenState::Shown)
        return;
    // Places with no row, such as titles, get a null control. The kinds that use the control are
    // only those whose places carry a row.
    QWidget *control = p.row ? s.control(p.row, p.index) : nullptr;
    // The tab page is switched before any selecting, framing or focusing. For a TabPage place the
    // row is the tab control itself; for any other place it is the record's parent.
    if (p.page >= 0) {
        const char *tabs = p.kind == PlaceKind::TabPage ? p.row : s.record(p.row, p.index).parent;
        s.control<TabControl>(tabs)->setCurrentIndex(p.page);
    }
    switch (p.kind) {
    case PlaceKind::TextBox:
        selectIn(control, hits, 0);
        break;
    case PlaceKind::Hover:
        // As the zone's key shows it: the same handler, the mark, and what a screen reader hears.
        if (auto *key =
                s.window()->findChild<QShortcut *>(QStringLiteral("key:%1").arg(QLatin1String(p.row))))
            emit key->activated();
        // Runs after the key, because the zone's handler rewrites the body text and would replace
        // a selection made earlier.
        if (QWidget *body = s.control(p.bodyRow); isTextBox(body))
            selectIn(body, hits, p.bodyStart);
        break;
    case PlaceKind::Label:
    case PlaceKind::Picture:
        frame(s, control);
        break;
    case PlaceKind::Button:
    case PlaceKind::Link:
    case PlaceKind::TabPage:
        control->setFocus(Qt::OtherFocusReason);
        break;
    // For these kinds, having the screen shown is all there is to show.
    case PlaceKind::Title:
    case PlaceKind::StatusBar:
    case PlaceKind::Help:
    case PlaceKind::About:
        break;
    }
}

// Shared through a shared_ptr by the chain of timer callbacks, so it lives until the last step has
// run.
struct Trip {
    std::vector<const Way *> ways; // outermost first
    int place;
    std::vector<Span> hits;
};

// step counts the clicks already made. Once it reaches the number of ways, the place's screen is
// up and showPlace runs. For terrain the ways are worlds then terrain: step 0 clicks on the main
// menu, step 1 clicks on Worlds, and step 2 shows the place.
void openThrough(std::shared_ptr<Trip> trip, size_t step) {
    const Place &p = corpus().places.at(size_t(trip->place));
    if (step == trip->ways.size()) {
        showPlace(screens().screenNamed(p.screen), p, trip->hits);
        return;
    }
    const Way &way = *trip->ways[step];
    Screen &from = screens().screenNamed(way.from);
    const ControlRecord &button = from.record(way.button, way.buttonIndex);
    // Runs once the screen the button opens is up, inside its modal loop.
    QTimer::singleShot(0, qApp, [trip, step] { openThrough(trip, step + 1); });
    button.click(from, {.index = way.buttonIndex});
}

void arrive(int place, std::vector<Span> hits) {
    // The main menu is shown modeless if it is not already up, because every route starts from it.
    Screen &main = screens().screen<Varnok3main>();
    if (main.state() != ScreenState::Shown)
        screens().show(main, ShowMode::Modeless);
    const Place &p = corpus().places.at(size_t(place));
    if (p.kind == PlaceKind::Help || p.kind == PlaceKind::About) {
        // As F1 and F2 do.
        const QString entry =
            p.kind == PlaceKind::Help ? QStringLiteral("mnuhelp") : QStringLiteral("mnuabout");
        if (auto *a = main.window()->findChild<QAction *>(entry))
            a->trigger();
        return;
    }
    auto trip = std::make_shared<Trip>(Trip{{}, place, std::move(hits)});
    // Each screen on the way up is put in front, so the list ends outermost first. The climb stops
    // at the main menu, whose from is null, or at a screen with no Way. A place on the main menu
    // itself needs no clicks.
    for (const Way *w = wayTo(p.screen); w && w->from; w = wayTo(w->from))
        trip->ways.insert(trip->ways.begin(), w);
    openThrough(trip, 0);
}

} // namespace

// Built on the first call only. The reference stays valid afterwards because stored() is assigned
// nowhere else.
const Corpus &corpus() {
    if (!stored())
        stored() = buildCorpus();
    return *stored();
}

bool corpusBuilt() { return stored().has_value(); }

// Needs no corpus. Tab captions lose "House " before being slugged, so a caption "House Sylthe"
// gives "buildings/sylthe".
QStringList placeNames() {
    QStringList names;
    for (const Way &way : Ways) {
        const QString base = QString::fromLatin1(way.name);
        names << base;
        if (way.type == typeid(Housesmajor))
            for (const Housesmajor::House &h : Housesmajor::Houses)
                names << base + QLatin1Char('/') + slug(QString::fromLatin1(h.name));
        if (way.type == typeid(worldsandterrians))
            for (const worldsandterrians::World &w : worldsandterrians::Worlds)
                names << base + QLatin1Char('/') + slug(QString::fromLatin1(w.name));
        if (way.type == typeid(Buildingandunits))
            for (const char *tab : Buildingandunits::Tabs)
                names << base + QLatin1Char('/') +
                             slug(QString::fromLatin1(tab).remove(QStringLiteral("House ")));
    }
    return names;
}

int placeNamed(const QString &name) {
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    // left(-1) returns the whole name, so a name without a slash has an empty part.
    const QString base = name.left(slash), part = slash < 0 ? QString() : name.mid(slash + 1);
    const Way *way = nullptr;
    for (const Way &w : Ways)
        if (base == QLatin1String(w.name))
            way = &w;
    // Names not in placeNames are rejected before the corpus is built.
    if (!way || !placeNames().contains(name))
        return -1;
    const Corpus &c = corpus();
    for (size_t i = 0; i < c.places.size(); ++i) {
        const Place &p = c.places[i];
        // Help and about have no screen and are skipped.
        if (!p.screen || typeid(screens().screenNamed(p.screen)) != way->type)
            continue;
        const QString where = slug(p.where); // "drakmoor-details", "house-sylthe-page"
        // An empty part picks the screen's title place. "worlds/vhoral" matches the hover place
        // whose slugged where is "vhoral-details", and "buildings/sylthe" matches the tab page
        // "house-sylthe-page". The first match in corpus order is returned.
        const bool named = part.isEmpty()
                               ? p.kind == PlaceKind::Title
                               : (p.kind == PlaceKind::Hover && where == part + QStringLiteral("-details")) ||
                                     (p.kind == PlaceKind::TabPage &&
                                      where == QStringLiteral("house-") + part + QStringLiteral("-page"));
        if (named)
            return int(i);
    }
    return -1;
}

void goTo(int place, const std::vector<Span> &hits) {
    // Everything over the main menu closes first, the Find window with it; the place opens once their
    // modal loops have ended.
    QTimer::singleShot(0, qApp, [place, hits] { arrive(place, hits); });
    Screen &main = screens().screen<Varnok3main>();
    for (const Registry::Entry &e : screens().entries())
        if (Screen &s = screens().screen(e); &s != &main && s.state() == ScreenState::Shown)
            screens().unload(s);
}

Session &session() {
    // One session for the whole program, so any screen can step through the last search's results.
    static Session s;
    return s;
}

bool step(int by) {
    Session &s = session();
    // Starting from -1, a step of 1 goes to result 0. A step out of range returns false and leaves
    // current unchanged.
    const int next = s.current + by;
    if (next < 0 || next >= int(s.results.size()))
        return false;
    s.current = next;
    // A result's document number is its place number, because the index and the places are filled
    // in the same order.
    goTo(s.results[size_t(next)].document, s.results[size_t(next)].hits);
    return true;
}

} // namespace vs::find
