#include "startup.h"

#include "app/accessibility/accessibility.h"
#include "app/engine/builder.h"
#include "app/engine/screenwindow.h"
#include "app/model/look.h"
#include "app/system/measures.h"
#include "showingmeasures.h"

#include <QApplication>
#include <QPointer>
#include <memory>
#include <optional>

namespace vs {

namespace {

// The first window goes to the window system as soon as its window block is made: its screen loads,
// and its controls are made, while the window system maps it, before its first paint. Nothing a
// screen reader could be told of is given to it meanwhile (the first such change starts the desktop's
// accessibility bridge, a wait on the session bus), and its controls are shown once it has gone; so
// the first screen's load handler must not read its controls' captions.
Registry::Hooks firstWindowAhead() {
    struct FirstWindow {
        bool done = false;
        std::optional<accessibility::ToldLater> later;
        QPointer<QWidget> client;
    };
    auto first = std::make_shared<FirstWindow>();
    Registry::Hooks hooks;
    hooks.beforeLoad = [first](Screen &s) {
        if (first->done)
            return;
        first->later.emplace();
        screens().buildWindow(s);
        if (auto *window = qobject_cast<ScreenWindow *>(s.window()))
            first->client = window->client();
        if (first->client)
            first->client->hide();
        screens().present(s, ShowMode::Modeless);
    };
    hooks.presented = [first](Screen &) {
        if (first->done)
            return;
        first->done = true;
        first->later.reset();
        if (first->client)
            first->client->show();
    };
    return hooks;
}

} // namespace

void holdScreens(std::span<const Registry::Entry> entries) {
    screens().setScreens(entries);
    screens().measureHooks = measures::showingHooks();
}

void startUp(std::span<const Registry::Entry> programScreens, const std::type_info *first) {
    installFonts(); // before the first widget is built
    measures::returnBigBlocksAtOnce();
    measures::limitPixmapCache();
    // Desktops match the windows to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VarnokStation"));
    // The program ends only through End, never because a window went away.
    QApplication::setQuitOnLastWindowClosed(false);
    holdScreens(programScreens);
    screens().startUpHooks =
        measures::isOn(measures::Measure::FirstWindowAhead) ? firstWindowAhead() : Registry::Hooks{};
    const Registry::Entry *shown = &programScreens.front();
    for (const Registry::Entry &e : programScreens)
        if (first && *e.type == *first)
            shown = &e;
    screens().show(screens().screen(*shown), ShowMode::Modeless);
    // For the windows Qt makes itself (message boxes); set once the first window has gone to the
    // window system, which needs no icon to map it.
    QApplication::setWindowIcon(Builder::windowIcon());
}

} // namespace vs
