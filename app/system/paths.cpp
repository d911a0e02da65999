/*
 * Turns file names from bytes into QString and back so any byte string survives the round trip:
 * valid UTF-8 decodes as usual, and each other byte becomes U+DC00 plus that byte, which
 * encodePath turns back into the byte. It also finds the running program's folder, which a test
 * can replace through g_folder.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <climits>
#include <unistd.h>

namespace vs::platform {
namespace {

QString g_folder;

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there does not start one.
int utf8SequenceAt(const QByteArray &s, qsizetype i) {
    // A read past the end gives 0, which is never a continuation byte, so a cut-off sequence
    // yields 0.
    const auto b = [&](qsizetype k) { return k < s.size() ? uchar(s[k]) : 0u; };
    const uint c = b(i);
    const auto cont = [&](qsizetype k) { return (b(k) & 0xC0) == 0x80; };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const uint lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF; // no overlongs, no surrogates
        return b(i + 1) >= lo && b(i + 1) <= hi && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After F0 the second byte starts at 90 to rule out overlong forms; after F4 it stops at
        // 8F so nothing goes above U+10FFFF.
        const uint lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return b(i + 1) >= lo && b(i + 1) <= hi && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

QString decodePath(const QByteArray &bytes) {
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        const int n = utf8SequenceAt(bytes, i);
        if (n == 0) {
            // Only bytes 0x80 to 0xFF get here, so they land in U+DC80 to U+DCFF: 0xFF becomes
            // U+DCFF.
            out += QChar(char16_t(0xDC00 + uchar(bytes[i])));
            ++i;
        } else {
            out += QString::fromUtf8(bytes.constData() + i, n);
            i += n;
        }
    }
    return out;
}

QByteArray encodePath(const QString &path) {
    QByteArray out;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path[i].unicode();
        // A low surrogate that follows a high one is half of a real pair, not a byte.
        if (u >= 0xDC80 && u <= 0xDCFF && (i == 0 || !path[i - 1].isHighSurrogate()))
            out += char(u - 0xDC00);
        else if (path[i].isHighSurrogate() && i + 1 < path.size() && path[i + 1].isLowSurrogate())
            out += path.mid(i++, 2).toUtf8();
        else
            out += QString(path[i]).toUtf8();
    }
    return out;
}

QString executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0)
        return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    QByteArray exe(buffer, n);
    const qsizetype slash = exe.lastIndexOf('/');
    // For "/prog" the slash is at 0, which gives "/".
    return decodePath(slash > 0 ? exe.left(slash) : QByteArray("/"));
}

QString programFolder() {
    if (!g_folder.isEmpty())
        return g_folder;
    return executableFolder();
}

void setProgramFolder(const QString &folder) { g_folder = folder; }

QString companionPath(const QString &name) {
    QString folder = programFolder();
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder + name;
}

} // namespace vs::platform
