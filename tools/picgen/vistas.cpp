// Full-frame views of the three campaign worlds. The planet's surface is
// the subject; a small skirmish only hints at the game.
#include "pictures.h"
#include "sprites.h"

namespace picgen {

namespace {

// The same logical canvas as the title art. Drawing is in these units and is scaled to device
// pixels.
constexpr int kW = 640, kH = 480;

// Unit vector for an angle in degrees. In the y-down frame, increasing angles turn clockwise,
// matching QPainter::rotate.
QPointF dirOf(double degrees) {
    return QPointF(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180));
}

void drawPipe(QPainter &p, const QPainterPath &run, double width, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The shadow offset grows with pipe width, so thicker pipes look taller.
    const QPointF lift(kShadowDx * width * 0.8, kShadowDy * width * 0.8);
    p.setPen(QPen(QColor(0, 0, 0, 90), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(run.translated(lift));
    // Three concentric strokes fake a lit cylinder.
    p.setPen(QPen(color.darker(220), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(run);
    p.setPen(QPen(color, width * 0.62, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Each narrower, lighter stroke is shifted further up-left, toward the light.
    p.drawPath(run.translated(-width * 0.08, -width * 0.08));
    p.setPen(QPen(color.lighter(160), width * 0.18, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(run.translated(-width * 0.2, -width * 0.2));
    // Flanges every 34 units of length, starting at 14. percentAtLength turns a distance into the
    // fraction that pointAtPercent and angleAtPercent expect.
    const double len = run.length();
    for (double d = 14; d < len; d += 34) {
        const double t = run.percentAtLength(d);
        p.save();
        p.translate(run.pointAtPercent(t));
        // angleAtPercent counts counter-clockwise, while rotate turns clockwise in this y-down
        // frame, hence the negation.
        p.rotate(-run.angleAtPercent(t));
        p.setPen(QPen(color.darker(260), 0.6));
        p.setBrush(color.lighter(115));
        p.drawRect(QRectF(-1.5, -width * 0.65, 3, width * 1.3));
        p.restore();
    }
    p.restore();
}

void drawSphereTank(QPainter &p, QPointF c, double r, const QColor &color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawEllipse(c + QPointF(kShadowDx, kShadowDy) * r * 0.9, r, r * 0.9);
    for (int i = 0; i < 4; ++i) {
        const QPointF leg = c + dirOf(45 + 90 * i) * r * 0.8;
        p.setBrush(QColor(60, 60, 58));
        p.drawRect(QRectF(leg.x() - 1.5, leg.y() - 1.5, 3, 3));
    }
    // The gradient centre is offset up-left of the sphere, so the highlight faces the light.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.3);
    g.setColorAt(0, color.lighter(160));
    g.setColorAt(0.5, color);
    g.setColorAt(1, color.darker(300));
    p.setBrush(g);
    p.setPen(QPen(color.darker(300), 0.8));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.55, r * 0.55);
    p.restore();
}

// Blends every pixel toward tint by amount times a smoothstep of noise, so patches vary from no
// haze up to the full amount. Pixels are read directly, so no painter may still be open on img.
void haze(QImage &img, const Col &tint, float amount, uint32_t seed, int scale) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const float ly = logicalPixel(y, scale);
        for (int x = 0; x < img.width(); ++x) {
            const float k =
                amount * smoothstep(0.35f, 0.8f, fbm(logicalPixel(x, scale) / 160.f, ly / 120.f, seed, 5));
            row[x] = toRgb(mix(fromRgb(row[x]), tint, k));
        }
    }
}

// Two lines of each units face each other. Shots are collected first and drawn after all units, so
// every beam or tracer lies over the sprites. Unit i sits (i - each/2) * 26 along the line; each =
// 3 gives -39, -13 and 13.
void skirmish(QPainter &p, Rng &rng, QPointF a, QPointF b, const Team &ta, const Team &tb, int each,
              bool beams) {
    const double ab = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / kPi;
    std::vector<std::pair<QPointF, QPointF>> shots;
    for (int side = 0; side < 2; ++side) {
        const QPointF c = side ? b : a;
        const double facing = side ? ab + 180 : ab;
        for (int i = 0; i < each; ++i) {
            const QPointF pos = c + dirOf(facing + 90) * ((i - each / 2.0) * 26) +
                                QPointF(rng.range(-8, 8), rng.range(-8, 8));
            const QPointF target = (side ? a : b) + QPointF(rng.range(-30, 30), rng.range(-30, 30));
            const double aim = std::atan2(target.y() - pos.y(), target.x() - pos.x()) * 180 / kPi;
            // The fire chance is drawn for every unit, walkers included. Walkers do not show a
            // flash but still add a shot.
            const bool fire = rng.chance(0.6);
            // In beam mode, even-numbered units are walkers.
            if (beams && i % 2 == 0)
                drawWalker(p, pos, facing + rng.range(-20, 20), side ? tb : ta, 1.3, rng.range(-0.8, 0.8));
            else
                drawTank(p, pos, facing + rng.range(-20, 20), aim - facing, side ? tb : ta, 1.3, fire);
            if (fire)
                shots.push_back({pos + dirOf(aim) * 19, target});
        }
    }
    for (const auto &[from, to] : shots) {
        if (beams)
            drawBeam(p, from, to, QColor(80, 200, 255));
        else
            drawTracer(p, from, from + (to - from) * rng.range(0.5, 1.0), QColor(255, 210, 120), 40);
    }
    drawExplosion(p, (a + b) / 2 + QPointF(rng.range(-20, 20), rng.range(-20, 20)), 13, rng);
}

QImage industrialWorld(int scale) {
    TerrainMap map = renderTerrain(Biome::Industrial, {kW, kH}, 2002, 1.f, {}, scale);
    QImage img = map.image;
    Rng rng(2002);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // A trench of chemical sludge.
    QPainterPath canal(QPointF(-10, 300));
    canal.cubicTo(QPointF(150, 270), QPointF(260, 380), QPointF(650, 350));
    // Strokes go from widest and darkest to narrowest and brightest. Strokes 20 or narrower are
    // shifted up-left, so the lit band sits off-centre in the trench.
    for (auto [width, color] : {std::pair{34.0, QColor(16, 14, 12)},
                                {28.0, QColor(48, 46, 40)},
                                {24.0, QColor(30, 44, 16)},
                                {18.0, QColor(58, 92, 24)},
                                {9.0, QColor(96, 140, 40)}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(width > 20 ? canal : canal.translated(-1.5, -2));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double t = rng.uniform();
        // Bubbles are scattered up to 7 units around random points along the canal.
        const QPointF at = canal.pointAtPercent(t) + QPointF(rng.range(-7, 7), rng.range(-7, 7));
        p.setBrush(QColor(170, 210, 90, int(rng.range(60, 180))));
        p.drawEllipse(at, rng.range(0.8, 2.2), rng.range(0.6, 1.6));
    }
    QPainterPath main(QPointF(-10, 70));
    main.lineTo(300, 70);
    main.lineTo(300, 220);
    main.lineTo(650, 220);
    drawPipe(p, main, 12, QColor(150, 120, 80));
    QPainterPath second(QPointF(120, -10));
    second.lineTo(120, 170);
    second.lineTo(420, 170);
    second.lineTo(420, 490);
    drawPipe(p, second, 8, QColor(120, 130, 140));
    QPainterPath third(QPointF(-10, 420));
    third.lineTo(230, 420);
    third.lineTo(230, 490);
    drawPipe(p, third, 10, QColor(160, 80, 50));

    drawBlock(p, QRectF(470, 40, 120, 70), 22, QColor(96, 98, 100), QColor(70, 70, 70));
    for (int i = 0; i < 4; ++i)
        drawCylinder(p, QPointF(490 + i * 26, 50), 6, 8, QColor(110, 110, 110));
    drawBlock(p, QRectF(20, 110, 80, 50), 18, QColor(110, 100, 90), QColor(80, 72, 64));
    for (int i = 0; i < 3; ++i)
        drawSphereTank(p, QPointF(500 + i * 46, 300 + (i % 2) * 30), 18, QColor(190, 186, 176));
    const QPointF stacks[] = {{200, 130}, {240, 120}, {360, 110}, {560, 180}};
    for (QPointF s : stacks) {
        drawCylinder(p, s, 12, 70, QColor(120, 100, 90));
        // Two red bands, 18 and 52 units above each stack's base.
        for (double band : {18.0, 52.0})
            p.fillRect(QRectF(s.x() - 12, s.y() - band - 3, 24, 4), QColor(150, 40, 30, 170));
    }
    // Tops and fires are drawn in a second loop, so every fire lies over all the stack bodies.
    for (QPointF s : stacks) {
        const QPointF top = s - QPointF(0, 70);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 16, 14));
        p.drawEllipse(top, 8, 4);
        drawFire(p, top, 4, rng);
    }
    for (const QPointF &at : {QPointF(60, 250), QPointF(330, 300)}) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        QRadialGradient g(at, 30);
        g.setColorAt(0, QColor(255, 120, 30, 160));
        g.setColorAt(1, QColor(255, 60, 0, 0));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, 30, 30);
        p.restore();
    }
    for (int i = 0; i < 5; ++i)
        drawCrater(p, QPointF(rng.range(140, 460), rng.range(240, 460)), rng.range(6, 11), rng);
    skirmish(p, rng, QPointF(170, 440), QPointF(330, 380), Team{QColor(52, 104, 214)},
             Team{QColor(200, 46, 34)}, 3, false);
    drawWreck(p, QPointF(260, 460), 30, rng, 1.3);
    // Smoke is drawn last, over every sprite, starting 4 units above each stack's top.
    for (QPointF s : stacks)
        drawSmoke(p, s - QPointF(0, 74), QPointF(150, -30), 18, 9, QColor(150, 140, 130), rng);
    // The painter must end before haze writes pixels directly.
    p.end();
    haze(img, rgb(120, 96, 70), 0.28f, 77, scale);
    vignette(img, 0.55f);
    return img;
}

QImage desertWorld(int scale) {
    TerrainMap map = renderTerrain(Biome::Desert, {kW, kH}, 1019, 1.f, {}, scale);
    QImage img = map.image;
    Rng rng(1010);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const Team blue{QColor(52, 104, 214)}, red{QColor(200, 46, 34)};
    QPainterPath trail(QPointF(-10, 420));
    trail.cubicTo(QPointF(120, 400), QPointF(180, 330), QPointF(300, 340));
    // The tracks end at (300, 340), where the harvester is drawn.
    drawTracks(p, trail, 26, QColor(90, 50, 20, 80));
    drawSmoke(p, QPointF(280, 340), QPointF(-120, 60), 12, 9, QColor(210, 160, 100), rng);
    drawHarvester(p, QPointF(300, 340), -5, blue, 1.6);
    drawSilos(p, QPointF(470, 420), blue, 3, 9);
    drawPowerPlant(p, QRectF(540, 360, 60, 38), blue);
    drawGunTurret(p, QPointF(470, 360), -120, blue, 1.3);
    for (int i = 0; i < 4; ++i)
        drawCrater(p, QPointF(rng.range(160, 420), rng.range(30, 110)), rng.range(6, 10), rng);
    for (int i = 0; i < 2; ++i) {
        QPainterPath t(QPointF(-10, 120 + i * 24));
        t.quadTo(QPointF(90, 140), QPointF(170 + i * 20, 70 + i * 20));
        drawTracks(p, t, 16, QColor(90, 50, 20, 70));
    }
    skirmish(p, rng, QPointF(190, 80), QPointF(330, 50), blue, red, 2, false);
    p.end();
    haze(img, rgb(240, 200, 150), 0.15f, 78, scale);
    vignette(img, 0.5f);
    return img;
}

QImage iceWorld(int scale) {
    // The terrain and the scene share seed 1111.
    TerrainMap map = renderTerrain(Biome::Ice, {kW, kH}, 1111, 1.f, {}, scale);
    QImage img = map.image;
    Rng rng(1111);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const Team red{QColor(200, 46, 34)}, green{QColor(60, 156, 52)};
    // Each footprint path ends at (250 + i*24, 300 + i*16), which is where walker i is drawn
    // below.
    for (int i = 0; i < 3; ++i) {
        QPainterPath steps(QPointF(-10, 120 + i * 30));
        steps.cubicTo(QPointF(120, 100 + i * 30), QPointF(180, 260), QPointF(250 + i * 24, 300 + i * 16));
        drawFootprints(p, steps, QColor(70, 90, 130, 90));
    }
    for (int i = 0; i < 2; ++i) {
        QPainterPath t(QPointF(650, 80 + i * 20));
        t.cubicTo(QPointF(520, 120), QPointF(480, 200 + i * 10), QPointF(410 + i * 10, 250 + i * 20));
        drawTracks(p, t, 16, QColor(70, 90, 130, 90));
    }
    drawPowerPlant(p, QRectF(40, 360, 64, 40), red);
    drawRadar(p, QRectF(120, 380, 34, 24), red);
    drawGunTurret(p, QPointF(150, 330), -40, red, 1.3);
    for (int i = 0; i < 3; ++i)
        drawWalker(p, QPointF(250 + i * 24, 300 + i * 16), 10, red, 1.3, (i % 2) ? 0.7 : -0.7);
    skirmish(p, rng, QPointF(330, 300), QPointF(440, 260), red, green, 2, true);
    // Ended before the snow painter opens on the same image.
    p.end();
    {
        // Blowing snow.
        QPainter s(&img);
        s.setRenderHint(QPainter::Antialiasing);
        s.scale(scale, scale);
        s.setPen(Qt::NoPen);
        for (int i = 0; i < 500; ++i) {
            const QPointF at(rng.range(0, kW), rng.range(0, kH));
            const double r = rng.range(0.5, 1.6);
            s.setBrush(QColor(255, 255, 255, int(rng.range(90, 220))));
            // Flakes are 1.6 times wider than tall.
            s.drawEllipse(at, r * 1.6, r);
        }
    }
    haze(img, rgb(230, 238, 250), 0.25f, 79, scale);
    vignette(img, 0.45f);
    return img;
}

} // namespace

// Industrial and Ice have their own scenes. Every other biome value gives the desert view.
QImage makeTerrainView(Biome biome, int scale) {
    switch (biome) {
    case Biome::Industrial:
        return industrialWorld(scale);
    case Biome::Ice:
        return iceWorld(scale);
    default:
        return desertWorld(scale);
    }
}

} // namespace picgen
