// Writes pictures out as C++ arrays of 32-bit ARGB pixels, for the few the program needs before any
// image reader should be loaded:
//   varnok-embedpixels OUT.cpp HEADER NAME=PICTURE [NAME=PICTURE...]
// Each NAME becomes a `const embedded::Pixels NAME` in namespace vs::embedded, declared in HEADER.
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.cpp HEADER NAME=PICTURE...\n", argv[0]);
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
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "varnok-embedpixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
