#include "assets.h"

#include <QFile>
#include <QHash>
#include <algorithm>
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

namespace {

struct Decoded {
    QPixmap pixmap;
    quint64 lastUse = 0;
};

// Keyed by resource path, so an alias and its original are one pixmap.
QHash<QString, Decoded> &decoded() {
    static QHash<QString, Decoded> cache;
    return cache;
}

qint64 bytesOf(const QPixmap &p) { return qint64(p.width()) * p.height() * std::max(1, p.depth() / 8); }

// Pixmaps still shown by a control cost nothing extra to keep; of the rest only the most recent stay.
void trim(qint64 spareBytes) {
    auto &cache = decoded();
    std::vector<std::pair<quint64, QString>> spare;
    qint64 total = 0;
    for (auto it = cache.cbegin(); it != cache.cend(); ++it)
        if (it->pixmap.isDetached()) {
            spare.emplace_back(it->lastUse, it.key());
            total += bytesOf(it->pixmap);
        }
    std::sort(spare.begin(), spare.end());
    for (const auto &[use, key] : spare) {
        if (total <= spareBytes)
            break;
        total -= bytesOf(cache.value(key).pixmap);
        cache.remove(key);
    }
}

QString twiceSizePath(const QString &path) {
    QString p = path;
    p.insert(p.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    return p;
}

} // namespace

QPixmap picture(const Row &r, qreal devicePixelRatio) {
    if (r.kind != QLatin1String("picture"))
        missing(r.id);
    static quint64 clock = 0;
    QString path = resourcePath(r.file);
    int ratio = 1;
    if (devicePixelRatio > 1.0 && QFile::exists(twiceSizePath(path))) {
        path = twiceSizePath(path);
        ratio = 2;
    }
    auto &cache = decoded();
    auto it = cache.find(path);
    if (it == cache.end()) {
        trim(SparePictureBytes);
        // The format is the manifest's, so no reader has to guess it from the data.
        QPixmap pixmap(path, r.format.toLower().toLatin1().constData());
        if (pixmap.isNull())
            missing(path);
        pixmap.setDevicePixelRatio(ratio);
        it = cache.insert(path, {pixmap, 0});
    }
    it->lastUse = ++clock;
    return it->pixmap;
}

QPixmap picture(const QString &id, qreal devicePixelRatio) {
    const Row *r = row(id);
    if (!r)
        missing(id);
    return picture(*r, devicePixelRatio);
}

void releaseSparePictures() { trim(0); }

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
