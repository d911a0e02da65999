#pragma once
// Everything that leaves the process goes through one seam, so tests can swap in a recorder.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace vs {

enum class WindowStyle { NormalFocus = 1, MinimizedFocus = 2 };

struct OpenResult {
    bool ok = true;
    QString description; // why the request could not be made
    int number = 0;
};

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

class Shell {
public:
    virtual ~Shell() = default;
    // Starts a program with an argument list, never through a shell; false when it cannot start.
    virtual bool startProgram(const QString &program, const QStringList &arguments, WindowStyle style);
    virtual OpenResult openAddress(QWidget *owner, const QString &address);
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
// Hands the address to the desktop in the form desktopAddress gives it.
OpenResult openWithDefaultHandler(QWidget *owner, const QString &address);
void seed();
double draw();
} // namespace platform

} // namespace vs
