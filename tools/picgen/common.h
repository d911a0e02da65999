// Shared building blocks of the picture generator: a seeded PRNG, noise,
// colour maths, image filters and the built-in stroke lettering.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace picgen {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: tiny, fast and identical on every platform, so a seed always
// yields the same picture.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % uint64_t(n)); }
    bool chance(double p) { return uniform() < p; }
    uint32_t seed32() { return uint32_t(next() >> 32); }

private:
    uint64_t state_;
};

// ---- scalar helpers -------------------------------------------------------
inline float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
inline float fract(float v) { return v - std::floor(v); }
// The centre of pixel `px` of a picture drawn `scale` times its size, in the
// 1x picture's pixels: exactly px at scale 1, so per-pixel textures sampled
// there keep their character at any size.
inline float logicalPixel(int px, int scale) { return (float(px) + 0.5f) / float(scale) - 0.5f; }

// ---- noise (all outputs roughly in [0,1]) ---------------------------------
float hashUnit(int x, int y, uint32_t seed);
float valueNoise(float x, float y, uint32_t seed);
float fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);
float ridged(float x, float y, uint32_t seed, int octaves);

struct Cell {
    float f1;    // distance to nearest feature point (cell units)
    float f2;    // distance to second nearest
    uint32_t id; // hash of the nearest cell, stable per cell
};
Cell voronoi(float x, float y, uint32_t seed);

// ---- linear colour --------------------------------------------------------
struct Col {
    float r = 0, g = 0, b = 0;
    Col operator+(const Col &o) const { return {r + o.r, g + o.g, b + o.b}; }
    Col operator-(const Col &o) const { return {r - o.r, g - o.g, b - o.b}; }
    Col operator*(const Col &o) const { return {r * o.r, g * o.g, b * o.b}; }
    Col operator*(float k) const { return {r * k, g * k, b * k}; }
};
inline Col rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }
inline Col mix(const Col &a, const Col &b, float t) { return a + (b - a) * t; }
inline QRgb toRgb(const Col &c) {
    auto q = [](float v) { return int(clamp01(v) * 255.f + 0.5f); };
    return qRgb(q(c.r), q(c.g), q(c.b));
}
inline Col fromRgb(QRgb p) { return rgb(qRed(p), qGreen(p), qBlue(p)); }
inline QColor qcol(const Col &c, int alpha = 255) {
    QColor q = QColor::fromRgb(toRgb(c));
    q.setAlpha(alpha);
    return q;
}

using Ramp = std::vector<std::pair<float, Col>>;
Col ramp(const Ramp &stops, float t);

// ---- image filters --------------------------------------------------------
// Separable box blur repeated three times (close to a gaussian).
void blur(QImage &img, int radius);
// Soft halo of a shape: the shape filled with `color`, blurred, on a
// transparent canvas of `size`.
QImage glowImage(const QPainterPath &shape, QSize size, const QColor &color, int radius);
void vignette(QImage &img, float strength);
// Per-pixel film grain; at `scale` > 1 one grain covers scale x scale pixels so
// a larger drawing keeps the texture of its 1x original.
void grain(QImage &img, uint32_t seed, float amount, int scale = 1);

// ---- lettering ------------------------------------------------------------
// Filled outline of `text` in the generator's own angular stroke alphabet;
// cap height is `height`, top-left at (0,0). Identical on every machine
// because no system font is involved.
QPainterPath letterPath(const QString &text, double height, double weight = 1.1, double tracking = 0.7);
// Same, centred horizontally on `centerX` with its top at `top`.
QPainterPath letterPathCentered(const QString &text, double centerX, double top, double height,
                                double weight = 1.1, double tracking = 0.7);

// ---- output ---------------------------------------------------------------
bool saveJpeg(const QImage &img, const QString &path);
bool savePng(const QImage &img, const QString &path);
// GIF89a, one frame covering the picture, no transparent colour; at most 256 colours chosen for the picture.
bool saveGif(const QImage &img, const QString &path);

} // namespace picgen
