#include "startup.h"

#include "builder.h"
#include "measures.h"
#include "registry.h"
#include "screens/all.h"
#include "widgets.h"

#include <QApplication>

namespace vs {

void startUp() {
    installFontSubstitutes(); // before the first widget is built
    measures::limitPixmapCache();
    QApplication::setWindowIcon(Builder::windowIcon());
    // Desktops match the windows to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VarnokStation"));
    // The program ends only through End, never because a window went away.
    QApplication::setQuitOnLastWindowClosed(false);
    screens().setScreens(allScreens());
    screens().show(screens().screen("Varnok3splash"), ShowMode::Modeless);
}

} // namespace vs
