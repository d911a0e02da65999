// The desktop icons under desktop/icons are what our generator draws, each at the size its folder names.
// Built only where the generator is (not in the checked build).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString AppId = QStringLiteral("org.example.VarnokStation");

QString iconPath(const QString &root, int size) {
    return QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(root).arg(size).arg(AppId);
}
} // namespace

class tst_desktopicons : public QObject {
    Q_OBJECT
    QTemporaryDir m_drawn;

private slots:
    void initTestCase() {
        QVERIFY(m_drawn.isValid());
        // Only the icons: the filter leaves out every other picture.
        QProcess gen;
        gen.start(QStringLiteral(VARNOK_PICGEN), {"--desktop", m_drawn.path(), m_drawn.filePath("assets"),
                                                  m_drawn.filePath("companion"), "icons/hicolor/"});
        QVERIFY(gen.waitForFinished(60000));
        QCOMPARE(gen.exitCode(), 0);
    }

    void committedIconIsDrawnAtItsSize_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void committedIconIsDrawnAtItsSize() {
        QFETCH(int, size);
        const QImage committed = QImage(iconPath(QStringLiteral(VARNOK_SOURCE_DIR "/desktop"), size))
                                     .convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = QImage(iconPath(m_drawn.path(), size)).convertToFormat(QImage::Format_ARGB32);
        // A desktop puts an icon from the NxN folder in an N-pixel square as it is.
        QCOMPARE(committed.size(), QSize(size, size));
        // The shield leaves the corners clear, so the icon sits on any background.
        QCOMPARE(qAlpha(committed.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(committed.pixel(size - 1, 0)), 0);
        QCOMPARE(qAlpha(committed.pixel(size / 2, size / 2)), 255);
        // Pixels, not bytes: another processor's drawing paths may round a few edges differently.
        QCOMPARE(drawn.size(), committed.size());
        double difference = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = committed.pixel(x, y), b = drawn.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        difference /= 4.0 * size * size;
        QVERIFY2(difference < 1.0, qPrintable(QStringLiteral("differs by %1 per channel").arg(difference)));
    }
};

QTEST_MAIN(tst_desktopicons)
#include "tst_desktopicons.moc"
