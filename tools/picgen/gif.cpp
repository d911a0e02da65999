// GIF89a writer: the generator's own, since Qt reads GIF but cannot write it.
//
// A picture with at most 256 colours keeps them exactly. Otherwise the
// palette comes from a variance-splitting median cut refined by a few rounds
// of k-means, and the picture is mapped onto it with Floyd-Steinberg
// dithering. Everything is integer or fixed-order arithmetic, so the same
// picture always gives the same bytes.
#include "common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace picgen {

namespace {

// ---- colour distance --------------------------------------------------------
// The eye is most sensitive to green and least to blue; weighting the
// channels this way spends the palette where errors show.
constexpr int kWeight[3] = {3, 4, 2};

int channel(QRgb c, int axis) { return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c); }

int distance(QRgb a, QRgb b) {
    int sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int d = channel(a, axis) - channel(b, axis);
        sum += kWeight[axis] * d * d;
    }
    return sum;
}

// ---- palette by median cut ----------------------------------------------------
struct Entry {
    QRgb colour;
    int count;
};

// A box of the colour histogram: a range of `entries`.
struct Box {
    int begin, end;
    double error; // weighted sum of squared deviations from the mean
};

double boxError(const std::vector<Entry> &entries, int begin, int end) {
    double n = 0, total = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double sum = 0, squares = 0;
        n = 0;
        for (int i = begin; i < end; ++i) {
            const double v = channel(entries[size_t(i)].colour, axis), w = entries[size_t(i)].count;
            sum += v * w;
            squares += v * v * w;
            n += w;
        }
        total += kWeight[axis] * (squares - sum * sum / n);
    }
    return total;
}

// Splits the box along its widest-spread axis where the two halves' error
// is smallest; returns the first index of the second half.
int splitBox(std::vector<Entry> &entries, const Box &box) {
    int best = 0;
    double spread = -1;
    for (int axis = 0; axis < 3; ++axis) {
        int lo = 255, hi = 0;
        for (int i = box.begin; i < box.end; ++i) {
            lo = std::min(lo, channel(entries[size_t(i)].colour, axis));
            hi = std::max(hi, channel(entries[size_t(i)].colour, axis));
        }
        if (kWeight[axis] * (hi - lo) > spread) {
            spread = kWeight[axis] * (hi - lo);
            best = axis;
        }
    }
    const auto first = entries.begin() + box.begin, last = entries.begin() + box.end;
    std::sort(first, last, [best](const Entry &a, const Entry &b) {
        const int ca = channel(a.colour, best), cb = channel(b.colour, best);
        return ca != cb ? ca < cb : a.colour < b.colour;
    });
    // Prefix sums along the axis give each cut's error in one pass.
    double n = 0, sum = 0, squares = 0, totalN = 0, totalSum = 0, totalSquares = 0;
    for (int i = box.begin; i < box.end; ++i) {
        const double v = channel(entries[size_t(i)].colour, best), w = entries[size_t(i)].count;
        totalN += w;
        totalSum += v * w;
        totalSquares += v * v * w;
    }
    int cut = box.begin + 1;
    double bestError = -1;
    for (int i = box.begin; i < box.end - 1; ++i) {
        const double v = channel(entries[size_t(i)].colour, best), w = entries[size_t(i)].count;
        n += w;
        sum += v * w;
        squares += v * v * w;
        if (channel(entries[size_t(i)].colour, best) == channel(entries[size_t(i) + 1].colour, best))
            continue;
        const double restN = totalN - n, restSum = totalSum - sum, restSquares = totalSquares - squares;
        const double error = (squares - sum * sum / n) + (restSquares - restSum * restSum / restN);
        if (bestError < 0 || error < bestError) {
            bestError = error;
            cut = i + 1;
        }
    }
    return cut;
}

QRgb meanColour(const std::vector<Entry> &entries, int begin, int end) {
    double s[3] = {0, 0, 0}, n = 0;
    for (int i = begin; i < end; ++i) {
        for (int axis = 0; axis < 3; ++axis)
            s[axis] += double(channel(entries[size_t(i)].colour, axis)) * entries[size_t(i)].count;
        n += entries[size_t(i)].count;
    }
    return qRgb(int(s[0] / n + 0.5), int(s[1] / n + 0.5), int(s[2] / n + 0.5));
}

std::vector<QRgb> medianCut(std::vector<Entry> entries, int colours) {
    std::vector<Box> boxes{{0, int(entries.size()), boxError(entries, 0, int(entries.size()))}};
    while (int(boxes.size()) < colours) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box &a, const Box &b) { return a.error < b.error; });
        if (worst->error <= 0 || worst->end - worst->begin < 2)
            break;
        const Box box = *worst;
        const int cut = splitBox(entries, box);
        *worst = {box.begin, cut, boxError(entries, box.begin, cut)};
        boxes.push_back({cut, box.end, boxError(entries, cut, box.end)});
    }
    std::vector<QRgb> palette;
    for (const Box &b : boxes)
        palette.push_back(meanColour(entries, b.begin, b.end));
    return palette;
}

int nearest(const std::vector<QRgb> &palette, QRgb c) {
    int best = 0, bestDistance = distance(palette[0], c);
    for (int i = 1; i < int(palette.size()) && bestDistance > 0; ++i) {
        const int d = distance(palette[size_t(i)], c);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Moves every palette colour to the mean of the colours nearest to it.
void refine(std::vector<QRgb> &palette, const std::vector<Entry> &entries, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
        for (const Entry &e : entries) {
            auto &s = sums[size_t(nearest(palette, e.colour))];
            for (int axis = 0; axis < 3; ++axis)
                s[size_t(axis)] += double(channel(e.colour, axis)) * e.count;
            s[3] += e.count;
        }
        for (size_t i = 0; i < palette.size(); ++i)
            if (sums[i][3] > 0)
                palette[i] = qRgb(int(sums[i][0] / sums[i][3] + 0.5), int(sums[i][1] / sums[i][3] + 0.5),
                                  int(sums[i][2] / sums[i][3] + 0.5));
    }
}

// ---- mapping the pixels -----------------------------------------------------
struct Indexed {
    std::vector<QRgb> palette;
    std::vector<uint8_t> pixels; // row by row
};

Indexed exactColours(const QImage &img, const std::map<QRgb, int> &histogram) {
    Indexed out;
    std::unordered_map<QRgb, uint8_t> index;
    for (const auto &[colour, count] : histogram) {
        index[colour] = uint8_t(out.palette.size());
        out.palette.push_back(colour);
    }
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out.pixels.push_back(index[row[x] | 0xFF000000u]);
    }
    return out;
}

// Floyd-Steinberg in integer sixteenths. The error passed on is damped a
// little so flat areas do not fizz with noise.
Indexed dithered(const QImage &img, std::vector<QRgb> palette) {
    const int w = img.width(), h = img.height();
    Indexed out{std::move(palette), {}};
    out.pixels.resize(size_t(w) * size_t(h));
    std::unordered_map<QRgb, uint8_t> cache;
    std::vector<std::array<int, 3>> here(size_t(w) + 2, {0, 0, 0}), below(size_t(w) + 2, {0, 0, 0});
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int want[3];
            for (int axis = 0; axis < 3; ++axis)
                want[axis] =
                    std::clamp(channel(row[x], axis) + here[size_t(x) + 1][size_t(axis)] / 16, 0, 255);
            const QRgb target = qRgb(want[0], want[1], want[2]);
            auto hit = cache.find(target);
            if (hit == cache.end())
                hit = cache.emplace(target, uint8_t(nearest(out.palette, target))).first;
            out.pixels[size_t(y) * size_t(w) + size_t(x)] = hit->second;
            const QRgb got = out.palette[hit->second];
            for (int axis = 0; axis < 3; ++axis) {
                const int err = (want[axis] - channel(got, axis)) * 7 / 8;
                here[size_t(x) + 2][size_t(axis)] += err * 7;
                below[size_t(x)][size_t(axis)] += err * 3;
                below[size_t(x) + 1][size_t(axis)] += err * 5;
                below[size_t(x) + 2][size_t(axis)] += err * 1;
            }
        }
        std::swap(here, below);
        std::fill(below.begin(), below.end(), std::array<int, 3>{0, 0, 0});
    }
    return out;
}

Indexed quantize(const QImage &img) {
    std::map<QRgb, int> histogram; // ordered, so the palette order is stable
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            ++histogram[row[x] | 0xFF000000u];
    }
    if (histogram.size() <= 256)
        return exactColours(img, histogram);
    std::vector<Entry> entries;
    for (const auto &[colour, count] : histogram)
        entries.push_back({colour, count});
    std::vector<QRgb> palette = medianCut(entries, 256);
    refine(palette, entries, 3);
    return dithered(img, std::move(palette));
}

// ---- LZW ----------------------------------------------------------------------
// Packs codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray &out) : out_(out) {}
    void put(int code, int bits) {
        acc_ |= uint32_t(code) << fill_;
        fill_ += bits;
        while (fill_ >= 8) {
            byte(uint8_t(acc_ & 0xFF));
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    void finish() {
        if (fill_ > 0)
            byte(uint8_t(acc_ & 0xFF));
        flush();
        out_.append('\0'); // block terminator
    }

private:
    void byte(uint8_t b) {
        block_.append(char(b));
        if (block_.size() == 255)
            flush();
    }
    void flush() {
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }
    QByteArray &out_;
    QByteArray block_;
    uint32_t acc_ = 0;
    int fill_ = 0;
};

void lzw(const std::vector<uint8_t> &pixels, int minCodeSize, QByteArray &out) {
    constexpr int kMaxCodes = 4096;
    const int clear = 1 << minCodeSize, end = clear + 1;
    // child[prefix * 256 + pixel] is the code of prefix+pixel, 0 if none yet.
    std::vector<uint16_t> child(size_t(kMaxCodes) * 256, 0);
    int codeSize = minCodeSize + 1, next = clear + 2;
    CodeWriter writer(out);
    writer.put(clear, codeSize);
    int prefix = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const uint8_t pixel = pixels[i];
        const uint16_t known = child[size_t(prefix) * 256 + pixel];
        if (known != 0) {
            prefix = known;
            continue;
        }
        writer.put(prefix, codeSize);
        if (next < kMaxCodes) {
            child[size_t(prefix) * 256 + pixel] = uint16_t(next++);
            // The decoder learns each code one step later, so it widens
            // once the table has outgrown the width by one.
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            writer.put(clear, codeSize);
            std::fill(child.begin(), child.end(), 0);
            codeSize = minCodeSize + 1;
            next = clear + 2;
        }
        prefix = pixel;
    }
    writer.put(prefix, codeSize);
    writer.put(end, codeSize);
    writer.finish();
}

void putU16(QByteArray &out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

QByteArray encode(const QImage &img) {
    const Indexed indexed = quantize(img);
    int bits = 1; // colour table of 2^bits entries
    while ((1 << bits) < int(indexed.palette.size()))
        ++bits;
    QByteArray out("GIF89a");
    putU16(out, img.width());
    putU16(out, img.height());
    out.append(char(0x80 | (bits - 1) << 4 | (bits - 1))); // global table, its size and colour depth
    out.append('\0');                                      // background colour index
    out.append('\0');                                      // square pixels
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < int(indexed.palette.size()) ? indexed.palette[size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(',');
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, img.width());
    putU16(out, img.height());
    out.append('\0'); // no local table, not interlaced
    const int minCodeSize = std::max(2, bits);
    out.append(char(minCodeSize));
    lzw(indexed.pixels, minCodeSize, out);
    out.append(';');
    return out;
}

} // namespace

bool saveGif(const QImage &img, const QString &path) {
    if (img.isNull() || img.width() > 0xFFFF || img.height() > 0xFFFF)
        return false;
    // Anything translucent is laid on black: the file has no transparency.
    QImage opaque = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < opaque.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            row[x] |= 0xFF000000u; // premultiplied channels are already the colour over black
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    const QByteArray bytes = encode(opaque);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace picgen
