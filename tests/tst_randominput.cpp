// A seeded random walk over every screen, through the window system as a user's mouse and keyboard
// reach the program. After each event: the shown windows form one modal chain, each screen has one
// window, nothing below a modal screen takes input, and nothing blocked starts a program, opens an
// address, shows a message or ends the program.
//
// VARNOK_RANDOM_SEED picks the walk (the same seed gives the same walk), VARNOK_RANDOM_EVENTS its
// length. A failure names the seed and the event number to rerun it with. CTest runs it on Qt's
// offscreen platform and, through xcb_run.sh, on a real X server with and without a window manager,
// where middle clicks paste a primary selection that other clients take and drop.
#include "app/accessibility/atspiguard.h"
#include "app/engine/screenwindow.h"
#include "app/engine/textbox.h"
#include "app/model/look.h"
#include "app/startup.h"
#include "controls/kit.h"
#include "testshell.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QThread>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <unistd.h>

#ifdef VARNOK_SANITIZE
#include <sanitizer/common_interface_defs.h>
#endif

using namespace vs;

namespace {

constexpr std::uint64_t DefaultSeed = 20260314;
constexpr qint64 DefaultEvents = 100000;
// Below this many events a walk may end before it has reached every screen.
constexpr qint64 CoverageEvents = 20000;

// The letters the main menu's buttons underline.
constexpr char AccessLetters[] = "OVRWMSBTCALUX";

// What a crash leaves behind: the seed, the event and the last few events, written from the
// signal handler without allocating.
namespace crash {
constexpr int Lines = 12, Width = 200;
char ring[Lines][Width];
int next = 0;
std::uint64_t seed = 0;
long long event = 0;

void note(const QByteArray &line) {
    std::snprintf(ring[next], Width, "%s", line.constData());
    next = (next + 1) % Lines;
}

void writeAll(const char *s) {
    for (size_t left = std::strlen(s); left > 0;) {
        const ssize_t n = ::write(STDERR_FILENO, s, left);
        if (n <= 0)
            return;
        s += n;
        left -= size_t(n);
    }
}

void report() {
    char head[160];
    std::snprintf(head, sizeof head,
                  "\ntst_randominput died at seed %llu, event %lld; rerun with VARNOK_RANDOM_SEED=%llu\n",
                  static_cast<unsigned long long>(seed), event, static_cast<unsigned long long>(seed));
    writeAll(head);
    for (int i = 0; i < Lines; ++i) {
        const char *line = ring[(next + i) % Lines];
        if (*line) {
            writeAll("  ");
            writeAll(line);
            writeAll("\n");
        }
    }
}

extern "C" void onSignal(int sig) {
    report();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef VARNOK_SANITIZE
constexpr int Signals[] = {SIGABRT}; // the sanitizers keep their own fault handlers
#else
constexpr int Signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
#endif
void (*previous[std::size(Signals)])(int);

void install() {
    for (size_t i = 0; i < std::size(Signals); ++i)
        previous[i] = std::signal(Signals[i], onSignal);
#ifdef VARNOK_SANITIZE
    __sanitizer_set_death_callback(report);
#endif
}

void uninstall() {
    for (size_t i = 0; i < std::size(Signals); ++i)
        std::signal(Signals[i], previous[i]);
#ifdef VARNOK_SANITIZE
    __sanitizer_set_death_callback(nullptr);
#endif
}
} // namespace crash

// Menus ask the offscreen platform for a keyboard grab and a raise it does not offer; the hundreds
// of warnings that makes in a walk would bury anything that matters.
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtWarningMsg &&
        (message == QLatin1String("This plugin does not support grabbing the keyboard") ||
         message == QLatin1String("This plugin does not support raise()")))
        return;
    previousHandler(type, context, message);
}

class Driver;

// The recorder, asking the driver first whether the window behind each call may act.
class CheckingShell : public test::RecordingShell {
public:
    explicit CheckingShell(Driver &driver) : m_driver(driver) {}
    bool startProgram(const QString &program, const QStringList &arguments, WindowStyle style,
                      std::function<void(int)> ended) override;
    OpenResult openAddress(QWidget *owner, const QString &address) override;
    void messageBox(QWidget *owner, const QString &text) override;
    void end(int code) override;
    // From the walk's generator, never the clock, so that a seed replays the splash's pick too.
    void seed() override;

private:
    Driver &m_driver;
};

enum class Act {
    Click,
    RightClick,
    MiddleClick,
    Press,
    Release,
    Move,
    Tab,
    BackTab,
    Enter,
    Escape,
    Space,
    AccessKey,
    FKey,
    F4,
    Close,
    Burst,
    TabSwitch,
    Type,
    Assist,
    DropSelection,
    Find,
};

struct Weighted {
    Act act;
    int weight;
};

// Per thousand. Leaving the program (F4, Exit, closing the main menu or the splash) stays rare so
// that most of the walk happens on the screens.
constexpr Weighted Mix[] = {
    {Act::Click, 200},    {Act::RightClick, 40}, {Act::MiddleClick, 20}, {Act::Press, 40},
    {Act::Release, 40},   {Act::Move, 145},      {Act::Tab, 60},         {Act::BackTab, 30},
    {Act::Enter, 60},     {Act::Escape, 20},     {Act::Space, 40},       {Act::AccessKey, 90},
    {Act::FKey, 25},      {Act::F4, 2},          {Act::Close, 8},        {Act::Burst, 60},
    {Act::TabSwitch, 25}, {Act::Type, 35},       {Act::Assist, 30},      {Act::DropSelection, 15},
    {Act::Find, 15},
};

// However odd the numbers in a screen reader's question, the answer comes at once.
#ifdef VARNOK_SANITIZE
constexpr qint64 AnswerMs = 1000;
#else
constexpr qint64 AnswerMs = 250;
#endif

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;
};

QString keyName(const Key &k) { return QKeySequence(QKeyCombination(k.mods, k.key)).toString(); }

class Driver : public QObject {
public:
    Driver(std::uint64_t seed, qint64 target);
    ~Driver() override;

    // Walks until the target is reached or an invariant fails; restarts the program after each End.
    void run();

    std::uint64_t nextSeed() { return m_rng(); }
    // The recorder's questions, one per way out of the process.
    void programStarted(const QString &program);
    void addressOpened(QWidget *owner, const QString &address);
    void messageShown(QWidget *owner, const QString &text);
    void ended();

    QString failure;
    qint64 events = 0, restarts = 0, ends = 0, started = 0, opened = 0, messages = 0, burstKeys = 0;
    std::vector<qint64> shows;
    quint64 digest = 14695981039346656037ull;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    // Random draws, all from the one generator.
    quint64 below(quint64 n) { return n ? m_rng() % n : 0; }
    bool chance(int perMille) { return below(1000) < quint64(perMille); }

    void begin();
    void arm();
    void step();
    void afterEvent();
    void finish();
    void fail(const QString &what);
    void note(const QString &what);

    bool perform(Act act);
    bool click(Qt::MouseButton button);
    bool pressOrRelease(bool press);
    bool move();
    bool key(const Key &k);
    static void sendKey(QWindow *window, const Key &k);
    bool closeBox();
    bool burst();
    bool switchTab();
    bool type();
    bool assist();
    int oddNumber(int count);

    Key burstKey();
    Key accessKey();
    QWidget *topWindow() const;
    std::vector<QWidget *> shownWindows() const;
    QWidget *pickWindow();
    QPoint pickPoint(QWidget *window);
    QWindow *keyWindow();
    bool releaseHeld(QWidget *window, QPoint at);

    int indexOf(const char *name) const;
    static QWidget *screenWindowOf(QWidget *w);
    int screenOf(QWidget *w) const;
    QString nameOf(QWidget *w) const;
    QString controlAt(QWidget *window, QPoint p) const;
    bool isShown(int i) const { return m_screens[size_t(i)]->state() == ScreenState::Shown; }

    QString chainFault() const;
    QString inputFault() const;

    CheckingShell m_shell;
    std::mt19937_64 m_rng;
    const std::uint64_t m_seed;
    const qint64 m_target;
    std::span<const Registry::Entry> m_entries;
    std::vector<Screen *> m_screens;
    int m_splash, m_main, m_worlds, m_preview, m_units, m_find;

    // Input that reached each screen's widgets, and what each modal screen saw below it when shown.
    struct Cover {
        std::vector<qint64> inputs;
        std::vector<bool> below;
    };
    std::vector<qint64> m_inputs;
    std::vector<QString> m_lastInput;
    std::vector<Cover> m_covers;

    Qt::MouseButtons m_held;
    QPointer<QWidget> m_heldOn;
    std::deque<QString> m_recent;
    std::vector<int> m_levels; // the event-loop level each step in progress started at
    QEventLoop *m_outer = nullptr;
    int m_generation = 0;
    int m_queuedKeys = 0; // burst keys not yet taken
    bool m_stopping = false;
    qint64 m_lastSeenEvent = -1;
    QTimer m_watchdog;
};

bool CheckingShell::startProgram(const QString &program, const QStringList &arguments, WindowStyle style,
                                 std::function<void(int)> ended) {
    m_driver.programStarted(program);
    return RecordingShell::startProgram(program, arguments, style, std::move(ended));
}

OpenResult CheckingShell::openAddress(QWidget *owner, const QString &address) {
    m_driver.addressOpened(owner, address);
    return RecordingShell::openAddress(owner, address);
}

void CheckingShell::messageBox(QWidget *owner, const QString &text) {
    m_driver.messageShown(owner, text);
    RecordingShell::messageBox(owner, text);
}

void CheckingShell::end(int code) {
    m_driver.ended();
    RecordingShell::end(code);
}

void CheckingShell::seed() {
    log << QStringLiteral("seed");
    random().seed(m_driver.nextSeed());
}

Driver::Driver(std::uint64_t seed, qint64 target)
    : m_shell(*this), m_rng(seed), m_seed(seed), m_target(target), m_entries(allScreens()) {
    crash::seed = seed;
    crash::install();
    m_splash = indexOf("Varnok3splash");
    m_main = indexOf("Varnok3main");
    m_worlds = indexOf("worldsandterrians");
    m_preview = indexOf("terrianpre");
    m_find = indexOf("Find");
    m_units = indexOf("Buildingandunits");
    shows.assign(m_entries.size(), 0);
    platform::setShell(&m_shell);
    previousHandler = qInstallMessageHandler(quietHandler);
    // Installed before the first screen is shown, so the registry's own input gate, installed then,
    // sees each event first: what the gate holds back never reaches a widget and is not counted.
    qApp->installEventFilter(this);
    screens().observer = [this](const char *event, const char *name) {
        if (std::strcmp(event, "load") != 0)
            note(QStringLiteral("  %1 %2").arg(QLatin1String(event), QLatin1String(name)));
        if (std::strcmp(event, "show") != 0)
            return;
        const int i = indexOf(name);
        ++shows[size_t(i)];
        Cover &c = m_covers[size_t(i)];
        c.inputs = m_inputs;
        c.below.assign(m_entries.size(), false);
        for (size_t j = 0; j < m_entries.size(); ++j)
            c.below[j] = int(j) != i && m_screens[j] && isShown(int(j));
    };
    // Only a driver that stopped taking events lets this fire twice on the same event.
    m_watchdog.setInterval(30000);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        if (events == m_lastSeenEvent && !m_stopping) {
            fail(QStringLiteral("no event was taken for 30 s"));
            finish();
        }
        m_lastSeenEvent = events;
    });
}

Driver::~Driver() {
    crash::uninstall();
    qInstallMessageHandler(previousHandler);
    qApp->removeEventFilter(this);
    screens().reset();
    screens().observer = nullptr;
    platform::setShell(nullptr);
}

int Driver::indexOf(const char *name) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (std::strcmp(m_entries[i].name, name) == 0)
            return int(i);
    qFatal("no screen named %s", name);
}

// The screen window that holds a widget; a menu's popup belongs to the window of its bar or box.
QWidget *Driver::screenWindowOf(QWidget *w) {
    QWidget *top = w ? w->window() : nullptr;
    while (top && !qobject_cast<ScreenWindow *>(top))
        top = top->parentWidget() ? top->parentWidget()->window() : nullptr;
    return top;
}

// The screen whose current window holds a widget.
int Driver::screenOf(QWidget *w) const {
    QWidget *top = screenWindowOf(w);
    if (!top)
        return -1;
    for (size_t i = 0; i < m_screens.size(); ++i)
        if (m_screens[i] && m_screens[i]->window() == top)
            return int(i);
    return -1; // a window already unloaded, waiting to be deleted
}

QString Driver::nameOf(QWidget *w) const {
    if (!w)
        return QStringLiteral("(none)");
    if (qobject_cast<ScreenWindow *>(w))
        return w->objectName();
    const int i = screenOf(w);
    return QStringLiteral("%1 of %2")
        .arg(QLatin1String(w->metaObject()->className()),
             i >= 0 ? QLatin1String(m_entries[size_t(i)].name) : QLatin1String("?"));
}

QString Driver::controlAt(QWidget *window, QPoint p) const {
    for (QWidget *w = window->childAt(p); w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("client"))
            return w->objectName();
    return QStringLiteral("-");
}

bool Driver::eventFilter(QObject *receiver, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        break;
    case QEvent::MouseMove:
        if (event->spontaneous()) // the pointer itself, not a move Qt makes up
            break;
        return false;
    default:
        return false;
    }
    QWidget *w = qobject_cast<QWidget *>(receiver);
    if (!w)
        if (auto *action = qobject_cast<QAction *>(receiver))
            for (QObject *o : action->associatedObjects())
                if ((w = qobject_cast<QWidget *>(o)))
                    break;
    QWidget *window = screenWindowOf(w);
    if (!window)
        return false;
    QString what = QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
    if (event->type() == QEvent::KeyPress)
        what += QLatin1Char(' ') + QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()).toString();
    what += QStringLiteral(" to ") + receiver->objectName() + QLatin1Char('(') +
            QLatin1String(receiver->metaObject()->className()) + QLatin1Char(')');
    const int i = screenOf(window);
    if (i < 0 || !isShown(i) || !window->isVisible()) {
        if (m_stopping)
            return false;
        // A closed screen's window, hidden until it is deleted: it is no longer part of the chain.
        fail(QStringLiteral("the window of %1 took %2 after the screen was closed")
                 .arg(window->objectName(), what));
        return true; // the walk fails here; what the handler would do next is the fault itself
    }
    ++m_inputs[size_t(i)];
    m_lastInput[size_t(i)] = what;
    return false;
}

// ---- the recorder's checks ----

void Driver::programStarted(const QString &program) {
    ++started;
    if (m_stopping)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal)
        fail(QStringLiteral("%1 was started while %2 was shown over the main menu")
                 .arg(program, nameOf(modal)));
    else if (!isShown(m_main))
        fail(QStringLiteral("%1 was started while the main menu was not shown").arg(program));
}

void Driver::addressOpened(QWidget *owner, const QString &address) {
    ++opened;
    if (m_stopping)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *from = owner ? owner->window() : nullptr;
    if (!from || from != modal)
        fail(QStringLiteral("%1 was opened from %2 while the top modal window was %3")
                 .arg(address, nameOf(from), nameOf(modal)));
}

void Driver::messageShown(QWidget *owner, const QString &text) {
    ++messages;
    if (m_stopping)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *from = owner ? owner->window() : nullptr;
    if (modal && from != modal)
        fail(QStringLiteral("message \"%1\" came from %2 while %3 was shown over it")
                 .arg(text, nameOf(from), nameOf(modal)));
}

void Driver::ended() {
    if (m_stopping)
        return; // the walk is winding down and unloads the main menu itself
    ++ends;
    if (QWidget *modal = QApplication::activeModalWidget())
        fail(QStringLiteral("the program ended while %1 was shown").arg(nameOf(modal)));
    // Nothing is torn down here: the handler that called End is still running.
    m_stopping = true;
}

// ---- the invariants ----

QString Driver::chainFault() const {
    QSet<QString> seen;
    for (QWidget *t : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<ScreenWindow *>(t);
        if (!window || !window->isVisible())
            continue;
        const QString name = window->objectName();
        if (seen.contains(name))
            return QStringLiteral("two windows of %1 are shown").arg(name);
        seen.insert(name);
        const int i = screenOf(window);
        if (i < 0 || !isShown(i))
            return QStringLiteral("a window of %1 is visible, but the screen is not shown").arg(name);
    }
    QStringList chain;
    std::vector<int> over;
    for (size_t i = 0; i < m_screens.size(); ++i)
        if (isShown(int(i))) {
            chain << QLatin1String(m_entries[i].name);
            if (!m_screens[i]->window()->isVisible())
                return QStringLiteral("%1 is shown, but its window is hidden").arg(chain.last());
            if (int(i) != m_main)
                over.push_back(int(i));
        }
    // The Find window lies over any chain but the splash, and is then the modal window.
    const bool finding = isShown(m_find);
    std::erase(over, m_find);
    if (finding && !isShown(m_main))
        return QStringLiteral("shown: %1, the Find window without the main menu")
            .arg(chain.join(QStringLiteral(", ")));
    QWidget *modal = QApplication::activeModalWidget();
    const auto expectModal = [&](int i) -> QString {
        if (finding)
            i = m_find;
        QWidget *want = i >= 0 ? m_screens[size_t(i)]->window() : nullptr;
        if (modal == want)
            return {};
        return QStringLiteral("shown: %1; the modal window is %2, not %3")
            .arg(chain.join(QStringLiteral(", ")), nameOf(modal), nameOf(want));
    };
    if (!isShown(m_main))
        return over.size() == 1 && over[0] == m_splash
                   ? expectModal(-1)
                   : QStringLiteral("shown: %1, neither the splash alone nor the main menu")
                         .arg(chain.isEmpty() ? QStringLiteral("nothing") : chain.join(QStringLiteral(", ")));
    if (over.empty())
        return expectModal(-1);
    if (over.size() == 1 && over[0] != m_splash && over[0] != m_preview)
        return expectModal(over[0]);
    if (over.size() == 2 && isShown(m_worlds) && isShown(m_preview))
        return expectModal(m_preview);
    return QStringLiteral("shown: %1, which is not one chain").arg(chain.join(QStringLiteral(", ")));
}

QString Driver::inputFault() const {
    for (size_t i = 0; i < m_screens.size(); ++i) {
        if (!isShown(int(i)) || !m_screens[i]->window()->isModal())
            continue;
        const Cover &c = m_covers[i];
        for (size_t j = 0; j < c.below.size(); ++j)
            if (c.below[j] && isShown(int(j)) && m_inputs[j] != c.inputs[j])
                return QStringLiteral("%1 took input while %2 was shown over it: %3")
                    .arg(QLatin1String(m_entries[j].name), QLatin1String(m_entries[i].name), m_lastInput[j]);
    }
    return {};
}

// ---- the walk ----

void Driver::note(const QString &what) {
    const QString line = QStringLiteral("#%1 %2").arg(events).arg(what);
    m_recent.push_back(line);
    if (m_recent.size() > 12)
        m_recent.pop_front();
    const QByteArray bytes = line.toUtf8();
    crash::event = events;
    crash::note(bytes);
    for (char c : bytes)
        digest = (digest ^ quint8(c)) * 1099511628211ull;
}

void Driver::fail(const QString &what) {
    if (failure.isEmpty()) {
        failure =
            QStringLiteral("seed %1, event %2: %3\n  rerun: VARNOK_RANDOM_SEED=%1 VARNOK_RANDOM_EVENTS=%2 "
                           "tst_randominput\n  the last events:")
                .arg(m_seed)
                .arg(events)
                .arg(what);
        for (const QString &line : m_recent)
            failure += QStringLiteral("\n    ") + line;
    }
    m_stopping = true;
}

void Driver::run() {
    QElapsedTimer clock;
    clock.start();
    m_watchdog.start();
    while (failure.isEmpty() && events < m_target) {
        begin();
        QEventLoop loop;
        m_outer = &loop;
        arm();
        loop.exec();
        m_outer = nullptr;
    }
    m_watchdog.stop();
    qInfo("%lld events in %.1f s (%.0f a second), %lld starts of the program", events,
          clock.elapsed() / 1000.0, events * 1000.0 / std::max<qint64>(1, clock.elapsed()), restarts);
}

// Starts the program afresh, as its own start-up does.
void Driver::begin() {
    ++m_generation; // a step or key still queued from the last start goes nowhere
    screens().reset();
    m_screens.assign(m_entries.size(), nullptr);
    m_inputs.assign(m_entries.size(), 0);
    m_lastInput.assign(m_entries.size(), QString());
    m_covers.assign(m_entries.size(), Cover{});
    m_levels.clear();
    m_queuedKeys = 0;
    m_stopping = false;
    screens().setScreens(m_entries); // start-up gives them again; the lookups below need them first
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_screens[i] = &screens().screen(m_entries[i]);
    ++restarts;
    note(QStringLiteral("start the program"));
    startUp(m_entries);
}

void Driver::arm() {
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            step();
    });
}

// One event. Armed again first, so the walk goes on inside a modal screen's own event loop; a
// step that finds the one before it still running in the same loop (QTest lets queued events
// through after each event it sends) only passes its turn on.
void Driver::step() {
    if (m_stopping)
        return;
    arm();
    const int level = QThread::currentThread()->loopLevel();
    if (!m_levels.empty() && level <= m_levels.back())
        return;
    if (m_queuedKeys > 0)
        return; // keys typed before this event are taken before it
    if (events >= m_target) {
        m_stopping = true;
        finish();
        return;
    }
    if (shownWindows().empty()) {
        fail(QStringLiteral("no window is shown"));
        finish();
        return;
    }
    m_levels.push_back(level);
    ++events;
    for (;;) {
        quint64 r = below(1000);
        Act act = Mix[0].act;
        for (const Weighted &w : Mix) {
            if (r < quint64(w.weight)) {
                act = w.act;
                break;
            }
            r -= quint64(w.weight);
        }
        if (perform(act))
            break;
    }
    m_levels.pop_back();
    afterEvent();
}

void Driver::afterEvent() {
    if (!m_stopping) {
        QString fault = chainFault();
        if (fault.isEmpty())
            fault = inputFault();
        if (!fault.isEmpty())
            fail(fault);
    }
    if (m_stopping)
        finish();
}

// Unloads every shown screen, the top first, so that each modal loop returns, and leaves the
// outermost loop; the next start or the end of the test follows there.
void Driver::finish() {
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    for (int i = 0; i < 8 && QApplication::activeModalWidget(); ++i) {
        const int modal = screenOf(QApplication::activeModalWidget());
        if (modal < 0)
            break;
        screens().unload(*m_screens[size_t(modal)]);
    }
    for (Screen *s : m_screens)
        if (s && s->state() == ScreenState::Shown)
            screens().unload(*s);
    if (m_outer)
        m_outer->quit();
}

std::vector<QWidget *> Driver::shownWindows() const {
    std::vector<QWidget *> windows;
    for (Screen *s : m_screens)
        if (s && s->state() == ScreenState::Shown && s->window()->isVisible())
            windows.push_back(s->window());
    if (QWidget *popup = QApplication::activePopupWidget())
        windows.push_back(popup);
    return windows;
}

// Where a user's pointer would be: an open menu, else the modal screen, else the main menu or splash.
QWidget *Driver::topWindow() const {
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (int i : {m_main, m_splash})
        if (isShown(i) && m_screens[size_t(i)]->window()->isVisible())
            return m_screens[size_t(i)]->window();
    return nullptr;
}

// Mostly the top window; now and then one below it, which must not react.
QWidget *Driver::pickWindow() {
    const std::vector<QWidget *> windows = shownWindows();
    QWidget *top = topWindow();
    if (windows.empty())
        return nullptr;
    if (top && chance(750))
        return top;
    return windows[below(windows.size())];
}

// Mostly a point on some control, else anywhere; the main menu's Exit is seldom taken.
QPoint Driver::pickPoint(QWidget *window) {
    QPoint p;
    for (int tries = 0; tries < 20; ++tries) {
        if (chance(650)) {
            std::vector<QWidget *> controls;
            for (QWidget *w : window->findChildren<QWidget *>())
                if (w->isVisible())
                    controls.push_back(w);
            if (!controls.empty()) {
                QWidget *c = controls[below(controls.size())];
                const QRect r = c->rect();
                p = c->mapTo(window, QPoint(int(below(quint64(std::max(1, r.width())))),
                                            int(below(quint64(std::max(1, r.height()))))));
            }
        } else {
            p = QPoint(int(below(quint64(window->width()))), int(below(quint64(window->height()))));
        }
        p.setX(std::clamp(p.x(), 0, window->width() - 1));
        p.setY(std::clamp(p.y(), 0, window->height() - 1));
        if (controlAt(window, p) != QLatin1String("Cmdend") || chance(50))
            break;
    }
    return p;
}

QWindow *Driver::keyWindow() {
    if (chance(200)) {
        const std::vector<QWidget *> windows = shownWindows();
        if (!windows.empty())
            return windows[below(windows.size())]->windowHandle();
    }
    QWindow *focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return focus;
    QWidget *top = topWindow();
    return top ? top->windowHandle() : nullptr;
}

bool Driver::releaseHeld(QWidget *window, QPoint at) {
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
        if (m_held & b) {
            note(QStringLiteral("release %1 on %2 (%3,%4) %5")
                     .arg(b == Qt::LeftButton ? "left" : "right", nameOf(window))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(controlAt(window, at)));
            m_held &= ~b;
            QTest::mouseRelease(window->windowHandle(), b, {}, at);
            return true;
        }
    return false;
}

bool Driver::perform(Act act) {
    switch (act) {
    case Act::Click:
        return click(Qt::LeftButton);
    case Act::RightClick:
        return click(Qt::RightButton);
    case Act::MiddleClick: // on a real X server it pastes the primary selection
        return click(Qt::MiddleButton);
    case Act::DropSelection:
        // The program's own primary selection goes, as when another client takes it and quits: no
        // client owns it then. Only a real X server has one.
        if (!QGuiApplication::clipboard()->supportsSelection())
            return false;
        note(QStringLiteral("the primary selection is dropped"));
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        return true;
    case Act::Press:
        return pressOrRelease(true);
    case Act::Release:
        return pressOrRelease(false);
    case Act::Move:
        return move();
    case Act::Tab:
        return key({Qt::Key_Tab, {}, QStringLiteral("\t")});
    case Act::BackTab:
        return key({Qt::Key_Backtab, Qt::ShiftModifier, {}});
    case Act::Enter:
        return key(chance(700) ? Key{Qt::Key_Return, {}, QStringLiteral("\r")}
                               : Key{Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")});
    case Act::Escape:
        return key({Qt::Key_Escape, {}, {}});
    case Act::Space:
        return key({Qt::Key_Space, {}, QStringLiteral(" ")});
    case Act::AccessKey:
        return key(accessKey());
    case Act::FKey:
        return key({Qt::Key(Qt::Key_F1 + int(below(3))), {}, {}});
    case Act::F4:
        return key({Qt::Key_F4, {}, {}});
    case Act::Close:
        return closeBox();
    case Act::Burst:
        return burst();
    case Act::TabSwitch:
        return switchTab();
    case Act::Type:
        return type();
    case Act::Assist:
        return assist();
    case Act::Find:
        // Ctrl+F opens the Find window, which typing and clicks then reach as any other; Ctrl+G and
        // Shift+Ctrl+G go to the last search's results from whatever screen is in front.
        if (chance(700))
            return key({Qt::Key_F, Qt::ControlModifier, {}});
        return key(
            {Qt::Key_G, chance(500) ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier, {}});
    }
    return false;
}

// Mostly the limits and the edges of what exists, now and then anything at all.
int Driver::oddNumber(int count) {
    switch (below(8)) {
    case 0:
        return INT_MIN;
    case 1:
        return INT_MAX;
    case 2:
        return INT_MIN + int(below(3));
    case 3:
        return INT_MAX - int(below(3));
    case 4:
        return -1 - int(below(3));
    case 5:
        return count + int(below(3));
    case 6:
        return int(below(quint64(std::max(1, count + 1))));
    default:
        return int(std::uint32_t(m_rng()));
    }
}

// A screen reader's questions with random offsets, ranges, child indexes and points, asked of a
// control of a shown window (any of them: a screen reader reads windows a modal one blocks too).
// Nothing is changed; each question must be answered within a bound.
bool Driver::assist() {
    QWidget *window = pickWindow();
    if (!window)
        return false;
    std::vector<QWidget *> controls{window};
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible())
            controls.push_back(w);
    QWidget *w = controls[below(controls.size())];
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (!i || !i->isValid())
        return false;
    QAccessibleTextInterface *text = i->textInterface();
    const int count = text ? text->characterCount() : i->childCount();
    const int a = oddNumber(count), b = oddNumber(count), x = oddNumber(count), y = oddNumber(count);
    note(QStringLiteral("assist %1 of %2 with %3 %4 (%5,%6)")
             .arg(w->objectName(), nameOf(window))
             .arg(a)
             .arg(b)
             .arg(x)
             .arg(y));
    QElapsedTimer timer;
    timer.start();
    if (a >= 0) // the bridge answers a negative index itself; Qt's own menus would not survive one
        i->child(a);
    i->childAt(x, y);
    if (QAccessibleInterface *c = i->child(int(below(quint64(std::max(1, i->childCount()))))))
        i->indexOfChild(c);
    i->rect();
    i->text(QAccessible::Name);
    i->text(QAccessible::Description);
    if (text) {
        int start = 0, end = 0;
        text->text(a, b);
        text->characterRect(a);
        text->offsetAtPoint(QPoint(x, y));
        text->attributes(a, &start, &end);
        text->selection(a, &start, &end);
        const auto boundary = QAccessible::TextBoundaryType(below(6));
        text->textAtOffset(a, boundary, &start, &end);
        text->textBeforeOffset(b, boundary, &start, &end);
        text->textAfterOffset(a, boundary, &start, &end);
        // The screen extents of a range, as the bridge works them out once the guard has held it.
        const auto [from, to] = accessibility::clampedRange(a, b, count);
        QRect extents;
        for (int k = from; k <= to; ++k)
            extents |= text->characterRect(k);
    }
    if (QAccessibleImageInterface *image = i->imageInterface()) {
        image->imagePosition();
        image->imageSize();
    }
    if (timer.elapsed() > AnswerMs)
        fail(QStringLiteral("a screen reader's question to %1 took %2 ms")
                 .arg(w->objectName())
                 .arg(timer.elapsed()));
    return true;
}

bool Driver::click(Qt::MouseButton button) {
    QWidget *window = pickWindow();
    if (!window)
        return false;
    QPoint p = pickPoint(window);
    // A middle click pastes where there is a text box to paste in: most of them go to one.
    if (button == Qt::MiddleButton && chance(700)) {
        std::vector<QWidget *> boxes;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isVisible() && isTextBox(w))
                boxes.push_back(w);
        if (!boxes.empty()) {
            QWidget *box = boxes[below(boxes.size())];
            p = box->mapTo(window, QPoint(int(below(quint64(std::max(1, box->width())))),
                                          int(below(quint64(std::max(1, box->height()))))));
        }
    }
    if (releaseHeld(window, p))
        return true;
    note(QStringLiteral("%1 click on %2 (%3,%4) %5")
             .arg(button == Qt::LeftButton    ? "left"
                  : button == Qt::RightButton ? "right"
                                              : "middle",
                  nameOf(window))
             .arg(p.x())
             .arg(p.y())
             .arg(controlAt(window, p)));
    QTest::mouseClick(window->windowHandle(), button, {}, p);
    return true;
}

bool Driver::pressOrRelease(bool press) {
    if (!press && !m_held)
        return false;
    QWidget *window =
        press || !m_heldOn || !m_heldOn->isVisible() || chance(300) ? pickWindow() : m_heldOn.data();
    if (!window)
        return false;
    const QPoint p = pickPoint(window);
    if (releaseHeld(window, p))
        return true;
    const Qt::MouseButton b = chance(800) ? Qt::LeftButton : Qt::RightButton;
    note(QStringLiteral("press %1 on %2 (%3,%4) %5")
             .arg(b == Qt::LeftButton ? "left" : "right", nameOf(window))
             .arg(p.x())
             .arg(p.y())
             .arg(controlAt(window, p)));
    m_held |= b;
    m_heldOn = window;
    QTest::mousePress(window->windowHandle(), b, {}, p);
    return true;
}

bool Driver::move() {
    QWidget *window =
        m_held && m_heldOn && m_heldOn->isVisible() && chance(700) ? m_heldOn.data() : pickWindow();
    if (!window)
        return false;
    const QPoint p = pickPoint(window);
    note(QStringLiteral("%1 to %2 (%3,%4) %5")
             .arg(m_held ? "drag" : "move", nameOf(window))
             .arg(p.x())
             .arg(p.y())
             .arg(controlAt(window, p)));
    QTest::mouseMove(window->windowHandle(), p);
    return true;
}

Key Driver::accessKey() {
    const char letter = chance(800) ? AccessLetters[below(sizeof AccessLetters - 1)] : char('A' + below(26));
    return {Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier, QString(QChar(letter).toLower())};
}

Key Driver::burstKey() {
    const quint64 r = below(1000);
    if (r < 300)
        return accessKey();
    if (r < 450)
        return {Qt::Key_Return, {}, QStringLiteral("\r")};
    if (r < 550)
        return {Qt::Key_Tab, {}, QStringLiteral("\t")};
    if (r < 600)
        return {Qt::Key_Backtab, Qt::ShiftModifier, {}};
    if (r < 700)
        return {Qt::Key_Space, {}, QStringLiteral(" ")};
    if (r < 750)
        return {Qt::Key_Escape, {}, {}};
    if (r < 810)
        return {Qt::Key(Qt::Key_F1 + int(below(3))), {}, {}};
    if (r < 815)
        return {Qt::Key_F4, {}, {}};
    static const char printable[] = "abcdefghijklmnopqrstuvwxyz0123456789 .,;-";
    const char c = printable[below(sizeof printable - 1)];
    const Qt::Key k = c >= 'a' && c <= 'z' ? Qt::Key(Qt::Key_A + (c - 'a')) : Qt::Key(QTest::asciiToKey(c));
    return {k, {}, QString(QChar(c))};
}

// A key pressed and released with its modifiers held, as the window system reports it. The window
// may be gone after the press.
void Driver::sendKey(QWindow *window, const Key &k) {
    QPointer<QWindow> target = window;
    qt_handleKeyEvent(target, QEvent::KeyPress, k.key, k.mods, k.text);
    qApp->processEvents();
    if (!target)
        return;
    qt_handleKeyEvent(target, QEvent::KeyRelease, k.key, k.mods, k.text);
    qApp->processEvents();
}

bool Driver::key(const Key &k) {
    QWindow *target = keyWindow();
    if (!target)
        return false;
    note(QStringLiteral("key %1 to %2").arg(keyName(k), target->objectName()));
    sendKey(target, k);
    return true;
}

// The close box of a window the user can reach: the modal screen, else the main menu or splash,
// whose closing ends the program and so is seldom taken.
bool Driver::closeBox() {
    if (QApplication::activePopupWidget())
        return false; // an open menu holds the pointer: the close box is out of reach
    QWidget *window = QApplication::activeModalWidget();
    if (!window) {
        window = topWindow();
        if (!window || !qobject_cast<ScreenWindow *>(window) || !chance(120))
            return false;
    }
    note(QStringLiteral("close box of %1").arg(nameOf(window)));
    window->close();
    return true;
}

// Keys typed faster than the program takes them: queued together, each handled once the one before
// it has been, all addressed to the window that had the keyboard when typing began.
bool Driver::burst() {
    QPointer<QWindow> target = keyWindow();
    if (!target)
        return false;
    const int count = 2 + int(below(6));
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const Key k = burstKey();
        names << keyName(k);
        const int generation = m_generation;
        const qint64 event = events;
        ++m_queuedKeys;
        QMetaObject::invokeMethod(
            qApp,
            [this, target, k, generation, event, i, count] {
                if (generation != m_generation)
                    return;
                --m_queuedKeys;
                if (m_stopping || !target)
                    return;
                ++burstKeys;
                note(QStringLiteral("  burst key %1/%2 of event %3: %4 to %5")
                         .arg(i + 1)
                         .arg(count)
                         .arg(event)
                         .arg(keyName(k), target->objectName()));
                qt_handleKeyEvent(target, QEvent::KeyPress, k.key, k.mods, k.text);
                if (target)
                    qt_handleKeyEvent(target, QEvent::KeyRelease, k.key, k.mods, k.text);
                afterEvent();
            },
            Qt::QueuedConnection);
    }
    note(QStringLiteral("burst %1 to %2").arg(names.join(QLatin1Char(' ')), target->objectName()));
    return true;
}

bool Driver::switchTab() {
    Screen *units = m_screens[size_t(m_units)];
    if (units->state() != ScreenState::Shown || !units->window()->isVisible())
        return false;
    QWidget *window = units->window();
    if (chance(250))
        return key({chance(500) ? Qt::Key_Left : Qt::Key_Right, {}, {}});
    QTabBar *bar = units->control<TabControl>("SSTab1")->tabBar();
    const int tab = int(below(quint64(bar->count())));
    const QPoint p = bar->mapTo(window, bar->tabRect(tab).center());
    note(QStringLiteral("click tab %1 of %2").arg(tab).arg(nameOf(window)));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p);
    return true;
}

// Clicks into a text box and types a few keys there.
bool Driver::type() {
    QWidget *window = chance(850) ? topWindow() : pickWindow();
    if (!window)
        return false;
    std::vector<QWidget *> boxes;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)))
            boxes.push_back(w);
    if (boxes.empty())
        return false;
    QWidget *box = boxes[below(boxes.size())];
    const QPoint p =
        box->mapTo(window, QPoint(int(below(quint64(box->width()))), int(below(quint64(box->height())))));
    if (releaseHeld(window, p))
        return true;
    const int count = 1 + int(below(12));
    std::vector<Key> keys;
    QString shown;
    for (int i = 0; i < count; ++i) {
        const quint64 r = below(1000);
        Key k;
        if (r < 50)
            k = {Qt::Key_Backspace, {}, {}};
        else if (r < 90)
            k = {Qt::Key_Return, {}, QStringLiteral("\r")};
        else if (r < 120)
            k = {Qt::Key_A, Qt::ControlModifier, {}};
        else if (r < 150)
            k = {chance(500) ? Qt::Key_Home : Qt::Key_End, {}, {}};
        else {
            const char c = char(0x20 + below(0x5f));
            k = {Qt::Key(QTest::asciiToKey(c)), {}, QString(QChar(c))};
        }
        keys.push_back(k);
        shown += k.text.isEmpty() || k.text == QStringLiteral("\r")
                     ? QLatin1Char('<') + keyName(k) + QLatin1Char('>')
                     : k.text;
    }
    note(QStringLiteral("type \"%1\" into %2 of %3").arg(shown, box->objectName(), nameOf(window)));
    QPointer<QWindow> handle = window->windowHandle();
    QTest::mouseClick(handle, Qt::LeftButton, {}, p);
    for (const Key &k : keys) {
        if (!handle || !window->isVisible() || m_stopping)
            break; // typed one by one, the keys after the window has gone would go elsewhere
        sendKey(handle, k);
    }
    return true;
}

} // namespace

class tst_randominput : public QObject {
    Q_OBJECT

private slots:
    void randomInputKeepsOneModalChain() {
        bool ok = false;
        std::uint64_t seed = qEnvironmentVariable("VARNOK_RANDOM_SEED").toULongLong(&ok);
        if (!ok)
            seed = DefaultSeed;
        qint64 events = qEnvironmentVariable("VARNOK_RANDOM_EVENTS").toLongLong(&ok);
        if (!ok || events <= 0)
            events = DefaultEvents;
        qInfo("seed %llu, %lld events (VARNOK_RANDOM_SEED, VARNOK_RANDOM_EVENTS)",
              static_cast<unsigned long long>(seed), events);

        Driver driver(seed, events);
        driver.run();
        QStringList shown;
        for (size_t i = 0; i < driver.shows.size(); ++i)
            shown << QStringLiteral("%1 %2").arg(QLatin1String(allScreens()[i].name)).arg(driver.shows[i]);
        qInfo("shown: %s", qPrintable(shown.join(QStringLiteral(", "))));
        qInfo("%lld programs started, %lld addresses opened, %lld messages, %lld ends, %lld keys typed in "
              "bursts; "
              "walk digest %016llx",
              driver.started, driver.opened, driver.messages, driver.ends, driver.burstKeys,
              static_cast<unsigned long long>(driver.digest));
        if (!driver.failure.isEmpty())
            QFAIL(qPrintable(driver.failure));

        // A walk that never got somewhere checked nothing there.
        if (events >= CoverageEvents) {
            for (size_t i = 0; i < driver.shows.size(); ++i)
                QVERIFY2(driver.shows[i] > 0, allScreens()[i].name);
            QVERIFY(driver.started > 0);
            QVERIFY(driver.opened > 0);
            QVERIFY(driver.ends > 0);
        }
    }
};

QTEST_MAIN(tst_randominput)
#include "tst_randominput.moc"
