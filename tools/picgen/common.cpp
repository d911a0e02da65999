/*
 * Implements the noise, colour-ramp, filter and save helpers declared in common.h, with no state
 * shared between calls. hash2 mixes a lattice point and seed into 32 bits, and hashUnit,
 * valueNoise, gradientNoise and voronoi all sample it, so the same seed always gives the same
 * field. fbm and ridged sum several octaves, moving the sample point between them. blur runs a
 * separable box blur three times over 4-byte pixels, and glowImage builds on it. vignette and
 * grain rewrite pixels in place, and the save helpers create the parent directory before writing.
 */
#include "common.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace picgen {

namespace {

// Unsigned multiplication wraps, so negative coordinates hash as well as positive ones, and the
// xor-shift and multiply rounds spread each input bit across the result.
uint32_t hash2(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

} // namespace

// The top 24 bits scaled by 2^-24 fit a float exactly, giving values from 0 up to 1 - 2^-24 and
// never reaching 1.
float hashUnit(int x, int y, uint32_t seed) { return float(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

float valueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    // Taking floor before the int cast sends negative inputs to the lower cell: x = -0.3 gives ix
    // = -1 and tx = 0.7.
    const int ix = int(fx), iy = int(fy);
    const float tx = x - fx, ty = y - fy;
    // Quintic fade keeps the second derivative continuous, which matters
    // because terrain normals are taken from this field.
    const float u = tx * tx * tx * (tx * (tx * 6.f - 15.f) + 10.f);
    const float v = ty * ty * ty * (ty * (ty * 6.f - 15.f) + 10.f);
    const float a = hashUnit(ix, iy, seed), b = hashUnit(ix + 1, iy, seed);
    const float c = hashUnit(ix, iy + 1, seed), d = hashUnit(ix + 1, iy + 1, seed);
    // At tx = 0.5 the fade gives u = 0.125 * (0.5 * (3 - 15) + 10) = 0.5, so the midpoint is an
    // even blend of both corners.
    return lerpf(lerpf(a, b, u), lerpf(c, d, u), v);
}

// Octaves must be at least one because norm is the divisor. With three octaves and gain 0.5, norm
// is 1.75, which keeps the result inside valueNoise's range.
float fbm(float x, float y, uint32_t seed, int octaves, float gain) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 1013u);
        norm += amp;
        amp *= gain;
        // Rotate between octaves so the lattice axes do not line up.
        const float nx = 1.6f * x - 1.2f * y + 17.3f;
        const float ny = 1.2f * x + 1.6f * y - 9.1f;
        x = nx;
        y = ny;
    }
    return sum / norm;
}

namespace {

// Gradient noise, roughly in [-1,1]. Ridges are taken from its zero set,
// which for value noise would line up with the lattice axes.
float gradientNoise(float x, float y, uint32_t seed) {
    static const float dirs[8][2] = {{1.f, 0.f},  {0.7071f, 0.7071f},   {0.f, 1.f},  {-0.7071f, 0.7071f},
                                     {-1.f, 0.f}, {-0.7071f, -0.7071f}, {0.f, -1.f}, {0.7071f, -0.7071f}};
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = x - fx, ty = y - fy;
    auto dot = [&](int cx, int cy) {
        // The low three bits of the corner hash pick one of eight unit directions, 45 degrees
        // apart.
        const float *d = dirs[hash2(ix + cx, iy + cy, seed) & 7u];
        return d[0] * (tx - cx) + d[1] * (ty - cy);
    };
    const float u = tx * tx * tx * (tx * (tx * 6.f - 15.f) + 10.f);
    const float v = ty * ty * ty * (ty * (ty * 6.f - 15.f) + 10.f);
    return 1.4f * lerpf(lerpf(dot(0, 0), dot(1, 0), u), lerpf(dot(0, 1), dot(1, 1), u), v);
}

} // namespace

float ridged(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        // 1 - |n| peaks at the zero set of the noise, and squaring sharpens the peak: |n| = 0.5
        // gives 0.25.
        float n = 1.f - std::min(1.f, std::fabs(gradientNoise(x, y, seed + uint32_t(i) * 7919u)));
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        const float nx = 1.6f * x - 1.2f * y + 5.7f;
        const float ny = 1.2f * x + 1.6f * y + 3.3f;
        x = nx;
        y = ny;
    }
    return sum / norm;
}

Cell voronoi(float x, float y, uint32_t seed) {
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    // A starting distance of 9 exceeds any distance to a point in the 3x3 neighbourhood, so the
    // first candidate always becomes f1.
    Cell out{9.f, 9.f, 0u};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // Each point keeps 0.1 cell away from its cell's edges, and xoring the seed gives y a
            // hash independent of x.
            const float px = float(gx) + 0.1f + 0.8f * hashUnit(gx, gy, seed);
            const float py = float(gy) + 0.1f + 0.8f * hashUnit(gx, gy, seed ^ 0x5bd1e995u);
            const float d = std::hypot(px - x, py - y);
            if (d < out.f1) {
                // The previous nearest becomes the second nearest, and id always follows f1.
                out.f2 = out.f1;
                out.f1 = d;
                out.id = hash2(gx, gy, seed + 77u);
            } else if (d < out.f2) {
                out.f2 = d;
            }
        }
    }
    return out;
}

// Stops must be non-empty and sorted by position. t outside them takes the end colour, and t =
// 0.25 between stops at 0 and 0.5 mixes them with k = 0.5.
Col ramp(const Ramp &stops, float t) {
    if (t <= stops.front().first)
        return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const float k = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            return mix(stops[i - 1].second, stops[i].second, k);
        }
    }
    return stops.back().second;
}

namespace {

// One horizontal box pass over 4 interleaved 8-bit channels.
void boxPass(const uint8_t *src, uint8_t *dst, int len, int stride, int radius) {
    const int window = 2 * radius + 1;
    int sum[4] = {0, 0, 0, 0};
    auto at = [&](int i) { return src + std::clamp(i, 0, len - 1) * stride; };
    // Edge indices clamp, so the window repeats the end pixel beyond either border.
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += at(i)[c];
    for (int i = 0; i < len; ++i) {
        for (int c = 0; c < 4; ++c)
            dst[i * stride + c] = uint8_t((sum[c] + window / 2) / window);
        // The window slides by adding the pixel entering on the right and dropping the one leaving
        // on the left.
        const uint8_t *add = at(i + radius + 1);
        const uint8_t *sub = at(i - radius);
        for (int c = 0; c < 4; ++c)
            sum[c] += add[c] - sub[c];
    }
}

} // namespace

void blur(QImage &img, int radius) {
    if (radius < 1)
        return;
    const QImage::Format original = img.format();
    // Any other format is converted, because boxPass needs 4 bytes per pixel. The image keeps the
    // converted format afterwards.
    if (original != QImage::Format_ARGB32_Premultiplied && original != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    std::vector<uint8_t> line(size_t(std::max(w, h)) * 4);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t *row = img.scanLine(y);
            boxPass(row, line.data(), w, 4, radius);
            std::copy(line.begin(), line.begin() + w * 4, row);
        }
        // Scanlines are rows, so each column is gathered into a buffer, blurred, and scattered
        // back.
        std::vector<uint8_t> col(size_t(h) * 4);
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                std::copy_n(img.scanLine(y) + x * 4, 4, col.begin() + y * 4);
            boxPass(col.data(), line.data(), h, 4, radius);
            for (int y = 0; y < h; ++y)
                std::copy_n(line.begin() + y * 4, 4, img.scanLine(y) + x * 4);
        }
    }
}

QImage glowImage(const QPainterPath &shape, QSize size, const QColor &color, int radius) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, color);
    }
    blur(img, radius);
    return img;
}

void vignette(QImage &img, float strength) {
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // dx and dy run from -1 to 1 on each axis. At a corner dx² + dy² = 2, which is past
            // 1.45, so k = 1 - strength.
            const float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - h * 0.5f) / (h * 0.5f);
            const float k = 1.f - strength * smoothstep(0.45f, 1.45f, dx * dx + dy * dy);
            row[x] = toRgb(fromRgb(row[x]) * k);
        }
    }
}

void grain(QImage &img, uint32_t seed, float amount, int scale) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Integer division makes one hash cover a scale x scale block. The noise is centred on
            // zero, within ±amount / 2.
            const float n = (hashUnit(x / scale, y / scale, seed) - 0.5f) * amount;
            row[x] = toRgb(fromRgb(row[x]) + Col{n, n, n});
        }
    }
}

namespace {

// Creates every missing directory above the file, not the file itself.
bool ensureDir(const QString &path) { return QDir().mkpath(QFileInfo(path).absolutePath()); }

} // namespace

bool saveJpeg(const QImage &img, const QString &path) {
    // JPEG stores no alpha, so the image is flattened to RGB32 first and saved at quality 90.
    return ensureDir(path) && img.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 90);
}

bool savePng(const QImage &img, const QString &path) { return ensureDir(path) && img.save(path, "PNG"); }

} // namespace picgen
