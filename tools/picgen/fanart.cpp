// Community-style paintings shipped beside the program: eye-level scenes
// rather than the game's top-down view.
#include "pictures.h"
#include "scenery.h"

namespace picgen {

namespace {

constexpr int kW = 800, kH = 600;

// Height of a dune field: a sawtooth in (0.6x + z)/22, phase-warped by noise, scaled by a slowly
// varying crest height, plus small bumps and fine ripples.
float duneHeight(float x, float z) {
    const float warp = fbm(x / 60.f, z / 60.f, 11, 3) * 8.f;
    const float t = fract((x * 0.6f + z) / 22.f + warp);
    // Asymmetric sawtooth: it rises over 70% of each period and drops over 30%, so t = 0.35 and t
    // = 0.85 both give 0.5, a long gentle slope and a steep lee face.
    const float dune = t < 0.7f ? t / 0.7f : (1.f - t) / 0.3f;
    const float ripple = std::sin((x * 0.8f + z * 0.5f) * 4.f + fbm(x / 8.f, z / 8.f, 14, 2) * 6.f) * 0.04f;
    return dune * 3.f * (0.5f + fbm(x / 90.f, z / 90.f, 12, 3)) + fbm(x / 15.f, z / 15.f, 13, 3) * 0.6f +
           ripple;
}

// Lambert shading of a height function of the ground plane.
float groundLight(const std::function<float(float, float)> &h, float x, float z, float lx, float ly,
                  float lz) {
    // The slope sampling step widens with distance at 0.004 per unit of z, with a floor of 0.05:
    // at z = 100 it is 0.4, which smooths detail too fine to resolve far off.
    const float e = std::max(0.05f, z * 0.004f);
    const float dx = (h(x + e, z) - h(x - e, z)) / (2 * e), dz = (h(x, z + e) - h(x, z - e)) / (2 * e);
    const float nl = std::sqrt(dx * dx + 1.f + dz * dz);
    // Central differences give the normal (−dx, 1, −dz)/nl; the dot product with the light is
    // clamped at zero for faces turned away. The light vector is not normalised, so flat ground
    // returns exactly ly.
    return std::max(0.f, (-dx * lx + ly - dz * lz) / nl);
}

QPainterPath polygonPath(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    path.addPolygon(QPolygonF(pts));
    path.closeSubpath();
    return path;
}

void snowfall(QImage &img, Rng &rng, int flakes) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < flakes; ++i) {
        const QPointF at(rng.range(0, kW), rng.range(0, kH));
        // Raising the draw to the fourth power favours small flakes: r runs from 0.5 to 3.5, and a
        // middle draw of 0.5 gives only about 0.69.
        const double r = std::pow(rng.uniform(), 4.0) * 3.0 + 0.5;
        p.setPen(QPen(QColor(255, 255, 255, int(rng.range(80, 200))), r, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, at + QPointF(-r * 1.5, r * 2.5));
    }
}

} // namespace

// Layers back to front: sky, clouds, two ranges, lit dune ground, distant tanks, dust, the
// harvester with its smoke and sand, nearer dust, then vignette and grain over everything.
QImage makeFanHarvester() {
    QImage img(kW, kH, QImage::Format_RGB32);
    Rng rng(8001);
    const int horizon = 250;
    paintSky(img, horizon,
             {{{0.f, rgb(58, 96, 160)}, {0.6f, rgb(150, 160, 172)}, {1.f, rgb(236, 204, 160)}},
              {170, 80},
              26,
              QColor(255, 236, 200)});
    paintClouds(img, 20, 170, rgb(176, 156, 146), rgb(255, 236, 212), 0.32f, 8002);
    paintRange(img,
               {262, 80, 140, rgb(176, 104, 72), rgb(0, 0, 0), 2.f, rgb(230, 196, 160), 0.5f, 8003, 0.55f});
    paintRange(img,
               {268, 40, 90, rgb(150, 82, 52), rgb(0, 0, 0), 2.f, rgb(230, 196, 160), 0.25f, 8004, 0.5f});
    // The lambda below captures nothing, so it can reach sand only because sand has static
    // storage.
    static const Ramp sand = {{0.f, rgb(160, 96, 48)}, {0.5f, rgb(214, 148, 80)}, {1.f, rgb(240, 190, 126)}};
    paintGround(
        img, horizon + 14, 6.f,
        [](float x, float z) {
            const float lit = groundLight(duneHeight, x, z, -0.45f, 0.55f, 0.7f);
            Col c = ramp(sand, fbm(x / 40.f, z / 40.f, 15, 4));
            c = mix(c, rgb(196, 84, 36), smoothstep(0.6f, 0.72f, fbm(x / 70.f, z / 70.f, 16, 4)) * 0.6f);
            // Brightness is 0.4 in full shadow; flat ground, lit at 0.55, gets 0.4 + 0.9 × 0.55 ≈
            // 0.9.
            return c * (0.4f + 0.9f * lit);
        },
        rgb(232, 196, 160), 0.004f);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        drawTankSilhouette(p, QPointF(640, 272), 0.28, 4, QColor(150, 110, 90));
        drawTankSilhouette(p, QPointF(676, 274), 0.3, 2, QColor(150, 110, 90));
    }
    paintDust(img, QPointF(520, 500), QSizeF(260, 40), 30, QColor(220, 170, 120, 170), rng, 8);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        drawHarvesterSide(p, QPointF(430, 540), 0.95, Team{QColor(46, 96, 200)}, rng);
        // The stack is the harvester's local point (180, −345) times the same 0.95 scale given to
        // drawHarvesterSide above, so both must change together.
        const QPointF stack(430 + 180 * 0.95, 540 - 345 * 0.95);
        drawSmoke(p, stack, QPointF(160, -150), 16, 9, QColor(80, 70, 62), rng);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 160; ++i) { // sand thrown up by the intake
            const QPointF at(rng.range(90, 200), rng.range(420, 560));
            p.setBrush(QColor(230, 180, 120, int(rng.range(80, 200))));
            p.drawEllipse(at, rng.range(0.8, 2.4), rng.range(0.8, 2.4));
        }
    }
    paintDust(img, QPointF(160, 520), QSizeF(80, 50), 16, QColor(226, 176, 124, 190), rng, 6);
    paintDust(img, QPointF(430, 548), QSizeF(250, 12), 24, QColor(222, 172, 120, 120), rng, 5);
    paintDust(img, QPointF(700, 560), QSizeF(140, 30), 14, QColor(226, 176, 124, 150), rng, 8);
    vignette(img, 0.5f);
    grain(img, 8005, 0.03f);
    return img;
}

// A fortress on a mesa under dawn fire: sky and ground first, then the silhouetted fort, impacts,
// tanks with shell arcs, a foreground ridge, beams and two craft, with dust, vignette and grain
// after the painter ends.
QImage makeFanSiege() {
    QImage img(kW, kH, QImage::Format_RGB32);
    Rng rng(8101);
    const int horizon = 400;
    const QPointF sun(590, 392);
    paintSky(img, horizon,
             {{{0.f, rgb(14, 14, 44)},
               {0.45f, rgb(70, 36, 90)},
               {0.8f, rgb(200, 90, 90)},
               {1.f, rgb(255, 170, 90)}},
              sun,
              34,
              QColor(255, 190, 120)});
    paintClouds(img, 30, 300, rgb(60, 36, 80), rgb(255, 140, 120), 0.45f, 8102);
    paintRange(img, {410, 48, 160, rgb(90, 50, 84), rgb(0, 0, 0), 2.f, rgb(210, 110, 110), 0.6f, 8103});
    // The dunes of Vhoral in the low dawn light, lit from the sun ahead so their crests glow and
    // their lee sides fall dark: ground that the tanks can stand on.
    static const Ramp dawnSand = {{0.f, rgb(92, 52, 50)}, {0.5f, rgb(150, 86, 70)}, {1.f, rgb(196, 120, 86)}};
    paintGround(
        img, horizon, 5.f,
        [](float x, float z) {
            // The light vector (0.3, 0.35, −0.8) gives flat ground 0.35, so its brightness is 0.3
            // + 1.1 × 0.35 ≈ 0.69; shadowed slopes drop to 0.3.
            const float lit = groundLight(duneHeight, x, z, 0.3f, 0.35f, -0.8f);
            const Col c = ramp(dawnSand, fbm(x / 40.f, z / 40.f, 17, 4));
            return c * (0.3f + 1.1f * lit);
        },
        rgb(170, 90, 96), 0.006f);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A rock mesa and the fortress on it, dark against the dawn with a rim of light on top: sloped
    // ramparts, squat gun towers, a radar mast and the domed shield generator over the keep.
    QPainterPath hill(QPointF(280, 430));
    hill.lineTo(340, 380);
    hill.lineTo(372, 372);
    hill.lineTo(390, 342);
    // The mesa's top runs from 390 to 760 as one gentle curve; its base goes down to 440, below
    // the 400 horizon, so the hill stands in the ground.
    hill.cubicTo(QPointF(460, 334), QPointF(620, 330), QPointF(760, 336));
    hill.lineTo(790, 352);
    hill.lineTo(820, 360);
    hill.lineTo(820, 440);
    hill.closeSubpath();
    QPainterPath fort = polygonPath({{400, 340}, {416, 296}, {730, 296}, {748, 340}}); // ramparts
    // Each row is {left x, top y, width}; each body reaches down to 300 and is 7 units wider on
    // each side at the foot than at the top.
    const double towers[][3] = {{404, 252, 40}, {506, 262, 32}, {634, 256, 34}, {720, 244, 44}};
    for (const auto &t : towers) { // gun towers, wider at the foot, each with a low turret on top
        fort.addPath(polygonPath(
            {{t[0] - 4, 300}, {t[0] + 3, t[1]}, {t[0] + t[2] - 3, t[1]}, {t[0] + t[2] + 4, 300}}));
        // The turret is 40% of the width and centred; the barrel below starts at the middle and
        // runs 0.55 width, so it reaches 0.05 width past the right side. For the tower at 404 with
        // width 40: turret 416–432, barrel 424–446.
        fort.addRect(QRectF(t[0] + t[2] * 0.3, t[1] - 7, t[2] * 0.4, 8));
        fort.addRect(QRectF(t[0] + t[2] * 0.5, t[1] - 5, t[2] * 0.55, 2.5));
    }
    fort.addPath(polygonPath({{530, 300}, {546, 214}, {614, 214}, {630, 300}})); // the keep
    fort.addEllipse(QRectF(540, 176, 80, 76));                                   // shield generator
    fort.addRect(QRectF(660, 150, 4, 110));                                      // radar mast
    fort.addPath(polygonPath({{646, 150}, {678, 150}, {672, 140}, {652, 140}}));
    fort.addPath(hill);
    // Winding fill makes overlapping pieces count as inside instead of cancelling as under the
    // default odd-even rule; simplified then merges them into one outline.
    fort.setFillRule(Qt::WindingFill);
    fort = fort.simplified();
    p.fillPath(fort, QColor(255, 150, 90));
    // Rim light: the light fill is covered by the same shape in dark, shifted 1.5 right and 2.5
    // down, leaving a thin bright edge only along the top and left.
    p.fillPath(fort.translated(1.5, 2.5), QColor(28, 20, 34));
    // The shield's dome flickers where the shells strike it.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 170, 255, 90), 3));
    // Angles are in sixteenths of a degree: 150 degrees from 15, the upper part of a circle of
    // radius 60 around (580, 210), about 20 units outside the dome.
    p.drawArc(QRectF(520, 150, 120, 120), 15 * 16, 150 * 16);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 120));
    for (int i = 0; i < 40; ++i) { // slit windows
        const auto &t = towers[rng.below(4)];
        // Windows (5 wide) stay 6 in from the tower's left edge and 8 from its right, and between
        // 10 below its top and 290, above the 300 foot.
        const QPointF at(rng.range(t[0] + 6, t[0] + t[2] - 8), rng.range(t[1] + 10, 290));
        p.drawRect(QRectF(at.x(), at.y(), 5, 2));
    }
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient beacon(QPointF(662, 138), 10);
    beacon.setColorAt(0, QColor(255, 80, 60));
    beacon.setColorAt(1, QColor(255, 0, 0, 0));
    p.setBrush(beacon);
    p.drawEllipse(QPointF(662, 138), 10, 10);
    // There is no save/restore here, so the mode is set back explicitly; otherwise drawSmoke,
    // which saves the current state, would also paint additively.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Impacts on the walls, then the fire that is raining down on them.
    const QPointF hits[] = {{450, 300}, {612, 250}, {700, 290}, {520, 326}};
    for (QPointF h : hits)
        drawSmoke(p, h, QPointF(-70, -220), 18, 12, QColor(96, 64, 76), rng);
    // Smoke for every hit first, then all explosions, so no plume covers a flash.
    for (QPointF h : hits)
        drawExplosion(p, h, rng.range(14, 22), rng);
    const QPointF tanks[] = {{70, 480}, {150, 515}, {250, 548}, {350, 506}};
    const double sizes[] = {0.9, 1.2, 1.5, 1.0};
    for (int i = 0; i < 4; ++i) { // each tank's shadow falls towards us, away from the dawn
        QRadialGradient shade(tanks[i] + QPointF(0, 4 * sizes[i]), 60 * sizes[i]);
        shade.setColorAt(0, QColor(10, 6, 12, 200));
        shade.setColorAt(1, QColor(10, 6, 12, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(tanks[i] + QPointF(0, 6 * sizes[i]), 64 * sizes[i], 12 * sizes[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // Rim-lit by the dawn behind them, as the fortress is.
        drawTankSilhouette(p, tanks[i] + QPointF(1.0, -1.6), sizes[i], 12, QColor(255, 150, 90));
        // The light copy sits 1 right and 1.6 up, so once the dark copy covers it only the top and
        // right edges stay lit.
        drawTankSilhouette(p, tanks[i], sizes[i], 12, QColor(18, 12, 18));
        const QPointF muzzle =
            tanks[i] +
            QPointF(16 + 46 * std::cos(12 * kPi / 180), -37 - 46 * std::sin(12 * kPi / 180)) * sizes[i];
        // Tank i aims at hit i, jittered ±20 across and ±10 up or down.
        const QPointF target = hits[i % 4] + QPointF(rng.range(-20, 20), rng.range(-10, 10));
        QPainterPath arc(muzzle);
        // The control point lifts 80 to 160 above the midpoint, so each shell arcs upward on its
        // way.
        arc.quadTo((muzzle + target) / 2 + QPointF(0, -rng.range(80, 160)), target);
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 150, 60, 60), 5, Qt::DashLine, Qt::RoundCap));
        p.drawPath(arc);
        p.setPen(QPen(QColor(255, 230, 160, 200), 1.4, Qt::DashLine, Qt::RoundCap));
        p.drawPath(arc);
        QRadialGradient flash(muzzle, 18 * sizes[i]);
        flash.setColorAt(0, QColor(255, 250, 220));
        flash.setColorAt(1, QColor(255, 120, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(flash);
        p.drawEllipse(muzzle, 18 * sizes[i], 12 * sizes[i]);
        p.restore();
    }
    // Broken ground in the foreground, rim-lit by the fires and the dawn.
    QPainterPath ridge(QPointF(-10, 610));
    for (int x = -10; x <= 810; x += 10)
        ridge.lineTo(x, 568 - 26 * fbm(x / 60.f, 0.5f, 8105, 4) - (x < 140 ? (140 - x) * 0.35 : 0.0));
    ridge.lineTo(810, 610);
    ridge.closeSubpath();
    p.fillPath(ridge, QColor(190, 100, 80));
    p.fillPath(ridge.translated(0, 2), QColor(16, 10, 16));
    drawBeam(p, QPointF(414, 236), QPointF(160, 505), QColor(255, 40, 60));
    drawBeam(p, QPointF(744, 228), QPointF(360, 500), QColor(255, 40, 60));
    drawExplosion(p, QPointF(362, 498), 12, rng);
    for (QPointF ship : {QPointF(160, 150), QPointF(210, 175)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(16, 10, 24));
        p.drawPolygon(QPolygonF{ship + QPointF(26, 6), ship + QPointF(-14, -6), ship + QPointF(-20, 4),
                                ship + QPointF(-6, 6)});
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        QRadialGradient e(ship + QPointF(-20, 0), 8);
        e.setColorAt(0, QColor(255, 200, 140));
        e.setColorAt(1, QColor(255, 80, 0, 0));
        p.setBrush(e);
        p.drawEllipse(ship + QPointF(-20, 0), 8, 4);
        p.restore();
    }
    p.end();
    for (int i = 0; i < 4; ++i) // sand thrown up behind the tracks
        paintDust(img, tanks[i] + QPointF(-50 * sizes[i], -8 * sizes[i]),
                  QSizeF(56 * sizes[i], 14 * sizes[i]), 16, QColor(196, 120, 100, 170), rng, 5);
    vignette(img, 0.55f);
    grain(img, 8104, 0.035f);
    return img;
}

// A tracked snow-crawler seen from the side, heading right: a long track
// unit, a hull in the house colour, a glazed cab and a snow plume thrown up
// behind. `base` is the middle of the track's foot.
void drawSnowCrawlerSide(QPainter &p, QPointF base, double scale, const QColor &house) {
    // After translate and scale, coordinates are in the crawler's own units, with the track foot
    // at y = 0 and negative y upwards; the track is 232 long, so at scale 0.45 it spans about 104
    // pixels.
    p.save();
    p.translate(base);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    QRadialGradient spray(QPointF(-130, -20), 70); // powder thrown up by the tracks
    spray.setColorAt(0, QColor(240, 246, 252, 200));
    spray.setColorAt(1, QColor(240, 246, 252, 0));
    p.setBrush(spray);
    p.drawEllipse(QPointF(-140, -24), 80, 34);
    // Track: a dark belt round five road wheels.
    p.setBrush(QColor(36, 38, 42));
    p.drawRoundedRect(QRectF(-116, -40, 232, 40), 20, 20);
    for (int i = 0; i < 5; ++i) {
        // Hubs sit 44 apart from −88 to 88; radius 15 around y = −19 keeps each wheel inside the
        // belt, 6 units from its top and 4 from its bottom.
        const QPointF hub(-88 + i * 44, -19);
        QRadialGradient wheel(hub - QPointF(4, 4), 17);
        wheel.setColorAt(0, QColor(150, 156, 164));
        wheel.setColorAt(1, QColor(60, 64, 70));
        p.setBrush(wheel);
        p.drawEllipse(hub, 15, 15);
        p.setBrush(QColor(30, 30, 34));
        p.drawEllipse(hub, 5, 5);
    }
    p.setPen(QPen(QColor(20, 20, 24), 2));
    for (int x = -104; x <= 104; x += 13)
        p.drawLine(QPointF(x, -1), QPointF(x, -5));
    p.setPen(Qt::NoPen);
    // Hull in the house colour, sloped at the front, lit from above.
    const QPolygonF hull{{-112, -38}, {-112, -78}, {52, -78}, {104, -56}, {110, -38}};
    QLinearGradient lit(0, -78, 0, -38);
    lit.setColorAt(0, house.lighter(135));
    lit.setColorAt(1, house.darker(150));
    p.setBrush(lit);
    p.drawPolygon(hull);
    p.setBrush(QColor(28, 34, 30));
    p.drawRect(QRectF(-112, -48, 218, 6)); // dark skirt line
    p.setBrush(QColor(210, 170, 90));      // bronze trim, as on the house's other vehicles
    p.drawRect(QRectF(-104, -66, 120, 4));
    // The cab: a raised glazed box over the front half.
    const QPolygonF cab{{-46, -78}, {-38, -112}, {34, -112}, {56, -78}};
    QLinearGradient cabLit(0, -112, 0, -78);
    cabLit.setColorAt(0, house.lighter(125));
    cabLit.setColorAt(1, house.darker(120));
    p.setBrush(cabLit);
    p.drawPolygon(cab);
    const QPolygonF glass{{-30, -84}, {-24, -106}, {28, -106}, {44, -84}};
    QLinearGradient sky(0, -106, 0, -84);
    sky.setColorAt(0, QColor(220, 236, 250));
    sky.setColorAt(1, QColor(90, 130, 170));
    p.setBrush(sky);
    p.drawPolygon(glass);
    p.setPen(QPen(house.darker(160), 3));
    p.drawLine(QPointF(8, -106), QPointF(10, -84));
    p.setPen(QPen(QColor(40, 40, 44), 2));
    p.drawLine(QPointF(-90, -78), QPointF(-94, -140)); // whip antenna
    p.setPen(Qt::NoPen);
    QRadialGradient lamp(QPointF(106, -50), 14); // headlamp
    lamp.setColorAt(0, QColor(255, 250, 220, 255));
    lamp.setColorAt(1, QColor(255, 250, 220, 0));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(106, -50), 14, 10);
    p.restore();
}

// An icy plain under a pale sky: sky, clouds, two ranges, cracked ice ground with snow drifts,
// then three crawlers with trails and shadows, falling snow, vignette and grain.
QImage makeFanIcePatrol() {
    QImage img(kW, kH, QImage::Format_RGB32);
    Rng rng(8201);
    const int horizon = 300;
    paintSky(img, horizon,
             {{{0.f, rgb(96, 130, 180)}, {0.7f, rgb(180, 200, 222)}, {1.f, rgb(226, 232, 240)}},
              {660, 90},
              22,
              QColor(255, 250, 236)});
    paintClouds(img, 30, 200, rgb(170, 184, 206), rgb(248, 250, 253), 0.4f, 8202);
    paintRange(img,
               {306, 140, 150, rgb(80, 90, 112), rgb(236, 241, 250), 0.42f, rgb(212, 222, 236), 0.5f, 8203});
    paintRange(img,
               {314, 54, 70, rgb(86, 94, 110), rgb(236, 241, 250), 0.25f, rgb(212, 222, 236), 0.25f, 8204});
    paintGround(
        img, horizon + 12, 5.f,
        [](float x, float z) {
            const Cell v = voronoi(x / 2.2f + fbm(x / 3.f, z / 3.f, 23, 2), z / 2.2f, 19);
            // Crack lines form where v.f2 − v.f1 is under 0.04; they are full strength only for z
            // up to 30 and gone beyond 60, and they fade in as the patch noise rises from 0.4 to
            // 0.6.
            const float crack = (1.f - smoothstep(0.f, 0.04f, v.f2 - v.f1)) *
                                smoothstep(0.f, 30.f, 60.f - z) *
                                smoothstep(0.4f, 0.6f, fbm(x / 9.f, z / 9.f, 24, 3));
            const float snow = smoothstep(0.45f, 0.6f, fbm(x / 14.f, z / 14.f, 20, 5));
            Col ice = mix(rgb(150, 192, 224), rgb(210, 230, 244),
                          clamp01(z / 120.f + fbm(x / 4.f, z / 4.f, 21, 3) * 0.4f));
            ice = mix(ice, rgb(60, 100, 150), crack * 0.8f);
            // The captureless lambda becomes the std::function height; flat snow gets a drift of
            // 0.5, so its brightness is 0.78 + 0.15 = 0.93.
            const float drift = groundLight(
                [](float a, float b) { return fbm(a / 6.f, b / 6.f, 22, 4) * 1.2f; }, x, z, 0.5f, 0.5f, 0.6f);
            const Col snowCol = rgb(236, 242, 250) * (0.78f + 0.3f * drift);
            return mix(ice, snowCol, snow);
        },
        rgb(214, 224, 238), 0.005f);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A Sylthe patrol of tracked snow-crawlers on their home world's ice.
    struct Crawler {
        QPointF base;
        double scale;
    };
    // Listed far to near, with y and scale rising, so nearer crawlers are drawn over farther ones.
    const Crawler crawlers[] = {{{650, 372}, 0.45}, {{470, 430}, 0.72}, {{250, 526}, 1.15}};
    for (const Crawler &c : crawlers) {
        p.setPen(Qt::NoPen);
        for (double side : {-1.0, 1.0}) { // the two track marks running back across the snow
            QLinearGradient trail(c.base.x() - 700 * c.scale, 0, c.base.x(), 0);
            trail.setColorAt(0, QColor(70, 96, 140, 0));
            trail.setColorAt(1, QColor(70, 96, 140, 90));
            p.setBrush(trail);
            // Each trail runs from 700 × scale behind the base to 90 × scale behind it, one 7 ×
            // scale to each side; for the 1.15 crawler that is x −555 to 146.5, starting
            // off-canvas.
            p.drawRect(QRectF(c.base.x() - 700 * c.scale, c.base.y() - 3 * c.scale + side * 7 * c.scale,
                              700 * c.scale - 90 * c.scale, 5 * c.scale));
        }
        QRadialGradient shadow(c.base + QPointF(0, 2), 130 * c.scale);
        shadow.setColorAt(0, QColor(40, 60, 100, 110));
        shadow.setColorAt(1, QColor(40, 60, 100, 0));
        p.setBrush(shadow);
        p.drawEllipse(c.base + QPointF(0, 2), 130 * c.scale, 14 * c.scale);
        drawSnowCrawlerSide(p, c.base, c.scale, QColor(48, 146, 70));
    }
    // Only one painter may be active on img at a time, so this one ends before snowfall opens its
    // own.
    p.end();
    snowfall(img, rng, 420);
    vignette(img, 0.45f);
    grain(img, 8205, 0.025f);
    return img;
}

} // namespace picgen
