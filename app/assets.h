#pragma once
// Pictures and texts compiled into the program, found by asset id through assets/manifest.tsv.

#include <QPixmap>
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
// The decoded picture; ids that share a file share one pixmap.
QPixmap picture(const QString &id);
QString text(const QString &id);
// The resource path of a file named in the manifest.
QString resourcePath(const QString &file);
// The manifest parsed from its text, for checking it without the resource system.
std::vector<Row> parseManifest(const QByteArray &tsv, QStringList *errors = nullptr);

} // namespace vs::assets
