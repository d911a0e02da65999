/*
 * Renders embossed relief on a floating-point canvas of Col pixels that is scale times oversample
 * larger than the logical size. Each raise turns a shape into a height field, first by blurring
 * its coverage into a rounded rim, then by subtracting blurred grooves. It then shades each
 * covered pixel from the field's slopes through the material's ramp, sky reflection and glint, and
 * blends the result over the canvas. Shadow and glow darken or add light with blurred coverage,
 * and shade maps every pixel. Calls paint in order, so later ones cover earlier ones. result
 * averages each oversample block down, clipping every sample first.
 */
#include "relief.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace picgen {

// ---- materials ------------------------------------------------------------------
Material silverMetal() {
    // Values follow Material's field order: ramp, shine, tightness, mirror, texture.
    return {{{0.f, rgb(22, 26, 36)},
             {0.35f, rgb(78, 86, 104)},
             {0.6f, rgb(156, 166, 186)},
             {0.85f, rgb(218, 226, 240)},
             {1.f, rgb(255, 255, 255)}},
            0.8f,
            18,
            0.45f,
            0.02f};
}

Material goldMetal() {
    return {{{0.f, rgb(44, 24, 4)},
             {0.35f, rgb(128, 78, 18)},
             {0.6f, rgb(214, 160, 52)},
             {0.85f, rgb(250, 218, 120)},
             {1.f, rgb(255, 250, 214)}},
            0.7f,
            16,
            0.4f,
            0.02f};
}

Material ironMetal() {
    return {{{0.f, rgb(10, 10, 12)},
             {0.35f, rgb(38, 36, 38)},
             {0.6f, rgb(82, 78, 80)},
             {0.85f, rgb(140, 134, 134)},
             {1.f, rgb(200, 194, 190)}},
            0.45f,
            10,
            0.25f,
            0.05f};
}

Material bronzeMetal() {
    return {{{0.f, rgb(36, 18, 6)},
             {0.35f, rgb(106, 58, 22)},
             {0.6f, rgb(176, 110, 50)},
             {0.85f, rgb(226, 170, 100)},
             {1.f, rgb(255, 226, 170)}},
            0.6f,
            14,
            0.35f,
            0.03f};
}

Material enamel(Col base) {
    return {{{0.f, base * 0.15f},
             {0.4f, base * 0.55f},
             {0.6f, base},
             {0.85f, mix(base, rgb(255, 255, 255), 0.3f)},
             {1.f, mix(base, rgb(255, 255, 255), 0.6f)}},
            0.9f,
            30,
            0.1f,
            0.01f};
}

// It has no mirror term, almost no shine and the most texture, so it reads as matt.
Material stone(Col base) {
    return {
        {{0.f, base * 0.25f}, {0.4f, base * 0.7f}, {0.6f, base}, {1.f, mix(base, rgb(255, 250, 235), 0.35f)}},
        0.08f,
        6,
        0.f,
        0.09f};
}

// ---- scalar fields ------------------------------------------------------------------
struct Plate::Field {
    // Pixel rectangle on the canvas that this field covers.
    QRect box;
    // Row-major values, box.width() * box.height() of them.
    std::vector<float> v;
    float at(int x, int y) const {
        // Reads outside the box clamp to the nearest edge value, so the central differences in
        // raise work on border pixels too.
        x = std::clamp(x, 0, box.width() - 1);
        y = std::clamp(y, 0, box.height() - 1);
        return v[size_t(y) * size_t(box.width()) + size_t(x)];
    }
};

namespace {

// Running-sum box filter of width 2 * radius + 1 along one row or column, where `stride` steps
// between samples. Ends are extended with the edge value. Results go to `tmp` first because the
// sum still reads unfiltered samples ahead. With radius 1, [0, 3, 6] becomes [1, 3, 5].
void boxLine(float *data, int len, int stride, int radius, std::vector<float> &tmp) {
    tmp.resize(size_t(len));
    const float inv = 1.f / float(2 * radius + 1);
    float sum = 0;
    auto at = [&](int i) { return data[size_t(std::clamp(i, 0, len - 1)) * size_t(stride)]; };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < len; ++i) {
        tmp[size_t(i)] = sum * inv;
        sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < len; ++i)
        data[size_t(i) * size_t(stride)] = tmp[size_t(i)];
}

// Three box passes: close to a gaussian of about `radius` spread.
void blurField(std::vector<float> &v, int w, int h, int radius) {
    // A radius below 1 leaves the field as it is.
    if (radius < 1)
        return;
    std::vector<float> tmp;
    // Every pass blurs all rows and then all columns, and one scratch buffer serves every line.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(v.data() + size_t(y) * size_t(w), w, 1, radius, tmp);
        for (int x = 0; x < w; ++x)
            boxLine(v.data() + x, h, w, radius, tmp);
    }
}

} // namespace

// A stroke 2 * by wide, centred on the outline, reaches `by` inside it, so subtracting the stroke
// leaves the interior shrunk with rounded corners.
QPainterPath inset(const QPainterPath &shape, double by) {
    QPainterPathStroker s;
    s.setWidth(2 * by);
    s.setJoinStyle(Qt::RoundJoin);
    return shape.subtracted(s.createStroke(shape)).simplified();
}

// ---- the plate ------------------------------------------------------------------------
Plate::Plate(QSize size, int scale, int oversample)
    : size_(size), scale_(scale), over_(oversample), ppu_(double(scale) * oversample),
      w_(size.width() * scale * oversample), h_(size.height() * scale * oversample),
      px_(size_t(w_) * size_t(h_)) {}

// Logical bounds grow by `margin`, turn into pixels rounded outwards and are clipped to the
// canvas. The result is empty when the shape lies off the canvas.
QRect Plate::pixelBox(const QPainterPath &logical, double margin) const {
    const QRectF r = logical.boundingRect().adjusted(-margin, -margin, margin, margin);
    const QRect box(QPoint(int(std::floor(r.left() * ppu_)), int(std::floor(r.top() * ppu_))),
                    QPoint(int(std::ceil(r.right() * ppu_)), int(std::ceil(r.bottom() * ppu_))));
    return box & QRect(0, 0, w_, h_);
}

// Fills the shape antialiased into an 8-bit mask the size of `box`, with the box's corner as its
// origin, and returns per-pixel coverage from 0 to 1.
Plate::Field Plate::coverage(const QPainterPath &logical, const QRect &box) const {
    Field f{box, std::vector<float>(size_t(box.width()) * size_t(box.height()), 0.f)};
    if (box.isEmpty())
        return f;
    QImage mask(box.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.left(), -box.top());
        p.scale(ppu_, ppu_);
        p.fillPath(logical, Qt::black);
    }
    for (int y = 0; y < box.height(); ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < box.width(); ++x)
            f.v[size_t(y) * size_t(box.width()) + size_t(x)] = row[x] / 255.f;
    }
    return f;
}

void Plate::raise(const QPainterPath &shape, const Material &m, const Relief &r) {
    // One unit of margin leaves room for the rim blur to spread past the outline.
    const QRect box = pixelBox(shape, 1);
    if (box.isEmpty())
        return;
    const Field mask = coverage(shape, box);
    // With no clip, `keep` stays empty and counts as full coverage below.
    const Field keep = r.clip.isEmpty() ? Field{} : coverage(r.clip, box);
    const int bw = box.width(), bh = box.height();
    // At least one pixel, so a tiny bevel still gets a slope.
    const double bevelPx = std::max(1.0, r.bevel * ppu_);
    // The rim rises from the outline to full height one bevel inside.
    std::vector<float> height = mask.v;
    // A blur of half the bevel puts about 0.5 coverage on the outline and 1 further inside.
    blurField(height, bw, bh, std::max(1, int(bevelPx / 2 + 0.5)));
    const float top = float(r.bevel) * 0.9f * (r.sunken ? -1.f : 1.f);
    // Coverage from 0.5 to 1 maps to t from 0 to 1, and everything outside the outline stays at 0.
    // The ease-out 1 - (1 - t)^2 rounds the rim. For example, coverage 0.75 gives t = 0.5 and a
    // height of 0.75 * top. `top` is 0.9 times the bevel, negated when the shape is sunken.
    for (float &v : height) {
        const float t = clamp01((v - 0.5f) * 2.f);
        v = top * (1.f - (1.f - t) * (1.f - t));
    }
    if (!r.grooves.isEmpty()) {
        QPainterPathStroker s;
        s.setWidth(r.grooveWidth);
        s.setCapStyle(Qt::RoundCap);
        s.setJoinStyle(Qt::RoundJoin);
        // Grooves are stroked at their width, blurred to a rounded profile and subtracted at
        // grooveDepth times the rim height. They cut downwards even on a sunken shape.
        Field g = coverage(s.createStroke(r.grooves), box);
        blurField(g.v, bw, bh, std::max(1, int(r.grooveWidth * ppu_ / 3 + 0.5)));
        const float depth = float(r.bevel) * 0.9f * float(r.grooveDepth);
        for (size_t i = 0; i < height.size(); ++i)
            height[i] -= depth * g.v[i];
    }
    const Field h{box, std::move(height)};
    // 0.25 + 0.4225 + 0.3249 ≈ 1, so the light vector needs no normalising.
    const float lx = -0.5f, ly = -0.65f, lz = 0.57f; // light from the upper left, unit length
    const float flat = lz;
    // The central differences span two pixels, which is 2 / ppu_ logical units. Slopes are
    // therefore per logical unit and look the same at every scale and oversampling.
    const float step = float(2.0 / ppu_);
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
            const size_t i = size_t(y) * size_t(bw) + size_t(x);
            // Pixels with no coverage keep the canvas colour untouched.
            const float a = mask.v[i] * (keep.v.empty() ? 1.f : keep.v[i]);
            if (a <= 0.f)
                continue;
            const float lxp = float((box.left() + x) / ppu_), lyp = float((box.top() + y) / ppu_);
            // Noise is sampled at the logical position, so the hammered texture does not change
            // with scale, and the relief's seed varies it between parts.
            const float bump = m.texture * (fbm(lxp * 0.7f, lyp * 0.7f, r.seed, 3) - 0.5f);
            float gx = (h.at(x + 1, y) - h.at(x - 1, y)) / step + bump;
            float gy = (h.at(x, y + 1) - h.at(x, y - 1)) / step + bump * 0.6f;
            // Normal of the height surface, (-gx, -gy, 1) normalised.
            const float n = 1.f / std::sqrt(gx * gx + gy * gy + 1.f);
            const float nx = -gx * n, ny = -gy * n, nz = n;
            const float lam = nx * lx + ny * ly + nz * lz;
            // A flat face (lam = lz) maps to 0.58. Brighter faces rise linearly to 1 at lam = 1,
            // and darker ones fall linearly to 0 at lam = -1. For example, lam = 0.785, halfway
            // from 0.57 to 1, gives 0.79.
            float t = lam >= flat ? 0.58f + 0.42f * (lam - flat) / (1.f - flat)
                                  : 0.58f * (lam + 1.f) / (flat + 1.f);
            // Metal reflects a bright sky above and dark ground below, and a
            // polished face catches more light towards the upper left.
            const float sky = clamp01(0.5f - 1.4f * ny);
            // The weight (1 - nz²) is zero on flat faces and grows with tilt. Faces turned upwards
            // (negative ny) pick up bright sky.
            t = lerpf(t, sky, m.mirror * (1.f - nz * nz) * 2.f);
            // Runs from 0 at the box's top-left to nearly 1 at its bottom-right, shifting t by up
            // to ±0.225 times mirror.
            const float across = float((x + y) / double(bw + bh));
            t += m.mirror * 0.45f * (0.5f - across);
            // Z component of the light reflected about the normal. The glint peaks where the
            // reflection points straight at the viewer.
            const float rz = 2.f * lam * nz - lz;
            const float specular = m.shine * std::pow(std::max(0.f, rz), m.tightness);
            const Col c = ramp(m.ramp, clamp01(t)) + Col{specular, specular, specular * 0.95f};
            Col &dst = px_[size_t(box.top() + y) * size_t(w_) + size_t(box.left() + x)];
            // Partial coverage on antialiased edges blends with what is beneath.
            dst = mix(dst, c, a);
        }
    }
}

void Plate::shadow(const QPainterPath &shape, QPointF offset, double softness, float opacity) {
    const QPainterPath moved = shape.translated(offset);
    // The margin of 2.5 times softness plus one unit keeps the blurred tail inside the box.
    const QRect box = pixelBox(moved, softness * 2.5 + 1);
    Field f = coverage(moved, box);
    blurField(f.v, box.width(), box.height(), std::max(1, int(softness * ppu_ / 2 + 0.5)));
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            Col &dst = px_[size_t(box.top() + y) * size_t(w_) + size_t(box.left() + x)];
            // Multiplies the canvas down by up to `opacity` where coverage is full.
            dst = dst * (1.f - opacity * f.v[size_t(y) * size_t(box.width()) + size_t(x)]);
        }
}

void Plate::glow(const QPainterPath &shape, const QColor &colour, double softness, float strength) {
    const QRect box = pixelBox(shape, softness * 2.5 + 1);
    Field f = coverage(shape, box);
    blurField(f.v, box.width(), box.height(), std::max(1, int(softness * ppu_ / 2 + 0.5)));
    const Col c = fromRgb(colour.rgb()) * strength;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            Col &dst = px_[size_t(box.top() + y) * size_t(w_) + size_t(box.left() + x)];
            // Added light can push channels past 1. result clips each sample.
            dst = dst + c * f.v[size_t(y) * size_t(box.width()) + size_t(x)];
        }
}

void Plate::shade(const std::function<Col(Col, QPointF)> &f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Col &c = px_[size_t(y) * size_t(w_) + size_t(x)];
            // Passes the pixel centre in logical units.
            c = f(c, QPointF((x + 0.5) / ppu_, (y + 0.5) / ppu_));
        }
}

QImage Plate::result() const {
    const int ow = size_.width() * scale_, oh = size_.height() * scale_;
    QImage out(ow, oh, QImage::Format_RGB32);
    // Each output pixel averages an over_ × over_ block, so with oversample 2 the factor is 0.25.
    const float inv = 1.f / float(over_ * over_);
    for (int y = 0; y < oh; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < ow; ++x) {
            Col sum;
            for (int j = 0; j < over_; ++j)
                for (int i = 0; i < over_; ++i) {
                    const Col &c = px_[size_t(y * over_ + j) * size_t(w_) + size_t(x * over_ + i)];
                    // Clipping before averaging keeps one overbright sample from brightening the
                    // whole output pixel.
                    sum = sum + Col{clamp01(c.r), clamp01(c.g), clamp01(c.b)}; // highlights clip per sample
                }
            row[x] = toRgb(sum * inv);
        }
    }
    return out;
}

} // namespace picgen
