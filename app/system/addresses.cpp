#include "addresses.h"

#include "paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace vs::platform {

QString desktopAddress(const QString &address) {
    const QString a = address.trimmed();
    static const QString mailto = QStringLiteral("mailto:");
    if (a.startsWith(mailto, Qt::CaseInsensitive)) {
        // The stored form keeps a blank after the scheme and its subject as plain text.
        const QString rest = a.mid(mailto.size()).trimmed();
        return QString::fromLatin1(QUrl(mailto + rest, QUrl::TolerantMode).toEncoded());
    }
    // A scheme is two or more letters before a colon; "C:" or "notes.txt" is a path on this machine.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (a.isEmpty() || scheme.match(a).hasMatch())
        return address;
    // A file of the program's, like the companion items, when the path is not absolute.
    const QString path = QDir(programFolder()).absoluteFilePath(a);
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

} // namespace vs::platform
