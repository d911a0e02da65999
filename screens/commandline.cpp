/*
 * Parses the program's arguments into a CommandLine and, once the screens exist, acts on it. read
 * walks the list once and stops at the first help, version or fault. startAt then seeds the
 * platform, takes the main menu screen, and queues either the Find window or a jump to a place so
 * that it runs once the event loop starts.
 */
#include "commandline.h"

#include "app/engine/registry.h"
#include "app/system/platform.h"
#include "find.h"
#include "findplaces.h"
#include "varnok3main.h"

#include <QCoreApplication>
#include <QTimer>

namespace vs {

// Each place name goes on its own line, indented two spaces under "Places:", because the list is
// joined with a newline and two blanks.
QString CommandLine::help() {
    return QStringLiteral("Usage: varnok-station [--find [WORDS...] | --open PLACE]\n"
                          "A reference to the game \"Varnok 3 Sovrane: War Of Varnok\".\n\n"
                          "  --find [WORDS...]  start with the Find window open (on these words)\n"
                          "  --open PLACE       start at a screen or a place on it\n"
                          "  --help             print this help and exit\n"
                          "  --version          print the version and exit\n\n"
                          "With no option the program starts at its splash screen. Ctrl+F finds words on\n"
                          "any screen; Ctrl+G and Shift+Ctrl+G go to the next and previous result.\n\n"
                          "Places:\n  %1\n")
        .arg(find::placeNames().join(QStringLiteral("\n  ")));
}

CommandLine CommandLine::read(const QStringList &arguments) {
    CommandLine line;
    // Records exit code 2 and the message, then returns a copy of the state so far. Callers return
    // it at once, so later arguments are never examined.
    auto fault = [&line](const QString &what) {
        line.exitCode = 2;
        line.error =
            QStringLiteral("varnok-station: %1\nTry 'varnok-station --help' for the options.\n").arg(what);
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const qsizetype equals = a.indexOf(QLatin1Char('='));
        // Only a double-dash argument with an '=' past its first character is split: "--open=X"
        // gives the name "--open" and inline_ true, with "X" taken as the value.
        const QString name = a.startsWith(QLatin1String("--")) && equals > 0 ? a.left(equals) : a;
        const bool inline_ = name.size() != a.size();
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            line.exitCode = 0;
            line.output = help();
            return line;
        }
        if (name == QLatin1String("--version")) {
            line.exitCode = 0;
            line.output = QStringLiteral("varnok-station 1.00\n");
            return line;
        }
        if (name == QLatin1String("--find") || name == QLatin1String("--open")) {
            // A second --find or a second --open faults here too, not only a mix of the two.
            if (line.start != Start::Splash)
                return fault(QStringLiteral("give --find or --open once, not both"));
            QStringList values;
            if (inline_)
                values << a.mid(equals + 1);
            // The words run to the next option; a place is one argument.
            for (; i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')) &&
                   (name == QLatin1String("--find") || values.isEmpty());)
                values << arguments[++i];
            if (name == QLatin1String("--find")) {
                // Without words the window opens empty, as the desktop's Find action asks.
                line.start = Start::Find;
                line.words = values.join(QLatin1Char(' '));
            } else {
                if (values.isEmpty())
                    return fault(QStringLiteral("--open needs a place; --help names them"));
                // The name must match one of find::placeNames exactly; QStringList::contains
                // compares case-sensitively by default.
                if (!find::placeNames().contains(values.front()))
                    return fault(
                        QStringLiteral("no place called '%1'; --help names them").arg(values.front()));
                line.start = Start::Open;
                line.place = values.front();
            }
            continue;
        }
        if (a.startsWith(QLatin1String("--")))
            return fault(QStringLiteral("unknown option '%1'").arg(a));
        // A bare word reaches here only when no option consumed it. For example, in "--open X Y",
        // X is taken as the place and Y faults here.
        if (!a.startsWith(QLatin1Char('-')))
            return fault(QStringLiteral("unexpected argument '%1'").arg(a));
        // A single dash is Qt's (-platform NAME, -display NAME): its value goes with it.
        if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
            ++i;
    }
    return line;
}

void startAt(const CommandLine &line) {
    if (line.start == CommandLine::Start::Splash)
        return;
    platform::seed(); // as the splash would have
    Screen &main = screens().screen<Varnok3main>();
    // Both jumps are deferred with a zero-delay timer so they run after start-up returns and the
    // event loop is running. The place index is resolved now and captured by value.
    if (line.start == CommandLine::Start::Find) {
        Find::setWords(line.words);
        QTimer::singleShot(0, qApp, [&main] { Find::openOver(main); });
    } else {
        const int place = find::placeNamed(line.place);
        QTimer::singleShot(0, qApp, [place] { find::goTo(place, {}); });
    }
}

} // namespace vs
