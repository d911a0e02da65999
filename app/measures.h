#pragma once
// What the program does to stay small in memory and quick to show its first window, in one place.
// measures.cpp says for each what it saves and which test or benchmark shows it.

#include <QString>
#include <thread>

class QWidget;

namespace vs::measures {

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
// tables' font families are installed, on a second thread from construction until wait(), meant to
// span the connection to the window system.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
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
