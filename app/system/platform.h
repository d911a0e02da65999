#pragma once
// Everything that leaves the process goes through one seam, so tests can swap in a recorder.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace vs {

enum class WindowStyle { NormalFocus = 1, MinimizedFocus = 2 };

struct OpenResult {
    bool ok = true;
    QString description; // why the request could not be made
    int number = 0;      // the message's "(Error N)": one of OpenError
};

// The numbers a link's message gives for an address that could not be handed to the desktop, the
// ones the program has always shown: an address that is blank, and an opener that did not start.
enum class OpenError : int { InvalidAddress = 87, NoOpener = 2 };

// The exit statuses of the desktop's opener (xdg-open) that say why it opened nothing.
enum class OpenerStatus : int { Syntax = 1, NotFound = 2, ToolMissing = 3, ActionFailed = 4 };

// Our own small generator: a fixed initial state, so the draws before the
// first seeding are the same on every run.
class Random {
public:
    static constexpr std::uint64_t InitialState = 0x5EED0F7A12C3B9D1ull;
    void seed(std::uint64_t value);
    double draw(); // uniform in [0, 1)
    std::uint64_t state() const { return m_state; }

private:
    std::uint64_t m_state = InitialState;
};

// What a program hands to the desktop to open, for the words that say why it could not be opened.
enum class Item { File, Folder, Address };

class Shell {
public:
    virtual ~Shell() = default;
    // Starts a program with an argument list, never through a shell; false when it cannot start.
    // `ended`, if given, hears the program's exit status should it end soon after; the program is
    // never waited for.
    virtual bool startProgram(const QString &program, const QStringList &arguments, WindowStyle style,
                              std::function<void(int status)> ended = {});
    // Hands the address to the desktop's opener; an opener that gives up is reported in a message box.
    virtual OpenResult openAddress(QWidget *owner, const QString &address);
    virtual bool exists(const QString &path);
    virtual void messageBox(QWidget *owner, const QString &text);
    // False when the clipboard could not be taken.
    virtual bool setClipboardText(const QString &text);
    virtual QDateTime now();
    // Seeding takes the clock; tests may script the draws.
    virtual void seed();
    virtual double draw();
    virtual void end(int code);

    Random &random() { return m_random; }

private:
    Random m_random;
};

// The operations of the platform layer, as screens call them.
namespace platform {
Shell &shell();
void setShell(Shell *replacement); // nullptr restores the real one

void messageBox(const QString &text, QWidget *owner = nullptr);
// Replaces what the clipboard holds; one that cannot be taken is reported and the program goes on.
void setClipboard(const QString &text);
inline const QString ClipboardUnavailable = QStringLiteral(
    "The text could not be copied: the clipboard is in use by another program. Please try again.");
// Runs a program without waiting; a program that cannot be started is reported and the program goes on.
void runCommand(const QString &program, const QStringList &arguments, WindowStyle style);
// Opens a file or folder with the program given, without waiting: one that is not there, a program
// that cannot start, or one that gives up soon after (nothing set up to open it) is reported in words a
// user understands.
void openItem(const QString &program, const QString &path, Item item, WindowStyle style);
// Why an item could not be opened, from the opener's exit status (as the desktop's opener numbers
// them); NotThere when it was never started because the item is missing.
constexpr int NotThere = -1;
QString cannotOpen(const QString &what, Item item, int status);
// How long an opener that gives up is still reported; one that runs longer has done its work.
constexpr int OpenerWatchMs = 10000;
// Hands the address to the desktop in the form desktopAddress gives it.
OpenResult openWithDefaultHandler(QWidget *owner, const QString &address);
void seed();
double draw();
// From here on, an exit() while the application object lives (the toolkit's own, when the
// connection to the display breaks) ends the process at once with its status, running no destructor.
void endAtOnceOnExit();
} // namespace platform

} // namespace vs
