// The in-game command panel: mini-map, credits and power readouts and the
// build buttons, each showing the actual sprite it produces.
#include "battle.h"

namespace picgen {

namespace {

// Number of world units per mini-map unit. toMap divides world offsets from kMapOrigin by this
// value.
constexpr float kMapZoom = 15.f;
const QPointF kMapOrigin(-540, -560); // world position of the mini-map's corner

// A raised bevel is light on the top and left and dark on the bottom and right; a sunken one is
// the reverse. Antialiasing is off so the one-unit lines stay crisp instead of blurring across two
// pixels.
void bevel(QPainter &p, QRectF r, bool raised) {
    const QColor hi(170, 176, 184), lo(12, 14, 16);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(raised ? hi : lo);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? lo : hi);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.restore();
}

// Pictures made pixel by pixel are made at the device's resolution and placed
// untransformed, so they are never resampled.
void drawDeviceImage(QPainter &p, QPointF at, const QImage &img) {
    // Only the painter's mapping of `at` is kept. Resetting the transform then draws the image
    // one-to-one in device pixels, so `img` must already be at device size.
    const QPointF device = p.worldTransform().map(at);
    p.save();
    p.resetTransform();
    p.drawImage(device, img);
    p.restore();
}

void metalBackground(QPainter &p, QRect area, uint32_t seed, int scale) {
    // The image is made at `scale` times the logical size. logicalPixel maps each device pixel
    // back to logical coordinates, so the noise pattern is the same at every scale.
    QImage metal(area.size() * scale, QImage::Format_RGB32);
    for (int py = 0; py < metal.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(metal.scanLine(py));
        const float y = logicalPixel(py, scale);
        for (int px = 0; px < metal.width(); ++px) {
            const float x = logicalPixel(px, scale);
            const float streak = valueNoise(x / 60.f, y * 0.8f, seed);
            const float blot = fbm(x / 30.f, y / 30.f, seed + 1, 4);
            // The last term darkens the plate by up to 0.25 from left to right.
            const float k = 0.75f + 0.2f * streak + 0.25f * blot - 0.25f * x / area.width();
            row[px] = toRgb(rgb(58, 62, 68) * k);
        }
    }
    drawDeviceImage(p, area.topLeft(), metal);
    // A 3-unit dark strip with a 1-unit highlight beside it makes the panel's left edge.
    p.fillRect(QRect(area.left(), area.top(), 3, area.height()), QColor(20, 22, 24));
    p.fillRect(QRect(area.left() + 3, area.top(), 1, area.height()), QColor(120, 126, 132));
    p.setRenderHint(QPainter::Antialiasing);
    // Rivets are drawn with radial gradients whose centres sit 0.6 units up and left of each
    // rivet, which lights them from the upper left.
    for (int y : {4, area.height() - 6}) {
        for (int x : {8, area.width() - 6}) {
            QRadialGradient g(QPointF(area.left() + x - 0.6, y - 0.6), 2.4);
            g.setColorAt(0, QColor(200, 204, 210));
            g.setColorAt(1, QColor(40, 42, 46));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(area.left() + x, y), 2, 2);
        }
    }
}

void drawMiniMap(QPainter &p, QRect r, const PanelInfo &info) {
    TerrainMap map = renderTerrain(info.biome, r.size(), info.seed, kMapZoom, kMapOrigin, info.scale);
    {
        // Unexplored ground is shrouded in black.
        QImage &img = map.image;
        for (int py = 0; py < img.height(); ++py) {
            QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(py));
            const float y = logicalPixel(py, info.scale);
            for (int px = 0; px < img.width(); ++px) {
                const float x = logicalPixel(px, info.scale);
                // Visibility is centred at logical (50,48), and the squared distance grows by 1
                // per 70 units. Fog adds noise to that distance. Pixels stay untouched below 0.62
                // and go fully black above 0.7. At the centre only the noise term counts.
                const float dx = (x - 50.f) / 70.f, dy = (y - 48.f) / 70.f;
                const float fog =
                    fbm(x / 14.f, y / 14.f, info.seed + 99, 4) * 0.9f + (dx * dx + dy * dy) * 0.9f;
                row[px] = toRgb(fromRgb(row[px]) * (1.f - smoothstep(0.62f, 0.7f, fog)));
            }
        }
    }
    drawDeviceImage(p, r.topLeft(), map.image);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // For example, world (0,0) lands 36 units right of and 37.3 units below the map's corner,
    // since (540,560)/15 = (36,37.3).
    const auto toMap = [&](QPointF world) { return QPointF(r.topLeft()) + (world - kMapOrigin) / kMapZoom; };
    for (const auto &[world, mine] : info.blips) {
        const QPointF at = toMap(world);
        p.fillRect(QRectF(at.x() - 1, at.y() - 1, 2, 2), mine ? info.player.light() : info.enemy.light());
    }
    // A few more of each side beyond the visible area.
    Rng rng(info.seed * 31ull + 7);
    for (int i = 0; i < 14; ++i) {
        const bool mine = i % 2 == 0;
        const QPointF c = mine ? QPointF(rng.range(6, 40), rng.range(60, 100))
                               : QPointF(rng.range(74, 104), rng.range(8, 40));
        p.fillRect(QRectF(r.left() + c.x(), r.top() + c.y(), 3, 3),
                   mine ? info.player.base : info.enemy.base);
    }
    p.setPen(QPen(QColor(240, 240, 240), 1));
    p.setBrush(Qt::NoBrush);
    const QPointF tl = toMap(QPointF(0, 0));
    // The white box is the main view's extent, `info.view`, starting at world (0,0) and shrunk by
    // the zoom.
    p.drawRect(QRectF(tl, info.view / kMapZoom).toRect());
    p.restore();
}

void drawReadout(QPainter &p, QRectF r, const QString &label, const QString &value, const QColor &color) {
    p.fillRect(r, QColor(8, 10, 10));
    bevel(p, r, false);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath lab =
        letterPath(label, 6, 1.2, 0.8).translated(r.left() + 5, r.top() + (r.height() - 7) / 2);
    QColor dim = color;
    dim.setAlpha(150);
    p.fillPath(lab, dim);
    const QPainterPath val = letterPath(value, 9, 1.1, 0.9);
    const QPainterPath placed = val.translated(r.right() - 5 - val.boundingRect().width(),
                                               r.top() + (r.height() - val.boundingRect().height()) / 2);
    // A wide pen at low opacity outlines the value and gives it a glow.
    QColor halo = color;
    halo.setAlpha(70);
    p.setPen(QPen(halo, 2.4));
    p.setBrush(color);
    p.drawPath(placed);
    p.restore();
}

void drawPowerBar(QPainter &p, QRectF r, double power) {
    p.fillRect(r, QColor(8, 10, 10));
    bevel(p, r, false);
    const int segments = 14;
    const double w = (r.width() - 4) / segments;
    for (int i = 0; i < segments; ++i) {
        const QRectF seg(r.left() + 2 + i * w, r.top() + 2, w - 1.5, r.height() - 4);
        // Segment i lights when i/13 ≤ power, so a power of 0.5 lights segments 0 to 6. The colour
        // runs from green at t = 0, through yellow at t = 0.5 (1.0, 1.0, 0.15), to orange at t = 1
        // (1.0, 0.5, 0.15).
        const double t = double(i) / (segments - 1);
        if (t <= power)
            p.fillRect(seg,
                       QColor::fromRgbF(std::min(1.0, 0.2 + 1.6 * t), std::min(1.0, 1.7 - 1.2 * t), 0.15));
        else
            p.fillRect(seg, QColor(34, 38, 34));
    }
}

void drawIcon(QPainter &p, int kind, QRectF r, const Team &team) {
    // Seeding by kind makes the squad icon's random layout the same every time.
    Rng rng(uint64_t(kind) + 4242);
    const QPointF c = r.center();
    p.save();
    p.setClipRect(r);
    p.translate(c);
    // Kinds 0 to 8 each pick a sprite, and any other kind, 9 in the panel, draws the construction
    // yard. The per-kind scale factors shrink or enlarge each sprite to fit the clipped button.
    switch (kind) {
    case 0:
        drawTank(p, QPointF(0, 0), -30, 0, team, 1.7);
        break;
    case 1:
        drawWalker(p, QPointF(0, 0), -30, team, 1.6, 0.5);
        break;
    case 2:
        p.scale(2.2, 2.2);
        drawSquad(p, QPointF(2, 0), -30, team, rng, 5);
        break;
    case 3:
        drawHarvester(p, QPointF(0, 0), -25, team, 1.05);
        break;
    case 4:
        drawGunTurret(p, QPointF(0, 8), -25, team, 2.0);
        break;
    case 5:
        drawSilos(p, QPointF(-8, 8), team, 2, 7);
        break;
    case 6:
        p.scale(0.58, 0.58);
        drawFactory(p, QRectF(-30, -14, 60, 40), team);
        break;
    case 7:
        p.scale(0.62, 0.62);
        drawPowerPlant(p, QRectF(-28, -12, 56, 38), team);
        break;
    case 8:
        p.scale(0.9, 0.9);
        drawRadar(p, QRectF(-16, -4, 32, 22), team);
        break;
    default:
        p.scale(0.5, 0.5);
        drawConstructionYard(p, QRectF(-40, -26, 80, 60), team);
        break;
    }
    p.restore();
}

void drawButton(QPainter &p, QRectF r, int kind, const PanelInfo &info) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(46, 52, 58));
    g.setColorAt(1, QColor(18, 20, 24));
    p.fillRect(r, g);
    drawIcon(p, kind, r.adjusted(2, 2, -2, -2), info.player);
    // The last `locked` kinds are dimmed; for example, locked = 3 dims kinds 7, 8 and 9.
    if (kind >= 10 - info.locked)
        p.fillRect(r, QColor(0, 0, 0, 150));
    if (kind == info.building) {
        // Clock wipe over the part still to be built.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 140));
        // The pie is drawn on a rectangle three times the button's size, so its edge stays outside
        // the clip. Qt angles are in sixteenths of a degree, with 0 at three o'clock. At progress
        // 0.25 the pie starts at 0 degrees and sweeps 270 degrees clockwise, leaving the quarter
        // from twelve to three o'clock uncovered.
        const QRectF big = r.adjusted(-r.width(), -r.height(), r.width(), r.height());
        p.drawPie(big, int((90.0 - info.progress * 360.0) * 16), -int((1.0 - info.progress) * 360.0 * 16));
        p.restore();
    }
    bevel(p, r, true);
    // The gold outline is inset by 1 unit so the 2-unit pen stays inside the button.
    if (kind == info.selected) {
        p.save();
        p.setPen(QPen(QColor(250, 210, 60), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        p.restore();
    }
}

} // namespace

void drawCommandPanel(QPainter &p, QRect area, const PanelInfo &info) {
    p.save();
    metalBackground(p, area, info.seed + 5, info.scale);
    // Everything sits in one column 112 units wide, 9 units in from the left. The parts run down
    // the column in this order: the map frame, the readout at +128, the power bar at +150, the
    // build buttons and then the three command buttons.
    const int x = area.left() + 9;
    const QRect mapFrame(x, area.top() + 10, 112, 112);
    p.fillRect(mapFrame, QColor(10, 10, 12));
    bevel(p, mapFrame, false);
    drawMiniMap(p, mapFrame.adjusted(2, 2, -2, -2), info);
    drawReadout(p, QRectF(x, area.top() + 128, 112, 17), "CR", QString::number(info.credits),
                QColor(250, 190, 60));
    drawPowerBar(p, QRectF(x, area.top() + 150, 112, 10), info.power);
    for (int i = 0; i < 10; ++i) {
        // Ten buttons in two columns of 55 units on a 57 pitch. The five rows end at +449, just
        // above the command buttons at +453.
        const QRectF b(x + (i % 2) * 57, area.top() + 166 + (i / 2) * 57, 55, 55);
        drawButton(p, b, i, info);
    }
    const double bw = 112.0 / 3;
    for (int i = 0; i < 3; ++i) {
        // Each command button is a third of the column minus a 2-unit gap, about 35.3 units wide.
        const QRectF b(x + i * bw, area.top() + 453, bw - 2, 20);
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, QColor(80, 86, 92));
        g.setColorAt(1, QColor(36, 40, 44));
        p.fillRect(b, g);
        bevel(p, b, true);
        static const char *labels[] = {"FIX", "SELL", "MAP"};
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath t = letterPathCentered(labels[i], b.center().x(), b.top() + 6.5, 6, 1.3, 0.8);
        p.fillPath(t, QColor(210, 214, 220));
        p.restore();
    }
    p.restore();
}

} // namespace picgen
