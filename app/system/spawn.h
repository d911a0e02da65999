#pragma once
// Starting another program, detached from this one.

#include <QString>
#include <QStringList>
#include <functional>

namespace vs::platform {
// Starts a program with an argument list, no shell, each argument as exactly the bytes it names (see
// encodePath); false when it cannot be started.
bool startDetached(const QString &program, const QStringList &arguments);

// Starts a program the same way, and hears how it ended without ever waiting for it: `ended` gets its
// exit status (128 plus the signal's number if a signal ended it) if it ends within `watch`
// milliseconds. One still running then is left to run, and never reported. False when it cannot start.
bool startWatched(const QString &program, const QStringList &arguments, std::function<void(int status)> ended,
                  int watch);
} // namespace vs::platform
