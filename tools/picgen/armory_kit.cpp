// The portrait stage: ground, lit faces, soft shadows, decals and glows.
#include "armory_kit.h"

#include <algorithm>

namespace picgen::armory {

namespace {

// The logical picture size. The image is scale times this in each direction.
constexpr int kWidth = 150, kHeight = 138;

// Newell's method: robust for any planar polygon, zero for degenerate ones.
V3 newell(const std::vector<V3> &pts) {
    V3 n;
    for (size_t i = 0; i < pts.size(); ++i) {
        const V3 &a = pts[i];
        const V3 &b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// The mean of the vertices, used only as the depth key when faces are sorted.
V3 centroid(const std::vector<V3> &pts) {
    V3 c;
    for (const V3 &p : pts)
        c = c + p;
    return c * (1.0 / double(pts.size()));
}

// Wear and dirt laid over every face; one tile covers the whole picture in
// logical pixels, so a larger drawing shows the same pattern and no seams.
const QBrush &grimeBrush() {
    // The texture is built once, on first use, and shared by every Stage whatever its scale. Noise
    // above 0.42 and streaks above 0.7 add alpha, and sparse speckles add 35 more. The total is
    // capped at 110; for example, n = 0.6 alone gives about 30.
    static const QBrush brush = [] {
        QImage tex(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float n = fbm(x / 7.f, y / 5.f, 4401, 4);
                const float streak = valueNoise(x / 1.5f, y / 9.f, 4403);
                int alpha = int(std::max(0.f, n - 0.42f) * 170.f + std::max(0.f, streak - 0.7f) * 120.f);
                if (hashUnit(x, y, 4402) > 0.94f)
                    alpha += 35;
                // The pixel is premultiplied because the texture's format is premultiplied ARGB.
                tex.setPixel(x, y, qPremultiply(qRgba(22, 16, 10, std::min(alpha, 110))));
            }
        return QBrush(tex);
    }();
    return brush;
}

// Shadow polygons are all turned the same way so that, filled with the
// winding rule, they add up to their union instead of cancelling.
QPolygonF sameTurn(QPolygonF poly) {
    // The shoelace sum is twice the signed area. Its sign gives the turning direction, and a
    // negative sum is reversed so that all polygons share the positive one.
    double a = 0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF &p = poly[i];
        const QPointF &q = poly[(i + 1) % poly.size()];
        a += p.x() * q.y() - q.x() * p.y();
    }
    if (a < 0)
        std::reverse(poly.begin(), poly.end());
    return poly;
}

QColor scaled(const QColor &c, double k) {
    // Each channel is rounded and clamped to 0–255, and alpha is kept as it is.
    auto ch = [k](int v) { return std::clamp(int(v * k + 0.5), 0, 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

} // namespace

// Opening a ground-level shadow layer here ensures shadows_ is never empty when add reads back().
// Its draw step also becomes the first step, so those shadows paint under every solid.
Stage::Stage(int scale, const Camera &camera)
    : scale_(scale), cam_(camera), img_(kWidth * scale, kHeight * scale, QImage::Format_RGB32) {
    img_.fill(Qt::black);
    shadowPlane(0);
}

void Stage::ground(const std::function<Col(double, double)> &surface, QPointF centre, QSizeF radii, Col top,
                   Col bottom) {
    for (int py = 0; py < img_.height(); ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(img_.scanLine(py));
        for (int px = 0; px < img_.width(); ++px) {
            // Pixel centres are converted to logical coordinates.
            const double lx = (px + 0.5) / scale_, ly = (py + 0.5) / scale_;
            const float haze = fbm(float(lx / 40), float(ly / 30), 977, 4);
            // The sky gradient runs top to bottom, with haze scaling it by 0.75 to 1.25.
            const Col back = mix(top, bottom, float(ly / kHeight)) * (0.75f + 0.5f * haze);
            const double dx = (lx - centre.x()) / radii.width(), dy = (ly - centre.y()) / radii.height();
            // Distance is measured in ellipse radii, with noise wobbling the rim by up to ±0.11. k
            // falls from 1 at edge 0.45 to 0 at edge 1.
            const float edge = float(std::sqrt(dx * dx + dy * dy)) +
                               (fbm(float(lx / 18), float(ly / 18), 978, 3) - 0.5f) * 0.22f;
            const float k = smoothstep(1.f, 0.45f, edge);
            if (k <= 0.f) {
                row[px] = toRgb(back);
                continue;
            }
            // The surface is sampled only where some of it shows, at the world ground point under
            // the pixel.
            const V3 g = cam_.ground({lx, ly});
            row[px] = toRgb(mix(back, surface(g.x, g.y), k));
        }
    }
    // ground writes pixels directly rather than queuing a step, so it always lies under all steps.
    // The copy feeds earth-textured faces in drawSolid.
    earth_ = img_.copy();
}

// A half vector between light and view drives the specular term. Sky light runs from 0.5 of
// ambient for a face pointing down to full for one pointing up. The sky tint is cooler (0.74, 0.8,
// 0.92) and the sun warmer (0.95, 0.9, 0.8).
QColor Stage::shade(const QColor &base, V3 n, const Material &m) const {
    const V3 L = cam_.light(), H = normalized(L + cam_.view());
    const double diffuse = std::max(0.0, dot(n, L));
    const double specular = m.specular * std::pow(std::max(0.0, dot(n, H)), m.shine);
    const double sky = m.ambient * (0.75 + 0.25 * n.z);
    auto ch = [&](double v, double skyTint, double sunTint, double specTint) {
        return std::clamp(
            int((v / 255.0 * (sky * skyTint + diffuse * sunTint) + specular * specTint) * 255.0 + 0.5), 0,
            255);
    };
    const QColor lit(ch(base.red(), 0.74, 0.95, 1.0), ch(base.green(), 0.8, 0.9, 0.97),
                     ch(base.blue(), 0.92, 0.8, 0.9), base.alpha());
    if (m.emissive <= 0)
        return lit;
    // Emissive blends the lit colour back towards the base colour. At 0.45, a lit red of 100 over
    // a base of 200 becomes 145.
    auto glow = [&](int a, int b) { return std::min(255, int(a + (b - a) * m.emissive)); };
    return QColor(glow(lit.red(), base.red()), glow(lit.green(), base.green()),
                  glow(lit.blue(), base.blue()));
}

// The normal of each face is flipped to agree with its out vector, and faces turned away from the
// view are culled. The rest are sorted by centroid depth ascending, so higher depth values paint
// over lower ones.
void Stage::drawSolid(QPainter &p, const Solid &s, const Material &m) const {
    struct Lit {
        double depth;
        QPolygonF poly;
        QColor colour;
    };
    std::vector<Lit> lit;
    for (const Face &f : s.faces) {
        V3 n = newell(f.pts);
        if (length(n) < 1e-12)
            continue;
        n = normalized(dot(n, f.out) < 0 ? n * -1.0 : n);
        if (dot(n, cam_.view()) <= 1e-4)
            continue;
        QPolygonF poly;
        for (const V3 &q : f.pts)
            poly << cam_.at(q);
        lit.push_back({cam_.depth(centroid(f.pts)), poly, shade(m.colour, n, m)});
    }
    std::stable_sort(lit.begin(), lit.end(), [](const Lit &a, const Lit &b) { return a.depth < b.depth; });
    // Mid grey lit as an upward face gives the reference brightness for the earth wash below.
    const double grey = shade(QColor(128, 128, 128), {0, 0, 1}, m).lightness();
    for (const Lit &l : lit) {
        if (m.earth && !earth_.isNull()) {
            // The ground's own pixels, lit by how this face meets the sun
            // compared with the flat ground around it.
            QBrush tex(earth_);
            // earth_ is at device size while the painter is scaled by scale_. Scaling the brush by
            // 1/scale_ lines the texture up with the ground beneath.
            tex.setTransform(QTransform::fromScale(1.0 / scale_, 1.0 / scale_));
            p.setPen(Qt::NoPen);
            p.setBrush(tex);
            p.drawPolygon(l.poly);
            // k is the face's brightness relative to flat ground. For k = 0.6 the black wash gets
            // alpha 0.44 × 255 ≈ 112; above 1, a warm wash is capped at 0.45.
            const double k = l.colour.lightness() / std::max(1.0, grey);
            const QColor wash = k < 1 ? QColor(0, 0, 0, int(std::min(0.75, (1 - k) * 1.1) * 255))
                                      : QColor(255, 236, 200, int(std::min(0.45, (k - 1) * 0.9) * 255));
            p.setPen(Qt::NoPen);
            p.setBrush(wash);
            p.drawPolygon(l.poly);
            continue;
        }
        const QRectF r = l.poly.boundingRect();
        // Faces brighten a little towards their top edge, like bounced light.
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, scaled(l.colour, 1.07));
        g.setColorAt(1, scaled(l.colour, 0.9));
        p.setBrush(g);
        // Lit faces get a bright bevel along their edges, shaded ones a dark seam.
        const bool lit = l.colour.lightness() > shade(m.colour, {0, 0, 1}, m).lightness() * 0.8;
        // Without edges, a pen in the face's own colour still closes hairline gaps between
        // neighbouring faces.
        p.setPen(m.edges ? QPen(scaled(l.colour, lit ? 1.3 : 0.55), 0.4) : QPen(l.colour, 0.3));
        p.drawPolygon(l.poly);
        if (m.clean)
            continue;
        p.setPen(Qt::NoPen);
        p.setBrush(grimeBrush());
        p.drawPolygon(l.poly);
    }
}

void Stage::drawShadow(QPainter &p, const ShadowLayer &layer) const {
    if (layer.path.isEmpty())
        return;
    // Shadows are filled opaque into a device-size mask and blurred. They are then drawn at 0.62
    // opacity, with the transform reset because the mask is already in device pixels.
    QImage mask(img_.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.scale(scale_, scale_);
        m.fillPath(layer.path, QColor(0, 0, 0));
    }
    blur(mask, scale_);
    p.save();
    p.resetTransform();
    p.setOpacity(0.62);
    p.drawImage(0, 0, mask);
    p.restore();
}

// Each vertex slides along the light direction down to the plane at layer.h, while vertices below
// the plane stay put. With L.z = 0.5, a point 2 above the plane moves by 4L.
void Stage::add(const Solid &s, const Material &m, bool castsShadow) {
    if (castsShadow) {
        // Solids cast onto whichever plane shadowPlane set most recently.
        ShadowLayer &layer = shadows_.back();
        layer.path.setFillRule(Qt::WindingFill);
        const V3 L = cam_.light();
        for (const Face &f : s.faces) {
            QPolygonF poly;
            for (const V3 &q : f.pts) {
                const double above = std::max(0.0, q.z - layer.h);
                poly << cam_.at(q - L * (above / L.z));
            }
            layer.path.addPolygon(sameTurn(poly));
        }
    }
    // The solid and material are captured by value and drawn only when finish replays the steps.
    steps_.push_back([this, s, m](QPainter &p) { drawSolid(p, s, m); });
}

void Stage::addSorted(const std::vector<std::pair<Solid, Material>> &parts) {
    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Parts are ordered by the depth of their centres. Because add queues them in that order,
    // higher depth values paint over lower ones.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return cam_.depth(parts[a].first.centre()) < cam_.depth(parts[b].first.centre());
    });
    for (size_t i : order)
        add(parts[i].first, parts[i].second);
}

void Stage::decal(V3 o, V3 u, V3 v, const QPainterPath &path, const QColor &colour, bool lit, V3 out) {
    // Without an out hint, the normal is made to face the viewer. In either case a decal facing
    // away is dropped, and lit decals are shaded with Material's remaining defaults.
    V3 n = normalized(cross(u, v));
    const bool hinted = length(out) > 0;
    if (dot(n, hinted ? out : cam_.view()) < 0)
        n = n * -1.0;
    if (dot(n, cam_.view()) <= 0)
        return;
    const QColor c = lit ? shade(colour, n, Material{colour}) : colour;
    // The transform maps path x along u and path y along v, starting from o.
    const QTransform t = cam_.plane(o, u, v);
    steps_.push_back([path, c, t](QPainter &p) {
        p.save();
        p.setWorldTransform(t, true);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(path);
        p.restore();
    });
}

void Stage::glow(V3 at, double radius, const QColor &colour, double squash) {
    glow(cam_.at(at), radius, colour, squash);
}

void Stage::glow(QPointF c, double radius, const QColor &colour, double squash) {
    // Additive mixing is used. Alpha is full at the centre, a third at 0.35 of the radius and zero
    // at the rim, and squash flattens the disc vertically.
    steps_.push_back([c, radius, colour, squash](QPainter &p) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.translate(c);
        p.scale(1.0, squash);
        QRadialGradient g(QPointF(0, 0), radius);
        QColor mid = colour, clear = colour;
        mid.setAlpha(colour.alpha() / 3);
        clear.setAlpha(0);
        g.setColorAt(0, colour);
        g.setColorAt(0.35, mid);
        g.setColorAt(1, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), radius, radius);
        p.restore();
    });
}

void Stage::paint(const std::function<void(QPainter &)> &f) {
    // save and restore keep changes such as the composition mode from leaking into later steps.
    steps_.push_back([f](QPainter &p) {
        p.save();
        f(p);
        p.restore();
    });
}

void Stage::shadowPlane(double h) {
    shadows_.push_back({h, {}});
    // An index is stored rather than a reference because later push_backs can move the vector. The
    // step reads the layer during finish, after every later add has filled its path.
    const size_t index = shadows_.size() - 1;
    steps_.push_back([this, index](QPainter &p) { drawShadow(p, shadows_[index]); });
}

QImage Stage::finish(uint32_t seed, const QColor &frame) {
    {
        QPainter p(&img_);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale_, scale_);
        // Steps run in call order, in logical units. The painter is closed before the image-wide
        // vignette and grain.
        for (const auto &step : steps_)
            step(p);
    }
    vignette(img_, 0.5f);
    grain(img_, seed, 0.03f, scale_);
    // An invalid colour skips the frame. Otherwise five rectangles step one logical pixel inwards
    // with brightness factors 0.45, 1.35, 0.76, 0.64 and 0.5.
    if (frame.isValid()) {
        QPainter p(&img_);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale_, scale_);
        const QRectF outer(0, 0, kWidth, kHeight);
        for (int i = 0; i < 5; ++i) {
            const double k = i == 0 ? 0.45 : (i == 1 ? 1.35 : (i == 4 ? 0.5 : 1.0 - 0.12 * i));
            p.setPen(QPen(scaled(frame, k), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(outer.adjusted(0.5 + i, 0.5 + i, -0.5 - i, -0.5 - i));
        }
    }
    return img_;
}

} // namespace picgen::armory
