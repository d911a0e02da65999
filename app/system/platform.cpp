#include "platform.h"

#include "addresses.h"
#include "app/model/textmeasure.h"
#include "fontconfiguration.h"
#include "paths.h"
#include "product.h"
#include "spawn.h"
#include "titlebar.h"
#include "windowsystem.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#ifdef VARNOK_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace vs {

namespace {
// A message that comes later, from an opener that gave up, goes over whatever is open by then.
QWidget *ownerNow(QWidget *from) {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return from && from->window()->isVisible() ? from : nullptr;
}

// What hears an opener's exit: a failure is said in words a user understands.
std::function<void(int)> sayWhenItFails(const QString &what, Item item, QWidget *owner) {
    return [what, item, from = QPointer<QWidget>(owner)](int status) {
        if (status != 0)
            platform::messageBox(platform::cannotOpen(what, item, status), ownerNow(from));
    };
}
} // namespace

// splitmix64: tiny, well mixed, and any 64-bit state is a valid one.
void Random::seed(std::uint64_t value) { m_state = value ^ InitialState; }

double Random::draw() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0); // 53 bits: never reaches 1
}

bool Shell::startProgram(const QString &program, const QStringList &arguments, WindowStyle,
                         std::function<void(int status)> ended) {
    // The desktop decides how a started program's window appears; the style cannot be forced here.
    if (!ended)
        return platform::startDetached(program, arguments);
    return platform::startWatched(program, arguments, std::move(ended), platform::OpenerWatchMs);
}

bool Shell::exists(const QString &path) {
    return ::access(platform::encodePath(path).constData(), F_OK) == 0;
}

OpenResult Shell::openAddress(QWidget *owner, const QString &address) {
    if (address.trimmed().isEmpty())
        return {false, QStringLiteral("The address is not valid"), int(OpenError::InvalidAddress)};
    // The desktop's opener gets the address as one argument, exactly as given: going through QUrl
    // would re-encode every escape of an address that holds one stray '%'.
    if (!platform::startWatched(QStringLiteral("xdg-open"), {address},
                                sayWhenItFails(address, Item::Address, owner), platform::OpenerWatchMs))
        return {false, QStringLiteral("No program could be started to open the address"),
                int(OpenError::NoOpener)};
    return {};
}

namespace {
// A message box whose title bar shows its whole title, centred frame over frame like the screens.
class TitledMessageBox : public QMessageBox {
public:
    TitledMessageBox(const QString &text, QWidget *owner)
        : QMessageBox(QMessageBox::NoIcon, ProgramTitle, text, QMessageBox::Ok, owner) {
        // The box sizes itself to its text alone; the title bar needs room for the title and for the
        // window manager's icon and buttons, in its own font, which is bold and often larger.
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addItem(new QSpacerItem(platform::titleBarWidth(ProgramTitle), 0, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        if (windowsystem::drawsOwnTitleBars()) {
            new TitleBar(this, false);
            QMargins m = layout()->contentsMargins();
            m.setTop(m.top() + TitleBar::Height);
            layout()->setContentsMargins(m);
        }
    }

protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event); // gives the box its final size
        windowsystem::skipTaskBar(this);
        QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        QRect area;
        if (owner && owner->isVisible())
            area = windowsystem::frameGeometry(owner);
        else if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        windowsystem::centreFrame(this, area);
    }
};
} // namespace

void Shell::messageBox(QWidget *owner, const QString &text) {
    fonts::coverOutsideText(text); // a folder's or a program's name may be in any script
    TitledMessageBox box(text, owner);
    box.exec();
}

bool Shell::setClipboardText(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // Qt reports no failure of its own; a clipboard we could not take does not hand our text back.
    return clipboard->text() == text;
}

QDateTime Shell::now() { return QDateTime::currentDateTime(); }

void Shell::seed() { m_random.seed(std::uint64_t(now().toMSecsSinceEpoch())); }

double Shell::draw() { return m_random.draw(); }

void Shell::end(int code) {
    // Stop at once: no destructor, no unload handler, no event loop to wind down.
    std::fflush(nullptr);
#ifdef VARNOK_SANITIZE
    __lsan_do_leak_check(); // _Exit skips the check that would run at a normal exit
#endif
    std::_Exit(code);
}

namespace platform {
namespace {
Shell *g_override = nullptr;
} // namespace

Shell &shell() {
    static Shell real;
    return g_override ? *g_override : real;
}

void setShell(Shell *replacement) { g_override = replacement; }

void messageBox(const QString &text, QWidget *owner) {
    if (!owner)
        owner = QApplication::activeWindow();
    shell().messageBox(owner, text);
}

void setClipboard(const QString &text) {
    if (!shell().setClipboardText(text))
        messageBox(ClipboardUnavailable);
}

void runCommand(const QString &program, const QStringList &arguments, WindowStyle style) {
    if (!shell().startProgram(program, arguments, style))
        messageBox(QStringLiteral("Unable to start '%1'. Please check that it is installed.").arg(program));
}

void openItem(const QString &program, const QString &path, Item item, WindowStyle style) {
    if (!shell().exists(path)) {
        messageBox(cannotOpen(path, item, NotThere));
        return;
    }
    if (!shell().startProgram(program, {path}, style,
                              sayWhenItFails(path, item, QApplication::activeWindow())))
        messageBox(QStringLiteral("Unable to start '%1'. Please check that it is installed.").arg(program));
}

QString cannotOpen(const QString &what, Item item, int status) {
    QString reason;
    switch (status) {
    case NotThere:
    case int(OpenerStatus::NotFound):
        reason = item == Item::Folder ? QStringLiteral("the folder was not found")
                 : item == Item::File ? QStringLiteral("the file was not found")
                                      : QStringLiteral("it was not found");
        break;
    case int(OpenerStatus::Syntax): // it did not understand what it was asked
        reason = QStringLiteral("the desktop's opener did not accept it");
        break;
    case int(OpenerStatus::ToolMissing):  // a tool it needs is missing
    case int(OpenerStatus::ActionFailed): // the program it chose failed, or there was none to choose
        reason = item == Item::Folder ? QStringLiteral("no program is set up to show folders")
                 : item == Item::File ? QStringLiteral("no program is set up to open this kind of file")
                                      : QStringLiteral("no program is set up to open this kind of address");
        break;
    default:
        reason = QStringLiteral("the program that opens it stopped with error %1").arg(status);
    }
    const QString shown = what.isEmpty() ? QStringLiteral("(nothing)") : what;
    switch (item) {
    case Item::Folder:
        return QStringLiteral("The folder '%1' could not be opened: %2.").arg(shown, reason);
    case Item::File:
        return QStringLiteral("The file '%1' could not be opened: %2.").arg(shown, reason);
    case Item::Address:
        break;
    }
    return QStringLiteral("'%1' could not be opened: %2.").arg(shown, reason);
}

OpenResult openWithDefaultHandler(QWidget *owner, const QString &address) {
    return shell().openAddress(owner, desktopAddress(address));
}

void seed() { shell().seed(); }
double draw() { return shell().draw(); }

namespace {
// Static objects destroyed after the display has gone would close windows and tell the
// accessibility bridge about it over a dead connection, and crash. Once main has returned the
// application object is gone and the normal teardown runs.
void endAtOnce(int status, void *) {
    if (!QCoreApplication::instance())
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}
} // namespace

void endAtOnceOnExit() {
    static const bool registered = on_exit(endAtOnce, nullptr) == 0;
    Q_UNUSED(registered);
}

} // namespace platform
} // namespace vs
