#include "assets.h"

#include "app/system/ahead.h"
#include "app/system/measures.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QResource>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace vs::assets {
namespace {

[[noreturn]] void missing(const QString &what) {
    // Assets are part of the program; one that is absent is a build fault, not a user's problem.
    std::fprintf(stderr, "varnok-station: missing asset %s\n", qPrintable(what));
    std::abort();
}

} // namespace

std::vector<Row> parseManifest(const QByteArray &tsv, QStringList *errors) {
    // Read in place, field by field: it is read before the first window is mapped.
    std::vector<Row> rows;
    rows.reserve(size_t(tsv.count('\n')));
    const QByteArrayView all(tsv);
    qsizetype lineNumber = 0;
    for (qsizetype at = 0; at < all.size(); ++lineNumber) {
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        // Trimmed, a text's empty description goes with the blanks. Line 0 is the header.
        const QByteArrayView line = all.sliced(at, end - at).trimmed();
        at = end + 1;
        if (lineNumber == 0 || line.isEmpty())
            continue;
        QByteArrayView f[8];
        qsizetype fields = 0;
        for (qsizetype from = 0; from <= line.size(); ++fields) {
            qsizetype tab = line.indexOf('\t', from);
            if (tab < 0)
                tab = line.size();
            if (fields < 8)
                f[fields] = line.sliced(from, tab - from);
            from = tab + 1;
        }
        if (fields != 7 && fields != 8) {
            if (errors)
                errors->append(QStringLiteral("line %1: %2 fields").arg(lineNumber + 1).arg(fields));
            continue;
        }
        const auto text = [](QByteArrayView v) { return QString::fromLatin1(v); };
        const auto number = [](QByteArrayView v) {
            return QByteArray::fromRawData(v.data(), v.size()).toInt();
        };
        rows.push_back({text(f[0]), text(f[1]), text(f[2]), text(f[3]), number(f[4]), number(f[5]),
                        number(f[6]), fields > 7 ? text(f[7]) : QString()});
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

const Row &pictureRow(const QString &id) {
    const Row *r = row(id);
    if (!r || r->kind != QLatin1String("picture"))
        missing(id);
    return *r;
}

QString resourcePath(const QString &file) { return QStringLiteral(":/") + file; }

QString pixelsPath(const QString &path) {
    QString p = path;
    p.truncate(p.lastIndexOf(QLatin1Char('.')));
    return p.insert(2, QLatin1String("pixels/")) + QLatin1String(".rgb32");
}

QString twiceSizePath(const QString &path) {
    QString p = path;
    p.insert(p.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    return p;
}

namespace {

// Keyed by resource path (and part), so an alias and its original are one pixmap.
QHash<QString, QPixmap> &decoded() {
    static QHash<QString, QPixmap> cache;
    return cache;
}

Decodes g_decodes;

// Pictures being decoded on the second thread, by resource path, each with the window that wants it.
struct Underway {
    std::shared_future<QImage> image;
    QPointer<QObject> window;
};
QHash<QString, Underway> &underway() {
    static QHash<QString, Underway> pending;
    return pending;
}

// The file a picture is read from at a device pixel ratio, and the ratio it is drawn at.
std::pair<QString, int> fileFor(const Row &r, qreal devicePixelRatio) {
    if (r.kind != QLatin1String("picture"))
        missing(r.id);
    const QString path = resourcePath(r.file);
    if (devicePixelRatio > 1.0 && QFile::exists(twiceSizePath(path)))
        return {twiceSizePath(path), 2};
    return {path, 1};
}

QByteArray formatOf(const Row &r) { return r.format.toLower().toLatin1(); }

// What a decoded picture is kept under: its file, and the part of it if not the whole.
struct Decoding {
    QString path, key;
    int ratio;
    QRect part; // in the file's pixels; null for the whole picture
};

Decoding decodingOf(const Row &r, qreal devicePixelRatio, const QRect &logicalPart) {
    const auto [path, ratio] = fileFor(r, devicePixelRatio);
    if (logicalPart.isNull() || logicalPart == QRect(QPoint(), logicalSize(r)))
        return {path, path, ratio, {}};
    const QRect part(logicalPart.topLeft() * ratio, logicalPart.size() * ratio);
    return {path,
            QStringLiteral("%1#%2,%3,%4x%5")
                .arg(path)
                .arg(part.x())
                .arg(part.y())
                .arg(part.width())
                .arg(part.height()),
            ratio, part};
}

// Where a picture file's compiled-in pixels lie, or null if it has none. They are stored as they are
// (not compressed): a 640 x 480 picture's 1.2 MB read in place costs less than decoding it.
const uchar *compiledPixelsOf(const Row &r, const Decoding &d) {
    if (d.ratio != 1)
        return nullptr; // only the files at their own size have them
    const QResource pixels(pixelsPath(d.path));
    const uchar *data = pixels.data();
    const bool usable = data && pixels.compressionAlgorithm() == QResource::NoCompression &&
                        pixels.size() == qint64(r.width) * 4 * r.height &&
                        quintptr(data) % alignof(quint32) == 0;
    return usable ? data : nullptr;
}

// The picture's pixels where they lie, no copy made, or a null image. Their pages leave memory once no
// image uses them, as a file's bytes do once decoded.
QImage compiledPixels(const Row &r, const Decoding &d) {
    const uchar *data = compiledPixelsOf(r, d);
    if (!data)
        return {};
    const qsizetype line = qsizetype(r.width) * 4;
    const QRect whole(QPoint(), logicalSize(r));
    const QRect part = d.part.isNull() ? whole : d.part & whole;
    return QImage(
        data + part.y() * line + part.x() * 4, part.width(), part.height(), line, QImage::Format_RGB32,
        [](void *held) {
            const std::unique_ptr<QString> path(static_cast<QString *>(held));
            measures::forgetFileBytes(*path);
        },
        new QString(pixelsPath(d.path)));
}

} // namespace

void decodeAhead(const Row &r, QObject *window, qreal devicePixelRatio, const QRect &part) {
    const Decoding d = decodingOf(r, devicePixelRatio, part);
    if (decoded().contains(d.key) || underway().contains(d.key) || compiledPixelsOf(r, d))
        return;
    ++g_decodes.ahead;
    underway().insert(
        d.key,
        {ahead::run([d, format = formatOf(r)] { return readPicture(d.path, format, d.part); }), window});
}

QPixmap picture(const Row &r, qreal devicePixelRatio, const QRect &part) {
    const Decoding d = decodingOf(r, devicePixelRatio, part);
    const QString &path = d.path;
    const int ratio = d.ratio;
    auto &cache = decoded();
    auto it = cache.constFind(d.key);
    if (it != cache.constEnd())
        return *it;
    QImage image = compiledPixels(r, d);
    const bool inPlace = !image.isNull();
    if (inPlace) {
        // Nothing new is allocated, but the picture this one replaces still goes now, as below.
        releaseSparePictures();
        ++g_decodes.inPlace;
    } else if (const auto ahead = underway().constFind(d.key); ahead != underway().constEnd()) {
        image = ahead->image.get();
        underway().erase(ahead);
        ++g_decodes.takenAhead;
    } else {
        releaseSparePictures();
        image = readPicture(path, formatOf(r), d.part);
        ++g_decodes.onMainThread;
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    if (pixmap.isNull())
        missing(path);
    pixmap.setDevicePixelRatio(ratio);
    // Its file's bytes are not needed again until it is decoded anew, which reads them back.
    if (!inPlace)
        measures::forgetFileBytes(path);
    cache.insert(d.key, pixmap);
    return pixmap;
}

Decodes decodes() { return g_decodes; }

QPixmap picture(const QString &id, qreal devicePixelRatio) {
    return picture(pictureRow(id), devicePixelRatio);
}

void releaseSparePictures() {
    auto &cache = decoded();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->isDetached() ? cache.erase(it) : std::next(it);
    // A picture decoded ahead for a window that went before it was painted; one still underway goes
    // when done. A window still there takes its pictures when it is painted.
    for (auto it = underway().begin(); it != underway().end();)
        it = it->window ? std::next(it) : underway().erase(it);
}

// Read directly, not through QPixmap's own loading, which would keep a copy in the application-wide
// pixmap cache. Given a part, the reader decodes only the rows it needs and keeps only the part.
QImage readPicture(const QString &path, const QByteArray &format, const QRect &part) {
    QImageReader reader(path, format);
    // The format is the manifest's. A reader that may still guess asks every image plugin whether it
    // reads the file, loading each; one that may not loads only the plugin for this format, or none
    // for a built-in one.
    reader.setAutoDetectImageFormat(false);
    if (!part.isNull())
        reader.setClipRect(part);
    // A reader decodes into an image it is given that has the size and format it would make: one
    // whose pages are all in place, where fresh memory would take a fault at each 4 KiB written.
    QImage image;
    const QSize size = part.isNull() ? reader.size() : part.size();
    const QImage::Format pixels = reader.imageFormat();
    if (size.isValid() && pixels != QImage::Format_Invalid) {
        image = QImage(size, pixels);
        measures::fillPages(image.constBits(), image.sizeInBytes());
    }
    if (!reader.read(&image))
        return {};
    return image;
}

QString text(const QString &id) {
    const Row *r = row(id);
    if (!r || r->kind != QLatin1String("text"))
        missing(id);
    QFile f(resourcePath(r->file));
    if (!f.open(QIODevice::ReadOnly))
        missing(r->file);
    const QString content = QString::fromLatin1(f.readAll());
    measures::forgetFileBytes(f.fileName());
    return content;
}

} // namespace vs::assets
