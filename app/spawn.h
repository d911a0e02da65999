#pragma once
// Starting another program, detached from this one.

#include <QString>
#include <QStringList>

namespace vs::platform {
// Starts a program with an argument list, no shell, each argument as exactly the bytes it names (see
// encodePath); false when it cannot be started.
bool startDetached(const QString &program, const QStringList &arguments);
} // namespace vs::platform
