#pragma once
// Pictures compiled in as pixels, made from their files at build time: for what the first window needs
// before any image reader is loaded.

#include <QtGlobal>

namespace vs::embedded {

// 32-bit ARGB, not premultiplied, row by row.
struct Pixels {
    int width, height;
    const quint32 *argb;
};

extern const Pixels WindowIcon;      // assets/shared/icon.png
extern const Pixels WindowIconTwice; // its twice-size file beside it: the same icon at 64 x 64

} // namespace vs::embedded
