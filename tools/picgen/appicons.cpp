// The program's icon for the desktop: the window icon's gold V on a blue shield, drawn anew at
// every size a desktop asks for. Small sizes keep edges on whole pixels and drop what would only
// blur; large sizes add a bevelled rim, studs, a chiselled V and a cast shadow.
#include "pictures.h"

#include <cmath>

namespace picgen {
namespace {

// The window icon's colours, so the desktop and the window agree.
const QColor kRim(232, 190, 80);
const QColor kFieldTop(90, 150, 240), kFieldBottom(16, 36, 110);
const QColor kGoldLight(255, 240, 170), kGoldDark(200, 140, 40);
const QColor kInk(40, 24, 4);

// Everything that changes with the size, in pixels of that size. Details are off unless asked for.
struct Look {
    QRectF shield;                     // outer bounds; the tip touches the bottom edge
    double rim;                        // width of the gold border
    double vTop, vBottom, vHalf, vArm; // the V: top and bottom lines, half its width, width of an arm
    double ink = 0;                    // dark outline of the V (and, with a bevel, of the shield)
    QColor fieldTop = kFieldTop;       // the smallest sizes start darker, so the V stands out
    bool crispV = false;               // whole pixels only: at 16 px smoothing would turn the V to mush
    bool facets = false;               // the V's arms lit on one side, shaded on the other
    bool bevel = false;                // rim shaded from light to dark with an engraved inner line
    bool sheen = false;                // a soft highlight across the upper field
    bool studs = false;                // gold studs on the rim, and a glint on the V
    bool texture = false;              // faint lattice on the field
    double shadow = 0;                 // blur radius of the shadow under the shield
};

Look lookFor(int size) {
    // The window icon spans 2..30 of 32 across and 2..31 down; the small sizes keep that frame on
    // whole pixels, the large ones leave room below for a shadow.
    switch (size) {
    case 16:
        return {.shield = {1, 1, 14, 14.8},
                .rim = 1,
                .vTop = 4,
                .vBottom = 12,
                .vHalf = 5,
                .vArm = 3,
                .fieldTop = QColor(50, 96, 200),
                .crispV = true};
    case 24:
        return {.shield = {1, 1, 22, 22.4},
                .rim = 1.5,
                .vTop = 5.5,
                .vBottom = 17.5,
                .vHalf = 6.2,
                .vArm = 4,
                .ink = 0.6,
                .fieldTop = QColor(70, 124, 224)};
    case 32: // the window icon's own geometry
        return {.shield = {2, 2, 28, 29.4},
                .rim = 2,
                .vTop = 8,
                .vBottom = 24,
                .vHalf = 8,
                .vArm = 5,
                .ink = 0.8};
    default:
        break;
    }
    const double s = size, margin = s * 0.07, width = s - 2 * margin;
    return {.shield = {margin, s * 0.045, width, s * 0.89},
            .rim = s / 16,
            .vTop = s * 0.235,
            .vBottom = s * 0.75,
            .vHalf = width * 0.29,
            .vArm = width * 0.185,
            .ink = s / 48,
            .facets = true,
            .bevel = true,
            .sheen = size >= 64,
            .studs = size >= 128,
            .texture = size >= 128,
            .shadow = s / 40};
}

QPainterPath shieldPath(const QRectF &r) {
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    QPainterPath p;
    p.moveTo(l, t);
    p.lineTo(l + w, t);
    p.lineTo(l + w, t + 0.444 * h);
    // The window icon's outline: upright sides turning late into a round foot.
    p.cubicTo(l + w, t + 0.815 * h, l + 0.808 * w, t + 0.944 * h, l + 0.5 * w, t + h);
    p.cubicTo(l + 0.192 * w, t + 0.944 * h, l, t + 0.815 * h, l, t + 0.444 * h);
    p.closeSubpath();
    return p;
}

// The shield inset by `by` on every side; the tip moves up further because the sides meet at an angle.
QRectF inset(const QRectF &r, double by) { return r.adjusted(by, by, -by, -by * 1.45); }

struct VShape {
    QPolygonF outline;
    QPolygonF leftLit, leftShade, rightLit, rightShade;
};

VShape vShape(const Look &k, double cx) {
    const double top = k.vTop, bottom = k.vBottom, half = k.vHalf, arm = k.vArm;
    const double notch = top + (bottom - top) * 0.625; // where the arms' inner edges meet
    const double foot = half * 0.2;                    // half the width of the flat bottom
    const QPointF a(cx - half, top), b(cx - half + arm, top), n(cx, notch), c(cx + half - arm, top),
        d(cx + half, top), e(cx + foot, bottom), f(cx - foot, bottom);
    VShape v;
    v.outline = {a, b, n, c, d, e, f};
    // Each arm is split along a ridge from the middle of its top to the middle of the foot.
    const QPointF ridgeL(cx - half + arm / 2, top), ridgeR(cx + half - arm / 2, top),
        ridgeBottom(cx, bottom - (bottom - notch) * 0.25);
    v.leftLit = {a, ridgeL, ridgeBottom, f};
    v.leftShade = {ridgeL, b, n, ridgeBottom};
    v.rightLit = {c, ridgeR, ridgeBottom, n};
    v.rightShade = {ridgeR, d, e, ridgeBottom};
    return v;
}

QLinearGradient vertical(double top, double bottom, const QColor &a, const QColor &b) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

void drawShadow(QImage &img, const QPainterPath &shield, const Look &k) {
    const int radius = int(std::lround(k.shadow));
    QImage halo = glowImage(shield.translated(0, k.shadow * 0.8), img.size(), QColor(0, 0, 20, 150), radius);
    // The faintest edge of the blur cannot be seen; cut it so the corners stay clear.
    for (int y = 0; y < halo.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(halo.scanLine(y));
        for (int x = 0; x < halo.width(); ++x)
            if (qAlpha(row[x]) < 4)
                row[x] = 0;
    }
    QPainter p(&img);
    p.drawImage(0, 0, halo);
}

void drawRim(QPainter &p, const QPainterPath &outer, const Look &k) {
    const QRectF r = k.shield;
    if (!k.bevel) {
        p.fillPath(outer, kRim);
        return;
    }
    // Light from the upper left: the rim goes from pale gold to a deep amber.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kRim.lighter(125));
    g.setColorAt(0.5, kRim);
    g.setColorAt(1, kGoldDark.darker(130));
    p.fillPath(outer, g);
    // An engraved line halfway across the rim.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 80, 20, 160), std::max(1.0, k.rim / 6)));
    p.drawPath(shieldPath(inset(r, k.rim * 0.5)));
}

void drawField(QPainter &p, const QPainterPath &field, const Look &k, int size) {
    const QRectF f = field.boundingRect();
    p.fillPath(field, vertical(f.top(), f.bottom(), k.fieldTop, kFieldBottom));
    p.save();
    p.setClipPath(field);
    if (k.texture) {
        // A faint diamond lattice, each diamond a little lighter or darker than the next.
        Rng rng(0x5eed1c0 + uint64_t(size));
        const double step = size / 12.0;
        for (double y = f.top() - step; y < f.bottom() + step; y += step / 2) {
            const bool odd = std::lround((y - f.top()) / (step / 2)) % 2 != 0;
            for (double x = f.left() - step + (odd ? step / 2 : 0); x < f.right() + step; x += step) {
                QPolygonF diamond{{x, y - step / 2}, {x + step / 2, y}, {x, y + step / 2}, {x - step / 2, y}};
                const int alpha = 6 + rng.below(14);
                p.setPen(QPen(QColor(10, 20, 60, 40), std::max(1.0, size / 256.0)));
                p.setBrush(rng.chance(0.5) ? QColor(255, 255, 255, alpha) : QColor(0, 0, 30, alpha));
                p.drawPolygon(diamond);
            }
        }
    }
    if (k.sheen) {
        // A broad diagonal highlight over the upper left of the field.
        QPainterPath band;
        band.moveTo(f.left(), f.top());
        band.lineTo(f.left() + f.width() * 0.85, f.top());
        band.cubicTo(f.left() + f.width() * 0.6, f.top() + f.height() * 0.25, f.left() + f.width() * 0.3,
                     f.top() + f.height() * 0.35, f.left(), f.top() + f.height() * 0.42);
        band.closeSubpath();
        QLinearGradient g(f.topLeft(), QPointF(f.left() + f.width() * 0.4, f.top() + f.height() * 0.4));
        g.setColorAt(0, QColor(255, 255, 255, 70));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(band, g);
    }
    p.restore();
    if (k.bevel) {
        // A dark hairline where the field sinks below the rim.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(10, 16, 50, 200), std::max(1.0, k.ink)));
        p.drawPath(field);
    }
}

void drawV(QImage &img, QPainter &p, const Look &k, double cx) {
    const VShape v = vShape(k, cx);
    if (k.facets) {
        // The V stands off the field: a soft shadow below and to the right.
        QPainterPath shape;
        shape.addPolygon(v.outline);
        shape.closeSubpath();
        const QImage shadow = glowImage(shape.translated(k.ink * 1.5, k.ink * 2), img.size(),
                                        QColor(0, 0, 20, 170), std::max(1, int(std::lround(k.ink * 1.5))));
        p.drawImage(0, 0, shadow);
        const auto face = [&](const QPolygonF &poly, const QColor &a, const QColor &b) {
            p.setPen(Qt::NoPen);
            p.setBrush(vertical(k.vTop, k.vBottom, a, b));
            p.drawPolygon(poly);
        };
        face(v.leftLit, kGoldLight, QColor(230, 180, 70));
        face(v.rightLit, QColor(250, 225, 140), kGoldDark);
        face(v.leftShade, QColor(225, 175, 70), QColor(170, 110, 30));
        face(v.rightShade, QColor(215, 160, 55), QColor(140, 88, 22));
    } else {
        p.setRenderHint(QPainter::Antialiasing, !k.crispV);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(k.vTop, k.vBottom, kGoldLight, kGoldDark));
        p.drawPolygon(v.outline);
    }
    if (k.ink > 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, k.ink, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolygon(v.outline);
    }
}

void drawStuds(QPainter &p, const Look &k) {
    const QRectF r = inset(k.shield, k.rim * 0.5);
    const double radius = k.rim * 0.3;
    const QPointF spots[] = {{r.left(), r.top()},
                             {r.center().x(), r.top()},
                             {r.right(), r.top()},
                             {r.left(), r.top() + r.height() * 0.42},
                             {r.right(), r.top() + r.height() * 0.42}};
    for (const QPointF &c : spots) {
        QRadialGradient g(c - QPointF(radius * 0.4, radius * 0.4), radius * 1.3);
        g.setColorAt(0, QColor(255, 250, 220));
        g.setColorAt(0.5, kRim);
        g.setColorAt(1, QColor(120, 76, 18));
        p.setPen(QPen(QColor(80, 50, 10, 180), std::max(1.0, radius / 4)));
        p.setBrush(g);
        p.drawEllipse(c, radius, radius);
    }
}

// A four-pointed glint where the light catches the V's upper-left corner.
void drawGlint(QPainter &p, const Look &k, double cx) {
    const QPointF c(cx - k.vHalf + k.vArm * 0.3, k.vTop + k.vArm * 0.25);
    const double len = k.vArm * 0.7, waist = len * 0.12;
    QPainterPath star;
    star.moveTo(c.x(), c.y() - len);
    star.lineTo(c.x() + waist, c.y() - waist);
    star.lineTo(c.x() + len, c.y());
    star.lineTo(c.x() + waist, c.y() + waist);
    star.lineTo(c.x(), c.y() + len);
    star.lineTo(c.x() - waist, c.y() + waist);
    star.lineTo(c.x() - len, c.y());
    star.lineTo(c.x() - waist, c.y() - waist);
    star.closeSubpath();
    QRadialGradient g(c, len);
    g.setColorAt(0, QColor(255, 255, 255, 255));
    g.setColorAt(1, QColor(255, 255, 240, 0));
    p.fillPath(star, g);
}

} // namespace

QImage makeAppIcon(int size) {
    const Look k = lookFor(size);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QPainterPath outer = shieldPath(k.shield);
    const QPainterPath field = shieldPath(inset(k.shield, k.rim));
    const double cx = k.shield.center().x();
    if (k.shadow > 0)
        drawShadow(img, outer, k);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        if (k.ink > 0 && k.bevel) {
            // A dark edge keeps the gold rim apart from a light desktop.
            p.setPen(QPen(kInk, k.ink * 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(outer);
        }
        drawRim(p, outer, k);
        drawField(p, field, k, size);
        drawV(img, p, k, cx);
        if (k.studs) {
            drawStuds(p, k);
            drawGlint(p, k, cx);
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32);
}

void addAppIconJobs(std::vector<Job> &list) {
    for (int size : kAppIconSizes)
        list.push_back({QString("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId), false,
                        [size](int) { return makeAppIcon(size); }, false, true});
}

} // namespace picgen
