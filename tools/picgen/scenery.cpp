/*
 * Paints landscape layers straight into the pixels of an RGB32 image: a sky gradient with a sun
 * halo, a band of noise clouds, fractal mountain ridges, a perspective ground plane and blurred
 * dust puffs. Each function overwrites or blends over what is already there, so the order of calls
 * decides what covers what.
 */
#include "scenery.h"

namespace picgen {

void paintSky(QImage &img, int horizon, const SkyStops &sky) {
    const int w = img.width();
    // Rows run from the top to the horizon inclusive, and y / horizon takes the ramp from 0 to 1.
    for (int y = 0; y < std::min(horizon + 1, img.height()); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const Col c = ramp(sky.colours, float(y) / float(horizon));
        for (int x = 0; x < w; ++x) {
            // Distance from the sun in sun radii. Two exponential glows plus a disc that fades out
            // between 0.9 and 1 form the halo.
            const float d = float(std::hypot(x - sky.sun.x(), y - sky.sun.y()) / sky.sunRadius);
            const float halo =
                std::exp(-d * 0.3f) * 0.35f + std::exp(-d * 1.2f) * 0.4f + smoothstep(1.f, 0.9f, d);
            row[x] = toRgb(c + fromRgb(sky.sunColour.rgb()) * halo);
        }
    }
}

void paintClouds(QImage &img, int top, int bottom, const Col &shade, const Col &light, float cover,
                 uint32_t seed) {
    for (int y = std::max(0, top); y < std::min(bottom, img.height()); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        // Fades clouds in over the first 30% of the band and out over the last 30%.
        const float band = smoothstep(float(top), top + (bottom - top) * 0.3f, float(y)) *
                           smoothstep(float(bottom), bottom - (bottom - top) * 0.3f, float(y));
        for (int x = 0; x < img.width(); ++x) {
            const float n = fbm(x / 230.f, y / 46.f, seed, 6);
            // Cloud starts where noise passes 1 - cover and is full 0.25 higher. For example,
            // cover 0.4 starts at 0.6 and is solid by 0.85.
            const float density = smoothstep(1.f - cover, 1.f - cover + 0.25f, n) * band;
            if (density <= 0.f)
                continue;
            // Lower edges catch the light; upper bodies stay in shade.
            const float under = clamp01((fbm(x / 230.f, (y + 6) / 46.f, seed, 6) - n) * 14.f + 0.5f);
            const Col c = mix(shade, light, under);
            row[x] = toRgb(mix(fromRgb(row[x]), c, density * 0.9f));
        }
    }
}

void paintRange(QImage &img, const Range &r) {
    const int w = img.width();
    auto ridge = [&](float x, int octaves) {
        // Broad fbm plus ridged noise, capped at flatTop times the height so mesas get flat tops.
        const float h = r.height * (0.35f * fbm(x / (r.scale * 3.f), 0.5f, r.seed + 1, 3) +
                                    0.75f * ridged(x / r.scale, 0.37f, r.seed, octaves));
        return std::min(h, r.height * r.flatTop);
    };
    const bool mesa = r.flatTop < 1.f;
    for (int x = 0; x < w; ++x) {
        // Each column is filled from this crest row down to baseY.
        const int top = int(r.baseY - ridge(float(x), 5));
        for (int y = std::max(0, top); y < std::min(r.baseY, img.height()); ++y) {
            const float up = (r.baseY - y) / r.height;
            // Light follows fall lines running down and away from the crest,
            // so faces read as facets instead of vertical stripes.
            const float xs = float(x) - float(y - top) * 0.7f;
            // Height change per pixel across four pixels. Ground rising to the right darkens the
            // face, and ground falling to the right lights it.
            const float slope = (ridge(xs + 2.f, 3) - ridge(xs - 2.f, 3)) * 0.25f;
            // Mesas use noise stretched sideways into strata, while other ranges use a finer
            // grain.
            const float tex =
                mesa ? fbm(x / 50.f, y / 2.5f, r.seed + 2, 4) : fbm(x / 12.f, y / 7.f, r.seed + 2, 4);
            const float lit = clamp01(0.55f - slope * 0.5f + (tex - 0.5f) * 0.7f);
            // `up` is the fraction of height above the base, jittered by texture. Snow fades in
            // from snowLine - 0.08 to snowLine + 0.04.
            const float snowy = smoothstep(r.snowLine - 0.08f, r.snowLine + 0.04f, up + (tex - 0.5f) * 0.3f);
            Col c = mix(r.rock * (0.5f + 0.7f * lit), r.snow * (0.72f + 0.35f * lit), snowy);
            // Haze is strongest near the base, from full `haze` there down to 0.6 of it at the
            // peak.
            const float fade = r.haze * (0.6f + 0.4f * smoothstep(0.f, 1.f, 1.f - up));
            c = mix(c, r.fog, clamp01(fade));
            QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
            // The crest row is half-blended to soften the ridge edge.
            row[x] = toRgb(y == top ? mix(fromRgb(row[x]), c, 0.5f) : c);
        }
    }
}

void paintGround(QImage &img, int horizon, float eye, const std::function<Col(float, float)> &surface,
                 const Col &fog, float fogDensity) {
    const int w = img.width();
    // A pinhole camera with a focal length of 0.8 times the width. A row 100 pixels below the
    // horizon, with width 1000 and eye 2, gives depth 2 * 800 / 100 = 16.
    const float focal = float(w) * 0.8f;
    for (int y = horizon + 1; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const float depth = eye * focal / float(y - horizon);
        // Fog grows exponentially with depth, from none at depth 0 towards full fog.
        const float fogK = 1.f - std::exp(-depth * fogDensity);
        for (int x = 0; x < w; ++x) {
            // World x is the offset from the image centre scaled by depth over focal length.
            const float wx = (x - w * 0.5f) * depth / focal;
            row[x] = toRgb(mix(surface(wx, depth), fog, fogK));
        }
    }
}

void paintDust(QImage &img, QPointF centre, QSizeF spread, int puffs, const QColor &colour, Rng &rng,
               int blurRadius) {
    // Puffs are drawn into a separate transparent layer so that only they are blurred before it is
    // laid over the image.
    QImage layer(img.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < puffs; ++i) {
            // Each puff uses four draws from `rng`: a position within ±spread of the centre, a
            // radius of 0.2 to 0.45 of the mean spread, and alpha at 50% to 100% of the colour's.
            const QPointF at =
                centre + QPointF(rng.range(-1, 1) * spread.width(), rng.range(-1, 1) * spread.height());
            const double r = rng.range(0.2, 0.45) * (spread.width() + spread.height()) * 0.5;
            QRadialGradient g(at, r);
            QColor c = colour, edge = colour;
            c.setAlpha(int(colour.alpha() * rng.range(0.5, 1.0)));
            edge.setAlpha(0);
            g.setColorAt(0, c);
            g.setColorAt(1, edge);
            p.setBrush(g);
            // Ellipses are 0.8 as tall as they are wide, and the gradient fades each one to clear
            // at its edge.
            p.drawEllipse(at, r, r * 0.8);
        }
    }
    blur(layer, blurRadius);
    QPainter p(&img);
    p.drawImage(0, 0, layer);
}

} // namespace picgen
