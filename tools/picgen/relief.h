// Embossed-metal rendering for the heraldry: shapes given in logical units
// (the picture's pixels at scale 1) are drawn as bevelled relief, lit from
// the upper left, on a floating-point canvas that is drawn oversampled and
// averaged down at the end.
#pragma once

#include "common.h"

#include <functional>

namespace picgen {

struct Material {
    Ramp ramp;             // colour by how much light a point catches, 0 dark .. 1 lit
    float shine = 0.6f;    // strength of the specular highlight
    float tightness = 12;  // its exponent: higher is a smaller, harder glint
    float mirror = 0.3f;   // how much of the surroundings the surface reflects
    float texture = 0.02f; // hammered-metal unevenness of the surface
};

Material silverMetal();
Material goldMetal();
Material ironMetal();
Material bronzeMetal();
Material enamel(Col base); // glossy coloured glass on metal
Material stone(Col base);  // matt carved stone

struct Relief {
    double bevel = 2;     // width of the sloped rim
    bool sunken = false;  // pressed in rather than raised
    QPainterPath grooves; // centre lines engraved into the surface
    double grooveWidth = 1;
    double grooveDepth = 0.7; // relative to the height of the bevel
    uint32_t seed = 1;
    QPainterPath clip; // if set, only this part of the shape is laid down

    // Adds engraved lines; width and depth apply to all of them.
    Relief &groove(const QPainterPath &lines, double width, double depth = 0.7) {
        grooves.addPath(lines);
        return grooving(width, depth);
    }
    Relief &grooving(double width, double depth = 0.7) {
        grooveWidth = width;
        grooveDepth = depth;
        return *this;
    }
    Relief &sink() {
        sunken = true;
        return *this;
    }
    Relief &seeded(uint32_t s) {
        seed = s;
        return *this;
    }
    Relief &clipped(const QPainterPath &region) {
        clip = region;
        return *this;
    }
};
inline Relief bevelled(double width) {
    Relief r;
    r.bevel = width;
    return r;
}

class Plate {
public:
    // A black picture of `size` logical units drawn `scale` times larger and
    // oversampled `oversample` times more.
    Plate(QSize size, int scale, int oversample);

    void raise(const QPainterPath &shape, const Material &m, const Relief &r);
    // Soft darkening cast by `shape` onto what is already drawn.
    void shadow(const QPainterPath &shape, QPointF offset, double softness, float opacity);
    // Soft light around `shape`, added to what is drawn.
    void glow(const QPainterPath &shape, const QColor &colour, double softness, float strength);
    // Every pixel's colour passed through `f(colour, logical position)`.
    void shade(const std::function<Col(Col, QPointF)> &f);

    QImage result() const; // averaged down to scale times the logical size

private:
    struct Field;
    Field coverage(const QPainterPath &logical, const QRect &box) const;
    QRect pixelBox(const QPainterPath &logical, double margin) const;

    QSize size_;
    int scale_, over_;
    double ppu_; // pixels per logical unit
    int w_, h_;
    std::vector<Col> px_;
};

// Returns `shape` shrunk by `by` on every side.
QPainterPath inset(const QPainterPath &shape, double by);

} // namespace picgen
