#include "startup.h"

#include "builder.h"
#include "look.h"
#include "measures.h"

#include <QApplication>

namespace vs {

void startUp(std::span<const Registry::Entry> programScreens, const std::type_info *first) {
    installFonts(); // before the first widget is built
    measures::returnBigBlocksAtOnce();
    measures::limitPixmapCache();
    // Desktops match the windows to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VarnokStation"));
    // The program ends only through End, never because a window went away.
    QApplication::setQuitOnLastWindowClosed(false);
    screens().setScreens(programScreens);
    const Registry::Entry *shown = &programScreens.front();
    for (const Registry::Entry &e : programScreens)
        if (first && *e.type == *first)
            shown = &e;
    screens().showFirst(screens().screen(*shown));
    // For the windows Qt makes itself (message boxes); set once the first window has gone to the
    // window system, which needs no icon to map it.
    QApplication::setWindowIcon(Builder::windowIcon());
}

} // namespace vs
