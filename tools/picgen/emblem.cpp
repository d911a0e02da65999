// Heraldry of the three great houses, plus the program's window icon.
#include "pictures.h"

#include <QTransform>

namespace picgen {

namespace {

constexpr int kW = 640, kH = 480;
const QPointF kCentre(320, 200);

QLinearGradient goldGradient(QRectF r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 238, 170));
    g.setColorAt(0.35, QColor(212, 160, 56));
    g.setColorAt(0.55, QColor(120, 78, 20));
    g.setColorAt(0.75, QColor(236, 196, 96));
    g.setColorAt(1, QColor(150, 100, 30));
    return g;
}

QLinearGradient steelGradient(QRectF r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(0.45, QColor(170, 178, 190));
    g.setColorAt(0.6, QColor(96, 102, 116));
    g.setColorAt(1, QColor(200, 206, 216));
    return g;
}

QPainterPath scaledAbout(const QPainterPath& path, QPointF c, double k)
{
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(k, k);
    t.translate(-c.x(), -c.y());
    return t.map(path);
}

QPainterPath polygonPath(const QPolygonF& poly, QPointF offset, bool mirror = false)
{
    QPolygonF out;
    for (QPointF pt : poly)
        out << offset + QPointF(mirror ? -pt.x() : pt.x(), pt.y());
    QPainterPath path;
    path.addPolygon(out);
    path.closeSubpath();
    return path;
}

// Raised look: soft drop shadow, fill, light upper-left rim, dark lower-right rim.
void embossed(QPainter& p, const QPainterPath& shape, const QBrush& fill, double depth = 2.5)
{
    p.drawImage(0, 0, glowImage(shape.translated(4, 7), QSize(kW, kH), QColor(0, 0, 0, 210), 7));
    p.fillPath(shape, fill);
    p.fillPath(shape.subtracted(shape.translated(depth, depth)), QColor(255, 255, 255, 80));
    p.fillPath(shape.subtracted(shape.translated(-depth, -depth)), QColor(0, 0, 0, 110));
    p.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

QImage background(const Col& tint, uint32_t seed)
{
    QImage img(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kW; ++x) {
            const float grainy = fbm(x / 3.f, y / 3.f, seed, 3);
            const float mottled = fbm(x / 70.f, y / 70.f, seed + 1, 5);
            const Cell c = voronoi(x / 26.f, y / 26.f, seed + 2); // pebbled leather
            const float bump = smoothstep(0.f, 0.12f, c.f2 - c.f1);
            const float dx = (x - float(kCentre.x())) / 300.f, dy = (y - float(kCentre.y())) / 260.f;
            const float light = 0.35f + 0.9f * std::exp(-(dx * dx + dy * dy) * 2.2f);
            const float k = (0.55f + 0.35f * mottled + 0.2f * grainy) * (0.75f + 0.25f * bump) * light;
            row[x] = toRgb(mix(rgb(30, 30, 32), tint, 0.45f) * k);
        }
    }
    return img;
}

void nameplate(QPainter& p, const QString& name)
{
    const QPainterPath text = letterPathCentered(name, kW / 2.0, 392, 30, 1.25, 0.8);
    const QRectF r = text.boundingRect();
    p.drawImage(0, 0, glowImage(text.translated(3, 4), QSize(kW, kH), QColor(0, 0, 0, 230), 4));
    p.setPen(QPen(QColor(20, 12, 4), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.fillPath(text, goldGradient(r));
    p.fillPath(text.subtracted(text.translated(0, 1.5)), QColor(255, 255, 230, 150));
    for (int side : {-1, 1}) {
        const double x0 = side < 0 ? r.left() - 16 : r.right() + 16;
        const double x1 = x0 + side * 90;
        QLinearGradient line(x0, 0, x1, 0);
        line.setColorAt(0, QColor(230, 190, 90));
        line.setColorAt(1, QColor(230, 190, 90, 0));
        p.setPen(QPen(QBrush(line), 2));
        p.drawLine(QPointF(x0, r.center().y()), QPointF(x1, r.center().y()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 200, 100));
        const QPointF c(x0, r.center().y());
        p.drawPolygon(QPolygonF{c + QPointF(-5, 0), c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5)});
    }
}

void corvane(QPainter& p)
{
    const QPointF c = kCentre;
    QPainterPath shield;
    shield.moveTo(c + QPointF(-120, -150));
    shield.quadTo(c + QPointF(0, -128), c + QPointF(120, -150));
    shield.lineTo(c + QPointF(120, -20));
    shield.cubicTo(c + QPointF(120, 70), c + QPointF(60, 125), c + QPointF(0, 160));
    shield.cubicTo(c + QPointF(-60, 125), c + QPointF(-120, 70), c + QPointF(-120, -20));
    shield.closeSubpath();
    embossed(p, shield, goldGradient(shield.boundingRect()), 3);
    const QPainterPath field = scaledAbout(shield, c + QPointF(0, 4), 0.88);
    QRadialGradient blue(c + QPointF(-20, -40), 190);
    blue.setColorAt(0, QColor(80, 140, 235));
    blue.setColorAt(0.6, QColor(30, 64, 160));
    blue.setColorAt(1, QColor(10, 20, 70));
    p.fillPath(field, blue);
    p.save();
    p.setClipPath(field);
    p.setPen(QPen(QColor(255, 255, 255, 22), 10));
    for (int i = -8; i < 8; ++i) // diagonal damask
        p.drawLine(c + QPointF(i * 34 - 200, -200), c + QPointF(i * 34 + 200, 200));
    p.restore();

    // The hawk: stepped wing feathers, body, fanned tail and a hooked head.
    const QPolygonF wing{{12, -28}, {96, -92}, {102, -70}, {86, -64}, {96, -46}, {78, -42},
                         {86, -24}, {66, -20}, {70, -2},   {22, 8}};
    QPainterPath hawk = polygonPath(wing, c).united(polygonPath(wing, c, true));
    hawk = hawk.united(polygonPath({{-16, -46}, {16, -46}, {20, 10}, {0, 52}, {-20, 10}}, c));
    hawk = hawk.united(polygonPath({{-14, 44}, {14, 44}, {28, 96}, {12, 86}, {0, 100}, {-12, 86}, {-28, 96}}, c));
    hawk = hawk.united(polygonPath({{-12, -44}, {-10, -70}, {2, -82}, {14, -74}, {30, -66}, {14, -60}, {12, -44}}, c));
    embossed(p, hawk, steelGradient(hawk.boundingRect()), 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 60));
    p.drawEllipse(c + QPointF(4, -70), 3.5, 3.5);
}

void torvald(QPainter& p)
{
    const QPointF c = kCentre;
    QPainterPath disc;
    disc.addEllipse(c, 150, 150);
    embossed(p, disc, goldGradient(disc.boundingRect()), 3);
    QPainterPath inner;
    inner.addEllipse(c, 134, 134);
    QRadialGradient field(c + QPointF(-30, -40), 170);
    field.setColorAt(0, QColor(40, 90, 50));
    field.setColorAt(1, QColor(6, 24, 12));
    p.fillPath(inner, field);

    // Serpent body: a ring from the head clockwise, tapering to the tail
    // that ends in its own jaws.
    const double head = -90, sweep = 320, rMid = 92;
    QPolygonF outer, innerEdge;
    for (int i = 0; i <= 160; ++i) {
        const double t = i / 160.0;
        const double a = (head + sweep * t) * kPi / 180;
        const double w = 26 * (t < 0.75 ? 1.0 : 1.0 - (t - 0.75) / 0.25 * 0.9);
        outer << c + QPointF(std::cos(a), std::sin(a)) * (rMid + w);
        innerEdge.prepend(c + QPointF(std::cos(a), std::sin(a)) * (rMid - w));
    }
    QPainterPath body;
    body.addPolygon(outer + innerEdge);
    body.closeSubpath();
    QRadialGradient scales(c, rMid + 30);
    scales.setColorAt(0.6, QColor(20, 80, 30));
    scales.setColorAt(0.78, QColor(110, 200, 90));
    scales.setColorAt(1, QColor(20, 70, 26));
    embossed(p, body, scales, 2.5);
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(QColor(10, 40, 14, 170), 1.6));
    for (int i = 0; i < 64; ++i) {
        const double a = (head + sweep * i / 64.0) * kPi / 180;
        const QPointF dir(std::cos(a), std::sin(a)), tangent(-dir.y(), dir.x());
        const QPointF mid = c + dir * rMid;
        QPainterPath chevron(mid + dir * 28 - tangent * 6);
        chevron.quadTo(mid + tangent * 8, mid - dir * 28 - tangent * 6);
        p.drawPath(chevron);
    }
    p.restore();
    const double a = head * kPi / 180;
    // `back` points clockwise, along the body; the jaws reach the other way, to the tail.
    const QPointF dir(std::cos(a), std::sin(a)), back(-dir.y(), dir.x());
    const QPointF h = c + dir * rMid;
    QPolygonF skull{h + dir * 30 + back * 4, h + dir * 22 - back * 34, h - back * 62, h - dir * 22 - back * 34,
                    h - dir * 30 + back * 4};
    QPainterPath headPath;
    headPath.addPolygon(skull);
    headPath.closeSubpath();
    QLinearGradient hg(h + dir * 30, h - dir * 30);
    hg.setColorAt(0, QColor(150, 220, 110));
    hg.setColorAt(1, QColor(20, 80, 30));
    embossed(p, headPath, hg, 2.5);
    p.setPen(QPen(QColor(200, 30, 30), 2.2));
    p.drawPolyline(QPolygonF{h - back * 62, h - back * 74, h - back * 80 + dir * 5});
    p.drawLine(h - back * 74, h - back * 80 - dir * 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 40));
    p.drawEllipse(h + dir * 12 - back * 30, 5, 5);
    p.setBrush(QColor(10, 10, 10));
    p.drawEllipse(h + dir * 12 - back * 30, 1.4, 4.2);

    QPainterPath star;
    QPolygonF pts;
    for (int i = 0; i < 8; ++i) {
        const double ang = (i * 45 - 90) * kPi / 180;
        pts << c + QPointF(std::cos(ang), std::sin(ang)) * (i % 2 ? 14.0 : 46.0);
    }
    star.addPolygon(pts);
    star.closeSubpath();
    embossed(p, star, goldGradient(star.boundingRect()), 2);
}

void ixari(QPainter& p)
{
    const QPointF c = kCentre;
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        const double a = (i * 60 - 90) * kPi / 180;
        hex << c + QPointF(std::cos(a), std::sin(a)) * 160;
    }
    QPainterPath plate;
    plate.addPolygon(hex);
    plate.closeSubpath();
    embossed(p, plate, goldGradient(plate.boundingRect()), 3);
    const QPainterPath field = scaledAbout(plate, c, 0.89);
    QRadialGradient red(c + QPointF(-30, -50), 200);
    red.setColorAt(0, QColor(220, 60, 40));
    red.setColorAt(0.6, QColor(130, 20, 16));
    red.setColorAt(1, QColor(50, 6, 6));
    p.fillPath(field, red);
    p.save();
    p.setClipPath(field);
    p.setPen(QPen(QColor(255, 200, 150, 26), 3));
    for (int i = 0; i < 24; ++i) { // sunburst behind the fist
        const double a = i * 15 * kPi / 180;
        p.drawLine(c + QPointF(0, 20), c + QPointF(0, 20) + QPointF(std::cos(a), std::sin(a)) * 200);
    }
    p.restore();

    // Armoured fist: knuckle plates, palm, thumb across and a banded cuff.
    QPainterPath fist;
    fist.addRoundedRect(QRectF(c.x() - 48, c.y() - 14, 96, 78), 14, 14);
    for (int i = 0; i < 4; ++i)
        fist.addRoundedRect(QRectF(c.x() - 48 + i * 24, c.y() - 34, 23, 40), 10, 10);
    fist = fist.simplified();
    embossed(p, fist, steelGradient(fist.boundingRect()), 2.5);
    p.setPen(QPen(QColor(40, 40, 50, 200), 1.4));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(c.x() - 48 + i * 24, c.y() - 28), QPointF(c.x() - 48 + i * 24, c.y() + 4));
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(c.x() - 50, c.y() + 12, 78, 22), 10, 10);
    embossed(p, thumb, steelGradient(thumb.boundingRect()), 2);
    QPainterPath cuff;
    cuff.addRect(QRectF(c.x() - 40, c.y() + 66, 80, 40));
    embossed(p, cuff, steelGradient(cuff.boundingRect()), 2);
    QPainterPath band;
    band.addRect(QRectF(c.x() - 42, c.y() + 74, 84, 10));
    embossed(p, band, goldGradient(band.boundingRect()), 1.5);

    // Crown above the fist.
    const QPolygonF crownShape{{-70, -52}, {-78, -112}, {-46, -80}, {-24, -128}, {0, -88}, {24, -128},
                               {46, -80},  {78, -112},  {70, -52}};
    const QPainterPath crown = polygonPath(crownShape, c);
    embossed(p, crown, goldGradient(crown.boundingRect()), 2.5);
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    for (QPointF gem : {QPointF(-78, -112), QPointF(-24, -128), QPointF(24, -128), QPointF(78, -112), QPointF(0, -68)}) {
        QRadialGradient g(c + gem - QPointF(2, 2), 8);
        g.setColorAt(0, QColor(255, 200, 200));
        g.setColorAt(0.4, QColor(200, 20, 40));
        g.setColorAt(1, QColor(60, 0, 10));
        p.setBrush(g);
        p.drawEllipse(c + gem, 6.5, 6.5);
    }
}

} // namespace

QImage makeHouseEmblem(int house)
{
    static const Col tints[] = {rgb(40, 60, 110), rgb(40, 90, 50), rgb(110, 36, 30)};
    static const char* names[] = {"HOUSE CORVANE", "HOUSE TORVALD", "HOUSE IXARI"};
    QImage img = background(tints[house], 900 + uint32_t(house));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (house) {
    case 0: corvane(p); break;
    case 1: torvald(p); break;
    default: ixari(p); break;
    }
    nameplate(p, names[house]);
    p.end();
    vignette(img, 0.6f);
    grain(img, 950 + uint32_t(house), 0.03f);
    return img;
}

QImage makeWindowIcon()
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        shield.moveTo(3, 3);
        shield.lineTo(29, 3);
        shield.lineTo(29, 15);
        shield.cubicTo(29, 22, 22, 27, 16, 30);
        shield.cubicTo(10, 27, 3, 22, 3, 15);
        shield.closeSubpath();
        QLinearGradient blue(0, 3, 0, 30);
        blue.setColorAt(0, QColor(90, 150, 240));
        blue.setColorAt(1, QColor(16, 36, 110));
        p.setPen(QPen(QColor(232, 190, 80), 2.0));
        p.setBrush(blue);
        p.drawPath(shield);
        const QPolygonF v{{8, 8}, {13, 8}, {16, 18}, {19, 8}, {24, 8}, {17.6, 24}, {14.4, 24}};
        QLinearGradient gold(0, 8, 0, 24);
        gold.setColorAt(0, QColor(255, 240, 170));
        gold.setColorAt(1, QColor(200, 140, 40));
        p.setPen(QPen(QColor(40, 24, 4), 0.8));
        p.setBrush(gold);
        p.drawPolygon(v);
    }
    // One-bit mask: pixels are either fully opaque or fully clear; smoothing
    // survives only in the colours inside the shape.
    QImage out(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < 32; ++x) {
            const int a = qAlpha(src[x]);
            dst[x] = a >= 128 ? qRgba(qRed(src[x]) * 255 / a, qGreen(src[x]) * 255 / a, qBlue(src[x]) * 255 / a, 255)
                              : qRgba(0, 0, 0, 0);
        }
    }
    return out;
}

} // namespace picgen
