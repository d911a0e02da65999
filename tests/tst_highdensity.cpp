// At a desktop scale of 2 the windows keep their layout and every picture is drawn from its
// twice-size file, pixel for pixel, not enlarged from the small one.
#include "screentest.h"
#include "testcase.h"

#include "app/resources/assets.h"

#include <QImage>

using namespace vs;

// Every test here runs at a desktop scale of 2, set in main below; opaque drops the alpha channel
// so that grabbed pictures and decoded files compare as plain RGB32 pixels, whatever format each
// was loaded in.
class tst_highdensity : public test::TestCase {
    Q_OBJECT

    static QImage opaque(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

private slots:
    void picturesAreDrawnFromTheirTwiceSizeFiles_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("asset");
        QTest::newRow("title artwork, JPEG") << "Varnok3main"
                                             << "Image1"
                                             << "Varnok3main.Image1";
        QTest::newRow("a unit on a tab page") << "Buildingandunits"
                                              << "Image5"
                                              << "Buildingandunits.Image5";
        QTest::newRow("a small icon, GIF, through an alias") << "Storyline"
                                                             << "Image2"
                                                             << "Storyline.Image2";
        // An empty asset name means the store is found at run time from the picture the load
        // chose.
        QTest::newRow("the insignia the load drew") << "Requirements"
                                                    << "Image1"
                                                    << "";
    }
    void picturesAreDrawnFromTheirTwiceSizeFiles() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, asset);
        Screen &s = test::showScreen(screen.toLatin1().constData());
        // Guards the scale set in main: at 1 every size comparison below would check the wrong
        // thing.
        QCOMPARE(s.window()->devicePixelRatioF(), 2.0);
        auto *picture = s.control<PictureControl>(control.toLatin1().constData());
        // The store whose accessible name matches the shown picture names the asset; if none
        // matches, asset stays empty and the lookup below gets an empty name.
        if (asset.isEmpty()) // whichever store the load picked: the one whose picture this shows
            for (const char *store : {"Image2", "Image3", "Image4"})
                if (s.control<PictureControl>(store)->accessibleName() == picture->accessibleName())
                    asset = QStringLiteral("Requirements.") + QLatin1String(store);
        const assets::Row *row = assets::row(asset);
        QVERIFY(row);

        const QImage drawn = opaque(picture->grab().toImage());
        const QImage file = opaque(QImage(assets::twiceSizePath(assets::resourcePath(row->file))));
        // The row holds logical size, so a 100 by 50 row needs a 200 by 100 file.
        QCOMPARE(file.size(), QSize(row->width, row->height) * 2);
        QCOMPARE(picture->size(), QSize(row->width, row->height)); // the layout stays in logical pixels
        // A grab at ratio 2 is in device pixels, so it must match the file's size exactly before
        // the pixels are compared.
        QCOMPARE(drawn.size(), file.size());
        QVERIFY2(drawn == file, qPrintable(asset));

        // The small picture enlarged is told apart: the comparison above could fail.
        const QImage enlarged = opaque(QImage(assets::resourcePath(row->file))).scaled(file.size());
        // If the enlarged small file looked the same as the drawn picture, the equality check
        // above could not tell the two files apart.
        QVERIFY(drawn != enlarged);
    }

    void windowsKeepTheirSizeInLogicalPixels() {
        for (const Registry::Entry &e : allScreens()) {
            Screen &s = screens().screen(e);
            // The screen is loaded hidden and built without being shown, so its size comes from
            // the build alone.
            screens().loadHidden(s);
            s.build();
            const WindowBlock &wb = s.windowBlock();
            QCOMPARE(s.window()->width(), toPixels(wb.clientWidth));
            // Width must match exactly; height only has to reach the client height.
            QVERIFY2(s.window()->height() >= toPixels(wb.clientHeight), e.name);
        }
    }
};

int main(int argc, char **argv) {
    // QApplication reads this when it is constructed, which is why main is written out instead of
    // using QTEST_MAIN.
    qputenv("QT_SCALE_FACTOR", "2"); // before the application reads it
    QApplication app(argc, argv);
    tst_highdensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdensity.moc"
