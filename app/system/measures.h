#pragma once
// What the program does to stay small in memory and quick to show its first window, in one place.
// measures.cpp says for each how it works and which test shows it; docs/performance.md keeps the
// figures, and what was tried and dropped.

#include <QString>
#include <thread>

class QWidget;

namespace vs::measures {

// Every measure that runs. Each is switched off by setting its variable (to anything) in the
// environment, so that a regression can be bisected one measure at a time.
enum class Measure {
    BigBlocksBackAtOnce, // pictures' pixels go back to the system as freed: about 1 MiB of the peak
    FreeHeapBack,        // malloc_trim once a screen closes: 1.2 MiB after two tours
    SmallPixmapCache,    // the style's cache at 1 MiB, not 10: 0.4 MiB after two tours
    FontsAhead,          // the font configuration read beside the window system's connection: 1 to 14 ms
    PagesFilledFirst,    // a picture decoded into pages put in place first: 3.2 ms, not 4.8, a 640x480 one
    BackingStoreAhead,   // a shown window's backing store filled on the second thread: 0.97 to its last paint
    FileBytesForgotten,  // compiled-in files' pages dropped once read: 2.3 MiB after two tours
    PicturesDecodedAhead,  // a window's pictures decoded on the second thread as it maps: 0.95 to 0.98
    PicturesReleasedBelow, // pictures under a modal screen let go while it waits: part of the two-tour peak
    FirstWindowAhead,      // the first window mapped before its screen loads, controls and screen-reader
                           // changes held until it is: 0.95 to the window mapped
};
struct Switch {
    Measure measure;
    const char *variable;
};
inline constexpr Switch Switches[] = {
    {Measure::BigBlocksBackAtOnce, "VARNOK_OFF_BIG_BLOCKS"},
    {Measure::FreeHeapBack, "VARNOK_OFF_FREE_HEAP_BACK"},
    {Measure::SmallPixmapCache, "VARNOK_OFF_SMALL_PIXMAP_CACHE"},
    {Measure::FontsAhead, "VARNOK_OFF_FONTS_AHEAD"},
    {Measure::PagesFilledFirst, "VARNOK_OFF_PAGES_FILLED_FIRST"},
    {Measure::BackingStoreAhead, "VARNOK_OFF_BACKING_STORE_AHEAD"},
    {Measure::FileBytesForgotten, "VARNOK_OFF_FILE_BYTES_FORGOTTEN"},
    {Measure::PicturesDecodedAhead, "VARNOK_OFF_PICTURES_DECODED_AHEAD"},
    {Measure::PicturesReleasedBelow, "VARNOK_OFF_PICTURES_RELEASED_BELOW"},
    {Measure::FirstWindowAhead, "VARNOK_OFF_FIRST_WINDOW_AHEAD"},
};
// Built in, and switched off only by building without them (docs/performance.md has each one's
// figures): the splash's pictures compiled in as pixels and used where they lie, the window icon
// as pixels, the manifest stored uncompressed, every picture read as the format its manifest row
// names, a picture decoded only as far as its window shows it, one palette per look shared by the
// builder's widgets, and a family's presence asked of fontconfig rather than of Qt.

// False when the measure's variable is set.
bool isOn(Measure m);

// Blocks this large or larger (a picture's pixels) are mapped on their own and go back to the system
// as soon as they are freed, however many have come and gone before.
inline constexpr int BigBlockBytes = 128 * 1024;
void returnBigBlocksAtOnce();

// Hands memory freed inside the heap back to the system; for when a screen has closed.
void releaseFreeMemory();

// The most the application-wide pixmap cache may hold, in kilobytes; set before the first widget.
inline constexpr int PixmapCacheKilobytes = 1024;
void limitPixmapCache();

// Reads the font configuration (the program's own: fontconfiguration.h), and finds which of the
// tables' font families are installed.
void readFontConfiguration();
// Does so on a second thread from construction until wait(), meant to span the connection to the
// window system.
class FontConfigurationAhead {
public:
    FontConfigurationAhead() : FontConfigurationAhead(readFontConfiguration) {}
    // Runs the reading given, where the measure says: a test's probe tells which thread that is.
    explicit FontConfigurationAhead(void (*read)());
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead &) = delete;
    FontConfigurationAhead &operator=(const FontConfigurationAhead &) = delete;
    void wait();

private:
    std::thread m_thread;
};

// Puts every page of a block in place in one call, where writing it would stop at each 4 KiB it first
// touches: for pixels about to be written all over.
void fillPages(const void *data, qint64 bytes);

// Sizes a window's backing store now and has the second thread put all of its pages in place while
// the window system maps the window, so that the first paint does not stop at each page it touches.
// For a window just shown; on X11, and on the off-screen platform.
void readyBackingStore(QWidget *window);

// Drops from memory the pages of the program file that hold a compiled-in file's bytes, and their
// neighbours, once the bytes have been read; the system reads them again if they are ever needed.
// False when the bytes could not be found in the program's read-only segment.
bool forgetFileBytes(const QString &resourcePath);

// How page dropping has gone since the program started. A miss means a compiled-in file's bytes were
// read and their pages stayed: the measure is not working, and tst_measures fails.
struct PageDropping {
    int dropped = 0; // files whose pages were dropped
    int missed = 0;  // files whose pages could not be found or dropped
};
PageDropping pageDropping();

} // namespace vs::measures
