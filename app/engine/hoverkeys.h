#pragma once
// What the pointer shows over a hover zone, the keyboard reaches too: a key of the zone's row runs
// the zone's own handler, a mark shows whose details are up, and a screen reader hears them.

#include "app/model/model.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <span>
#include <vector>

namespace vs {

class Screen;

// A frame around the hover zone whose details are shown. The pointer passes through it, and a
// screen reader never meets it.
class HoverMark : public QWidget {
    Q_OBJECT
public:
    explicit HoverMark(QWidget *client);
    // Frames the target, or hides when there is none.
    void markOver(QWidget *target);
    QWidget *target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPointer<QWidget> m_target;
};

// While Alt is held on its window, the letter of each hover key is underlined in the name it stands
// for, as a desktop shows the access keys of its buttons; at rest nothing of it shows.
class AccessKeyMarks : public QWidget {
    Q_OBJECT
public:
    explicit AccessKeyMarks(QWidget *client);
    // The label whose text the key names, and the letter in it.
    void add(QLabel *name, int letter);
    // Where each letter's underline is drawn, in the client's coordinates.
    QList<QRect> underlines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    QRect underlineOf(const QLabel *label, int letter) const;
    QList<QPair<QPointer<QLabel>, int>> m_names;
};

// The label that a hover key's letter stands for: of the labels beside the zone whose text starts
// with that letter, the nearest one. Null where there is none.
QLabel *nameForKey(QWidget *zone, const char *key);

// Gives each row with a hover key its shortcut on the window; a screen with none gets nothing. The
// window's description and each empty box that the keys fill say which keys there are.
void installHoverKeys(Screen &s, std::span<const ControlRecord> table,
                      const std::vector<QPointer<QWidget>> &widgets, QWidget *client);
// The pointer ran a row's move handler: the mark follows onto a zone with a key and leaves for
// anything else, so it always says whose details are up.
void pointerHovered(QWidget *control, const ControlRecord &row);

} // namespace vs
