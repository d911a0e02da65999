#pragma once
// Shells that keep what would leave the process, and the fixture that puts one in place for a test case.

#include "app/engine/registry.h"
#include "app/engine/screenwindow.h"
#include "app/engine/textbox.h"
#include "app/model/look.h"
#include "app/startup.h"
#include "app/system/fontconfiguration.h"
#include "app/system/paths.h"
#include "app/system/platform.h"
#include "controls/kit.h"
#include "screens/all.h"
#include "screens/contentscreen.h"
#include "screens/linkdialogs.h"
#include "screens/varnok3main.h"
#include "screens/varnok3splash.h"

#include <QFile>
#include <QStringList>
#include <deque>
#include <unistd.h>

namespace vs::test {

// Every test draws in the program's own font configuration, made as the program makes it: before the
// test's application object, and so before the first font is touched.
inline const bool ownFontConfiguration = (fonts::useOwnConfiguration(), true);

// The process's resident memory now, from /proc; -1 where it cannot be read.
inline qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

struct Started {
    QString program;
    QStringList arguments;
    WindowStyle style;
};

class RecordingShell : public Shell {
public:
    // Every call in order, as "start <program>", "open <address>", "message <text>", "seed", "end".
    QStringList log;
    QList<Started> started;
    QStringList opened, messages;
    QString clipboard;
    QDateTime clock = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    std::deque<double> draws; // scripted draws; the real generator once they run out
    bool startSucceeds = true;
    OpenResult openResult;
    int ends = 0;
    // Lets a test look at the application state while a message box would be up.
    std::function<void(const QString &)> onMessage;

    bool startProgram(const QString &program, const QStringList &arguments, WindowStyle style,
                      std::function<void(int)> = {}) override {
        log << QStringLiteral("start ") + program;
        started.append({program, arguments, style});
        return startSucceeds;
    }
    bool itemsExist = true; // the program's companion items, as far as the program can tell
    bool exists(const QString &) override { return itemsExist; }
    OpenResult openAddress(QWidget *, const QString &address) override {
        log << QStringLiteral("open ") + address;
        opened << address;
        return openResult;
    }
    void messageBox(QWidget *, const QString &text) override {
        log << QStringLiteral("message ") + text;
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    bool clipboardWorks = true;
    bool setClipboardText(const QString &text) override {
        if (!clipboardWorks)
            return false;
        clipboard = text;
        return true;
    }
    QDateTime now() override { return clock; }
    void seed() override {
        log << QStringLiteral("seed");
        Shell::seed();
    }
    double draw() override {
        if (draws.empty())
            return Shell::draw();
        const double r = draws.front();
        draws.pop_front();
        return r;
    }
    void end(int) override {
        log << QStringLiteral("end");
        ++ends;
    }
};

// The real shell, except that message boxes and the end are written down instead of waiting for a
// user or ending the run: for tests of what really leaves the process.
class QuietShell : public Shell {
public:
    QStringList messages;
    int ends = 0;
    void messageBox(QWidget *, const QString &text) override { messages << text; }
    void end(int) override { ++ends; }
};

// Puts back everything a test case may have swapped: the shell, the program folder and the screens, so
// the next case never runs on this one's leftovers.
inline void restoreSeams() {
    screens().reset();
    screens().observer = nullptr;
    platform::setShell(nullptr);
    platform::setProgramFolder({});
}

// Installs a recorder and a fresh registry for one test case, and takes both away after it.
struct Fixture {
    RecordingShell shell;
    Fixture() {
        installFonts();
        platform::setShell(&shell);
        screens().reset();
        screens().observer = nullptr;
        holdScreens(allScreens());
    }
    ~Fixture() { restoreSeams(); }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;
};

} // namespace vs::test
