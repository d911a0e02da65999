// Box-art style painting: a wall of sand towering over a desert fortress,
// aircraft running before it, and a Kethri rider racing it on the near dune.
// Drawn in 150 x 189 logical units.
#include "worlds.h"
#include "common.h"

namespace picgen {

namespace {

constexpr int kW = 150, kH = 189;
constexpr double kHorizon = 122;
const QPointF kSun(26, 44);

void paintSkyBand(QImage& img, int scale)
{
    static const Ramp sky = {{0.f, rgb(60, 34, 30)}, {0.55f, rgb(150, 86, 52)}, {1.f, rgb(232, 164, 96)}};
    for (int py = 0; py < img.height(); ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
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
float stormTop(float x)
{
    auto lobes = [](float x, float period, uint32_t seed) {
        const float u = x / period + fbm(x / (period * 2.f), 0.3f, seed, 2) * 1.5f;
        const float t = fract(u) - 0.5f;
        return std::sqrt(std::max(0.f, 1.f - 4.f * t * t)) * (0.6f + 0.8f * hashUnit(int(std::floor(u)), 0, seed));
    };
    const float rise = 18.f + 84.f * smoothstep(0.f, 1.f, x / kW);
    return float(kHorizon) - 20.f - rise - 12.f * lobes(x, 34.f, 711) - 5.f * lobes(x, 11.f, 712);
}

// Per pixel: billowed relief from a noise field lit from the upper left,
// darkening with depth below the crest; the base pours into ground haze.
void paintStorm(QImage& img, int scale)
{
    static const Ramp dust = {{0.f, rgb(62, 34, 24)}, {0.45f, rgb(146, 84, 48)}, {0.8f, rgb(222, 150, 88)},
                              {1.f, rgb(250, 200, 136)}};
    for (int py = 0; py < img.height(); ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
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
void paintFortress(QPainter& p, Rng& rng)
{
    QPainterPath fort;
    fort.addPolygon(QPolygonF{{22, 126}, {25, 114}, {78, 114}, {81, 126}}); // battered curtain wall
    const double towers[][3] = {{20, 107, 9}, {45, 110, 6}, {74, 105, 10}};
    for (const auto& t : towers)
        fort.addPolygon(QPolygonF{{t[0], 126}, {t[0] + 1, t[1]}, {t[0] + t[2] - 1, t[1]}, {t[0] + t[2], 126}});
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
        const auto& t = towers[rng.below(3)];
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
    QPointF from, c1, c2, to; // the crest
    QColor lit;
    double slip;              // depth of the shaded slip face under the crest
};

// A dune band lit from behind: a bright rim along the crest, the face
// turned towards us falling into shade, and a sunlit flank where the crest
// turns towards the sun.
void paintDune(QPainter& p, const Dune& d)
{
    QPainterPath crest(d.from);
    crest.cubicTo(d.c1, d.c2, d.to);
    QPainterPath body = crest;
    body.lineTo(d.to.x(), kH + 4);
    body.lineTo(d.from.x(), kH + 4);
    body.closeSubpath();
    const double top = std::min(std::min(d.from.y(), d.to.y()), std::min(d.c1.y(), d.c2.y()));
    QLinearGradient g(0, top, 0, top + 34);
    g.setColorAt(0, d.lit.darker(115));
    g.setColorAt(1, d.lit.darker(250));
    p.fillPath(body, g);
    QPainterPath flank(d.from); // crescent under the crest, catching the sun
    flank.cubicTo(d.c1, d.c2, d.to);
    QPainterPath under(d.from);
    under.cubicTo(d.c1 + QPointF(-4, d.slip * 2.2), d.c2 + QPointF(-8, d.slip * 1.2), d.to);
    flank.connectPath(under.toReversed());
    flank.closeSubpath();
    QLinearGradient fg(d.from, d.to);
    QColor sunny = d.lit, fade = d.lit;
    fade.setAlpha(0);
    fg.setColorAt(0, sunny);
    fg.setColorAt(0.6, sunny);
    fg.setColorAt(1, fade);
    p.fillPath(flank, fg);
    for (int i = 1; i <= 3; ++i) // wind ripples
        p.strokePath(crest.translated(-i * 2.0, d.slip * 1.6 + i * 4.0), QPen(QColor(60, 30, 20, 50), 0.5));
    p.strokePath(crest, QPen(d.lit.lighter(135), 0.8));
}

void paintDunes(QPainter& p)
{
    QLinearGradient haze(0, kHorizon, 0, kH);
    haze.setColorAt(0, QColor(200, 132, 80));
    haze.setColorAt(1, QColor(150, 90, 52));
    p.fillRect(QRectF(0, kHorizon, kW, kH - kHorizon), haze);
    const Dune dunes[] = {
        {{-4, 134}, {30, 126}, {70, 128}, {154, 136}, QColor(214, 146, 86), 3},
        {{10, 152}, {40, 132}, {90, 134}, {154, 146}, QColor(228, 158, 92), 5},
        {{-10, 172}, {20, 150}, {60, 146}, {112, 176}, QColor(240, 172, 102), 7},
    };
    for (const Dune& d : dunes)
        paintDune(p, d);
}

void paintCraft(QPainter& p, QPointF at, double size, double bank)
{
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

// A Kethri rider racing the storm along the near dune on a sand skimmer,
// crouched over the bars, scarf streaming back, dust thrown up behind; a
// dark shape rim-lit by the sun.
void paintRider(QPainter& p)
{
    // Drawn about the skimmer's seat, then set on the dune high enough to
    // stay in view where the overview screen cuts off the picture's foot.
    p.save();
    p.translate(94, 140);
    p.scale(1.15, 1.15);
    p.translate(-112, -168);
    QRadialGradient plume(QPointF(146, 175), 22); // dust kicked up behind the skimmer
    plume.setColorAt(0, QColor(236, 178, 116, 235));
    plume.setColorAt(0.6, QColor(214, 150, 96, 140));
    plume.setColorAt(1, QColor(214, 150, 96, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(plume);
    p.drawEllipse(QPointF(150, 174), 22, 9);
    p.setPen(QPen(QColor(246, 200, 140, 150), 0.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) // streaks of sand flung back from the skid
        p.drawLine(QPointF(136, 178 + i * 1.0), QPointF(156 + i * 2.5, 176 - i * 1.4));
    p.setPen(Qt::NoPen);
    QPainterPath skimmer(QPointF(84, 178));                     // nose
    skimmer.cubicTo(QPointF(90, 173), QPointF(95, 171), QPointF(98, 170));
    skimmer.lineTo(101, 163);                                   // the front fin
    skimmer.lineTo(104, 169);
    skimmer.lineTo(124, 168);
    skimmer.lineTo(133, 163);                                   // tail vane
    skimmer.lineTo(138, 164);
    skimmer.lineTo(136, 171);
    skimmer.cubicTo(QPointF(132, 178), QPointF(120, 180), QPointF(100, 180));
    skimmer.closeSubpath();
    QPainterPath rider(QPointF(117, 169));                      // seat
    rider.cubicTo(QPointF(114, 163), QPointF(110, 158), QPointF(106.5, 156)); // back, bent forward
    rider.cubicTo(QPointF(104, 157), QPointF(101, 160), QPointF(97.5, 166)); // arm to the bars
    rider.lineTo(99.5, 167);
    rider.cubicTo(QPointF(102, 164), QPointF(104, 162), QPointF(106, 161.5));
    rider.lineTo(108, 166);
    rider.lineTo(106, 175);                                     // shin to the footrest
    rider.lineTo(110, 175);
    rider.lineTo(113, 168);
    rider.closeSubpath();
    QPainterPath head;
    head.addEllipse(QPointF(104.2, 153.4), 3.1, 2.8);
    QPainterPath scarf(QPointF(106.5, 155));                    // streaming back in the wind
    scarf.cubicTo(QPointF(114, 151), QPointF(120, 155), QPointF(128, 151));
    scarf.cubicTo(QPointF(124, 156), QPointF(117, 157.5), QPointF(107, 157.5));
    scarf.closeSubpath();
    const QPainterPath shape = skimmer.united(rider).united(head).united(scarf);
    p.fillPath(shape, QColor(255, 196, 126));
    p.fillPath(shape.translated(0.8, 0.3), QColor(30, 20, 20));
    p.setPen(QPen(QColor(70, 46, 36), 0.5));
    p.drawLine(QPointF(90, 181.5), QPointF(132, 181.5)); // the skid, just clear of the sand
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 160));
    p.drawEllipse(QPointF(102.2, 153.2), 0.8, 0.6); // sun on the goggles
    p.restore();
}

void paintBlowingSand(QPainter& p, Rng& rng)
{
    for (int i = 0; i < 70; ++i) {
        const QPointF at(rng.range(-10, kW + 10), rng.range(kHorizon - 4, kH));
        const double len = rng.range(6, 22);
        p.setPen(QPen(QColor(240, 190, 130, int(rng.range(30, 90))), rng.range(0.3, 0.8), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, at + QPointF(-len, len * 0.08));
    }
}

} // namespace

QImage makeSandstorm(int scale)
{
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
