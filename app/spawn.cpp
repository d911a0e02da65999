/*
 * Starts a program through two forks: the first child exits at once and is reaped here, so the
 * program it starts is left with no parent to wait on it. A close-on-exec pipe reports back
 * whether exec failed.
 */
#include "spawn.h"

#include "paths.h"

#include <QByteArray>
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vs::platform {

bool startDetached(const QString &program, const QStringList &arguments) {
    std::vector<QByteArray> bytes{encodePath(program)};
    for (const QString &a : arguments)
        bytes.push_back(encodePath(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    // Started from a short-lived child, so the program is nobody's zombie; the pipe reports a failed exec.
    int report[2];
    // A successful exec closes the write end by itself; a failed one writes its errno there first.
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            setsid();
            execvp(argv[0], argv.data());
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    // The parent's own write end must close, or the read below would never see end of file.
    close(report[1]);
    int error = 0;
    ssize_t got;
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Nothing read means no errno was written.
    return got == 0;
}

} // namespace vs::platform
