#pragma once
// What the pointer shows over a hover zone, the keyboard reaches too: a key of the zone's row runs
// the zone's own handler, a mark shows whose details are up, and a screen reader hears them.

#include "model.h"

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

// Gives each row with a hover key its shortcut on the window; a screen with none gets nothing.
void installHoverKeys(Screen &s, std::span<const ControlRecord> table,
                      const std::vector<QPointer<QWidget>> &widgets, QWidget *client);
// The pointer ran a row's move handler: the mark follows onto a zone with a key and leaves for
// anything else, so it always says whose details are up.
void pointerHovered(QWidget *control, const ControlRecord &row);

} // namespace vs
