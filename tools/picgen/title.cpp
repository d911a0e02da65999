// Title artwork: a lit planet rising under the game's logo.
#include "pictures.h"

namespace picgen {

namespace {

// Logical canvas size. All drawing coordinates in this file are in these units, and the output
// image is kW*scale by kH*scale device pixels.
constexpr int kW = 640, kH = 480;

// Light direction. paintPlanet uses x and y for the limb-facing term, and uses z only in the
// diffuse term.
struct Light {
    float x, y, z;
};

// Divides each component by the vector length, so a zero vector would divide by zero. For example,
// (0.9, -0.35, 0.3) has length about 1.011 and becomes about (0.890, -0.346, 0.297).
Light normalised(float x, float y, float z) {
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

// Works in two passes: per-pixel nebula colours written straight into the scanlines, then a
// QPainter that adds stars on top. The painter is created only after the raw writes finish. Every
// random draw comes from rng in a fixed order, so the same Rng state gives the same sky.
void paintSpace(QImage &img, Rng &rng, int scale) {
    for (int py = 0; py < img.height(); ++py) {
        // Direct QRgb access relies on the Format_RGB32 image that makeTitleArt creates.
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
        const float y = logicalPixel(py, scale);
        for (int px = 0; px < img.width(); ++px) {
            const float x = logicalPixel(px, scale);
            // Two noise fields with different seeds and frequencies, so the purple and teal clouds
            // do not line up.
            const float n = fbm(x / 170.f, y / 130.f, 501, 6), m = fbm(x / 90.f + 40.f, y / 90.f, 502, 5);
            // Base colour: near-black at the top, dark blue at the bottom, as y/kH goes from 0 to
            // 1.
            Col c = mix(rgb(2, 3, 10), rgb(8, 10, 28), y / kH);
            // Because of smoothstep, n at or below 0.45 adds nothing, and n at or above 0.8 adds
            // the full 0.55 share of purple.
            c = c + rgb(96, 30, 120) * (0.55f * smoothstep(0.45f, 0.8f, n));
            c = c + rgb(20, 90, 130) * (0.4f * smoothstep(0.52f, 0.85f, m));
            row[px] = toRgb(c);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Plus adds each star's colour to the nebula, so overlapping stars brighten instead of
    // covering.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 1100; ++i) {
        const QPointF at(rng.range(0, kW), rng.range(0, kH));
        // Cubing a uniform sample skews stars dim. b = 0.5 gives 0.125, so v is about 84 and the
        // radius is 0.625. Only b near 1 reaches v = 255 and radius 1.5.
        const double b = std::pow(rng.uniform(), 3.0);
        const int v = int(60 + 195 * b);
        // 30% of stars are warm (blue cut to 70%) and the rest cool (red cut to 80%). Integer
        // scaling keeps every channel within 0..255.
        const QColor c =
            rng.chance(0.3) ? QColor(v, v * 9 / 10, v * 7 / 10) : QColor(v * 8 / 10, v * 9 / 10, v);
        p.setBrush(c);
        p.drawEllipse(at, 0.5 + b, 0.5 + b);
    }
    // Fourteen bright flares, kept in the upper 60% of the canvas. Each is a radial glow plus a
    // cross reaching 1.6 r each way.
    for (int i = 0; i < 14; ++i) {
        const QPointF at(rng.range(0, kW), rng.range(0, kH * 0.6));
        const double r = rng.range(4, 10);
        QRadialGradient g(at, r);
        g.setColorAt(0, QColor(255, 255, 255, 220));
        g.setColorAt(0.2, QColor(160, 190, 255, 120));
        g.setColorAt(1, QColor(60, 80, 200, 0));
        p.setBrush(g);
        p.drawEllipse(at, r, r);
        // The cross needs a pen. It is reset to NoPen afterwards so the next flare's gradient disc
        // has no outline.
        p.setPen(QPen(QColor(180, 200, 255, 110), 0.8));
        p.drawLine(at - QPointF(r * 1.6, 0), at + QPointF(r * 1.6, 0));
        p.drawLine(at - QPointF(0, r * 1.6), at + QPointF(0, r * 1.6));
        p.setPen(Qt::NoPen);
    }
}

// Sphere shaded per pixel, with surface texture, clouds, city lights on the
// night side and an atmospheric rim that also glows outside the disc.
void paintPlanet(QImage &img, QPointF centre, double radius, const Light &L, bool barren, uint32_t seed,
                 int scale) {
    // The barren body gets a grey rim and the other body an orange one. The same colour feeds both
    // the outer glow and the inner rim light.
    const Col atmosphere = barren ? rgb(150, 150, 160) : rgb(255, 150, 80);
    for (int py = 0; py < img.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
        const double y = logicalPixel(py, scale);
        for (int px = 0; px < img.width(); ++px) {
            const double x = logicalPixel(px, scale);
            // Pixel offset in units of the radius, so d = 1 is the limb and d < 1 is inside the
            // disc.
            const float dx = float((x - centre.x()) / radius), dy = float((y - centre.y()) / radius);
            const float d2 = dx * dx + dy * dy;
            const float d = std::sqrt(d2);
            // c starts as the pixel already there, which is the base for the additive outer glow.
            Col c = fromRgb(row[px]);
            // Cosine between the pixel's screen-plane direction and the light, remapped from -1..1
            // to 0..1. The max with 1e-4 avoids dividing by zero at the exact centre.
            const float facing = clamp01((dx * L.x + dy * L.y) / std::max(d, 1e-4f) * 0.5f + 0.5f);
            if (d2 >= 1.f) {
                // Glow decays exponentially past the limb. At d = 1.05 it is exp(-4.5), about
                // 0.011, for the barren body and exp(-1.4), about 0.25, otherwise. Every pixel of
                // the image is visited, even far from the planet.
                const float glow =
                    std::exp(-(d - 1.f) * (barren ? 90.f : 28.f)) * (0.15f + 0.9f * facing * facing);
                row[px] = toRgb(c + atmosphere * glow);
                continue;
            }
            // Depth of the sphere surface: 1 at the centre, 0 at the limb.
            const float nz = std::sqrt(1.f - d2);
            // k grows from 0.8 at the centre to 4 at the limb, so texture coordinates change
            // faster near the edge and features look squeezed as on a curved surface.
            const float k = 1.f / (nz + 0.25f);
            const float u = dx * k * 5.f, v = dy * k * 5.f;
            // Lambert term from the full 3D normal (dx, dy, nz).
            const float diff = std::max(0.f, dx * L.x + dy * L.y + nz * L.z);
            Col surf;
            if (barren) {
                const Cell cr = voronoi(u * 3.f, v * 3.f, seed + 3);
                // Only cells whose id has the low bit set can carry a crater, which darkens the
                // surface by up to 35%.
                const float crater = smoothstep(0.35f, 0.2f, cr.f1) * float(cr.id & 1u);
                surf = mix(rgb(110, 108, 104), rgb(170, 166, 158), fbm(u * 2.f, v * 2.f, seed, 5)) *
                       (1.f - 0.35f * crater);
            } else {
                // Built once and reused for every pixel and every call.
                static const Ramp land = {{0.f, rgb(70, 34, 22)},
                                          {0.4f, rgb(150, 84, 44)},
                                          {0.65f, rgb(206, 142, 80)},
                                          {0.8f, rgb(180, 110, 60)},
                                          {1.f, rgb(235, 200, 150)}};
                surf = ramp(land, fbm(u, v, seed, 6));
                const float cloud = smoothstep(0.55f, 0.75f, fbm(u * 1.6f + 3.f, v * 3.2f, seed + 1, 5));
                surf = mix(surf, rgb(245, 240, 235), cloud * 0.8f);
                // night is 1 where diff is 0 and falls to 0 by diff = 0.12, so city lights appear
                // only on the dark side and near the terminator.
                const float night = 1.f - smoothstep(0.f, 0.12f, diff);
                const float cities = smoothstep(0.7f, 0.78f, fbm(u * 9.f, v * 9.f, seed + 2, 3)) * night;
                // From here on, c holds light the surface gives off, no longer the background.
                c = rgb(255, 170, 70) * (cities * 0.6f);
            }
            // The barren body gives off no light. Without this, c would still be the space pixel
            // and would be added onto the disc.
            if (barren)
                c = {};
            // The 0.03 ambient floor keeps the unlit side from going pure black.
            Col lit = c + surf * (0.03f + 1.05f * diff);
            // rim is 0 at the centre and 1 at the limb. For example, nz = 0.5 gives about 0.18.
            const float rim = std::pow(1.f - nz, 2.5f);
            lit = lit + atmosphere * (rim * (0.1f + 1.1f * facing) * (barren ? 0.2f : 1.f));
            // Soften the disc edge over one pixel.
            const float edge = clamp01(float((1.f - d) * radius * scale));
            row[px] = toRgb(mix(fromRgb(row[px]), lit, edge));
        }
    }
}

void paintShips(QPainter &p, Rng &rng) {
    // Positions in canvas units. The fourth ship is drawn larger and turned by a different angle.
    const QPointF ships[] = {{112, 296}, {176, 326}, {78, 340}, {430, 246}};
    const QPolygonF hull{{16, 0},    {2, -3}, {-4, -8}, {-9, -8}, {-7, -3}, {-11, -2.5},
                         {-11, 2.5}, {-7, 3}, {-9, 8},  {-4, 8},  {2, 3}};
    for (int i = 0; i < 4; ++i) {
        // rng is drawn only for the first three ships, in order. The order of later draws in
        // makeTitleArt depends on this.
        const double s = i == 3 ? 3.0 : rng.range(1.5, 1.9);
        // save/restore resets the transform and the Plus mode set below before the next ship.
        p.save();
        p.translate(ships[i]);
        p.rotate(i == 3 ? 192 : 198);
        p.scale(s, s);
        // Lit from the sun on the right, which after the turn is the hull's underside.
        QLinearGradient g(0, -8, 0, 8);
        g.setColorAt(0, QColor(24, 26, 34));
        g.setColorAt(0.6, QColor(70, 76, 92));
        g.setColorAt(1, QColor(200, 150, 110));
        p.setBrush(g);
        p.setPen(QPen(QColor(8, 8, 12), 0.4));
        p.drawPolygon(hull);
        p.setBrush(QColor(40, 44, 56));
        p.drawRect(QRectF(-5, -1.5, 6, 3));
        // Warm edge highlights along the hull's lower outline.
        p.setPen(QPen(QColor(255, 200, 140, 200), 0.35));
        p.drawLine(QPointF(16, 0), QPointF(2, 3));
        p.drawLine(QPointF(2, 3), QPointF(-4, 8));
        // The engine glow is added, not painted over, so it brightens the space behind it.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        QRadialGradient e(QPointF(-12, 0), 5);
        e.setColorAt(0, QColor(220, 240, 255, 255));
        e.setColorAt(0.3, QColor(80, 160, 255, 180));
        e.setColorAt(1, QColor(0, 40, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(e);
        p.drawEllipse(QPointF(-13, 0), 6, 2.6);
        p.restore();
    }
}

void paintLogo(QImage &img, int scale) {
    // Both paths are in canvas units. toPixels scales copies of them for glowImage, which works at
    // the full image size.
    const QPainterPath title = letterPathCentered("VARNOK 3", kW / 2.0, 62, 74, 1.3, 0.55);
    const QPainterPath sub = letterPathCentered("SOVRANE: WAR OF VARNOK", kW / 2.0, 170, 20, 1.25, 0.9);
    const QTransform toPixels = QTransform::fromScale(scale, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // The glows are drawn additively before the painter is scaled, so they sit under the letter
    // faces drawn next.
    p.drawImage(0, 0, glowImage(toPixels.map(title), img.size(), QColor(255, 120, 30, 230), 12 * scale));
    p.drawImage(0, 0, glowImage(toPixels.map(sub), img.size(), QColor(80, 160, 255, 200), 6 * scale));
    // Everything after this is in canvas units.
    p.scale(scale, scale);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Extruded depth below and right of the letter faces.
    for (int i = 7; i >= 1; --i)
        p.fillPath(title.translated(i * 0.6, i), QColor(70 - i * 6, 34 - i * 3, 12));
    // This outline is stroked before the face fill. The fill then covers the inner half of the
    // 3-unit stroke, leaving a 1.5-unit dark border outside.
    p.setPen(QPen(QColor(16, 8, 4), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);
    const QRectF tb = title.boundingRect();
    // A vertical gradient over the title's bounds. The steep change between 0.5 and 0.53 makes a
    // horizon line across the letters.
    QLinearGradient chrome(tb.topLeft(), tb.bottomLeft());
    chrome.setColorAt(0, QColor(255, 255, 255));
    chrome.setColorAt(0.38, QColor(186, 196, 214));
    chrome.setColorAt(0.5, QColor(62, 66, 84));
    chrome.setColorAt(0.53, QColor(140, 96, 48));
    chrome.setColorAt(0.8, QColor(250, 196, 104));
    chrome.setColorAt(1, QColor(255, 238, 196));
    p.fillPath(title, chrome);
    // Subtracting a copy shifted 2.5 units down leaves only a strip along each letter's top edges,
    // which is then brightened.
    p.fillPath(title.subtracted(title.translated(0, 2.5)), QColor(255, 255, 255, 150));
    p.setPen(QPen(QColor(255, 220, 150, 200), 0.8));
    p.drawPath(title);

    p.setPen(QPen(QColor(6, 8, 16), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sub);
    const QRectF sb = sub.boundingRect();
    QLinearGradient silver(sb.topLeft(), sb.bottomLeft());
    silver.setColorAt(0, QColor(255, 255, 255));
    silver.setColorAt(0.5, QColor(170, 190, 220));
    silver.setColorAt(1, QColor(110, 140, 190));
    p.fillPath(sub, silver);
    // A rule on each side of the subtitle, fading toward 40 units from the canvas edge, with a
    // diamond at its inner end.
    for (int side : {-1, 1}) {
        const double x0 = side < 0 ? sb.left() - 12 : sb.right() + 12;
        const double x1 = side < 0 ? 40 : kW - 40;
        QLinearGradient line(x0, 0, x1, 0);
        line.setColorAt(0, QColor(160, 200, 255, 230));
        line.setColorAt(1, QColor(160, 200, 255, 0));
        p.setPen(QPen(QBrush(line), 1.6));
        p.drawLine(QPointF(x0, sb.center().y()), QPointF(x1, sb.center().y()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 225, 255));
        const QPointF tip(x0, sb.center().y());
        p.drawPolygon(QPolygonF{tip + QPointF(0, -3.5), tip + QPointF(side * 4.0, 0), tip + QPointF(0, 3.5),
                                tip + QPointF(-side * 4.0, 0)});
    }
}

} // namespace

QImage makeTitleArt(int scale) {
    // RGB32 matches the direct scanline writes in paintSpace and paintPlanet.
    QImage img(kW * scale, kH * scale, QImage::Format_RGB32);
    // A fixed seed. The same rng feeds paintSpace and then paintShips, so the picture repeats
    // exactly.
    Rng rng(777);
    paintSpace(img, rng, scale);
    // Light from the upper right and toward the viewer.
    const Light sun = normalised(0.9f, -0.35f, 0.3f);
    paintPlanet(img, QPointF(548, 226), 24, sun, true, 31, scale);
    // The centre is far below the canvas (860 - 600 = 260), so only the top arc of this planet
    // shows, from y = 260 down.
    paintPlanet(img, QPointF(300, 860), 600, sun, false, 32, scale);
    {
        // Sun glare breaking over the limb at the right.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setPen(Qt::NoPen);
        const QPointF flare(600, 340);
        QRadialGradient g(flare, 120);
        g.setColorAt(0, QColor(255, 250, 230, 255));
        g.setColorAt(0.08, QColor(255, 200, 120, 200));
        g.setColorAt(1, QColor(255, 100, 20, 0));
        p.setBrush(g);
        p.drawEllipse(flare, 120, 120);
        QLinearGradient streak(0, 0, kW, 0);
        streak.setColorAt(0, QColor(255, 170, 90, 0));
        streak.setColorAt(0.95, QColor(255, 210, 160, 160));
        streak.setColorAt(1, QColor(255, 210, 160, 0));
        p.setBrush(streak);
        p.drawEllipse(QPointF(520, 340), 140, 1.4);
        paintShips(p, rng);
    }
    paintLogo(img, scale);
    // Post effects run after all drawing has finished.
    vignette(img, 0.4f);
    grain(img, 778, 0.025f, scale);
    return img;
}

} // namespace picgen
