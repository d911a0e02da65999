// Box-art style painting: a wall of sand towering over a desert fortress,
// aircraft running before it, and a Kethri rider racing it on the near dune.
// Drawn in 150 x 189 logical units.
#include "common.h"
#include "worlds.h"

namespace picgen {

namespace {

constexpr int kW = 150, kH = 189;
constexpr double kHorizon = 122;
const QPointF kSun(26, 44);

void paintSkyBand(QImage &img, int scale) {
    static const Ramp sky = {{0.f, rgb(60, 34, 30)}, {0.55f, rgb(150, 86, 52)}, {1.f, rgb(232, 164, 96)}};
    for (int py = 0; py < img.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
        const float y = (py + 0.5f) / scale;
        const Col base = ramp(sky, clamp01(y / float(kHorizon)));
        for (int px = 0; px < img.width(); ++px) {
            const float x = (px + 0.5f) / scale;
            const float d = float(std::hypot(x - kSun.x(), y - kSun.y()));
            const float sun = smoothstep(7.f, 5.5f, d) * 0.8f + std::exp(-d / 22.f) * 0.45f;
            row[px] = toRgb(base + rgb(255, 210, 150) * sun);
        }
    }
}

// Upper edge of the storm front: low on the left, towering on the right
// where it is nearest, crowned with billows of several sizes.
float stormTop(float x) {
    auto lobes = [](float x, float period, uint32_t seed) {
        const float u = x / period + fbm(x / (period * 2.f), 0.3f, seed, 2) * 1.5f;
        const float t = fract(u) - 0.5f;
        return std::sqrt(std::max(0.f, 1.f - 4.f * t * t)) *
               (0.6f + 0.8f * hashUnit(int(std::floor(u)), 0, seed));
    };
    const float rise = 18.f + 84.f * smoothstep(0.f, 1.f, x / kW);
    return float(kHorizon) - 20.f - rise - 12.f * lobes(x, 34.f, 711) - 5.f * lobes(x, 11.f, 712);
}

// Per pixel: billowed relief from a noise field lit from the upper left,
// darkening with depth below the crest; the base pours into ground haze.
void paintStorm(QImage &img, int scale) {
    static const Ramp dust = {{0.f, rgb(62, 34, 24)},
                              {0.45f, rgb(146, 84, 48)},
                              {0.8f, rgb(222, 150, 88)},
                              {1.f, rgb(250, 200, 136)}};
    for (int py = 0; py < img.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
        const float y = (py + 0.5f) / scale;
        for (int px = 0; px < img.width(); ++px) {
            const float x = (px + 0.5f) / scale;
            const float top = stormTop(x);
            const float edge = smoothstep(top - 1.2f, top + 1.5f, y);
            if (edge <= 0.f)
                continue;
            // Slope towards the light of a small and a large billow field.
            auto puff = [](float u, float v) { return fbm(u / 12.f, v / 9.f, 715, 4); };
            auto roll = [](float u, float v) { return fbm(u / 30.f, v / 22.f, 717, 3); };
            const float relief = (puff(x - 1.f, y - 1.f) - puff(x + 1.f, y + 1.f)) * 3.f +
                                 (roll(x - 2.f, y - 2.f) - roll(x + 2.f, y + 2.f)) * 5.f;
            const float below = (y - top) / std::max(8.f, float(kHorizon) - top);
            const float crest = smoothstep(0.35f, 0.f, below);
            const float light = 0.42f + relief + crest * 0.4f - below * 0.25f + (1.f - x / kW) * 0.1f;
            Col c = ramp(dust, clamp01(light)) * (0.9f + 0.2f * fbm(x / 2.f, y / 3.f, 716, 2));
            const float veil = smoothstep(float(kHorizon) - 30.f, float(kHorizon), y) * 0.7f; // sand curtain
            c = mix(c, rgb(182, 116, 68), veil);
            row[px] = toRgb(mix(fromRgb(row[px]), c, edge));
        }
    }
}

// Keep and curtain walls on a low rise, dark against the storm, with the
// sun catching their left edges and a few lit windows.
void paintFortress(QPainter &p, Rng &rng) {
    QPainterPath fort;
    fort.addPolygon(QPolygonF{{22, 126}, {25, 114}, {78, 114}, {81, 126}}); // battered curtain wall
    const double towers[][3] = {{20, 107, 9}, {45, 110, 6}, {74, 105, 10}};
    for (const auto &t : towers)
        fort.addPolygon(
            QPolygonF{{t[0], 126}, {t[0] + 1, t[1]}, {t[0] + t[2] - 1, t[1]}, {t[0] + t[2], 126}});
    fort.addRect(QRectF(52, 106, 16, 20));
    fort.addEllipse(QRectF(53, 99, 14, 14));
    fort.addRect(QRectF(59.6, 90, 0.8, 10));
    fort.addRect(QRectF(77.6, 97, 0.6, 9));
    QPainterPath rise(QPointF(4, 128));
    rise.cubicTo(QPointF(20, 121), QPointF(80, 120), QPointF(104, 128));
    rise.closeSubpath();
    fort.addPath(rise);
    fort.setFillRule(Qt::WindingFill);
    fort = fort.simplified();
    p.fillPath(fort, QColor(248, 186, 116));
    p.fillPath(fort.translated(0.8, 0.3), QColor(52, 32, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 206, 120));
    for (int i = 0; i < 10; ++i) {
        const auto &t = towers[rng.below(3)];
        p.drawRect(QRectF(rng.range(t[0] + 2, t[0] + t[2] - 2), rng.range(t[1] + 3, 122), 0.8, 1.2));
    }
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient beacon(QPointF(60, 90), 2.5);
    beacon.setColorAt(0, QColor(255, 90, 60));
    beacon.setColorAt(1, QColor(255, 0, 0, 0));
    p.setBrush(beacon);
    p.drawEllipse(QPointF(60, 90), 2.5, 2.5);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

struct Dune {
    QPointF from, peak, to; // the crest, rising to a knife edge at `peak`
    QColor lit;
    double foot; // how far below the peak the slip face ends
};

// A dune lit from the upper left: the windward slope up to a knife-edge
// crest in sun, and the steep slip face falling away beyond the peak in
// shade.
void paintDune(QPainter &p, const Dune &d) {
    const double rise = d.from.y() - d.peak.y(), run = d.peak.x() - d.from.x(), fall = d.to.x() - d.peak.x();
    QPainterPath crest(d.from);
    crest.cubicTo(d.from + QPointF(run * 0.5, -rise * 0.15), d.peak + QPointF(-run * 0.3, rise * 0.12),
                  d.peak);
    const QPainterPath windward = crest;
    const QPointF c1 = d.peak + QPointF(fall * 0.15, (d.to.y() - d.peak.y()) * 0.6),
                  c2 = d.to + QPointF(-fall * 0.4, 0);
    crest.cubicTo(c1, c2, d.to);
    QPainterPath body = crest;
    body.lineTo(d.to.x(), kH + 4);
    body.lineTo(d.from.x(), kH + 4);
    body.closeSubpath();
    QLinearGradient sun(d.from.x(), d.peak.y(), d.peak.x() * 0.5, d.peak.y() + 40);
    sun.setColorAt(0, d.lit);
    sun.setColorAt(0.5, d.lit.darker(120));
    sun.setColorAt(1, d.lit.darker(165));
    p.fillPath(body, sun);
    // The slip face: under the falling crest, down to its curved foot.
    const QPointF foot(d.peak.x() + d.foot * 2.2, d.peak.y() + d.foot * 1.7);
    QPainterPath slip(d.peak);
    slip.cubicTo(c1, c2, d.to);
    slip.quadTo(foot + QPointF(d.foot * 2.5, d.foot * 0.4), foot);
    slip.quadTo(d.peak + QPointF(d.foot * 0.3, d.foot * 1.0), d.peak);
    QLinearGradient shade(d.peak, foot);
    shade.setColorAt(0, d.lit.darker(300));
    shade.setColorAt(1, d.lit.darker(210));
    p.fillPath(slip, shade);
    // Wind ripples across the sunny slope, short and slanted.
    for (int i = 0; i < 4; ++i) {
        const double y = d.peak.y() + 6 + i * 4.0, x = d.peak.x() - 26 - i * 9;
        QPainterPath r(QPointF(x, y + 1.5));
        r.quadTo(QPointF(x + 6, y - 1), QPointF(x + 13, y + 0.5));
        p.strokePath(r, QPen(QColor(90, 50, 28, 55), 0.5));
    }
    p.strokePath(windward, QPen(d.lit.lighter(140), 0.9)); // sun on the crest
}

void paintDunes(QPainter &p) {
    QLinearGradient haze(0, kHorizon, 0, kH);
    haze.setColorAt(0, QColor(200, 132, 80));
    haze.setColorAt(1, QColor(150, 90, 52));
    p.fillRect(QRectF(0, kHorizon, kW, kH - kHorizon), haze);
    const Dune dunes[] = {
        {{-4, 134}, {112, 126}, {156, 131}, QColor(214, 146, 86), 4},
        {{-8, 146}, {10, 137}, {156, 150}, QColor(222, 152, 90), 7},
        {{-8, 157}, {132, 137}, {158, 146}, QColor(230, 160, 94), 8},
        {{-10, 190}, {58, 165}, {160, 184}, QColor(240, 172, 102), 11},
    };
    for (const Dune &d : dunes)
        paintDune(p, d);
}

void paintCraft(QPainter &p, QPointF at, double size, double bank) {
    p.save();
    p.translate(at);
    p.rotate(bank);
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 22, 20));
    p.drawPolygon(QPolygonF{{-9, 0}, {-3, -1.6}, {8, -0.8}, {10, 0.4}, {8, 1.2}, {-3, 1.4}});
    p.drawPolygon(QPolygonF{{-1, -0.5}, {4, -0.5}, {-4, -6.5}, {-6, -6.5}});
    p.drawPolygon(QPolygonF{{-1, 0.8}, {4, 0.8}, {-2, 5}, {-4.5, 5}});
    p.drawPolygon(QPolygonF{{-9, 0}, {-7, -3.5}, {-5.5, -3.5}, {-6, 0}});
    p.setPen(QPen(QColor(255, 190, 120, 150), 0.4));
    p.drawLine(QPointF(-3, -1.6), QPointF(8, -0.8));
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient jet(QPointF(-9.5, 0.2), 3);
    jet.setColorAt(0, QColor(255, 230, 170));
    jet.setColorAt(1, QColor(255, 110, 30, 0));
    p.setBrush(jet);
    p.drawEllipse(QPointF(-9.5, 0.2), 3, 1.8);
    p.restore();
}

// A Kethri rider racing the storm on a sand skimmer: a flat sled held a
// hand's breadth off the dune by a cushion of blown sand, its shadow on the
// ground below, a vane at the tail, the rider crouched over the bars with
// the scarf streaming back, and a plume of dust thrown up behind.
void paintRider(QPainter &p) {
    // Drawn about the skimmer's seat, then set on the dune high enough to
    // stay in view where the overview screen cuts off the picture's foot.
    p.save();
    p.translate(88, 140);
    p.scale(1.15, 1.15);
    p.translate(-112, -168);
    p.setPen(Qt::NoPen);
    const double ground = 182;    // the sand under the sled
    for (int i = 0; i < 6; ++i) { // the plume, billowing up as it falls behind
        const QPointF c(137 + i * 5.5, ground - 4 - i * 3.2 - (i % 2) * 1.5);
        const double rx = 5.5 + i * 2.8, ry = 4 + i * 2.4;
        QRadialGradient g(c - QPointF(rx * 0.35, ry * 0.35), rx * 1.1);
        g.setColorAt(0, QColor(255, 218, 160, 230 - i * 26));
        g.setColorAt(0.55, QColor(226, 156, 98, 170 - i * 22));
        g.setColorAt(1, QColor(170, 100, 60, 0));
        p.setBrush(g);
        p.drawEllipse(c, rx, ry);
    }
    QRadialGradient shadow(QPointF(0, 0), 1); // the sled's shadow, clear of it
    shadow.setColorAt(0, QColor(40, 20, 14, 210));
    shadow.setColorAt(0.7, QColor(40, 20, 14, 150));
    shadow.setColorAt(1, QColor(40, 20, 14, 0));
    p.save();
    p.translate(111, ground);
    p.scale(25, 2.2);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(0, 0), 1, 1);
    p.restore();
    QLinearGradient cushion(0, 174, 0, ground); // sand blown out from under the sled
    cushion.setColorAt(0, QColor(255, 214, 160, 0));
    cushion.setColorAt(1, QColor(255, 214, 160, 120));
    p.setBrush(cushion);
    p.drawRoundedRect(QRectF(90, 175, 44, ground - 175), 4, 4);
    p.setPen(QPen(QColor(255, 214, 160, 130), 0.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) // spray skimming back off the sand
        p.drawLine(QPointF(124 + i * 2, ground - 1 - (i % 3) * 1.2),
                   QPointF(142 + i * 4, ground - 3 - (i % 3) * 2.0));
    p.setPen(Qt::NoPen);
    QPainterPath sled(QPointF(83, 170.5)); // upturned nose
    sled.quadTo(QPointF(86, 173), QPointF(92, 173.4));
    sled.lineTo(134, 173.4);
    sled.lineTo(137, 171.5);
    sled.lineTo(137, 170);
    sled.lineTo(88, 170);
    sled.closeSubpath();
    QPainterPath vane(QPointF(127, 170.2)); // raked back at the tail
    vane.lineTo(132, 162.5);
    vane.lineTo(135, 162.5);
    vane.lineTo(135.5, 170.2);
    vane.closeSubpath();
    QPainterPath bars(QPointF(97, 170.2));
    bars.lineTo(98.5, 163.5);
    bars.lineTo(100, 163.5);
    bars.lineTo(99.2, 170.2);
    bars.closeSubpath();
    QPainterPath rider(QPointF(116, 170));                                      // seat
    rider.cubicTo(QPointF(115, 165), QPointF(111, 161), QPointF(105.5, 159.5)); // back, low and forward
    rider.cubicTo(QPointF(103, 160), QPointF(101, 162), QPointF(98.5, 164.5));  // arm to the bars
    rider.lineTo(100, 165.5);
    rider.cubicTo(QPointF(102, 164), QPointF(104, 163.5), QPointF(106, 163.5));
    rider.lineTo(109, 165);   // knee, well bent
    rider.lineTo(106.5, 170); // shin to the deck
    rider.lineTo(111, 170);
    rider.lineTo(113, 166.5);
    rider.closeSubpath();
    QPainterPath head;
    head.addEllipse(QPointF(103.2, 157.8), 2.9, 2.6);
    QPainterPath scarf(QPointF(105, 158)); // streaming back in the wind
    scarf.cubicTo(QPointF(113, 154.5), QPointF(119, 159), QPointF(131, 154));
    scarf.cubicTo(QPointF(126, 159.5), QPointF(118, 161), QPointF(106, 160.5));
    scarf.closeSubpath();
    const QPainterPath shape = sled.united(vane).united(bars).united(rider).united(head).united(scarf);
    p.fillPath(shape, QColor(255, 196, 126));
    p.fillPath(shape.translated(0.8, 0.3), QColor(30, 20, 20));
    p.setPen(QPen(QColor(255, 226, 160, 190), 0.6)); // the lift vents glowing along the sled's belly
    p.drawLine(QPointF(96, 173.7), QPointF(128, 173.7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 160));
    p.drawEllipse(QPointF(101.3, 157.6), 0.8, 0.6); // sun on the goggles
    p.restore();
}

void paintBlowingSand(QPainter &p, Rng &rng) {
    for (int i = 0; i < 30; ++i) {
        const QPointF at(rng.range(-10, kW + 10), rng.range(kHorizon - 4, kH));
        const double len = rng.range(4, 12);
        p.setPen(QPen(QColor(240, 190, 130, int(rng.range(30, 90))), rng.range(0.3, 0.8), Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(at, at + QPointF(-len, len * 0.22)); // driven down the slopes by the wind
    }
}

} // namespace

QImage makeSandstorm(int scale) {
    QImage img(kW * scale, kH * scale, QImage::Format_RGB32);
    paintSkyBand(img, scale);
    paintStorm(img, scale);
    Rng rng(713);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintCraft(p, QPointF(40, 40), 1.5, -6);
        paintCraft(p, QPointF(66, 30), 0.8, -4);
        paintCraft(p, QPointF(80, 50), 0.7, -8);
        paintDunes(p);
        paintFortress(p, rng);
        // The storm's foot is already swallowing the right of the fortress.
        QRadialGradient swallow(QPointF(132, 116), 58);
        swallow.setColorAt(0, QColor(186, 118, 70, 220));
        swallow.setColorAt(0.5, QColor(186, 118, 70, 150));
        swallow.setColorAt(1, QColor(186, 118, 70, 0));
        p.save();
        p.scale(1.0, 0.5); // flattened along the ground
        p.translate(0, 116);
        p.fillRect(QRectF(60, 50, 100, 140), swallow);
        p.restore();
        paintRider(p);
        paintBlowingSand(p, rng);
    }
    vignette(img, 0.5f);
    grain(img, 714, 0.03f, scale);
    return img;
}

} // namespace picgen
