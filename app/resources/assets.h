#pragma once
// Pictures and texts compiled into the program, found by asset id through assets/manifest.tsv.

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace vs::assets {

struct Row {
    QString id, file, kind, format;
    int width = 0, height = 0, length = 0;
    QString description; // of a picture, in a few words, for screen readers
};

// Every row of the manifest, in file order.
const std::vector<Row> &manifest();
const Row *row(const QString &id);
// The row of a picture; an id that names none is a build fault and aborts.
const Row &pictureRow(const QString &id);
// The decoded picture; ids that share a file share one pixmap. At a device pixel ratio above 1 the
// twice-size file is taken where there is one, with its ratio set, so it shows at the same logical size.
// Given a part (in the picture's logical pixels), only that part is decoded and held.
QPixmap picture(const QString &id, qreal devicePixelRatio = 1);
QPixmap picture(const Row &row, qreal devicePixelRatio = 1, const QRect &part = {});
// Starts decoding a picture on the second thread, for a window about to be shown: picture() then
// takes the result, waiting for it if need be. The result is kept until taken or until the window has
// gone. Nothing happens if the picture is decoded already.
void decodeAhead(const Row &row, QObject *window, qreal devicePixelRatio = 1, const QRect &part = {});
// How pictures have been decoded since the program started: on the main thread when painted, or ahead.
struct Decodes {
    int onMainThread = 0;
    int ahead = 0;      // started on the second thread
    int takenAhead = 0; // of those, taken by a paint
    int inPlace = 0;    // not decoded: its pixels compiled in, used where they lie
};
Decodes decodes();
// The size a picture shows at, in logical pixels, known without decoding it.
inline QSize logicalSize(const Row &row) { return {row.width, row.height}; }
// Drops every decoded picture no control holds any more, and every one decoded ahead for a window that
// has gone: pictures are cheap to decode again, and memory should hold what is on screen.
void releaseSparePictures();
QString text(const QString &id);
// A picture file decoded as the named format, which is taken as given: only that format's reader is
// loaded. Given a part (in the file's pixels), only that part is decoded.
QImage readPicture(const QString &path, const QByteArray &format, const QRect &part = {});
// The resource path of a file named in the manifest.
QString resourcePath(const QString &file);
// Where a picture file's pixels are, for the few compiled in as pixels too: under ":/pixels/", with
// ".rgb32" for its extension.
QString pixelsPath(const QString &path);
// Where the twice-size version of a picture file lies: beside it, "@2x" put before its extension.
QString twiceSizePath(const QString &path);
// The manifest parsed from its text, for checking it without the resource system.
std::vector<Row> parseManifest(const QByteArray &tsv, QStringList *errors = nullptr);

} // namespace vs::assets
