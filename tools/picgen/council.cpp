// A still from a cutscene: the eldest iron-master of House Drakmoor, grey-haired and robed, his iron
// chain of office on his chest, seen in profile in the foundry hall under the house's ram banner, a
// furnace mouth glowing behind him. Drawn in 150 x 113 logical units.
#include "common.h"
#include "worlds.h"

#include <array>

namespace picgen {

namespace {

constexpr int kW = 150, kH = 113;

struct Torch {
    QPointF at;
    float strength;
    float reach;
};
const Torch kTorches[] = {{{24, 40}, 1.f, 34.f}, {{131, 34}, 0.45f, 26.f}};
const Col kFlame = rgb(255, 150, 70);

// Warm light reaching a point of the hall from both torches.
Col torchLight(float x, float y) {
    Col sum = rgb(6, 7, 13); // the cold dark of the hall
    for (const Torch &t : kTorches) {
        const float d = float(std::hypot(x - t.at.x(), y - t.at.y())) / t.reach;
        sum = sum + kFlame * (t.strength / (1.f + d * d * 3.2f));
    }
    return sum;
}

// Stone courses of the back wall, lit per pixel.
void paintWall(QImage &img, int scale) {
    for (int py = 0; py < img.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
        const float y = (py + 0.5f) / scale;
        const int course = int(std::floor(y / 10.f));
        const float v = fract(y / 10.f);
        for (int px = 0; px < img.width(); ++px) {
            const float x = (px + 0.5f) / scale;
            const float shifted = x / 17.f + hashUnit(course, 0, 615) + fbm(x / 9.f, y / 9.f, 616, 2) * 0.12f;
            const float u = fract(shifted);
            const float tone = hashUnit(int(std::floor(shifted)), course, 611);
            const float joint = std::max(smoothstep(0.9f, 0.97f, u) + smoothstep(0.1f, 0.03f, u),
                                         smoothstep(0.86f, 0.95f, v) + smoothstep(0.1f, 0.02f, v));
            Col stone = mix(rgb(92, 80, 70), rgb(124, 110, 94), tone) *
                        (0.75f + 0.5f * fbm(x / 2.5f, y / 2.5f, 612, 3));
            stone = stone * (1.f - 0.75f * clamp01(joint));
            // Upper edge of each block catches the light.
            stone = stone * (1.f + 0.35f * smoothstep(0.2f, 0.08f, v) * (1.f - clamp01(joint)));
            row[px] = toRgb(stone * torchLight(x, y) * 0.9f);
        }
    }
}

void paintPillar(QPainter &p, double left, double width) {
    QLinearGradient g(left, 0, left + width, 0);
    g.setColorAt(0, QColor(40, 30, 24));
    g.setColorAt(0.3, QColor(150, 104, 70));
    g.setColorAt(0.55, QColor(96, 66, 48));
    g.setColorAt(1, QColor(14, 12, 14));
    p.fillRect(QRectF(left, 0, width, kH), g);
    p.setPen(QPen(QColor(0, 0, 0, 110), 0.6));
    for (double y = 5; y < kH; y += 11)
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
}

void paintBanner(QPainter &p) {
    const QRectF cloth(38, -2, 26, 78);
    QPainterPath banner;
    banner.moveTo(cloth.topLeft());
    banner.lineTo(cloth.topRight());
    banner.lineTo(cloth.right(), cloth.bottom() - 8);
    banner.lineTo(cloth.center().x(), cloth.bottom());
    banner.lineTo(cloth.left(), cloth.bottom() - 8);
    banner.closeSubpath();
    QLinearGradient g(cloth.left(), 0, cloth.right(), 0);
    g.setColorAt(0, QColor(120, 26, 30));
    g.setColorAt(0.5, QColor(78, 14, 22));
    g.setColorAt(1, QColor(30, 6, 12));
    p.fillPath(banner, g);
    p.setPen(QPen(QColor(190, 140, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(banner);
    // The house's ram: a long black head with gilt horns curling out and down on either side.
    const double cx = cloth.center().x();
    QPainterPath head(QPointF(cx - 4, 24));
    head.cubicTo(cx - 4, 36, cx - 3, 44, cx, 50);
    head.cubicTo(cx + 3, 44, cx + 4, 36, cx + 4, 24);
    head.closeSubpath();
    p.setPen(QPen(QColor(190, 140, 60), 0.8));
    p.setBrush(QColor(16, 10, 10));
    p.drawPath(head);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(216, 166, 76), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (double side : {-1.0, 1.0}) {
        QPainterPath horn(QPointF(cx + side * 3, 25));
        horn.cubicTo(cx + side * 9, 19, cx + side * 14, 26, cx + side * 11, 32);
        horn.cubicTo(cx + side * 9, 36, cx + side * 6, 33, cx + side * 7.5, 30);
        p.drawPath(horn);
    }
    p.setPen(QPen(QColor(255, 140, 40), 1.0));
    for (double side : {-1.0, 1.0})
        p.drawPoint(QPointF(cx + side * 2, 31));
    p.setPen(QPen(QColor(0, 0, 0, 80), 1.2));
    for (double x : {44.0, 58.0})
        p.drawLine(QPointF(x, 2), QPointF(x + 1, 70));
}

// The mouth of a furnace in the wall behind him: white-hot at its heart, its glow spilling out.
void paintFurnace(QPainter &p) {
    const QRectF mouth(22, 76, 16, 40);
    QPainterPath arch(mouth.bottomLeft());
    arch.lineTo(mouth.left(), mouth.top() + 8);
    arch.arcTo(QRectF(mouth.left(), mouth.top(), mouth.width(), 16), 180, -180);
    arch.lineTo(mouth.bottomRight());
    arch.closeSubpath();
    p.setPen(QPen(QColor(40, 26, 20), 3));
    QLinearGradient heat(0, mouth.top(), 0, mouth.bottom());
    heat.setColorAt(0, QColor(255, 120, 30));
    heat.setColorAt(0.6, QColor(255, 220, 140));
    heat.setColorAt(1, QColor(255, 250, 220));
    p.setBrush(heat);
    p.drawPath(arch);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient spill(QPointF(30, 100), 30);
    spill.setColorAt(0, QColor(255, 130, 40, 140));
    spill.setColorAt(1, QColor(255, 60, 10, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(spill);
    p.drawEllipse(QPointF(30, 100), 30, 30);
    p.restore();
}

void paintTorch(QPainter &p, const Torch &t, double size, Rng &rng) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 20));
    p.drawRect(QRectF(t.at.x() - 1.2 * size, t.at.y() + 2 * size, 2.4 * size, 7 * size));
    p.setBrush(QColor(60, 46, 34));
    p.drawPolygon(QPolygonF{t.at + QPointF(-3, 2) * size, t.at + QPointF(3, 2) * size,
                            t.at + QPointF(1.6, 4.5) * size, t.at + QPointF(-1.6, 4.5) * size});
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient halo(t.at, 16 * size);
    halo.setColorAt(0, QColor(255, 150, 60, 150));
    halo.setColorAt(1, QColor(255, 80, 20, 0));
    p.setBrush(halo);
    p.drawEllipse(t.at, 16 * size, 16 * size);
    for (int i = 0; i < 3; ++i) {
        const double lean = rng.range(-0.8, 0.8);
        QPainterPath tongue(t.at + QPointF(-2.2, 2) * size);
        tongue.quadTo(t.at + QPointF(-2.6 + lean, -2) * size, t.at + QPointF(lean * 1.5, -7.5 + i) * size);
        tongue.quadTo(t.at + QPointF(2.6 + lean, -2) * size, t.at + QPointF(2.2, 2) * size);
        QRadialGradient f(t.at + QPointF(0, 0.5) * size, 7 * size);
        f.setColorAt(0, QColor(255, 250, 210, 220));
        f.setColorAt(0.4, QColor(255, 180, 60, 170));
        f.setColorAt(1, QColor(200, 50, 10, 0));
        p.setBrush(f);
        p.drawPath(tongue);
    }
    p.restore();
}

} // namespace

namespace {

QPainterPath pathOf(std::initializer_list<QPointF> start,
                    std::initializer_list<std::array<QPointF, 3>> curves) {
    QPainterPath path(*start.begin());
    for (auto it = start.begin() + 1; it != start.end(); ++it)
        path.lineTo(*it);
    for (const auto &c : curves)
        path.cubicTo(c[0], c[1], c[2]);
    path.closeSubpath();
    return path;
}

// A soft patch of light or shade on the face: the colour fades from its
// centre to nothing at the gradient's radius.
void softSpot(QPainter &p, QPointF at, double radius, double rx, double ry, QColor colour, int alpha) {
    QRadialGradient g(at, radius);
    colour.setAlpha(alpha);
    g.setColorAt(0, colour);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawEllipse(at, rx, ry);
}

// The robe seen from the same side as the face: the chest and the opening
// of the robe towards the left, the back rounding away to the right, the
// standing collar rising from the neckline behind the neck.
void paintRobe(QPainter &p) {
    const QPainterPath robe = pathOf({{40, 114}}, {{{{52, 92}, {66, 80}, {80, 74}}},
                                                   {{{82, 72}, {84, 70}, {86, 68}}},
                                                   {{{94, 66}, {104, 66}, {114, 67}}},
                                                   {{{128, 70}, {140, 84}, {146, 114}}}});
    QLinearGradient g(40, 0, 146, 0);
    g.setColorAt(0, QColor(92, 58, 48));
    g.setColorAt(0.25, QColor(34, 26, 38));
    g.setColorAt(1, QColor(10, 9, 16));
    p.fillPath(robe, g);
    p.fillPath(robe.subtracted(robe.translated(1.6, 0.6)), QColor(230, 140, 70, 150)); // torch on the chest
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    p.drawLine(QPointF(102, 84), QPointF(98, 114));
    p.drawLine(QPointF(122, 84), QPointF(128, 114));
    // Opening of the robe down the front, over a crimson under-robe, edged in gold.
    const QPainterPath opening = pathOf({{86, 69}, {92, 72}, {72, 114}, {58, 114}, {79, 77}}, {});
    p.fillPath(opening, QColor(84, 18, 24));
    p.setPen(QPen(QColor(214, 166, 76), 1.1));
    p.drawLine(QPointF(92, 72), QPointF(72, 114));
    p.drawLine(QPointF(79, 77), QPointF(58, 114));
    // High stiff collar standing up from the neckline behind the neck.
    QPainterPath collar(QPointF(100, 67));
    collar.cubicTo(101, 60, 104, 53, 110, 50);
    collar.cubicTo(116, 48, 121, 53, 121, 60);
    collar.cubicTo(121, 64, 120, 66, 118, 68);
    collar.cubicTo(112, 67, 106, 66.5, 100, 67);
    collar.closeSubpath();
    QLinearGradient cg(100, 0, 121, 0);
    cg.setColorAt(0, QColor(64, 46, 60));
    cg.setColorAt(0.5, QColor(32, 24, 38));
    cg.setColorAt(1, QColor(12, 10, 18));
    p.fillPath(collar, cg);
    QPainterPath rim(QPointF(100, 67));
    rim.cubicTo(101, 60, 104, 53, 110, 50);
    rim.cubicTo(116, 48, 121, 53, 121, 60);
    rim.cubicTo(121, 64, 120, 66, 118, 68);
    p.strokePath(rim, QPen(QColor(200, 150, 70), 1.0));
    // The chain of office of the iron-masters: heavy iron links from the collar down over the chest.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(100 - i * 2.6, 70 + i * 2.3);
        p.setPen(QPen(QColor(30, 26, 26), 1.4));
        p.drawEllipse(at, 1.5, 1.0);
        p.setPen(QPen(QColor(170, 160, 150), 0.6));
        p.drawArc(QRectF(at.x() - 1.5, at.y() - 1.0, 3.0, 2.0), 30 * 16, 120 * 16);
    }
    QRadialGradient medal(QPointF(84.4, 86.6), 3.6);
    medal.setColorAt(0, QColor(190, 184, 176));
    medal.setColorAt(1, QColor(60, 54, 52));
    p.setPen(QPen(QColor(20, 16, 16), 0.6));
    p.setBrush(medal);
    p.drawEllipse(QPointF(85, 87), 3.2, 3.2);
}

QPainterPath facePath() {
    QPainterPath f(QPointF(90, 31));
    f.cubicTo(84, 32, 81, 37, 81, 42);
    f.lineTo(80.5, 44);
    f.cubicTo(80, 46, 78, 49, 77.5, 51.5);
    f.cubicTo(77.5, 53, 79, 53.5, 80.5, 53.5);
    f.lineTo(80.5, 55.5);
    f.lineTo(81.5, 56.5);
    f.lineTo(81, 58);
    f.cubicTo(81, 61, 82, 63.5, 85, 64.5);
    f.cubicTo(90, 65, 97, 62, 101, 56);
    f.lineTo(104, 48);
    f.cubicTo(105, 40, 102, 33, 96, 31);
    f.closeSubpath();
    return f;
}

void paintHead(QPainter &p) {
    QPainterPath neck(QPointF(87, 60));
    neck.lineTo(100, 56);
    neck.lineTo(102, 70);
    neck.lineTo(86, 70);
    neck.closeSubpath();
    QLinearGradient neckShade(86, 0, 102, 0);
    neckShade.setColorAt(0, QColor(120, 74, 54));
    neckShade.setColorAt(1, QColor(44, 26, 24));
    p.fillPath(neck, neckShade);
    const QPainterPath face = facePath();
    QRadialGradient skin(QPointF(81, 45), 26);
    skin.setColorAt(0, QColor(240, 186, 146));
    skin.setColorAt(0.4, QColor(178, 116, 84));
    skin.setColorAt(1, QColor(54, 34, 30));
    p.fillPath(face, skin);
    // Form: the torch lights the front of the face; it turns away into
    // shadow towards the ear, and the jaw shades the neck below it.
    QLinearGradient turn(80, 0, 104, 0);
    turn.setColorAt(0, QColor(0, 0, 0, 0));
    turn.setColorAt(0.55, QColor(40, 20, 18, 60));
    turn.setColorAt(1, QColor(20, 10, 12, 190));
    p.fillPath(face, turn);
    QLinearGradient jaw(0, 58, 0, 66);
    jaw.setColorAt(0, QColor(30, 14, 12, 0));
    jaw.setColorAt(1, QColor(30, 14, 12, 120));
    p.fillPath(face, jaw);
    p.setPen(Qt::NoPen);
    p.save();
    p.setClipPath(face);
    // Light on the forehead and the bridge of the nose.
    softSpot(p, QPointF(83.5, 37), 6, 6, 5, QColor(255, 220, 180), 120);
    softSpot(p, QPointF(79.6, 49.5), 2.6, 2.6, 3.4, QColor(255, 214, 176), 140);
    p.restore();
    // The hollow under the cheekbone, and the temple.
    softSpot(p, QPointF(92, 55), 7, 7, 5, QColor(50, 24, 20), 110);
    softSpot(p, QPointF(92, 41), 5, 5, 4, QColor(50, 24, 20), 80);
    auto stroke = [&](QPointF a, QPointF c, QPointF b, const QColor &colour, double width) {
        QPainterPath s(a);
        s.quadTo(c, b);
        p.strokePath(s, QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    };
    p.setBrush(QColor(40, 20, 18, 180));
    p.drawEllipse(QPointF(86.4, 45.8), 3.3, 2.0); // shadow under the brow
    p.drawEllipse(QPointF(80.8, 45.6), 0.9, 1.2);
    p.setBrush(QColor(222, 204, 184));
    p.drawEllipse(QPointF(85.8, 46.0), 1.7, 0.75);
    p.setBrush(QColor(30, 22, 18));
    p.drawEllipse(QPointF(85.0, 46.0), 0.7, 0.7);
    stroke({83.6, 47.6}, {86.4, 48.6}, {89, 47.4}, QColor(70, 36, 28, 120), 0.45); // bag under the eye
    stroke({82, 43.2}, {85, 42}, {89.5, 43.6}, QColor(214, 210, 200), 1.1);        // heavy grey brow
    stroke({81.8, 46.5}, {82.4, 50}, {81.2, 53}, QColor(70, 36, 28, 150), 0.9);
    stroke({82.6, 51.6}, {84.6, 54}, {84.4, 57.4}, QColor(70, 36, 28, 140), 0.6);
    stroke({83, 37}, {86, 36.2}, {89, 36.8}, QColor(90, 50, 40, 110), 0.45);
    stroke({82.6, 39.2}, {86, 38.4}, {89.4, 39}, QColor(90, 50, 40, 100), 0.45);
    p.setBrush(QColor(255, 214, 170, 90));
    p.drawEllipse(QPointF(84.6, 49.4), 2.2, 1.4); // cheekbone in the torchlight
    p.setBrush(QColor(40, 20, 18, 200));
    p.drawEllipse(QPointF(80.4, 53.2), 0.6, 0.35);
    stroke({80.6, 58.4}, {82.4, 58.8}, {84.2, 58.2}, QColor(70, 30, 26, 200),
           0.5); // lips below the moustache
}

void paintHair(QPainter &p) {
    // Receding and swept back, falling in locks to the shoulders.
    QPainterPath hair(QPointF(87.5, 32.4));
    hair.cubicTo(91, 28.6, 99, 28, 104, 31.5);
    hair.cubicTo(109, 35, 110.5, 44, 109.6, 52);
    hair.cubicTo(110.4, 58, 112.4, 64, 111, 70.5);
    hair.lineTo(109.2, 67.5);
    hair.lineTo(107.8, 71.5);
    hair.lineTo(106, 67.8);
    hair.lineTo(104, 70.6);
    hair.lineTo(103, 66);
    hair.cubicTo(103.6, 60, 103.4, 55, 102.8, 51);
    hair.cubicTo(102, 44, 99, 37.4, 93, 34.6);
    hair.cubicTo(91, 33.8, 89, 33.4, 87.5, 32.4);
    hair.closeSubpath();
    QLinearGradient g(88, 29, 110, 62);
    g.setColorAt(0, QColor(236, 232, 224));
    g.setColorAt(0.4, QColor(156, 152, 148));
    g.setColorAt(1, QColor(46, 44, 50));
    p.fillPath(hair, g);
    p.save();
    p.setClipPath(hair);
    for (int i = 0; i < 6; ++i) { // combed strands
        QPainterPath s(QPointF(88 + i * 1.6, 32.4 - i * 0.1));
        s.cubicTo(96 + i, 30.5 + i * 0.6, 104 + i * 0.3, 37 + i * 2, 103.5 + i * 0.9, 70);
        p.strokePath(s, QPen(i % 2 ? QColor(60, 58, 64, 60) : QColor(250, 246, 238, 110), 0.45));
    }
    p.restore();
    QPainterPath beard(QPointF(81.6, 56.6));
    beard.cubicTo(81.6, 60, 82.6, 66.6, 88, 67.4);
    beard.cubicTo(94, 67.6, 99.6, 62, 101.4, 55.6);
    beard.lineTo(99.4, 55);
    beard.cubicTo(96, 59, 91, 60, 87, 58);
    beard.closeSubpath();
    QLinearGradient bg(82, 56, 100, 66);
    bg.setColorAt(0, QColor(220, 214, 204));
    bg.setColorAt(1, QColor(70, 66, 70));
    p.fillPath(beard, bg);
    QPainterPath moustache(QPointF(79.6, 55.2));
    moustache.cubicTo(81, 54, 85, 54.4, 87.4, 56.4);
    moustache.cubicTo(84, 57, 82, 56.8, 79.6, 56.2);
    moustache.closeSubpath();
    p.fillPath(moustache, QColor(206, 200, 190));
    QRadialGradient ear(QPointF(99, 49), 4);
    ear.setColorAt(0, QColor(176, 112, 82));
    ear.setColorAt(1, QColor(84, 48, 38));
    p.setBrush(ear);
    p.setPen(QPen(QColor(60, 34, 28), 0.4));
    p.drawEllipse(QPointF(99.6, 50), 2.2, 3.6);
    p.setPen(QPen(QColor(70, 40, 32), 0.5));
    p.drawArc(QRectF(98.2, 47.6, 2.6, 4.4), 60 * 16, 200 * 16);
}

void paintAir(QImage &img, int scale) {
    // Torch smoke hanging under the roof, and the film's dark corners.
    for (int py = 0; py < img.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
        const float y = (py + 0.5f) / scale;
        for (int px = 0; px < img.width(); ++px) {
            const float x = (px + 0.5f) / scale;
            const float smoke =
                smoothstep(0.5f, 0.8f, fbm(x / 30.f, y / 14.f, 613, 4)) * smoothstep(60.f, 0.f, y) * 0.3f;
            row[px] = toRgb(mix(fromRgb(row[px]), torchLight(x, y) * 0.55f, smoke));
        }
    }
    vignette(img, 0.6f);
}

} // namespace

QImage makeCouncilHall(int scale) {
    QImage img(kW * scale, kH * scale, QImage::Format_RGB32);
    paintWall(img, scale);
    Rng rng(614);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintPillar(p, 6, 15);
        paintPillar(p, 135, 16);
        paintBanner(p);
        paintFurnace(p);
        paintTorch(p, kTorches[0], 1.0, rng);
        paintTorch(p, kTorches[1], 0.7, rng);
        paintRobe(p);
        paintHead(p);
        paintHair(p);
    }
    paintAir(img, scale);
    return img;
}

} // namespace picgen
