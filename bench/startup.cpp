// Times how long a program takes to show its first window, against an empty Qt window, on the X server
// in DISPLAY (bench/startup.sh runs it on a fresh one with a session bus):
//   varnok-startup [--pairs N] [--warmup N] [--quiet MS] [--timeout MS] PROGRAM EMPTY
// Every launch is a fresh process, and the two alternate, so a change in the machine's load hits both.
// Launch-to-mapped ends at the MapNotify of the process's first top-level window; launch-to-painted at
// the last damage to that window before it has stayed unchanged for the quiet time.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void fail(const std::string &what) {
    std::fprintf(stderr, "varnok-startup: %s\n", what.c_str());
    std::exit(1);
}

struct Options {
    int pairs = 11;
    int warmup = 1;
    int quietMs = 100;
    int timeoutMs = 30000;
    std::string program;
    std::string empty;
};

struct Launch {
    double mapped = 0;
    double painted = 0;
    int width = 0;
    int height = 0;
    std::string title;
};

// SIGTERM first, as a desktop would; a process still there after two seconds gets SIGKILL.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The program runs from its own folder, where its companion items lie.
pid_t spawn(const std::string &path) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        if (chdir(folder.c_str()) == 0)
            execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        std::fprintf(stderr, "varnok-startup: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
        _exit(127);
    }
    return pid;
}

class XServer {
public:
    XServer() {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            fail("cannot open the display in DISPLAY");
        // The programs started must not inherit this connection.
        fcntl(xcb_get_file_descriptor(m_c), F_SETFD, FD_CLOEXEC);
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no Damage extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension answers nothing until the client has said which version it speaks.
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        xcb_flush(m_c);
    }
    ~XServer() { xcb_disconnect(m_c); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    Launch measure(const std::string &path, const Options &o);

private:
    xcb_atom_t atom(const char *name) {
        auto *reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }

    std::string property(xcb_window_t w, xcb_atom_t name) {
        auto *reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        std::string value;
        if (reply)
            value.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)) * (reply->format / 8));
        free(reply);
        return value;
    }

    // A window without a process id is taken as the launched one's: on our own server nobody else draws.
    bool belongsTo(xcb_window_t w, pid_t pid) {
        const std::string value = property(w, m_pidAtom);
        if (value.size() != sizeof(uint32_t))
            return true;
        uint32_t owner;
        std::memcpy(&owner, value.data(), sizeof owner);
        return owner == uint32_t(pid);
    }

    void describe(xcb_window_t w, Launch &launch) {
        if (auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr)) {
            launch.width = g->width;
            launch.height = g->height;
            free(g);
        }
        launch.title = property(w, m_nameAtom);
        if (launch.title.empty())
            launch.title = property(w, XCB_ATOM_WM_NAME);
    }

    void drain() {
        xcb_flush(m_c);
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c))
            free(e);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
};

Launch XServer::measure(const std::string &path, const Options &o) {
    drain(); // what the last launch's windows did on their way out
    std::set<xcb_window_t> created;
    std::vector<xcb_damage_damage_t> damages;
    xcb_window_t target = XCB_NONE;
    Clock::time_point mappedAt, lastDamage;
    bool damaged = false;

    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(path);
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
            const Clock::time_point now = Clock::now();
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its birth: the first paint may follow the map faster than we can look.
                auto *ev = reinterpret_cast<xcb_create_notify_event_t *>(e);
                if (ev->parent == m_root) {
                    created.insert(ev->window);
                    damages.push_back(xcb_generate_id(m_c));
                    xcb_damage_create(m_c, damages.back(), ev->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto *ev = reinterpret_cast<xcb_map_notify_event_t *>(e);
                if (target == XCB_NONE && created.count(ev->window) && belongsTo(ev->window, pid)) {
                    target = ev->window;
                    mappedAt = now;
                }
            } else if (type == m_damageEvent) {
                auto *ev = reinterpret_cast<xcb_damage_notify_event_t *>(e);
                if (target != XCB_NONE && ev->drawable == target) {
                    lastDamage = now;
                    damaged = true;
                }
                // Emptied, so the next change is reported again.
                xcb_damage_subtract(m_c, ev->damage, XCB_NONE, XCB_NONE);
            }
            free(e);
        }
        xcb_flush(m_c);
        if (xcb_connection_has_error(m_c))
            fail("lost the connection to the X server");

        const Clock::time_point now = Clock::now();
        if (damaged && msBetween(lastDamage, now) >= o.quietMs)
            break;
        if (msBetween(start, now) > o.timeoutMs) {
            stop(pid);
            fail(path + (target ? " drew nothing in its window" : " showed no window") + " within " +
                 std::to_string(o.timeoutMs) + " ms");
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fail(path + " ended before its window was painted (status " + std::to_string(status) + ")");
        const double left = damaged ? o.quietMs - msBetween(lastDamage, now) : 50;
        pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
        poll(&fd, 1, std::max(1, int(left + 0.999)));
    }

    Launch launch;
    launch.mapped = msBetween(start, mappedAt);
    launch.painted = msBetween(start, lastDamage);
    describe(target, launch);
    // Destroying a damage whose window has gone only earns an error event, which the next drain drops.
    for (xcb_damage_damage_t d : damages)
        xcb_damage_destroy(m_c, d);
    xcb_flush(m_c);
    stop(pid);
    return launch;
}

struct Summary {
    double median, min, max;
};

Summary summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

int number(const char *text, const char *option, int least) {
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!*text || *end || n < least || n > INT_MAX)
        fail(std::string(option) + " wants a whole number of at least " + std::to_string(least));
    return int(n);
}

std::string absolute(const char *path) {
    char resolved[PATH_MAX];
    if (!realpath(path, resolved))
        fail(std::string("cannot find ") + path);
    if (access(resolved, X_OK) != 0)
        fail(std::string(resolved) + " is not a program");
    return resolved;
}

Options parse(int argc, char **argv) {
    Options o;
    std::vector<const char *> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool valued = a == "--pairs" || a == "--warmup" || a == "--quiet" || a == "--timeout";
        if (valued && i + 1 >= argc)
            fail(a + " wants a value");
        if (a == "--pairs")
            o.pairs = number(argv[++i], "--pairs", 1);
        else if (a == "--warmup")
            o.warmup = number(argv[++i], "--warmup", 0);
        else if (a == "--quiet")
            o.quietMs = number(argv[++i], "--quiet", 1);
        else if (a == "--timeout")
            o.timeoutMs = number(argv[++i], "--timeout", 1);
        else if (a.starts_with("--"))
            fail("unknown option " + a);
        else
            paths.push_back(argv[i]);
    }
    if (paths.size() != 2) {
        std::fprintf(stderr,
                     "usage: %s [--pairs N] [--warmup N] [--quiet MS] [--timeout MS] PROGRAM EMPTY\n"
                     "  on the X server in DISPLAY; bench/startup.sh gives it a fresh one\n",
                     argv[0]);
        std::exit(2);
    }
    o.program = absolute(paths[0]);
    o.empty = absolute(paths[1]);
    return o;
}

struct Figures {
    Summary mapped, painted;
};

Figures figures(const std::vector<Launch> &launches) {
    std::vector<double> mapped, painted;
    for (const Launch &l : launches) {
        mapped.push_back(l.mapped);
        painted.push_back(l.painted);
    }
    return {summarise(mapped), summarise(painted)};
}

void printRow(const char *label, const Figures &f) {
    std::printf("%-15s %8.1f %8.1f %8.1f    %8.1f %8.1f %8.1f\n", label, f.mapped.median, f.mapped.min,
                f.mapped.max, f.painted.median, f.painted.min, f.painted.max);
}

} // namespace

int main(int argc, char **argv) {
    const Options o = parse(argc, argv);
    setenv("QT_QPA_PLATFORM", "xcb", 1); // the real X server, whatever the caller's session uses
    XServer x;

    std::printf("%d pairs after %d warm-up pair(s) not counted; painted = last damage before %d ms of none\n",
                o.pairs, o.warmup, o.quietMs);
    std::printf("  program %s\n  empty   %s\n", o.program.c_str(), o.empty.c_str());
    std::vector<Launch> program, empty;
    for (int i = -o.warmup; i < o.pairs; ++i) {
        for (const bool isProgram : {true, false}) {
            const Launch l = x.measure(isProgram ? o.program : o.empty, o);
            const char *label = isProgram ? "program" : "empty";
            if (i < 0) {
                std::printf("warm-up %-7s  mapped %8.1f ms  painted %8.1f ms\n", label, l.mapped, l.painted);
            } else {
                std::printf("launch %2d %-7s mapped %8.1f ms  painted %8.1f ms  %dx%d \"%s\"\n", i + 1, label,
                            l.mapped, l.painted, l.width, l.height, l.title.c_str());
                (isProgram ? program : empty).push_back(l);
            }
            std::fflush(stdout);
            // The server lets go of the old windows before the next launch starts.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    std::printf("\n%-15s %26s    %26s\n", "", "launch-to-mapped (ms)", "launch-to-painted (ms)");
    std::printf("%-15s %8s %8s %8s    %8s %8s %8s\n", "", "median", "min", "max", "median", "min", "max");
    const Figures p = figures(program), e = figures(empty);
    printRow("program", p);
    printRow("empty window", e);
    std::printf("%-15s %8.2f %17s    %8.2f\n", "program/empty", p.mapped.median / e.mapped.median, "",
                p.painted.median / e.painted.median);

    // Unlike windows would make the comparison unfair: say so rather than print a ratio that misleads.
    const Launch &a = program.front(), &b = empty.front();
    if (a.width != b.width || a.height != b.height || a.title != b.title)
        std::printf("note: the windows differ: program %dx%d \"%s\", empty %dx%d \"%s\"\n", a.width, a.height,
                    a.title.c_str(), b.width, b.height, b.title.c_str());
    return 0;
}
