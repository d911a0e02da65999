// The memory and start-up measures do what they are kept for: each case fails when its measure is
// taken away. How much time the start-up measures save, bench/startup.sh shows.
#include "app/engine/builder.h"
#include "app/resources/assets.h"
#include "app/startup.h"
#include "app/system/ahead.h"
#include "app/system/measures.h"
#include "controls/picture.h"
#include "screens/contentscreen.h"
#include "screens/varnok3main.h"
#include "screens/varnok3splash.h"
#include "testshell.h"

#include <QBackingStore>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QResource>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/perf_event.h>
#include <span>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vs;

namespace {

const qint64 MiB = 1024 * 1024;

// Writes every page, so the block is resident whatever the compiler would rather skip. Unused in the
// checked build, whose allocator the heap test that needs it cannot run under.
[[maybe_unused]] void *touched(void *block, size_t size) {
    auto *bytes = static_cast<volatile char *>(block);
    for (size_t i = 0; i < size; i += 4096)
        bytes[i] = 1;
    return block;
}

// Reads every page of a range, so it is mapped in.
void readAll(const uchar *data, qint64 size) {
    const volatile uchar *bytes = data;
    uchar sum = 0;
    for (qint64 i = 0; i < size; i += 512)
        sum += bytes[i];
    (void)sum;
}

// How many pages of a range this process has mapped in, from its page map (bit 63: present).
int presentPages(const uchar *data, qint64 size) {
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = quintptr(data) / page, last = (quintptr(data) + quintptr(size) + page - 1) / page;
    const int map = open("/proc/self/pagemap", O_RDONLY);
    if (map < 0)
        return -1;
    std::vector<quint64> entries(last - first);
    const ssize_t want = ssize_t(entries.size() * sizeof(quint64));
    const ssize_t got = pread(map, entries.data(), size_t(want), off_t(first * sizeof(quint64)));
    close(map);
    if (got != want)
        return -1;
    int present = 0;
    for (quint64 e : entries)
        present += int(e >> 63);
    return present;
}

// Page faults this thread takes while a job runs, by the kernel's count; -1 where it will not count.
qint64 pageFaultsDuring(const std::function<void()> &job) {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_SOFTWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_SW_PAGE_FAULTS;
    attr.exclude_kernel = 1; // the faults of the program's own writes, which is all a user may count
    attr.exclude_hv = 1;
    const int counter = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (counter < 0)
        return -1;
    job();
    qint64 faults = -1;
    if (read(counter, &faults, sizeof faults) != ssize_t(sizeof faults))
        faults = -1;
    close(counter);
    return faults;
}

// How many font files this process has read in: FreeType maps each font it opens.
int fontFilesMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    int fonts = 0;
    for (const QByteArray &line : maps.readAll().split('\n'))
        fonts += line.endsWith(".ttf") || line.endsWith(".otf") || line.endsWith(".pfb") ? 1 : 0;
    return fonts;
}

// The image-format plugins this process has loaded, by file name.
QStringList imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no map)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (path.contains(QLatin1String("/imageformats/")) && !plugins.contains(path.section('/', -1)))
            plugins << path.section('/', -1);
    }
    plugins.sort();
    return plugins;
}

// Counts, while it lives, the times Qt looks through a folder for plugins, by its own log.
class PluginSearches {
public:
    PluginSearches() {
        s_count = 0;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.core.plugin.factoryloader.debug=true"));
        m_previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &) {
                if (context.category && qstrcmp(context.category, "qt.core.plugin.factoryloader") == 0)
                    ++s_count;
            });
    }
    ~PluginSearches() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    int count() const { return s_count; }

private:
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

} // namespace

class tst_measures : public QObject {
    Q_OBJECT

private slots:
    // Each case runs in a process of its own (ctest runs them so): several check what a process does
    // the first time, which an earlier case would have done already.

    // The finder's very first lookup is the one that misses, as it would be if a resource
    // bundle were ever loaded at run time before the first picture.
    void aMissIsCountedAndPageDroppingGoesOn() {
        QVERIFY(QResource::registerResource(QStringLiteral(VARNOK_OUTSIDE_RCC)));
        const auto before = measures::pageDropping();
        QVERIFY(!measures::forgetFileBytes(QStringLiteral(":/outside/manifest.tsv")));
        QCOMPARE(measures::pageDropping().missed, before.missed + 1);
        QVERIFY(!measures::forgetFileBytes(QStringLiteral(":/no/such/file")));
        QCOMPARE(measures::pageDropping().missed, before.missed + 2);

        const QResource picture(assets::resourcePath(assets::pictureRow("Overview.Image1").file));
        readAll(picture.data(), picture.size());
        QVERIFY(measures::forgetFileBytes(picture.fileName()));
        QCOMPARE(presentPages(picture.data(), picture.size()), 0);
        QVERIFY(QResource::unregisterResource(QStringLiteral(VARNOK_OUTSIDE_RCC)));
    }

    // Every picture is read as the format its manifest row names: a reader left to guess would load
    // every image plugin there is to ask each, on the main thread, before the first window shows.
    void aPictureLoadsOnlyTheReaderForItsFormat() {
        QCOMPARE(imagePluginsLoaded(), QStringList()); // none before, or the case would show nothing
        // The window icon is compiled in as pixels: the first image reader would look through every
        // image plugin first, on the way to the first window.
        const PluginSearches searches;
        QVERIFY(!Builder::windowIcon().isNull());
        QCOMPARE(searches.count(), 0);
        QCOMPARE(imagePluginsLoaded(), QStringList());
        QStringList formats;
        for (const assets::Row &r : assets::manifest())
            if (r.kind == QLatin1String("picture") && !formats.contains(r.format)) {
                formats << r.format;
                // Read, not taken from assets::picture: the first JPEG is one the program has as pixels.
                QVERIFY(!assets::readPicture(assets::resourcePath(r.file), r.format.toLower().toLatin1())
                             .isNull());
            }
        QVERIFY(searches.count() > 0); // the first reader looked, so the count above would have seen it
        QCOMPARE(imagePluginsLoaded(), QStringList({"libqgif.so", "libqjpeg.so"}));
    }

    // A picture is decoded into pixels whose pages are put in place first, in one call: fresh memory
    // takes a fault at each 4 KiB first written, and for a 640 x 480 picture those cost more than the
    // decoding.
    void aPictureIsDecodedIntoPagesPutInPlaceFirst() {
        measures::returnBigBlocksAtOnce(); // the pixels in fresh pages of their own
        const QString path = assets::resourcePath(assets::pictureRow("Varnok3splash.Image2").file);
        QVERIFY(!assets::readPicture(path, "jpeg").isNull()); // the reader's own first-time work
        QImage image;
        const qint64 faults = pageFaultsDuring([&] { image = assets::readPicture(path, "jpeg"); });
        // Counting needs perf events open to the tests (root, or kernel.perf_event_paranoid at most 2).
        QVERIFY2(faults >= 0, "this system does not count a thread's page faults");
        QCOMPARE(image.size(), QSize(640, 480));
        const qint64 pages = image.sizeInBytes() / 4096;
        QVERIFY2(faults < pages / 2,
                 qPrintable(QStringLiteral("%1 faults, %2 pages").arg(faults).arg(pages)));
    }

    // Whether a font the tables name is installed is asked of fontconfig, on the thread that reads the
    // font configuration; asking Qt would read in a font for every family while the first window is
    // built. A font is read only when the window first draws text.
    void buildingTheFirstWindowReadsNoFont() {
        QCOMPARE(fontFilesMapped(), 0); // none before, or the case would show nothing
        test::Fixture fixture;
        startUp(allScreens());
        QCOMPARE(fontFilesMapped(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(screens().screen<Varnok3splash>().window()));
        QTRY_VERIFY(fontFilesMapped() > 0); // and the check does see a font read
    }

    // Qt reads every face of the font configuration into its font list before it draws the first
    // letter, and keeps the list: a desktop's two thousand faces cost the first paint and memory
    // dearly. The program's list holds the faces of the families its tables name and of their
    // stand-ins, wherever the desktop keeps them, and nothing else; Qt adds its generic names. ctest
    // runs this on a desktop's fonts as well.
    void theFontListHoldsOnlyTheFamiliesTheScreensDrawWith() {
        QVERIFY(fonts::ownConfigurationInUse());
        QStringList ours = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                            QStringLiteral("Monospace")};
        for (const auto &families :
             {std::span<const char *const>(FontFamilies), std::span<const char *const>(DisplayStandIns),
              std::span<const char *const>(BodyStandIns)})
            for (const char *family : families)
                ours << QString::fromLatin1(family);
        const QStringList listed = QFontDatabase::families();
        QVERIFY(listed.contains(QString::fromLatin1(BodyStandIns[0])));
        for (const QString &family : listed)
            QVERIFY2(ours.contains(family, Qt::CaseInsensitive), qPrintable(family));
    }

    // The first window goes to the window system as soon as its window block is made: when it is shown,
    // its screen has not loaded, none of its controls exists yet, and it has no icon of its own. Nothing
    // a screen reader could be told of has been given to it either: the first thing told starts the
    // desktop's accessibility bridge, which waits on the session bus. By the time start-up is through,
    // its controls are made and shown, it has its icon, and every caption and name has been given.
    void theFirstWindowIsShownBeforeItsControlsAreMade() {
        test::Fixture fixture;
        struct AtShowing : QObject {
            bool seen = false, loaded = true, controlsMade = true, clientShown = true, icon = true;
            QString name = QStringLiteral("not seen");
            bool eventFilter(QObject *watched, QEvent *event) override {
                auto *w = qobject_cast<QWidget *>(watched);
                if (!seen && w && w->isWindow() && event->type() == QEvent::Show) {
                    seen = true;
                    name = w->accessibleName();
                    loaded = screens().screen<Varnok3splash>().state() != ScreenState::NotLoaded;
                    controlsMade = w->findChild<QPushButton *>(QStringLiteral("Command1")) != nullptr;
                    const QWidget *client = w->findChild<QWidget *>(QStringLiteral("client"));
                    clientShown = !client || client->isVisibleTo(w);
                    icon = w->testAttribute(Qt::WA_SetWindowIcon);
                }
                return false;
            }
        } atShowing;
        qApp->installEventFilter(&atShowing);
        startUp(allScreens());
        qApp->removeEventFilter(&atShowing);
        QVERIFY(atShowing.seen);
        QVERIFY(!atShowing.loaded);
        QVERIFY(!atShowing.controlsMade);
        QVERIFY(!atShowing.clientShown);
        QVERIFY(!atShowing.icon);
        QCOMPARE(atShowing.name, QString());
        QWidget *window = screens().screen<Varnok3splash>().window();
        QVERIFY(window->findChild<QWidget *>(QStringLiteral("client"))->isVisible());
        QCOMPARE(window->windowIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
        QCOMPARE(window->accessibleName(),
                 QStringLiteral("Varnok 3 Sovrane: War Of Varnok Information Station, start-up screen"));
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("Continue >>"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("Label4"))->text(),
                 QStringLiteral("Quillon presents:"));
        // The picture shown takes the name of the one drawn, each named as it was made.
        QStringList stores;
        for (int n = 2; n <= 11; ++n)
            stores << window->findChild<QWidget *>(QStringLiteral("Image%1").arg(n))->accessibleName();
        QVERIFY(!stores.contains(QString()));
        QVERIFY(stores.contains(window->findChild<QWidget *>(QStringLiteral("Image1"))->accessibleName()));
    }

    // The first window's picture is not decoded on the way to its first paint: the splash's pictures
    // are compiled in as pixels too, and the one shown is used where it lies in the program file, not
    // copied. Its pages leave memory with it, all but those within 64 KB of either end: the kernel maps
    // the pages around one read along with it, and what lies next to a picture in the program file may
    // be read again at any time (next to the first, the resource tree, which every lookup reads).
    void theFirstWindowsPictureIsUsedWhereItLies() {
        test::Fixture fixture;
        assets::releaseSparePictures();
        const assets::Decodes before = assets::decodes();
        startUp(allScreens());
        Screen &splash = screens().screen<Varnok3splash>();
        QVERIFY(QTest::qWaitForWindowExposed(splash.window()));
        QTRY_COMPARE(assets::decodes().inPlace, before.inPlace + 1);
        QCOMPARE(assets::decodes().ahead, before.ahead);
        QCOMPARE(assets::decodes().onMainThread, before.onMainThread);

        const auto *shown = splash.control<PictureControl>("Image1");
        QVERIFY(shown->asset());
        const QResource pixels(assets::pixelsPath(assets::resourcePath(shown->asset()->file)));
        QVERIFY(pixels.data());
        {
            const QImage image = shown->picture().toImage();
            QCOMPARE(image.size(), QSize(640, 480));
            QVERIFY(image.constBits() >= pixels.data() && image.constBits() < pixels.data() + pixels.size());
        }
        constexpr qint64 Around = 64 * 1024;
        const uchar *inner = pixels.data() + Around;
        const qint64 innerSize = pixels.size() - 2 * Around;
        QVERIFY(presentPages(inner, innerSize) > 0);
        splash.control<QPushButton>("Command1")->click();
        QCOMPARE(screens().state(splash), ScreenState::NotLoaded);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // its window, and picture
        assets::releaseSparePictures();
        QCOMPARE(presentPages(inner, innerSize), 0);
    }

    // The manifest, read before the first window is mapped, is stored as it is: reading a compressed
    // file first sets up the decompressor.
    void theManifestIsStoredUncompressed() {
        const QResource manifest(QStringLiteral(":/manifest.tsv"));
        QVERIFY(manifest.isValid());
        QCOMPARE(manifest.compressionAlgorithm(), QResource::NoCompression);
    }

    // A window's first paint finds its backing store made at its size, every page of it in place.
    void aShownWindowsBackingStoreIsInPlaceBeforeItsFirstPaint() {
        test::Fixture fixture;
        measures::returnBigBlocksAtOnce();       // its pixels in pages of their own, untouched till used
        Screen &s = screens().screen<contact>(); // no pictures: the second thread has only this to do
        screens().show(s, ShowMode::Modeless);
        ahead::run([] { return true; }).wait(); // jobs run in order: the second thread is through
        QBackingStore *store = s.window()->backingStore();
        QVERIFY(store);
        QCOMPARE(store->size(), s.window()->size());
        store->beginPaint(QRegion());
        const QPaintDevice *device = store->paintDevice();
        const QImage image = device && device->devType() == QInternal::Image
                                 ? *static_cast<const QImage *>(device) // shares the store's pixels
                                 : QImage();
        store->endPaint();
        QCOMPARE(image.size(), s.window()->size() * s.window()->devicePixelRatio());
        const quintptr page = quintptr(sysconf(_SC_PAGESIZE)), begin = quintptr(image.constBits());
        const int pages = int((begin + quintptr(image.sizeInBytes()) + page - 1) / page - begin / page);
        QCOMPARE(presentPages(image.constBits(), image.sizeInBytes()), pages);
    }

    // The main menu comes up as the splash goes; the splash's going hands back the memory of pictures
    // nobody holds, but not the menu's, decoded ahead and not painted yet.
    void theMainMenusPicturesAreDecodedAheadAsTheSplashGoes() {
        test::Fixture fixture;
        startUp(allScreens());
        Screen &splash = screens().screen<Varnok3splash>();
        QVERIFY(QTest::qWaitForWindowExposed(splash.window()));
        QTRY_VERIFY(assets::decodes().inPlace > 0); // the splash's picture, painted
        const assets::Decodes before = assets::decodes();
        splash.control<QPushButton>("Command1")->click();
        QCOMPARE(screens().state(splash), ScreenState::NotLoaded);
        const int ahead = assets::decodes().ahead - before.ahead;
        QVERIFY(ahead > 0);
        // On a desktop the release that follows the splash's window can come before the menu is painted.
        assets::releaseSparePictures();
        QVERIFY(QTest::qWaitForWindowExposed(screens().screen<Varnok3main>().window()));
        QTRY_COMPARE(assets::decodes().takenAhead, before.takenAhead + ahead);
        QCOMPARE(assets::decodes().onMainThread, before.onMainThread);
    }

    // The font configuration is read on a second thread, beside the connection to the window system.
    void theFontConfigurationIsReadBesideTheMainThread() {
        static std::thread::id reader;
        measures::FontConfigurationAhead ahead([] { reader = std::this_thread::get_id(); });
        ahead.wait();
        QVERIFY(reader != std::thread::id());
        QVERIFY(reader != std::this_thread::get_id());
    }

    // A picture larger than its window is decoded only as far as the window shows it, and what shows is
    // that part of the whole picture.
    void aPictureLargerThanItsWindowIsHeldOnlyAsFarAsItShows() {
        test::Fixture fixture;
        Screen &s = screens().screen<terrianpre>();
        screens().show(s, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowExposed(s.window()));
        s.control<QPushButton>("Command2")->click(); // 1024 x 768, in a window 835 x 705
        auto *viewer = s.control<PictureControl>("Image1");
        const QSize shown = viewer->parentWidget()->size();
        QVERIFY(shown.width() < viewer->width() && shown.height() < viewer->height());
        QTRY_COMPARE(viewer->picture().size(), shown);

        const QImage whole = assets::picture(*viewer->asset()).toImage();
        const QImage held = viewer->picture().toImage().convertToFormat(whole.format());
        QCOMPARE(held, whole.copy(QRect(QPoint(), shown)));
        const QImage painted = viewer->grab().toImage().convertToFormat(whole.format());
        QCOMPARE(painted.copy(QRect(QPoint(), shown)), held);
    }

    // A picture used in place lets go of the one it replaces, as a decoded one does: the terrain viewer
    // would otherwise hold its 1024 x 768 picture beside the next. Let go, it is decoded when shown again.
    void aPictureUsedInPlaceReleasesTheOneItReplaces() {
        test::Fixture fixture;
        Screen &s = screens().screen<terrianpre>();
        screens().show(s, ShowMode::Modeless);
        QVERIFY(QTest::qWaitForWindowExposed(s.window()));
        auto *viewer = s.control<PictureControl>("Image1");
        s.control<QPushButton>("Command2")->click(); // Miravel, decoded
        QCOMPARE(viewer->picture().size(), viewer->parentWidget()->size());
        const assets::Decodes before = assets::decodes();
        s.control<QPushButton>("Command3")->click(); // Torrak Prime, one of the splash's pictures
        QVERIFY(!viewer->picture().isNull());
        QCOMPARE(assets::decodes().inPlace, before.inPlace + 1);
        s.control<QPushButton>("Command2")->click();
        QVERIFY(!viewer->picture().isNull());
        QCOMPARE(assets::decodes().onMainThread, before.onMainThread + 1);
    }

    // A picture's or a text's bytes in the program file are read once; their pages go as soon as they
    // have been, and no compiled-in file is ever missed.
    void compiledInBytesLeaveMemoryOnceRead_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("a JPEG") << QStringLiteral("Varnok3main.Image1");
        QTest::newRow("a GIF") << QStringLiteral("Overview.Image4");
        QTest::newRow("the last picture") << [] {
            QString last;
            for (const auto &r : assets::manifest())
                if (r.kind == QLatin1String("picture"))
                    last = r.id;
            return last;
        }();
        QTest::newRow("a long text") << QStringLiteral("Overview.Text1");
    }
    void compiledInBytesLeaveMemoryOnceRead() {
        QFETCH(QString, id);
        const assets::Row *row = assets::row(id);
        QVERIFY(row);
        const QResource resource(assets::resourcePath(row->file));
        QVERIFY(resource.data());
        assets::releaseSparePictures(); // so the picture is decoded, not found
        readAll(resource.data(), resource.size());
        QVERIFY2(presentPages(resource.data(), resource.size()) > 0, "the page map cannot be read");

        const auto before = measures::pageDropping();
        if (row->kind == QLatin1String("picture"))
            QVERIFY(!assets::picture(*row).isNull());
        else
            QVERIFY(!assets::text(id).isEmpty());
        QCOMPARE(presentPages(resource.data(), resource.size()), 0);
        QCOMPARE(measures::pageDropping().dropped, before.dropped + 1);
        QCOMPARE(measures::pageDropping().missed, before.missed);
    }

    // The style's cache keeps what one screen draws, not ten: a second big piece pushes out the first.
    void theStylesPixmapCacheHoldsAboutOneScreen() {
        test::Fixture fixture;
        startUp(allScreens());
        QPixmap piece(420, 420); // about 690 kB at 32 bits a pixel
        piece.fill(Qt::darkRed);
        QVERIFY(QPixmapCache::insert(QStringLiteral("first"), piece));
        piece.fill(Qt::darkBlue);
        QVERIFY(QPixmapCache::insert(QStringLiteral("second"), piece));
        QPixmap found;
        QVERIFY(!QPixmapCache::find(QStringLiteral("first"), &found));
        QVERIFY(QPixmapCache::find(QStringLiteral("second"), &found));
        QPixmapCache::clear();
    }

#ifndef VARNOK_SANITIZE
    // Once the program runs, a picture's pixels leave memory when the picture goes, the second time
    // as the first: left to itself, the allocator would keep the second in the heap, and the terrain
    // viewer would keep the pages of every picture it had shown. Not in the checked build, for its own
    // allocator.
    void aFreedPictureGoesBackAtOnce() {
        test::Fixture fixture;
        startUp(allScreens());
        for (int round = 1; round <= 2; ++round) {
            QImage picture(1024, 768, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            const qint64 pixels = picture.sizeInBytes();
            const qint64 held = test::residentBytes();
            picture = QImage();
            const qint64 released = held - test::residentBytes();
            // Most of it, not all: the rest of the process may touch a page or two meanwhile.
            QVERIFY2(released >= pixels * 9 / 10,
                     qPrintable(QStringLiteral("round %1: %2 bytes went back").arg(round).arg(released)));
        }
    }

    // Small blocks freed in the middle of the heap go back when the program asks, although the heap
    // cannot shrink from its top. The checked build brings its own allocator, which keeps freed memory
    // in quarantine, so this is seen only in the normal build.
    void freedHeapGoesBackOnRequest() {
        std::vector<void *> blocks;
        for (int i = 0; i < 256; ++i) // 16 MiB in blocks too small to be mapped on their own
            blocks.push_back(touched(std::malloc(64 * 1024), 64 * 1024));
        void *top = blocks.back();
        blocks.pop_back();
        for (void *b : blocks)
            std::free(b);
        const qint64 before = test::residentBytes();
        measures::releaseFreeMemory();
        const qint64 released = before - test::residentBytes();
        std::free(top);
        QVERIFY2(released >= 8 * MiB, qPrintable(QStringLiteral("%1 bytes went back").arg(released)));
    }
#endif
};

QTEST_MAIN(tst_measures)
#include "tst_measures.moc"
