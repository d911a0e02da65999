#include "spawn.h"

#include "paths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vs::platform {
namespace {

struct Arguments {
    std::vector<QByteArray> bytes;
    std::vector<char *> argv;
    Arguments(const QString &program, const QStringList &arguments) {
        bytes.push_back(encodePath(program));
        for (const QString &a : arguments)
            bytes.push_back(encodePath(a));
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
    }
};

// Reads the error number a child that failed to start writes on the pipe; 0 once the program runs.
int startError(int readEnd) {
    int error = 0;
    ssize_t got;
    do
        got = read(readEnd, &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(readEnd);
    return got == 0 ? 0 : (error ? error : ENOEXEC);
}

// Looks at a started program now and then until it ends. Often at first, when an opener that finds
// nothing to open gives up; rarely after, just to take its exit status off the process table.
void watch(pid_t pid, std::function<void(int)> ended, int window, QElapsedTimer since) {
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid || (got < 0 && errno != EINTR)) {
        if (got == pid && ended && since.elapsed() <= window)
            ended(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        return;
    }
    const int later = since.elapsed() < window ? 50 : 1000;
    QTimer::singleShot(later, qApp, [pid, ended = std::move(ended), window, since]() mutable {
        watch(pid, std::move(ended), window, since);
    });
}

} // namespace

namespace {
enum class Parent { Us, Nobody };

// Starts the program in a session of its own (it outlives this program, and no key of ours reaches
// it), as our child or, through a short-lived child, as nobody's; a pipe reports a failed exec.
// The child's process id (for Nobody, the short-lived one, already gone), or -1 when it did not start.
pid_t launch(const QString &program, const QStringList &arguments, Parent parent) {
    Arguments a(program, arguments);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (child == 0) {
        if (parent == Parent::Us || fork() == 0) {
            setsid();
            execvp(a.argv[0], a.argv.data());
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        _exit(0);
    }
    close(report[1]);
    const int error = startError(report[0]);
    if (error != 0 || parent == Parent::Nobody) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return error == 0 ? child : -1;
}
} // namespace

bool startWatched(const QString &program, const QStringList &arguments, std::function<void(int status)> ended,
                  int window) {
    const pid_t child = launch(program, arguments, Parent::Us);
    if (child < 0)
        return false;
    QElapsedTimer since;
    since.start();
    watch(child, std::move(ended), window, since);
    return true;
}

bool startDetached(const QString &program, const QStringList &arguments) {
    return launch(program, arguments, Parent::Nobody) >= 0;
}

} // namespace vs::platform
