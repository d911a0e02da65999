// Every asset holds to its manifest row, every id a screen names has a row, and the pictures are
// exactly what our generator draws.
#include "app/engine/builder.h"
#include "app/resources/assets.h"
#include "testshell.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

using namespace vs;

namespace {
const QString AssetsDir = QStringLiteral(VARNOK_SOURCE_DIR "/assets/");
const QString WindowIcon = QStringLiteral("shared/icon.png");

// The picture a screen shows at a device pixel ratio of 2: name@2x.ext beside the 1x file.
QString twiceSize(QString file) {
    return file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

// Mean difference per channel, 0..255; pixels, not bytes, as another processor's drawing paths may
// round a few edges differently. Only the generator's check uses it, and the checked build has no generator.
[[maybe_unused]] double meanDifference(const QImage &committed, const QImage &drawn) {
    const QImage a = committed.convertToFormat(QImage::Format_ARGB32),
                 b = drawn.convertToFormat(QImage::Format_ARGB32);
    double difference = 0;
    for (int y = 0; y < b.height(); ++y) {
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            difference += std::abs(qRed(ra[x]) - qRed(rb[x])) + std::abs(qGreen(ra[x]) - qGreen(rb[x])) +
                          std::abs(qBlue(ra[x]) - qBlue(rb[x])) + std::abs(qAlpha(ra[x]) - qAlpha(rb[x]));
    }
    return difference / (4.0 * b.width() * b.height());
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty when the bytes are printable ASCII with CR LF as the only control characters.
QString asciiFault(const QByteArray &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c < 0x20 || c > 0x7E)
            return QStringLiteral("byte 0x%1 at %2").arg(c, 2, 16, QLatin1Char('0')).arg(i);
    }
    return {};
}

// Empty when the GIF is GIF89a with one frame covering the picture and no transparent colour.
QString gifFault(const QByteArray &gif, int width, int height) {
    if (!gif.startsWith("GIF89a"))
        return QStringLiteral("not GIF89a");
    const auto u16 = [&](qsizetype at) { return int(uchar(gif[at])) | int(uchar(gif[at + 1])) << 8; };
    if (u16(6) != width || u16(8) != height)
        return QStringLiteral("screen size");
    qsizetype at = 13;
    if (uchar(gif[10]) & 0x80)
        at += 3 * (1 << ((uchar(gif[10]) & 7) + 1));
    int frames = 0;
    while (at < gif.size()) {
        const uchar block = uchar(gif[at]);
        if (block == 0x3B)
            break;
        if (block == 0x21) { // extension: a graphic control block may mark a transparent colour
            if (uchar(gif[at + 1]) == 0xF9 && (uchar(gif[at + 3]) & 1))
                return QStringLiteral("transparent colour");
            at += 2;
            while (uchar(gif[at]) != 0)
                at += uchar(gif[at]) + 1;
            ++at;
        } else if (block == 0x2C) {
            ++frames;
            if (u16(at + 1) != 0 || u16(at + 3) != 0 || u16(at + 5) != width || u16(at + 7) != height)
                return QStringLiteral("frame does not cover the picture");
            const uchar flags = uchar(gif[at + 9]);
            at += 10;
            if (flags & 0x80)
                at += 3 * (1 << ((flags & 7) + 1));
            ++at; // LZW code size
            while (at < gif.size() && uchar(gif[at]) != 0)
                at += uchar(gif[at]) + 1;
            ++at;
        } else {
            return QStringLiteral("unknown block");
        }
    }
    return frames == 1 ? QString() : QStringLiteral("%1 frames").arg(frames);
}
} // namespace

class tst_assets : public QObject {
    Q_OBJECT
    std::vector<assets::Row> rows;

private slots:
    void initTestCase() {
        QStringList errors;
        rows = assets::parseManifest(readFile(AssetsDir + "manifest.tsv"), &errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(!rows.empty());
        QVERIFY(readFile(AssetsDir + "manifest.tsv")
                    .startsWith("id\tfile\tkind\tformat\twidth\theight\tlength\tdescription\n"));
    }

    // A small manifest of its own: the header and blank lines are passed over, line ends and a text's
    // empty description are trimmed, the last line needs no line end, and a line of the wrong shape
    // is reported by its number.
    void theManifestIsReadLineByLine() {
        QStringList errors;
        const std::vector<assets::Row> got =
            assets::parseManifest("id\tfile\tkind\tformat\twidth\theight\tlength\tdescription\r\n"
                                  "a.Pic\ta/Pic.jpg\tpicture\tJPEG\t640\t480\t0\tA hill at dusk\r\n"
                                  "\r\n"
                                  "a.Text\ta/Text.txt\ttext\tASCII\t0\t0\t42\t\r\n"
                                  "a.Bad\tonly\tthree\r\n"
                                  "a.Last\ta/Last.txt\ttext\tASCII\t0\t0\t7",
                                  &errors);
        QCOMPARE(errors, QStringList{QStringLiteral("line 5: 3 fields")});
        QCOMPARE(got.size(), size_t(3));
        const auto row = [](const assets::Row &r) {
            return QStringList{r.id,
                               r.file,
                               r.kind,
                               r.format,
                               QString::number(r.width),
                               QString::number(r.height),
                               QString::number(r.length),
                               r.description};
        };
        QCOMPARE(row(got[0]),
                 (QStringList{"a.Pic", "a/Pic.jpg", "picture", "JPEG", "640", "480", "0", "A hill at dusk"}));
        QCOMPARE(row(got[1]), (QStringList{"a.Text", "a/Text.txt", "text", "ASCII", "0", "0", "42", ""}));
        QCOMPARE(row(got[2]), (QStringList{"a.Last", "a/Last.txt", "text", "ASCII", "0", "0", "7", ""}));
    }

    void everyFileHoldsToItsRow() {
        QSet<QString> ids;
        for (const assets::Row &r : rows) {
            const QString where = r.id + " (" + r.file + ")";
            QVERIFY2(!ids.contains(r.id), qPrintable("duplicate " + where));
            ids.insert(r.id);
            const QByteArray bytes = readFile(AssetsDir + r.file);
            QVERIFY2(!bytes.isEmpty(), qPrintable("missing " + where));
            if (r.kind == QLatin1String("picture")) {
                QImageReader reader(AssetsDir + r.file);
                const QImage image = reader.read();
                QVERIFY2(!image.isNull(), qPrintable(where));
                QCOMPARE(image.size(), QSize(r.width, r.height));
                if (r.format == QLatin1String("JPEG")) {
                    QVERIFY2(bytes.startsWith("\xFF\xD8\xFF"), qPrintable(where));
                } else {
                    QCOMPARE(r.format, QStringLiteral("GIF"));
                    const QString fault = gifFault(bytes, r.width, r.height);
                    QVERIFY2(fault.isEmpty(), qPrintable(where + ": " + fault));
                }
                QCOMPARE(assets::picture(r.id).size(), QSize(r.width, r.height)); // compiled in too
                QVERIFY2(r.description.size() >= 10, qPrintable(where + ": no description"));
            } else {
                QCOMPARE(r.kind, QStringLiteral("text"));
                QCOMPARE(r.format, QStringLiteral("ASCII"));
                QVERIFY2(bytes.size() == r.length, qPrintable(where + ": " + QString::number(bytes.size())));
                const QString fault = asciiFault(bytes);
                QVERIFY2(fault.isEmpty(), qPrintable(where + ": " + fault));
                QCOMPARE(assets::text(r.id), QString::fromLatin1(bytes));
            }
        }
    }

    void aliasesShareOnePicture() {
        QHash<QString, QString> firstIdOfFile;
        for (const assets::Row &r : rows) {
            if (r.kind != QLatin1String("picture"))
                continue;
            const QString first = firstIdOfFile.value(r.file);
            if (first.isEmpty())
                firstIdOfFile.insert(r.file, r.id);
            else
                QCOMPARE(assets::picture(r.id).cacheKey(), assets::picture(first).cacheKey());
        }
        QCOMPARE(assets::row(QStringLiteral("terrianpre.imagetp"))->file,
                 assets::row(QStringLiteral("Varnok3splash.Image2"))->file);
    }

    void everyIdAScreenNamesHasARow() {
        QSet<QString> manifestFiles;
        for (const assets::Row &r : rows)
            manifestFiles.insert(r.file);
        for (const Registry::Entry &e : allScreens()) {
            const std::unique_ptr<Screen> s = e.make();
            for (const ControlRecord &c : s->controlTable()) {
                if (c.text.type != Content::Type::PictureAsset && c.text.type != Content::Type::TextAsset)
                    continue;
                const QString id = QString::fromLatin1(c.text.value);
                const assets::Row *r = assets::row(id);
                QVERIFY2(r, qPrintable(id));
                if (c.text.type == Content::Type::PictureAsset) {
                    QCOMPARE(r->kind, QStringLiteral("picture"));
                    // A picture in its table row is already the size of its picture.
                    QCOMPARE(QSize(c.width, c.height), QSize(r->width * 15, r->height * 15));
                } else {
                    QCOMPARE(r->kind, QStringLiteral("text"));
                }
            }
        }
        // Nothing lies in assets/ that the manifest does not account for, but the window icon, the
        // twice-size pictures (held to their rows by everyPictureHasATwiceSizeFile) and the world sheet
        // that the texts are written to, which is not compiled in.
        QDirIterator it(AssetsDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next().mid(AssetsDir.size());
            if (file != QLatin1String("manifest.tsv") && file != WindowIcon &&
                file != QLatin1String("WORLD.md") && !file.contains(QLatin1String("@2x")))
                QVERIFY2(manifestFiles.contains(file), qPrintable(file));
        }
    }

    void everyPictureHasATwiceSizeFile() {
        QSet<QString> pictures;
        for (const assets::Row &r : rows) {
            if (r.kind != QLatin1String("picture") || pictures.contains(r.file))
                continue;
            pictures.insert(r.file);
            const QString file = twiceSize(r.file);
            const QSize size(2 * r.width, 2 * r.height);
            // On disk, and compiled in where the program looks for it.
            for (const QString &path : {AssetsDir + file, assets::resourcePath(file)}) {
                QVERIFY2(QFile::exists(path), qPrintable(path));
                QImageReader reader(path);
                reader.setDecideFormatFromContent(true);
                QCOMPARE(reader.format(), r.format.toLower().toLatin1()); // known only before reading
                const QImage image = reader.read();
                QVERIFY2(!image.isNull(), qPrintable(path + ": " + reader.errorString()));
                QCOMPARE(image.size(), size);
            }
            if (r.format == QLatin1String("GIF")) {
                const QString fault = gifFault(readFile(AssetsDir + file), size.width(), size.height());
                QVERIFY2(fault.isEmpty(), qPrintable(file + ": " + fault));
            }
        }
        // No twice-size file outlives its picture.
        QDirIterator it(AssetsDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next().mid(AssetsDir.size());
            if (!file.contains(QLatin1String("@2x")))
                continue;
            const QString original = QString(file).replace(QLatin1String("@2x."), QLatin1String("."));
            QVERIFY2(twiceSize(original) == file && (pictures.contains(original) || original == WindowIcon),
                     qPrintable(file));
        }
    }

    void windowIconHasAOneBitMask_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("side");
        QTest::newRow("1x") << WindowIcon << 32;
        QTest::newRow("2x") << twiceSize(WindowIcon) << 64;
    }

    void windowIconHasAOneBitMask() {
        QFETCH(QString, file);
        QFETCH(int, side);
        for (const QString &path : {AssetsDir + file, assets::resourcePath(file)}) {
            const QImage icon(path);
            QCOMPARE(icon.size(), QSize(side, side));
            QVERIFY(icon.hasAlphaChannel());
        }
        const QImage icon(AssetsDir + file);
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int a = qAlpha(icon.pixel(x, y));
                QVERIFY2(a == 0 || a == 255,
                         qPrintable(QStringLiteral("alpha %1 at %2,%3").arg(a).arg(x).arg(y)));
                opaque += a == 255;
            }
        const int k = side / 32; // the shield covers the same share of either size
        QVERIFY(opaque > 300 * k * k && opaque < 1024 * k * k);
    }

    // The window icon is compiled in as pixels made from its files at build time: the same pixels.
    void theWindowIconIsItsFiles() {
        const QIcon icon = Builder::windowIcon();
        for (const QString &file : {WindowIcon, twiceSize(WindowIcon)}) {
            QImage expected = QImage(AssetsDir + file).convertToFormat(QImage::Format_ARGB32);
            QVERIFY(!expected.isNull());
            expected.setDevicePixelRatio(1); // the twice-size file is the 64 x 64 icon
            QCOMPARE(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32), expected);
        }
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(64, 64)}));
    }

    // The splash's pictures, compiled in as pixels as well, are their files as the program's reader
    // decodes them, whole and in part; the others, and the twice-size files, have none.
    void theCompiledInPixelsAreTheirFiles() {
        QStringList withPixels;
        for (const assets::Row &r : assets::manifest()) {
            if (r.kind != QLatin1String("picture"))
                continue;
            const QString path = assets::resourcePath(r.file);
            QVERIFY2(!QResource(assets::pixelsPath(assets::twiceSizePath(path))).isValid(), qPrintable(r.id));
            if (!QResource(assets::pixelsPath(path)).isValid())
                continue;
            if (!withPixels.contains(r.file))
                withPixels << r.file;
            const QImage decoded = assets::readPicture(path, r.format.toLower().toLatin1());
            QCOMPARE(decoded.format(), QImage::Format_RGB32);
            QCOMPARE(assets::picture(r).toImage(), decoded);
            const QRect part(17, 3, r.width / 2, r.height - 40);
            QCOMPARE(assets::picture(r, 1, part).toImage(), decoded.copy(part));
        }
        withPixels.sort();
        QStringList splash;
        for (int i = 2; i <= 11; ++i)
            splash << QStringLiteral("Varnok3splash/Image%1.jpg").arg(i);
        splash.sort();
        QCOMPARE(withPixels, splash);
    }

    void companionItemsLieBesideTheProgram() {
        const QDir folder(QStringLiteral(VARNOK_PROGRAM_DIR));
        QVERIFY(folder.exists(QStringLiteral("varnok-station")));
        for (const char *text : {"readme.txt", "about.txt"}) {
            const QByteArray bytes = readFile(folder.filePath(QLatin1String(text)));
            QVERIFY2(bytes.size() > 500, text);
            QVERIFY2(asciiFault(bytes).isEmpty(), qPrintable(asciiFault(bytes)));
            QVERIFY(bytes.endsWith("\r\n"));
        }
        QVERIFY(readFile(folder.filePath("about.txt")).contains("1.00"));
        for (const char *gallery : {"official art", "unofficial art"}) {
            const QFileInfoList pictures =
                QDir(folder.filePath(QLatin1String(gallery))).entryInfoList({"*.jpg"});
            QVERIFY2(pictures.size() >= 2, gallery);
            for (const QFileInfo &p : pictures)
                QVERIFY2(!QImage(p.filePath()).isNull(), qPrintable(p.filePath()));
        }
    }

#ifdef VARNOK_PICGEN // the checked build has no generator, and no such case
    void generatorRedrawsTheCommittedPictures() {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        // Both sizes at once, into one folder: the twice-size files carry their own names.
        QProcess once, twice;
        once.start(QStringLiteral(VARNOK_PICGEN), {out.filePath("assets"), out.filePath("companion")});
        twice.start(QStringLiteral(VARNOK_PICGEN),
                    {"--scale", "2", out.filePath("assets"), out.filePath("companion")});
        for (QProcess *gen : {&once, &twice}) {
            QVERIFY(gen->waitForFinished(120000));
            QCOMPARE(gen->exitCode(), 0);
        }
        int compared = 0;
        QSet<QString> drawnFiles;
        QDirIterator it(out.filePath("assets"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString made = it.next();
            const QString file = made.mid(out.filePath("assets").size() + 1);
            const QImage committed(AssetsDir + file), drawn(made);
            QCOMPARE(committed.size(), drawn.size());
            const double difference = meanDifference(committed, drawn);
            QVERIFY2(difference < 1.0,
                     qPrintable(QStringLiteral("%1 differs by %2").arg(file).arg(difference)));
            drawnFiles.insert(file);
            ++compared;
        }
        QVERIFY(compared >= 12);
        // Every committed picture, either size, is one the generator draws.
        QDirIterator committed(AssetsDir, {"*.jpg", "*.gif", "*.png"}, QDir::Files,
                               QDirIterator::Subdirectories);
        while (committed.hasNext()) {
            const QString file = committed.next().mid(AssetsDir.size());
            QVERIFY2(drawnFiles.contains(file), qPrintable(file + " is not drawn by the generator"));
        }
    }
#endif
};

QTEST_MAIN(tst_assets)
#include "tst_assets.moc"
