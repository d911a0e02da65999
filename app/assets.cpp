#include "assets.h"

#include <QFile>
#include <QHash>
#include <QPixmapCache>
#include <cstdio>
#include <cstdlib>

namespace vs::assets {
namespace {

[[noreturn]] void missing(const QString &what) {
    // Assets are part of the program; one that is absent is a build fault, not a user's problem.
    std::fprintf(stderr, "varnok-station: missing asset %s\n", qPrintable(what));
    std::abort();
}

} // namespace

std::vector<Row> parseManifest(const QByteArray &tsv, QStringList *errors) {
    std::vector<Row> rows;
    const QList<QByteArray> lines = tsv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 is the header
        const QByteArray line = lines[i].trimmed(); // a text's empty description goes with the blanks
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 7 && f.size() != 8) {
            if (errors)
                errors->append(QStringLiteral("line %1: %2 fields").arg(i + 1).arg(f.size()));
            continue;
        }
        rows.push_back({QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromLatin1(f[2]),
                        QString::fromLatin1(f[3]), f[4].toInt(), f[5].toInt(), f[6].toInt(),
                        f.size() > 7 ? QString::fromLatin1(f[7]) : QString()});
    }
    return rows;
}

const std::vector<Row> &manifest() {
    static const std::vector<Row> rows = [] {
        QFile f(QStringLiteral(":/manifest.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            missing(QStringLiteral("manifest.tsv"));
        return parseManifest(f.readAll());
    }();
    return rows;
}

const Row *row(const QString &id) {
    static const QHash<QString, const Row *> index = [] {
        QHash<QString, const Row *> h;
        for (const Row &r : manifest())
            h.insert(r.id, &r);
        return h;
    }();
    return index.value(id, nullptr);
}

QString resourcePath(const QString &file) { return QStringLiteral(":/") + file; }

QPixmap picture(const QString &id) {
    const Row *r = row(id);
    if (!r || r->kind != QLatin1String("picture"))
        missing(id);
    // Keyed by file, so an alias and its original are one pixmap.
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(r->file);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap(resourcePath(r->file));
    if (pixmap.isNull())
        missing(r->file);
    cache.insert(r->file, pixmap);
    return pixmap;
}

QString text(const QString &id) {
    const Row *r = row(id);
    if (!r || r->kind != QLatin1String("text"))
        missing(id);
    QFile f(resourcePath(r->file));
    if (!f.open(QIODevice::ReadOnly))
        missing(r->file);
    return QString::fromLatin1(f.readAll());
}

} // namespace vs::assets
