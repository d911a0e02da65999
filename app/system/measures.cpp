#include "measures.h"

#include "ahead.h"
#include "app/model/look.h"
#include "fontconfiguration.h"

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

namespace vs::measures {

bool isOn(Measure m) {
    for (const Switch &s : Switches)
        if (s.measure == m)
            return !qEnvironmentVariableIsSet(s.variable);
    return true;
}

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
    if (isOn(Measure::BigBlocksBackAtOnce))
        mallopt(M_MMAP_THRESHOLD, BigBlockBytes);
#endif
}

// Freed pixel buffers and widgets sit in the middle of the heap, which can only shrink from its top;
// malloc_trim hands their pages back. Saves 1.2 MiB after the tours (39.2 MiB without, median of 2
// runs; 41.1 with neither this nor the fixed threshold), no change in the peak.
// Shown by tst_measures::freedHeapGoesBackOnRequest.
void releaseFreeMemory() {
#ifdef __GLIBC__
    if (isOn(Measure::FreeHeapBack))
        malloc_trim(0);
#endif
}

// The style keeps drawn pieces of controls in the pixmap cache, 10 MiB of them by default; one screen
// needs far less. Saves about 0.4 MiB after the tours (38.5 MiB without, median of 4 runs, each above
// the program's own median), no change in the peak: small, at the edge of the bench's spread.
// Shown by tst_measures::theStylesPixmapCacheHoldsAboutOneScreen.
void limitPixmapCache() {
    if (isOn(Measure::SmallPixmapCache))
        QPixmapCache::setCacheLimit(PixmapCacheKilobytes);
}

// Reading the font configuration (14 to 27 ms here; the program's own, fontconfiguration.cpp) and
// connecting to the window system happen at once instead of one after the other; fontconfig is safe
// to use from several threads.
// On two cores with one mostly free it saves 1 to 14 ms of the 145 ms to the first window and 3 to 7 ms
// to its last paint (medians of 4 runs of 31 launches, both orders); with both cores busy there is no
// gain (6 runs of 21: 16 ms faster to 5 ms slower to the window, up to 18 ms slower to the paint).
// Shown by bench/startup.sh.
void readFontConfiguration() {
    fonts::useOwnConfiguration();
    findInstalledFamilies();
}

FontConfigurationAhead::FontConfigurationAhead(void (*read)()) {
    if (isOn(Measure::FontsAhead))
        m_thread = std::thread(read);
    else
        read();
}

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
    if (!isOn(Measure::FileBytesForgotten))
        return false;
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
    if (data && bytes > 0 && isOn(Measure::PagesFilledFirst))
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
