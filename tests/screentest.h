#pragma once
// Showing a content screen in a test and pointing at it as a user would.

#include "testshell.h"

#include <QApplication>
#include <QWindow>
#include <QtTest>

namespace vs::test {

// Shows a screen without blocking, ready for mouse and keyboard.
inline Screen &showScreen(const char *name) {
    Screen &s = screens().screenNamed(name);
    screens().show(s, ShowMode::Modeless);
    if (!QTest::qWaitForWindowActive(s.window()))
        qWarning("%s did not become active", name);
    return s;
}

inline QWidget *clientOf(const Screen &s) { return qobject_cast<ScreenWindow *>(s.window())->client(); }

inline QPoint twipsToPixels(QPoint twips) { return {toPixels(twips.x()), toPixels(twips.y())}; }

// The table name of the control that the mouse reaches at a point of the client area (twips).
inline QString controlAt(const Screen &s, QPoint twips) {
    QWidget *w = clientOf(s)->childAt(twipsToPixels(twips));
    QStringList names;
    for (const ControlRecord &r : s.controlTable())
        names << (r.index < 0 ? QString::fromLatin1(r.name)
                              : QStringLiteral("%1(%2)").arg(r.name).arg(r.index));
    while (w && !names.contains(w->objectName()))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// The pointer moves to a point of the client area (twips), through the window system.
inline void pointAt(const Screen &s, QPoint twips) {
    QWidget *client = clientOf(s);
    QTest::mouseMove(s.window()->windowHandle(), client->mapTo(s.window(), twipsToPixels(twips)));
}

// A click as the window system delivers it, so that modality and the z-order apply.
inline void clickAt(const Screen &s, QWidget *control) {
    QTest::mouseClick(s.window()->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(s.window(), control->rect().center()));
}

} // namespace vs::test
