/*
 * Turns an Emblem, a list of embossed parts in design units, into pixels on a Plate, and supplies
 * the geometry helpers the beasts are built from. fitInto gives the design-to-logical transform;
 * drawEmblem maps each part through it in list order and scales bevels, grooves, shadows and glow
 * by the transform's linear factor. silhouette merges every part into one outline, and
 * appendMapped copies parts under another transform. spline, tube, feather, polyline, polygon,
 * circle and mirrored produce the paths that the Parts hold.
 */
#include "heraldry.h"

#include <algorithm>

namespace picgen {

void drawEmblem(Plate &plate, const Emblem &emblem, const QTransform &to) {
    // The linear scale of the transform: a uniform scale of 0.5 has determinant 0.25, so k = 0.5.
    const double k = std::sqrt(std::abs(to.determinant()));
    for (const Part &part : emblem) {
        const QPainterPath shape = to.map(part.shape);
        if (part.shadow > 0) {
            // With a clip set, only the clipped part of the shape throws a shadow; its offset and
            // blur both grow with k.
            const QPainterPath caster =
                part.relief.clip.isEmpty() ? shape : shape.intersected(to.map(part.relief.clip));
            plate.shadow(caster, QPointF(0.6, 1.0) * part.shadow * k, part.shadow * k, 0.65f);
        }
        Relief r = part.relief;
        // Below a logical pixel a bevel cannot be seen; keep a minimum so
        // the small copies still read as raised metal.
        r.bevel = std::max(0.7, r.bevel * k);
        r.grooveWidth = std::max(0.45, r.grooveWidth * k);
        QPainterPath grooves = part.relief.grooves;
        // Tested on the unscaled width: a groove width of 1.4 at k = 0.5 gives 0.7, so the fine
        // lines are dropped rather than drawn as smudge.
        if (!part.fine.isEmpty() && part.relief.grooveWidth * k >= 0.9)
            grooves.addPath(part.fine);
        r.grooves = to.map(grooves);
        r.clip = to.map(part.relief.clip);
        plate.raise(shape, part.material, r);
        if (part.glow.isValid())
            plate.glow(shape, part.glow, std::max(1.5, 4 * k), 0.8f);
    }
}

void appendMapped(Emblem &emblem, const Emblem &parts, const QTransform &t) {
    for (Part p : parts) {
        p.shape = t.map(p.shape);
        p.relief.grooves = t.map(p.relief.grooves);
        p.relief.clip = t.map(p.relief.clip);
        p.fine = t.map(p.fine);
        emblem.push_back(p);
    }
}

// simplified() merges the overlapping outlines left by the repeated unions into one shape.
QPainterPath silhouette(const Emblem &emblem) {
    QPainterPath all;
    for (const Part &part : emblem)
        all = all.united(part.shape);
    return all.simplified();
}

QTransform fitInto(const QRectF &design, const QRectF &target) {
    // The smaller ratio keeps the whole design inside; 250 × 158 into 121 × 75 gives min(0.484,
    // 0.475) = 0.475.
    const double k = std::min(target.width() / design.width(), target.height() / design.height());
    QTransform t;
    // QTransform applies these in reverse to points: the design centre goes to the origin, is
    // scaled, then moved to the target centre.
    t.translate(target.center().x(), target.center().y());
    t.scale(k, k);
    t.translate(-design.center().x(), -design.center().y());
    return t;
}

// ---- geometry ----------------------------------------------------------------------
QPolygonF spline(const QPolygonF &pts, int steps) {
    QPolygonF out;
    // Clamping the neighbour indices repeats the end points, so the curve starts and ends exactly
    // on the first and last input points.
    const int n = int(pts.size());
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts[std::max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1],
                      p3 = pts[std::min(n - 1, i + 2)];
        // Output is (n − 1) × steps + 1 points: each span contributes t = 0 up to but not
        // including 1, and the last point is appended after the loop.
        for (int s = 0; s < steps; ++s) {
            const double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            out << 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                          (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
        }
    }
    out << pts.back();
    return out;
}

QPainterPath tube(const QPolygonF &centre, const std::function<double(double)> &width, bool roundStart,
                  bool roundEnd) {
    // Cumulative arc length at each sample, so width() is evaluated at the fraction of the true
    // length rather than of the sample count.
    std::vector<double> along{0};
    for (int i = 1; i < centre.size(); ++i)
        along.push_back(along.back() +
                        std::hypot(centre[i].x() - centre[i - 1].x(), centre[i].y() - centre[i - 1].y()));
    QPolygonF left, right;
    for (int i = 0; i < centre.size(); ++i) {
        // The normal comes from the chord between neighbours, clamped to the sample itself at each
        // end.
        const QPointF d = centre[std::min(int(centre.size()) - 1, i + 1)] - centre[std::max(0, i - 1)];
        const double len = std::hypot(d.x(), d.y());
        const QPointF nrm = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 1);
        const double half = width(along[size_t(i)] / along.back()) / 2;
        left << centre[i] + nrm * half;
        // Prepending reverses the right side, so left + right walks out along one edge and back
        // along the other as one closed outline.
        right.prepend(centre[i] - nrm * half);
    }
    QPainterPath path = polygon(left + right);
    if (roundStart)
        path.addPath(circle(centre.front(), width(0) / 2));
    if (roundEnd)
        path.addPath(circle(centre.back(), width(1) / 2));
    // Winding fill makes the round caps merge with the band when simplified.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

QPainterPath polyline(const QPolygonF &pts) {
    QPainterPath path;
    path.moveTo(pts.front());
    for (int i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    return path;
}

QPainterPath polygon(const QPolygonF &pts) {
    QPainterPath path;
    path.addPolygon(pts);
    path.closeSubpath();
    return path;
}

QPainterPath circle(QPointF c, double r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QPainterPath feather(QPointF root, QPointF tip, double width) {
    const QPointF d = tip - root;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    const double h = width / 2;
    // The root is 0.7 of the width across; the sides bulge to about 1.1 and 1.05 of half the width
    // before meeting in a point at the tip.
    QPainterPath path(root + n * h * 0.7);
    path.cubicTo(root + u * len * 0.45 + n * h * 1.1, tip - u * len * 0.18 + n * h, tip);
    path.cubicTo(tip - u * len * 0.25 - n * h * 0.9, root + u * len * 0.4 - n * h * 1.05, root - n * h * 0.7);
    path.closeSubpath();
    return path;
}

QPainterPath mirrored(const QPainterPath &path, double axis) {
    QTransform t;
    // Applied to points as a scale then a translate: x' = 2·axis − x, so with axis 125, x = 130
    // maps to 120.
    t.translate(2 * axis, 0);
    t.scale(-1, 1);
    return t.map(path);
}

QPolygonF mirrored(const QPolygonF &pts, double axis) {
    QPolygonF out;
    for (QPointF p : pts)
        out << QPointF(2 * axis - p.x(), p.y());
    return out;
}

} // namespace picgen
