// Emblems as lists of embossed parts in their own design units, so one
// drawing serves every size it is shown at.
#pragma once

#include "relief.h"

#include <QTransform>

#include <functional>
#include <vector>

namespace picgen {

struct Part {
    Part(QPainterPath s, Material m, Relief r, QPainterPath f = {}, double cast = 0)
        : shape(std::move(s)), material(std::move(m)), relief(std::move(r)), fine(std::move(f)),
          shadow(cast) {}
    QPainterPath shape;
    Material material;
    Relief relief;
    QPainterPath fine; // engraving shown only where there is room for it
    double shadow = 0; // length of the shadow cast on what lies below, 0 for none
    QColor glow;       // light the part gives off, if valid
};
using Emblem = std::vector<Part>;

// Draws the parts, mapped by `to` (design units to logical units).
void drawEmblem(Plate &plate, const Emblem &emblem, const QTransform &to);
// Appends `parts` to `emblem`, mapped by `t`.
void appendMapped(Emblem &emblem, const Emblem &parts, const QTransform &t);
// Everything the emblem covers, in design units.
QPainterPath silhouette(const Emblem &emblem);
// Maps the box `design` centred into `target`, keeping its proportions.
QTransform fitInto(const QRectF &design, const QRectF &target);

// ---- the houses' beasts (design boxes in brackets) -------------------------
Emblem hawkEmblem();  // House Corvane, wings spread (250 x 158)
Emblem ramEmblem();   // House Drakmoor, ram's head on a lozenge (250 x 250)
Emblem snakeEmblem(); // House Sylthe, coiled snake (250 x 192)
QRectF hawkBox();
QRectF ramBox();
QRectF snakeBox();

// Pixel-drawn icons of the great houses: 0 Corvane (30 x 18), 1 Drakmoor
// (25 x 25), 2 Sylthe (24 x 25), each pixel `scale` times larger.
QImage makeHouseIcon(int house, int scale);

// Official artwork of a great house (0 Corvane, 1 Drakmoor, 2 Sylthe),
// 640 x 480 at scale 1.
QImage makeHouseArt(int house, int scale);

enum class SubHouse { Quor, Kethri, Guild, Valgard, Vessari };
// A sub-house's emblem on its violet diamond, 100 x 100 at scale 1.
QImage makeSubHouseEmblem(SubHouse which, int scale);

// ---- geometry helpers --------------------------------------------------------
// Smooth curve through `pts` (Catmull-Rom), `steps` samples per span.
QPolygonF spline(const QPolygonF &pts, int steps = 12);
// Band along `centre` whose width at fraction s of its length is width(s).
QPainterPath tube(const QPolygonF &centre, const std::function<double(double)> &width, bool roundStart = true,
                  bool roundEnd = true);
// Open polyline as a path (for grooves).
QPainterPath polyline(const QPolygonF &pts);
QPainterPath polygon(const QPolygonF &pts);
QPainterPath circle(QPointF c, double r);
// Leaf-shaped feather from `root` to `tip`.
QPainterPath feather(QPointF root, QPointF tip, double width);
// Mirror image across the vertical line x = axis.
QPainterPath mirrored(const QPainterPath &path, double axis);
QPolygonF mirrored(const QPolygonF &pts, double axis);

} // namespace picgen
