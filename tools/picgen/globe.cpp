// The four worlds as seen from orbit: a lit sphere with relief, clouds,
// night lights and an atmosphere rim, on a starfield. All four share the
// framing and the sun direction so they sit well side by side.
#include "common.h"
#include "worlds.h"

#include <functional>

namespace picgen {

namespace {

constexpr int kW = 121, kH = 112;
constexpr float kCx = 60.5f, kCy = 56.f, kR = 45.f;

struct V3 {
    float x = 0, y = 0, z = 0;
    V3 operator+(const V3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(float k) const { return {x * k, y * k, z * k}; }
};
float dot(const V3 &a, const V3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 normalized(const V3 &v) {
    const float l = std::sqrt(dot(v, v));
    return l > 1e-6f ? v * (1.f / l) : V3{0, 0, 1};
}

// Textures live on the sphere itself, so a 3D noise avoids both the seam
// and the pinched poles a latitude/longitude map would show.
float noise3(const V3 &p, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    auto fade = [](float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); };
    const float u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
    auto h = [&](int i, int j, int k) {
        return hashUnit(ix + i, iy + j, seed ^ (uint32_t(iz + k) * 0x27D4EB2Du));
    };
    const float a = lerpf(lerpf(h(0, 0, 0), h(1, 0, 0), u), lerpf(h(0, 1, 0), h(1, 1, 0), u), v);
    const float b = lerpf(lerpf(h(0, 0, 1), h(1, 0, 1), u), lerpf(h(0, 1, 1), h(1, 1, 1), u), v);
    return lerpf(a, b, w);
}

float fbm3(V3 p, uint32_t seed, int octaves) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise3(p, seed + uint32_t(i) * 1013u);
        norm += amp;
        amp *= 0.5f;
        // Turn between octaves so lattice planes never line up.
        p = {1.2f * p.x - 1.6f * p.z + 3.1f, 1.4f * p.y + 1.2f * p.z - 7.7f,
             1.6f * p.x + 1.2f * p.z + 0.9f * p.y};
    }
    return sum / norm;
}

// A thin line where a smooth field crosses its middle value: canyons, cracks, roads.
float contour(float field, float width) {
    return 1.f - smoothstep(width * 0.35f, width, std::fabs(field - 0.5f));
}

V3 warpOf(const V3 &p, uint32_t seed, float freq) {
    return V3{fbm3(p * freq, seed, 3), fbm3(p * freq, seed + 31, 3), fbm3(p * freq, seed + 67, 3)} -
           V3{0.5f, 0.5f, 0.5f};
}

struct Surface {
    Col albedo;
    float height = 0.f;   // relief, in sphere radii
    Col lights;           // self-lit (city lights)
    Col fires;            // self-lit by day as well: foundry fires glowing through smoke
    float specular = 0.f; // how mirror-like (open water, smooth ice)
    float cloud = 0.f;    // cover of the cloud or smog layer
};

struct Look {
    uint32_t seed;
    float tilt, spin; // orientation of the globe, radians
    Col sun;
    Col atmosphere;
    float atmStrength;
    float rimWidth; // thickness of the glow outside the disc, logical pixels
    float bump;
    Col cloudColour;
    Col nebula;
    std::function<Surface(const V3 &, uint32_t)> surface;
};

Surface vhoral(const V3 &p, uint32_t s) {
    const V3 q = p + warpOf(p, s + 1, 1.8f) * 0.5f;
    const float base = fbm3(q * 2.2f, s + 2, 5);
    const float rock = smoothstep(0.54f, 0.64f, base);
    // One great rift with side canyons feeding it, rather than a net of lines.
    const float riftField = fbm3(p * 1.3f + V3{0.3f, 0.1f, 0.f}, s + 3, 3);
    const float reach = smoothstep(0.25f, 0.4f, fbm3(p * 1.1f, s + 11, 2));
    const float rift = contour(riftField, 0.03f) * reach;
    const float shoulder = contour(riftField, 0.07f) * reach;
    const float branch = contour(fbm3(q * 2.6f, s + 4, 3), 0.022f) * shoulder;
    const float canyon = std::max(rift, branch * 0.9f);
    const float duneU = dot(p, V3{0.55f, 0.8f, 0.25f}) * 14.f + fbm3(p * 3.f, s + 5, 3) * 5.f;
    const float t = fract(duneU);
    const float dune = t < 0.75f ? t / 0.75f : (1.f - t) / 0.25f;
    const float erg = smoothstep(0.45f, 0.62f, fbm3(p * 2.1f, s + 6, 4)) * (1.f - rock);

    static const Ramp sand = {{0.f, rgb(176, 110, 54)}, {0.5f, rgb(218, 154, 80)}, {1.f, rgb(242, 198, 130)}};
    Col c = ramp(sand, clamp01(fbm3(p * 5.f, s + 7, 4) * 1.3f - 0.15f + erg * (dune - 0.5f) * 0.35f));
    // Red bedrock flats, where the ardite lies.
    c = mix(c, rgb(190, 92, 42), smoothstep(0.6f, 0.7f, fbm3(p * 3.f, s + 8, 4)) * 0.5f);
    const Col stone = mix(rgb(116, 62, 38), rgb(162, 100, 60), fbm3(p * 9.f, s + 9, 3));
    c = mix(c, stone, rock * 0.8f);
    c = mix(c, rgb(128, 72, 42), shoulder * 0.35f);
    c = mix(c, rgb(70, 34, 22), canyon);

    Surface out;
    out.albedo = c;
    out.height = base * 0.06f + rock * 0.012f - canyon * 0.03f - shoulder * 0.01f + dune * erg * 0.003f;
    return out;
}

Surface miravel(const V3 &p, uint32_t s) {
    const V3 q = p + warpOf(p, s + 1, 1.4f) * 0.7f;
    const float c = fbm3(q * 1.7f, s + 4, 6);
    constexpr float shore = 0.6f; // oceans cover most of the world
    const float polar = smoothstep(0.82f, 0.9f, std::fabs(p.y) + (fbm3(p * 6.f, s + 5, 3) - 0.5f) * 0.16f);
    Surface out;
    if (c < shore) {
        const float depth = smoothstep(shore, shore - 0.08f, c);
        out.albedo = mix(rgb(40, 132, 176), rgb(8, 34, 104), depth);
        out.specular = 1.f;
    } else {
        const float e = (c - shore) / 0.25f;
        Col land = mix(rgb(54, 136, 40), rgb(104, 160, 56), fbm3(p * 7.f, s + 6, 3));
        land = mix(land, rgb(26, 86, 32), smoothstep(0.5f, 0.62f, fbm3(p * 4.f, s + 7, 4)) * 0.8f); // forest
        land = mix(land, rgb(128, 116, 82), smoothstep(0.5f, 0.8f, e));                             // uplands
        land = mix(land, rgb(210, 210, 200), smoothstep(0.85f, 1.f, e)); // snowy peaks
        out.albedo = land;
        out.height = 0.01f + e * 0.05f + fbm3(p * 12.f, s + 8, 3) * e * 0.03f;
    }
    out.albedo = mix(out.albedo, rgb(236, 242, 246), polar);
    out.specular *= 1.f - polar;
    const V3 wind = p + warpOf(p * 1.3f, s + 9, 2.2f) * 1.1f;
    out.cloud = smoothstep(0.6f, 0.75f, fbm3(wind * 2.3f, s + 10, 6)) * 0.85f;
    return out;
}

Surface torrak(const V3 &p, uint32_t s) {
    // A world of soot under smoke: it must read as the darkest of the four even on its day side.
    const V3 q = p + warpOf(p, s + 1, 1.6f) * 0.6f;
    const float c = fbm3(q * 1.8f, s + 4, 6);
    const float soot = smoothstep(0.48f, 0.44f, c); // dried, blackened sea beds
    Col ground = mix(rgb(44, 40, 38), rgb(70, 64, 58), fbm3(p * 8.f, s + 5, 3));
    ground = mix(ground, rgb(92, 88, 84), smoothstep(0.6f, 0.7f, c)); // bare slag ranges
    ground = mix(ground, rgb(18, 16, 16), soot);
    const float land = 1.f - soot;
    const float cities = smoothstep(0.46f, 0.64f, fbm3(p * 6.f, s + 6, 3)) * land;
    const float blocks = smoothstep(0.45f, 0.72f, fbm3(p * 28.f, s + 7, 2));
    const float roads = contour(fbm3(p * 4.f, s + 8, 3), 0.025f) * land;
    // Furnaces: sparse white-hot points among the foundry districts.
    const float furnaces = smoothstep(0.74f, 0.82f, fbm3(p * 40.f, s + 11, 2)) * cities;
    ground = mix(ground, rgb(84, 50, 34), cities * 0.6f); // rust of the foundry districts
    Surface out;
    out.albedo = ground;
    out.height = c * 0.04f + smoothstep(0.6f, 0.72f, c) * 0.03f;
    out.lights = rgb(255, 140, 36) * (cities * (0.7f + 1.8f * blocks) + roads * 0.9f + land * blocks * 0.3f) +
                 rgb(255, 236, 170) * (furnaces * 3.f);
    out.fires = rgb(255, 110, 24) * (furnaces * 1.1f + cities * blocks * 0.1f);
    // Smoke covers nearly all of it, thickest in ragged latitude bands.
    const V3 wind = p + warpOf(p, s + 9, 2.5f) * 0.4f;
    const float band = std::sin(wind.y * 12.f) * 0.5f + (fbm3(wind * 2.6f, s + 10, 5) - 0.5f) * 0.8f;
    out.cloud = 0.5f + smoothstep(-0.2f, 0.5f, band) * 0.42f;
    return out;
}

Surface ostra(const V3 &p, uint32_t s) {
    const V3 q = p + warpOf(p, s + 1, 1.2f) * 0.35f;
    Col c = mix(rgb(240, 245, 252), rgb(178, 206, 232), smoothstep(0.4f, 0.66f, fbm3(p * 2.2f, s + 2, 5)));
    c = mix(c, rgb(138, 172, 210),
            smoothstep(0.62f, 0.74f, fbm3(p * 3.4f, s + 3, 4)) * 0.7f); // bare blue ice
    // Long fractures in a few directions, each family fading in and out.
    const float a = fbm3(q * 1.2f, s + 4, 3);
    const float major = contour(a, 0.02f) * smoothstep(0.35f, 0.5f, fbm3(p * 1.3f, s + 12, 2));
    const float halo = contour(a, 0.06f) * smoothstep(0.35f, 0.5f, fbm3(p * 1.3f, s + 12, 2));
    const float minor =
        contour(fbm3(q * 2.4f, s + 5, 3), 0.016f) * smoothstep(0.45f, 0.6f, fbm3(p * 1.7f, s + 13, 2));
    c = mix(c, rgb(150, 180, 214), halo * 0.6f);
    c = mix(c, rgb(66, 100, 150), std::max(major, minor * 0.75f));
    Surface out;
    out.albedo = c;
    out.height = fbm3(p * 4.f, s + 7, 4) * 0.02f - major * 0.015f - minor * 0.01f + halo * 0.006f;
    out.specular = 0.35f;
    return out;
}

Look lookOf(World world) {
    switch (world) {
    case World::Vhoral:
        return {1301, 0.35f,           0.9f,  {1.08f, 1.f, 0.9f}, rgb(236, 176, 112), 0.45f, 3.f, 1.6f,
                {},   rgb(60, 30, 16), vhoral};
    case World::Miravel:
        return {1402,   -0.3f, 0.8f, {1.05f, 1.03f, 1.f}, rgb(96, 160, 255),
                0.9f,   4.5f,  1.2f, rgb(250, 252, 255),  rgb(14, 24, 60),
                miravel};
    case World::TorrakPrime:
        return {1503,  0.5f, 3.2f, {0.9f, 0.82f, 0.72f}, rgb(118, 92, 70),
                0.45f, 3.f,  1.4f, rgb(58, 52, 48),      rgb(30, 16, 12),
                torrak};
    case World::OstraVelis:
        return {1604, -0.45f,          5.3f, {0.74f, 0.82f, 0.96f}, rgb(170, 214, 255), 0.38f, 3.f, 1.2f,
                {},   rgb(12, 24, 44), ostra};
    }
    return lookOf(World::Vhoral);
}

// Sun from the upper left, far enough round that a crescent of night shows.
const V3 kSun = normalized({-0.7f, -0.42f, 0.54f});

void paintSpace(QImage &img, int scale, const Look &look) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const float lx = (x + 0.5f) / scale, ly = (y + 0.5f) / scale;
            const float cloud = smoothstep(0.5f, 0.85f, fbm(lx / 38.f, ly / 30.f, look.seed + 90, 5));
            row[x] = toRgb(look.nebula * (cloud * 0.45f));
        }
    }
    Rng rng(look.seed + 91);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 80; ++i) {
        const QPointF at(rng.range(0, kW), rng.range(0, kH));
        const double b = std::pow(rng.uniform(), 2.5);
        const int tint = rng.below(3);
        const QColor c(tint == 0 ? 200 : 255, 230 + tint * 8, tint == 2 ? 200 : 255, int(60 + 195 * b));
        p.setBrush(c);
        const double r = 0.35 + 0.45 * b;
        p.drawEllipse(at, r, r);
        if (b > 0.75) { // the odd bright star gets a small glint
            p.setPen(QPen(QColor(c.red(), c.green(), c.blue(), 110), 0.4));
            p.drawLine(at - QPointF(2.2, 0), at + QPointF(2.2, 0));
            p.drawLine(at - QPointF(0, 2.2), at + QPointF(0, 2.2));
            p.setPen(Qt::NoPen);
        }
    }
}

struct Frame {
    float cosT, sinT, cosS, sinS;
    V3 toWorld(const V3 &n) const {
        const V3 a{n.x * cosT - n.y * sinT, n.x * sinT + n.y * cosT, n.z};
        return {a.x * cosS + a.z * sinS, a.y, -a.x * sinS + a.z * cosS};
    }
};

// Normal tilted by the relief: heights sampled a little way along the two
// screen tangents give the slope.
V3 bumped(const V3 &n, float h0, const Look &look, const Frame &f) {
    const float e = 0.01f;
    const V3 tx = normalized(V3{1, 0, 0} - n * n.x), ty = normalized(V3{0, 1, 0} - n * n.y);
    const float hx = look.surface(f.toWorld(normalized(n + tx * e)), look.seed).height;
    const float hy = look.surface(f.toWorld(normalized(n + ty * e)), look.seed).height;
    const float k = look.bump / e;
    return normalized(n - (tx * ((hx - h0) * k) + ty * ((hy - h0) * k)));
}

Col shadeDisc(const V3 &n, const Look &look, const Frame &f) {
    const Surface sf = look.surface(f.toWorld(n), look.seed);
    const V3 nb = bumped(n, sf.height, look, f);
    const float ndl = dot(n, kSun);
    const float day = smoothstep(-0.06f, 0.08f, ndl);
    const float diff = std::max(0.f, dot(nb, kSun)) * day;
    Col c = sf.albedo * look.sun * (diff * 1.05f + 0.025f);
    const V3 half = normalized(kSun + V3{0, 0, 1});
    const float glint = std::pow(std::max(0.f, dot(n, half)), 40.f) * sf.specular * day;
    c = c + look.sun * (glint * 0.35f);
    c = mix(c, look.cloudColour * look.sun * (std::max(0.f, ndl) * 1.05f + 0.02f), sf.cloud);
    const float night = 1.f - smoothstep(-0.08f, 0.12f, ndl);
    c = c + sf.lights * (night * (1.f - 0.6f * sf.cloud)) + sf.fires * (1.f - 0.5f * sf.cloud);
    // Looking through more air towards the limb.
    const float fres = std::pow(1.f - n.z, 2.2f);
    const float airLit = smoothstep(-0.25f, 0.45f, ndl);
    c = mix(c, look.atmosphere * airLit, clamp01(fres * look.atmStrength * 0.75f));
    return c + look.atmosphere * (look.atmStrength * 0.04f * airLit);
}

Col shadeHalo(float dx, float dy, float r, const Look &look) {
    // Falls off slowly into space and within a pixel or so inside the limb.
    const float d = (r - 1.f) * kR;
    const float fall = d >= 0.f ? std::exp(-d / look.rimWidth) : 0.6f * std::exp(d / 1.2f);
    const float ndl = (dx * kSun.x + dy * kSun.y) / std::max(r, 1e-3f);
    const float lit = smoothstep(-0.35f, 0.5f, ndl);
    return look.atmosphere * (fall * look.atmStrength * lit);
}

} // namespace

QImage makeWorldFromSpace(World world, int scale) {
    const Look look = lookOf(world);
    const Frame frame{std::cos(look.tilt), std::sin(look.tilt), std::cos(look.spin), std::sin(look.spin)};
    QImage img(kW * scale, kH * scale, QImage::Format_RGB32);
    paintSpace(img, scale, look);
    // Surface detail is finer than a pixel, so each pixel averages a few samples.
    constexpr int kSub = 3;
    for (int y = 0; y < img.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            auto offset = [&](float px, float py) {
                return QPointF((px / scale - kCx) / kR, (py / scale - kCy) / kR);
            };
            const QPointF mid = offset(x + 0.5f, y + 0.5f);
            const float r = float(std::hypot(mid.x(), mid.y()));
            if (r > 1.f + 8.f * look.rimWidth / kR)
                continue;
            Col disc;
            int inside = 0;
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    const QPointF d = offset(x + (i + 0.5f) / kSub, y + (j + 0.5f) / kSub);
                    const float r2 = float(d.x() * d.x() + d.y() * d.y());
                    if (r2 >= 1.f)
                        continue;
                    disc = disc + shadeDisc(V3{float(d.x()), float(d.y()), std::sqrt(1.f - r2)}, look, frame);
                    ++inside;
                }
            }
            const float cover = float(inside) / (kSub * kSub);
            const Col c = fromRgb(row[x]) * (1.f - cover) + disc * (1.f / (kSub * kSub)) +
                          shadeHalo(float(mid.x()), float(mid.y()), r, look);
            row[x] = toRgb(c);
        }
    }
    return img;
}

} // namespace picgen
