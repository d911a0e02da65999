#pragma once
// Every place the Find window searches, read from the screens' tables, their hover details, the tab
// pages and the help and about texts; and going to one of them as a user would.

#include "app/resources/findindex.h"

#include <QStringList>
#include <vector>

namespace vs {

class Screen;

namespace find {

enum class PlaceKind { Title, Button, Label, TextBox, Picture, Link, StatusBar, TabPage, Hover, Help, About };

struct Place {
    const char *screen = nullptr; // the screen's name; none for help and about
    QString title;                // the screen's, as the main menu names it
    QString where;                // the place on it, in a few words
    PlaceKind kind = PlaceKind::Title;
    const char *row = nullptr; // the control; for hover details, the zone
    int index = -1;
    int page = -1;                 // the tab page it lies on
    const char *bodyRow = nullptr; // hover details: the control the description is written into
    int bodyStart = 0;             // where the control's own text starts in the place's text
};

// Every place and the index over their texts (a document per place, in the same order). Built the
// first time it is asked for, never at start-up.
struct Corpus {
    Index index;
    std::vector<Place> places;
};
const Corpus &corpus();
bool corpusBuilt();
// A corpus made afresh, as the first search makes it (the benchmark times it).
Corpus buildCorpus();

// The places a user can name from outside, read from the tables alone: each screen ("worlds"), each
// house's or world's details ("houses-major/drakmoor", "worlds/vhoral") and each tab page
// ("buildings/sylthe").
QStringList placeNames();
// The named place's number in the corpus, or -1.
int placeNamed(const QString &name);

// Closes every screen over the main menu, then opens the place's screen as its main-menu button does
// and shows the place, the given stretches of its text selected (the first) and marked (all).
void goTo(int place, const std::vector<Span> &hits);

// The results of the last search, for stepping through them from any screen.
struct Session {
    QString query;
    std::vector<Result> results;
    int current = -1;
};
Session &session();
// Goes to the next (or previous) result of the last search; false when there is none.
bool step(int by);

} // namespace find
} // namespace vs
