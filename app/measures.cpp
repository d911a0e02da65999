#include "measures.h"

#include <QPixmapCache>
#include <QResource>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_LINUX
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vs::measures {

// MEASURE-MMAP
void tuneMemory() {
#ifdef __GLIBC__
    // A fixed threshold: glibc would otherwise raise it after the first big free and keep pictures'
    // pixels in the heap, where freeing them seldom shrinks it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// MEASURE-TRIM
void releaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// MEASURE-PIXMAPCACHE
void limitPixmapCache() { QPixmapCache::setCacheLimit(PixmapCacheKilobytes); }

// MEASURE-FONTS
FontConfigurationAhead::FontConfigurationAhead() : m_thread([] { FcInit(); }) {}

FontConfigurationAhead::~FontConfigurationAhead() { wait(); }

void FontConfigurationAhead::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

// MEASURE-MADVISE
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

} // namespace vs::measures
