#include "measures.h"

#include "ahead.h"
#include "fontconfiguration.h"
#include "look.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPixmapCache>
#include <QResource>
#include <QWidget>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_LINUX
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

// Start-up measures kept where they act, figures from bench/startup.sh run with the program against a
// build without the measure (21 launches of each, alternating; below 1 the measure is faster):
// - Whether a family is installed is asked of fontconfig, on the font-configuration thread below
//   (look.cpp), not of Qt, which read in the font list and a font per family while the first window
//   was built: 3 ms less before the window is mapped by the program's own timers. Shown by
//   tst_measures::buildingTheFirstWindowReadsNoFont.
// - A new window's pictures are decoded on a second thread (ahead.cpp) while the window is mapped
//   and its other controls are painted: 0.95 to 1.00 of the time to the first window mapped and
//   0.95 to 0.98 to its last paint, from when the splash's picture was decoded that way. Shown, for
//   the main menu, which comes up as the splash goes, by
//   tst_measures::theMainMenusPicturesAreDecodedAheadAsTheSplashGoes.
// - The splash's ten pictures are compiled in as pixels as well as files, stored uncompressed, and the
//   one it shows is used where it lies in the program file, not decoded or copied (assets::picture;
//   the pixels made at build time by tools/embedpixels). Decoded ahead, its first paint still waited
//   1.5 to 3 ms for it, and the decoding took a core from the window system and the main thread for
//   6 to 7 ms. 0.99 to the window mapped and 0.95 to its last paint; the build before against it, 1.01
//   and 1.05 (101 launches of each, alternating). The program file grows by their 12 MB, of which only
//   the picture shown is read, its pages let go with it as a decoded picture's are; the two-tour
//   memory peak is as it was (+17.4 to +18.0 MiB over the empty window's, ten runs). Shown by
//   tst_measures::theFirstWindowsPictureIsUsedWhereItLies and aPictureUsedInPlaceReleasesTheOneItReplaces;
//   that the pixels are the files', by tst_assets::theCompiledInPixelsAreTheirFiles.
// - Every picture is read as the format its manifest row names, with no guessing (assets::readPicture):
//   a reader allowed to guess loaded all three image plugins on the main thread to ask each, before
//   the first window was mapped; now only the JPEG plugin is loaded, on the second thread. 0.98 to the
//   window mapped and 1.00 to its last paint (101 launches of each, alternating; the program against
//   itself gives 1.01 and 1.00). Shown by tst_measures::aPictureLoadsOnlyTheReaderForItsFormat.
// - The window icon is compiled in as pixels, made from its picture files at build time
//   (Builder::windowIcon, tools/embedpixels). Read as pictures, the first read set up the image
//   reader, which looks through every image plugin: 1.2 to 1.6 ms on the main thread before the first
//   window was mapped (2.6 ms, against 0.07 ms once set up, in a program of its own). 0.96 to the window
//   mapped and 0.98 to its last paint, and 1.02 and 1.01 the other way round (101 launches of each,
//   alternating). Shown by tst_measures::aPictureLoadsOnlyTheReaderForItsFormat; that the pixels are
//   the files', by tst_assets::theWindowIconIsItsFiles.
// - The asset manifest is stored uncompressed and read in place, field by field (assets::manifest,
//   assets::parseManifest). It is read while the first window is built: 0.95 ms on the main thread
//   before (0.50 to set up the decompressor and read it, 0.45 to split it into lists of lines and
//   fields), 0.50 now (0.24 and 0.26; the program's own timers, medians of ten launches). 0.99 to the
//   window mapped and 0.99 to its last paint; the build before against it, 1.02 and 1.04 (101
//   launches of each, alternating). Shown by tst_measures::theManifestIsStoredUncompressed; that it
//   reads as before, by tst_assets::theManifestIsReadLineByLine.
// - Nothing a screen reader could be told of is given to the first window's controls while it is made
//   (accessibility::ToldLater, Registry::showFirst): their captions and names are given once it has
//   gone to the window system, and its controls are shown after it. The first such change starts the
//   desktop's accessibility bridge, a connection to the session bus and a call across it with the main
//   thread waiting, 3 to 4 ms; a button's caption is such a change, and so is a control's showing. The
//   wait now comes after the window is mapped, as it does for an empty window: from the application
//   made to the window mapped took 9.1 ms, now 4.6 to 6.1 (the program's own timers, medians of 16
//   launches). 0.95 and 0.94 to the window mapped, 1.01 and 0.98 to its last paint; the build before
//   against it, 1.04 and 1.01, and 0.99 and 0.97 (two runs each way). Posting its pictures' decoding
//   before the window is shown, to spend the wait on it, lost the gain to the window mapped (0.99 and
//   0.98; the other way round 0.98 and 1.00). Names alone held back did not move the bridge: the first
//   button's caption started it. Shown by tst_measures::theFirstWindowIsShownBeforeItsControlsAreMade.
//   Also tried with it: the session bus connected on the second thread as the first window is made,
//   so that the bridge finds it made. 1.03 to the window mapped and 0.97 to its last paint; the other
//   way round, 0.97 and 1.01: a trade of one for the other, not kept.
// - The first window goes to the window system as soon as its window block is made (Registry::show,
//   Screen::buildWindow): its screen loads, its controls are made and it is given its icon while the
//   window system maps it, before its first paint; the application's icon, for the windows Qt makes
//   itself, is set after it. With it, what this program asks the window system goes in fewer round
//   trips (windowsystem.cpp): its names interned together, a window's state asked for with its
//   attributes, and the input extension's number read when first needed: five fewer waits before the
//   first window maps (94 flushes to the window system before it is shown, now 89), and 0.16 ms less
//   from its native window made to its placing (0.61 against 0.45 ms, means of 15 launches by the
//   program's own timers). Both together: 0.97 to the window mapped and 1.01 to its last paint; the
//   build before against it, 1.01 and 1.00. The icon set after the mapping, against the program with
//   both: 0.98 and 1.00; the other way round, 1.01 and 1.00 (101 launches of each, alternating). Shown
//   by tst_measures::theFirstWindowIsShownBeforeItsControlsAreMade.
// Gone, for want of a gain in the same kind of run: the window icon and the manifest read on the
// second thread, the first window's fonts looked up there, captions drawn with no font merging, the
// session bus connected there, and the font-configuration thread at a lower priority. Also gone, each
// against the program as it was, 61 or 101 launches of each: the window icon and the manifest read on
// the font-configuration thread, which is idle 8 to 16 ms before the window system is connected (0.99
// to the window mapped, 1.00 to its last paint); the first window's pictures decoded from before its
// native window is made (1.08 and 1.02: slower, it takes a core from the window system); the decoding
// thread at a lower priority (1.00 and 0.99); the first window taken as active before its first paint,
// which spares the repaint that activation brings (1.00 and 0.99); the first window mapped as soon as
// it exists, its controls built while the window system maps it (0.98 and 1.00; since kept, above,
// measured both ways round and with fewer waits on the window system); its pictures' decoding
// started when the window system says it is shown rather than when it is asked to show it, which mapped
// it sooner by the program's own timers (0.99 and 0.99); and the fonts of its captions loaded while it
// is mapped (0.99 and 0.98, and 1.01 and 0.99 the other way round). Gone since, against the program
// with its backing store and pictures' pages filled ahead: the first paint going on without a picture
// still being decoded, painted in the next frame (0.98 and 0.98, and the same the other way round: no
// more than the spread); the font list and the first window's caption fonts read on the second thread
// while the window is built (1.07 and 0.99: slower to map); and the heap grown at the start by what
// start-up uses, its pages filled in one call on the font-configuration thread (the first caption's
// paint took 4.4 ms with it and without, medians of six launches each). Gone since, against the
// program with its window icon compiled in (101 launches of each, alternating; then the build before
// against the one tried, where above 1 the one tried is the faster):
// - the first window placed before its native window is made where no window manager runs, and kept
//   off the task bar by one change of its window states rather than two. Moved once made, a window has
//   Qt ask the window system where it now is, and each change of its states has Qt ask for them again:
//   this spared four round trips between the window's mapping and its first paint (strace). 1.02 to
//   the window mapped and 1.01 to its last paint; the build before against it, 0.96 and 0.99;
// - with that, the first window's captions drawn once off screen as soon as it is shown, loading their
//   fonts while the window system maps it: its last paint came 4.8 ms sooner after the showing by the
//   program's own timers (medians of ten launches), yet 0.99 and 1.02; the build before against it,
//   0.97 and 0.93;
// - the backing store's pages, once filled, also read once on the second thread. A page the kernel
//   has filled still costs about 5 microseconds at the program's own first touch of it here, so the
//   first paint's fill of the splash took 2 to 3 ms even with its pages in place (0.05 ms once another
//   thread had touched them, in a program of its own). Touched on the second thread, the decoding of
//   the picture waited behind it, and the first paint for the picture: the last paint came 21.8 ms
//   after the showing against 20.7 (the program's own timers, medians of ten launches); on a thread of
//   its own, with the captions drawn ahead as well, 18.9 against 15.9 without it.
// Gone since, without a bench run: a decoded picture's file pages dropped on the second thread, after
// its decoding, rather than as the first paint takes the picture. 0.1 ms by the program's own timers,
// too little for the bench to show.
// Gone since, against the program as it is (101 launches of each, alternating; then the program against
// the one tried, where above 1 the one tried is the faster). Under perf sched, the main thread woken by
// a reply from the window system was at times kept waiting behind the second thread for up to 4 ms: the
// kernel here lets a running thread use up its time slice before a woken one runs, and looks again only
// at its next tick, every 4 ms. Tried against that, and none gained more than the bench's spread:
// - the second thread in the idle scheduling class, which any woken thread displaces at once: 1.03 to
//   the window mapped and 1.02 to its last paint; the other way round, 1.02 and 1.02. A paint waiting on
//   its decoding would also be left to the mercy of every other program's load. The font-configuration
//   thread in that class as well ended FcInit 5 ms later, and held up the application's making;
// - both threads given a long time slice, which a thread woken with the usual one may cut short: 1.00
//   and 1.00; the other way round, 1.01 and 1.02;
// - the decoding stepping aside for other threads at each read of its file: 1.00 and 0.98; the other way
//   round, 0.93 and 1.00, with the empty window's own times uneven;
// - while the first paint waits for its picture, the window's captions drawn once off screen, loading
//   their fonts. The first caption then took 0.1 ms to paint rather than 4 to 6, but the wait is
//   shorter than the 6 to 8 ms the fonts take, and the rest only moved: 1.00 and 0.99; the other way
//   round, 0.99 and 1.00. With the long time slice, 1.01 and 1.00; the other way round, 1.00 and
//   1.01. With the second thread in the idle class, 0.96 and 1.04 in one pair of runs, then 1.00 and
//   0.99, and 1.00 and 1.00;
// - the font list read, and the first window's caption fonts looked up, on the second thread as the
//   window is shown, so that the first paint finds them: 1.10 and 1.04; the other way round, 1.00 and
//   1.02. With the long time slice, 1.07 and 1.00; the other way round, 1.00 and 1.03: it starts before
//   the window is mapped, and nothing in the showing lets it start after. Posted once the window has
//   gone to the window system, ahead of its pictures, with the captions drawn during the wait and the
//   long slice: 1.02 and 1.01; the other way round, 0.99 and 1.00.
// Gone since, against the program as it was (21 to 61 launches of each, alternating). Reading the font
// configuration beside the making of the application slows that making by 4 to 5 ms (the program's own
// timers): any work on the second core does, not this work alone. Each round trip to the window system
// took 35 us with the second core idle and 54 to 107 us with a thread spinning on it, in the idle
// scheduling class too; a spinning thread in the empty window, or a spinning program beside it, slowed
// its mapping as much (1.09 and 1.14). Tried against that, and none paid:
// - the font configuration read once the application was made, before the first window: 1.04 to the
//   window mapped and 1.04 to its last paint;
// - read from then on beside the first window's making, its controls given their fonts only once it
//   was shown: 1.00 and 1.03 (the slowing moved to the making of its native window);
// - read from the first window's showing on, its controls given their fonts just before its first
//   paint: 1.03 and 1.14; the other way round, 1.06 and 0.96 (sooner mapped, later painted: the paint
//   waits for the reading);
// - the program made a library, loaded by a small launcher while the font configuration is read:
//   1.04 and 1.04 (the loading took 3 to 4 ms longer with the reading beside it).
//
// Memory: a picture larger than its window is decoded only as far as the window shows it
// (PictureControl, assets::picture): the terrain viewer's 1024 x 768 picture is held as 835 x 705,
// 0.75 MiB less at the program's peak (+20.0 and +20.2 MiB over the empty window before, +19.4 to
// +19.6 in the next runs). Shown by tst_measures::aPictureLargerThanItsWindowIsHeldOnlyAsFarAsItShows.
//
// Each figure below compares the program with one measure switched off against the program as it is,
// in MiB from bench/memory (resident memory after its two tours of every screen, and the peak), or in
// ms from bench/startup.sh. Gone, for want of a gain:
// opaque pictures held in three bytes a pixel rather than four. The first tour's peak fell by about
// 1 MiB (43.4 against 44.5), but the second tour's, which is the program's peak, did not (44.6 to 45.6
// against 44.5 to 44.7 in four runs of each, alternating).
namespace vs::measures {

// glibc maps a block of 128 KiB or more on its own and unmaps it when freed, but after the first such
// free it raises that bound to the freed block's size, up to 32 MiB. From then on every picture's
// pixels came from the heap, and the heap kept their pages until a screen closed: the terrain viewer
// kept the pages of each picture it had shown, on top of the one it showed. With the bound fixed at
// glibc's own starting value, the peak is +18.3 to +19.4 MiB over the empty window's, against +19.3 to
// +19.9 for the build before (four runs of each, alternating; set in the environment instead, +17.7
// to +17.9 against +19.3 to +19.7 in an earlier set). (Tried earlier, before a picture was decoded
// only as far as it shows, it lowered nothing.) Shown by tst_measures::aFreedPictureGoesBackAtOnce.
void returnBigBlocksAtOnce() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, BigBlockBytes);
#endif
}

// Freed pixel buffers and widgets sit in the middle of the heap, which can only shrink from its top;
// malloc_trim hands their pages back. Saves 1.2 MiB after the tours (39.2 MiB without, median of 2
// runs; 41.1 with neither this nor the fixed threshold), no change in the peak.
// Shown by tst_measures::freedHeapGoesBackOnRequest.
void releaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The style keeps drawn pieces of controls in the pixmap cache, 10 MiB of them by default; one screen
// needs far less. Saves about 0.4 MiB after the tours (38.5 MiB without, median of 4 runs, each above
// the program's own median), no change in the peak: small, at the edge of the bench's spread.
// Shown by tst_measures::theStylesPixmapCacheHoldsAboutOneScreen.
void limitPixmapCache() { QPixmapCache::setCacheLimit(PixmapCacheKilobytes); }

// Reading the font configuration (14 to 27 ms here; the program's own, fontconfiguration.cpp) and
// connecting to the window system happen at once instead of one after the other; fontconfig is safe
// to use from several threads.
// On two cores with one mostly free it saves 1 to 14 ms of the 145 ms to the first window and 3 to 7 ms
// to its last paint (medians of 4 runs of 31 launches, both orders); with both cores busy there is no
// gain (6 runs of 21: 16 ms faster to 5 ms slower to the window, up to 18 ms slower to the paint).
// Shown by bench/startup.sh.
FontConfigurationAhead::FontConfigurationAhead()
    : m_thread([] {
          fonts::useOwnConfiguration();
          findInstalledFamilies();
      }) {}

FontConfigurationAhead::~FontConfigurationAhead() { wait(); }

void FontConfigurationAhead::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

// A compiled-in file's bytes (a picture's compressed data, a text) are read from the program file once;
// the pages that held them, and their neighbours the system read in with them, stay resident unless
// dropped. Saves 2.3 MiB after the tours (40.4 MiB without, median of 2 runs) and 1.6 MiB of the peak
// (47.4).
// Shown by tst_measures::compiledInBytesLeaveMemoryOnceRead, which also fails on any miss.
namespace {

PageDropping g_pages;

struct Range {
    quintptr first = 0, last = 0;
    bool holds(quintptr from, quintptr to) const { return from >= first && to <= last && from < to; }
};

#ifdef Q_OS_LINUX
// The bounds of the read-only part of a loaded program file that holds an address, or an empty range.
// The loader never writes there, so any of its pages can be read again from the file.
Range readOnlySegmentOf(quintptr address) {
    struct Search {
        quintptr address;
        Range found;
    } search{address, {}};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr) &ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || ph.p_flags != PF_R)
                    continue;
                const quintptr from = info->dlpi_addr + ph.p_vaddr, to = from + ph.p_memsz;
                if (s->address >= from && s->address < to) {
                    s->found = {from, to};
                    return 1;
                }
            }
            return 0;
        },
        &search);
    return search.found;
}

bool dropPages(quintptr begin, quintptr end) {
    // Every compiled-in file lies in the same segment, so one lookup serves them all; a miss is not
    // kept, so the next file looks again, and each miss is counted where a test sees it.
    static Range segment;
    if (!segment.holds(begin, end))
        segment = readOnlySegmentOf(begin);
    if (!segment.holds(begin, end))
        return false;
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE)), around = 64 * 1024;
    const quintptr from = std::max(segment.first, begin > around ? begin - around : 0);
    const quintptr to = std::min(segment.last, end + around);
    const quintptr first = (from + page - 1) & ~(page - 1), last = to & ~(page - 1);
    return last > first && madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED) == 0;
}
#endif

} // namespace

bool forgetFileBytes(const QString &resourcePath) {
#ifdef Q_OS_LINUX
    const QResource resource(resourcePath);
    const auto begin = reinterpret_cast<quintptr>(resource.data());
    const bool dropped = begin && dropPages(begin, begin + quintptr(resource.size()));
    ++(dropped ? g_pages.dropped : g_pages.missed);
    return dropped;
#else
    Q_UNUSED(resourcePath);
    return false;
#endif
}

PageDropping pageDropping() { return g_pages; }

// Page faults are dear here: the splash's 1.7 MB backing store, shared with the window system, took 6 to
// 10 ms of them (below), and a 640 x 480 picture's pixels take 300. Decoded into pages filled first
// (assets::readPicture), that picture takes 3.2 ms rather than 4.8 (20 decodes of each in turn, three
// times over).
// bench/startup.sh, the program against a build without it, 101 launches of each, alternating: 0.99 to
// the first window mapped and 0.98 to its last paint; the other way round, 1.01 and 1.04.
// Shown by tst_measures::aPictureIsDecodedIntoPagesPutInPlaceFirst.
void fillPages(const void *data, qint64 bytes) {
#ifdef Q_OS_LINUX
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
    const auto begin = reinterpret_cast<quintptr>(data);
    const quintptr first = begin & ~(quintptr(sysconf(_SC_PAGESIZE)) - 1);
    // Changes none of the bytes. Systems older than the call refuse it, and writing goes as before.
    if (data && bytes > 0)
        madvise(reinterpret_cast<void *>(first), begin + quintptr(bytes) - first, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// The first paint of a window writes every pixel of its backing store, which the window system had
// only just shared with the program: a page fault for each 4 KiB, the paint held up all the while.
// Filled in one call on the second thread, the splash's pages take 0.6 to 0.8 ms there, and its first
// paint began 2.4 to 3.3 ms after the window system's expose, against 5.7 to 10 ms (the program's own
// timers, six launches of each). bench/startup.sh, the program against a build without it, 101
// launches of each, alternating: 0.98 to the window mapped and 0.97 to its last paint; the other way
// round, 1.04 and 1.04.
// Shown by tst_measures::aShownWindowsBackingStoreIsInPlaceBeforeItsFirstPaint.
void readyBackingStore(QWidget *window) {
#ifdef Q_OS_LINUX
    // Where the store is one image in the program's memory, sized on request. A Wayland compositor
    // settles a window's size first, and its buffers come and go with each frame.
    const QString platform = QGuiApplication::platformName();
    QBackingStore *store = window->backingStore();
    if (!store || (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen")))
        return;
    // The first paint would size it the same, and finds it done.
    store->resize(window->size());
    store->beginPaint(QRegion()); // its pixels are only to be had while painting
    const QPaintDevice *device = store->paintDevice();
    const uchar *pixels = nullptr;
    qint64 bytes = 0;
    if (device && device->devType() == QInternal::Image) {
        const auto *image = static_cast<const QImage *>(device);
        pixels = image->constBits();
        bytes = image->sizeInBytes();
    }
    store->endPaint();
    // Should the window go first, the call finds its range unmapped, or in other hands, and again
    // writes nothing.
    if (pixels)
        ahead::post([pixels, bytes] { fillPages(pixels, bytes); });
#else
    Q_UNUSED(window);
#endif
}

} // namespace vs::measures
