// Writes pictures out as pixels, for the few the program shows before it should decode any:
//   varnok-embedpixels OUT.cpp HEADER NAME=PICTURE [NAME=PICTURE...]
// Each NAME becomes a `const embedded::Pixels NAME` of 32-bit ARGB in namespace vs::embedded, declared in
// HEADER.
//   varnok-embedpixels --raw OUTDIR FROMDIR FILE [FILE...]
// Each FILE (a picture under FROMDIR) becomes OUTDIR/FILE with the extension ".rgb32": its pixels as the
// program's own reader decodes them (QImage::Format_RGB32), row after row with nothing between, for the
// program to use where they lie.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

static bool write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "varnok-embedpixels: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

static int writeRaw(int argc, char *argv[]) {
    const QDir out(QString::fromLocal8Bit(argv[2])), from(QString::fromLocal8Bit(argv[3]));
    for (int i = 4; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        QImageReader reader(from.filePath(file));
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "varnok-embedpixels: cannot read %s\n", argv[i]);
            return 1;
        }
        // The format a picture file is decoded to when it has no transparency; one with it would need
        // another, and is not for here.
        if (image.hasAlphaChannel()) {
            std::fprintf(stderr, "varnok-embedpixels: %s has transparency\n", argv[i]);
            return 1;
        }
        image = image.convertToFormat(QImage::Format_RGB32);
        QByteArray bytes;
        const qsizetype line = qsizetype(image.width()) * 4;
        bytes.reserve(line * image.height());
        for (int y = 0; y < image.height(); ++y)
            bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), line);
        const QFileInfo info(file);
        const QString name =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(".rgb32");
        if (!out.mkpath(QFileInfo(out.filePath(name)).path()) || !write(out.filePath(name), bytes))
            return 1;
    }
    return 0;
}

int main(int argc, char *argv[]) {
    if (argc >= 5 && qstrcmp(argv[1], "--raw") == 0)
        return writeRaw(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s OUT.cpp HEADER NAME=PICTURE...\n       %s --raw OUTDIR FROMDIR FILE...\n",
                     argv[0], argv[0]);
        return 2;
    }
    QByteArray out = "// Made at build time by varnok-embedpixels; not to be edited.\n#include \"";
    out += argv[2];
    out += "\"\n\nnamespace vs::embedded {\nnamespace {\n";
    QByteArray defined;
    for (int i = 3; i < argc; ++i) {
        const QByteArray arg = argv[i];
        const qsizetype eq = arg.indexOf('=');
        if (eq <= 0) {
            std::fprintf(stderr, "varnok-embedpixels: expected NAME=PICTURE, got %s\n", argv[i]);
            return 2;
        }
        const QByteArray name = arg.left(eq);
        const QString path = QString::fromLocal8Bit(arg.mid(eq + 1));
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "varnok-embedpixels: cannot read %s\n", qPrintable(path));
            return 1;
        }
        out += "const quint32 " + name + "Argb[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out += ((x % 8) ? " 0x" : "\n    0x") +
                       QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
        }
        out += "\n};\n";
        defined += "const Pixels " + name + " = {" + QByteArray::number(image.width()) + ", " +
                   QByteArray::number(image.height()) + ", " + name + "Argb};\n";
    }
    out += "} // namespace\n\n" + defined + "\n} // namespace vs::embedded\n";
    return write(QString::fromLocal8Bit(argv[1]), out) ? 0 : 1;
}
