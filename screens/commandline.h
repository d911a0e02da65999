#pragma once
// What the program is asked to do on its command line. With no option it starts at the splash; it can
// start with the Find window open on some words, or at a screen or place, and print its help and
// version without a display.

#include <QString>
#include <QStringList>

namespace vs {

struct CommandLine {
    enum class Start { Splash, Find, Open };
    Start start = Start::Splash;
    QString words; // --find
    QString place; // --open
    // Set when the program ends at once: after --help and --version 0, after a fault 2.
    int exitCode = -1;
    QString output; // for standard output
    QString error;  // for standard error

    // From the arguments after the program's name. Those of a single dash are left to Qt (-platform).
    static CommandLine read(const QStringList &arguments);
    static QString help();
};

// Once the screens are known and before the event loop runs: the main menu, then the Find window over
// it or the place; nothing for a start at the splash.
void startAt(const CommandLine &line);

} // namespace vs
