/*
 * Builds top-down terrain images from per-biome procedural fields. Each biome sampler maps a world
 * position and seed to a Sample: height, albedo, self-lit glow, gloss and a blocking weight, all
 * built from the shared noise helpers. renderTerrain first fills a whole field of samples for the
 * output size. A second pass then reads neighbouring samples for normals and shadow rays, so every
 * sample must exist before shading starts. That pass writes each colour pixel with its biome's
 * Lighting and the blocked mask, which TerrainMap::isFree later queries.
 */
#include "terrain.h"

#include <algorithm>
#include <functional>

namespace picgen {

namespace {

// What a sampler reports for one point, before lighting. A block value above 0.5 makes the pixel
// unstandable, and renderTerrain also blocks steep slopes on its own.
struct Sample {
    float h = 0.f; // height in world pixels
    Col albedo;
    Col glow; // self-lit colour (lava, furnace grates)
    // Weight of the narrow specular highlight; 0 leaves the surface matte.
    float gloss = 0.f;
    float block = 0.f;
};

// Per-biome light. Ambient is added everywhere, while sun is scaled by the diffuse term and by the
// shadow test.
struct Lighting {
    Col ambient;
    Col sun;
    // Serves twice: as the vertical part of the light vector and as how fast a shadow ray climbs
    // per world unit it travels.
    float elevation; // tangent of the sun's elevation angle
    // When false, the shadow march is skipped and every pixel counts as fully lit.
    bool shadows;
};

// One ardite shard per cell of a 10-pixel grid where the field allows: a
// pointed, six-sided crystal lying at its own angle. Its height falls off
// linearly from the ridge, so its faces are flat and the low sun lights one
// side and shades the other. Returns the height fraction (1 on the ridge).
float arditeShard(float x, float y, float field, uint32_t s, uint32_t &id) {
    constexpr float kCell = 10.f;
    // The full 3x3 block of cells is searched because a crystal centred in a neighbouring cell can
    // reach into this one.
    const int cx = int(std::floor(x / kCell)), cy = int(std::floor(y / kCell));
    float best = 0.f;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // A cell holds a shard only when its hash falls below 0.85 * field, so denser fields
            // hold more shards. Different seed offsets keep this draw apart from the position,
            // angle and size draws.
            if (hashUnit(gx, gy, s + 19) >= field * 0.85f)
                continue;
            // The centre is jittered within 0.15..0.85 of the cell, so it never sits on a cell
            // border.
            const float px = (float(gx) + 0.15f + 0.7f * hashUnit(gx, gy, s + 17)) * kCell;
            const float py = (float(gy) + 0.15f + 0.7f * hashUnit(gx, gy, s + 18)) * kCell;
            // An angle in [0, pi) is enough, because the absolute values below make the shape
            // symmetric under a half turn. The size is 3 to 5.5 pixels.
            const float a = hashUnit(gx, gy, s + 22) * 3.14159f,
                        size = kCell * (0.3f + 0.25f * hashUnit(gx, gy, s + 23));
            const float dx = x - px, dy = y - py;
            // u is the distance along the crystal's long axis and v the distance across it, both
            // measured in units of size.
            const float u = std::fabs(dx * std::cos(a) + dy * std::sin(a)) / size;
            const float v = std::fabs(-dx * std::sin(a) + dy * std::cos(a)) / size;
            // Taking the max of two linear distances gives a pointed six-sided outline. With v=0,
            // height reaches 0 at u≈1.67; with u=0, at v≈0.45. For example, u=1 and v=0.2 give
            // max(0.44, 0.82)=0.82, so the height is 0.18.
            const float d = std::max(v * 2.2f, u * 0.6f + v * 1.1f);
            // Keeps whichever overlapping shard is tallest. id is written only when a shard wins,
            // so the caller must set it beforehand.
            if (1.f - d > best) {
                best = 1.f - d;
                id = uint32_t(gx) * 73856093u ^ uint32_t(gy) * 19349663u;
            }
        }
    }
    // best starts at 0, so the result is 0 wherever no shard covers the point.
    return clamp01(best);
}

Sample desert(float x, float y, uint32_t s) {
    // A low-frequency warp bends the dune lines so they do not run straight.
    const float warp = fbm(x / 210.f, y / 210.f, s + 1, 4);
    // u counts dune wavelengths along a fixed direction, one per 64 pixels, shifted by the warp
    // terms.
    const float u = (x * 0.78f + y * 0.62f) / 64.f + warp * 4.f + fbm(x / 500.f, y / 500.f, s + 2, 3) * 3.f;
    // t is the phase within one dune. t=0.375 lands halfway up the windward slope; t=0.875 lands
    // halfway down the slip face.
    const float t = fract(u);
    // Long windward slope, short steep slip face: what makes dunes read as dunes.
    const float dune = t < 0.75f ? smoothstep(0.f, 1.f, t / 0.75f) : smoothstep(0.f, 1.f, (1.f - t) / 0.25f);
    // Crests die out along their length so the field breaks into separate dunes.
    const float along = (-x * 0.62f + y * 0.78f) / 120.f;
    // Using floor(u) as the second coordinate gives each dune row its own noise track, so
    // neighbouring crests break at different places.
    const float crest = smoothstep(0.3f, 0.7f, fbm(along, std::floor(u) * 0.37f + u * 0.15f, s + 15, 3));
    // Crest amplitude runs from 0.25 to 10: a 1..10 regional factor times a 0.25..1 crest factor.
    const float amp =
        (1.f + 9.f * smoothstep(0.25f, 0.75f, fbm(x / 230.f, y / 230.f, s + 3, 3))) * (0.25f + 0.75f * crest);
    const float ripple =
        std::sin((x * 0.35f - y * 0.94f) / 2.6f + fbm(x / 30.f, y / 30.f, s + 4, 3) * 9.f) * 0.3f;
    // The narrow 0.64..0.675 window gives the mesas almost vertical edges.
    const float plateau = smoothstep(0.64f, 0.675f, fbm(x / 170.f, y / 170.f, s + 7, 5));

    Sample out;
    // Ripples are suppressed on the plateaus.
    out.h = fbm(x / 140.f, y / 140.f, s + 5, 4) * 12.f + dune * amp + ripple * (1.f - plateau);
    static const Ramp sandRamp = {{0.f, rgb(150, 88, 44)},
                                  {0.45f, rgb(205, 134, 68)},
                                  {0.8f, rgb(226, 166, 98)},
                                  {1.f, rgb(240, 194, 130)}};
    Col sand = ramp(sandRamp, clamp01(dune * 0.55f + fbm(x / 45.f, y / 45.f, s + 8, 4) * 0.6f - 0.1f));
    // Ardite fields: where bedrock breaks through the sand, clusters of
    // faceted crystal shards stand up out of it.
    const float field = smoothstep(0.6f, 0.7f, fbm(x / 95.f, y / 95.f, s + 11, 5));
    const Col bedrock = rgb(84, 56, 46) * (0.8f + 0.4f * fbm(x / 9.f, y / 9.f, s + 12, 3));
    // Bedrock replaces at most 85% of the sand colour, so some sand tint always shows.
    sand = mix(sand, bedrock, field * 0.85f);
    uint32_t shardId = 0;
    // Skips the nine-cell shard search wherever no field is present.
    const float shard = field > 0.f ? arditeShard(x, y, field, s, shardId) : 0.f;
    if (plateau > 0.f) {
        // Plateau tops are raised by about 30 height units, which dwarfs the dunes.
        out.h += plateau * (30.f + fbm(x / 25.f, y / 25.f, s + 13, 3) * 5.f);
        static const Ramp rockRamp = {{0.f, rgb(112, 58, 36)},
                                      {0.3f, rgb(160, 92, 56)},
                                      {0.55f, rgb(128, 70, 44)},
                                      {0.8f, rgb(182, 120, 76)},
                                      {1.f, rgb(112, 58, 36)}};
        // fract(h / 9) repeats every 9 height units, so the cliff sides of mesas show horizontal
        // bands.
        const Col rock = ramp(rockRamp, fract(out.h / 9.f + fbm(x / 60.f, y / 60.f, s + 14, 3) * 0.6f)) *
                         (0.8f + 0.4f * fbm(x / 7.f, y / 7.f, s + 16, 3));
        out.albedo = mix(sand, rock, smoothstep(0.f, 0.35f, plateau));
        // Only the part of a plateau above 0.5 blocks; the lower toe of its edge stays walkable
        // unless slope blocks it.
        out.block = plateau;
    } else {
        out.albedo = sand;
    }
    if (shard > 0.f) {
        const Col ardite = rgb(255, 138, 36) * (0.75f + 0.5f * hashUnit(int(shardId & 0xffff), 7, s + 20));
        // Brightens toward a pale highlight with shard squared near the crest. The 0..0.08 edge
        // blend gives each shard a crisp rim against the sand.
        out.albedo = mix(out.albedo, mix(ardite, rgb(255, 214, 150), shard * shard * 0.6f),
                         smoothstep(0.f, 0.08f, shard));
        out.h += shard * 4.f;
        out.gloss = std::max(out.gloss, 0.9f * shard);
        // Glints are rare and appear only on the upper part of a shard.
        if (shard > 0.55f && hashUnit(int(x), int(y), s + 21) > 0.9f)
            out.glow = rgb(255, 170, 80) * 0.45f; // glints on the crystal faces
    }
    return out;
}

Sample badlands(float x, float y, uint32_t s) {
    const float r = ridged(x / 190.f, y / 190.f, s, 5);
    float h = r * 34.f + fbm(x / 45.f, y / 45.f, s + 1, 4) * 5.f;
    const float ht = h / 7.f;
    // Terraces in 7-unit steps. Within a step the ground stays flat until fract reaches 0.62, then
    // rises to the next level. For example, h=17.5 gives fract 0.5 and stays at 14; h=20.3 gives
    // fract 0.9 and becomes about 19.6.
    h = (std::floor(ht) + smoothstep(0.62f, 1.f, fract(ht))) * 7.f + fbm(x / 18.f, y / 18.f, s + 2, 3) * 0.6f;
    const float canyon =
        1.f - smoothstep(0.015f, 0.06f, std::fabs(fbm(x / 260.f, y / 260.f, s + 3, 4) - 0.5f));
    h -= canyon * 18.f;

    static const Ramp strata = {{0.f, rgb(92, 48, 34)},    {0.25f, rgb(150, 80, 50)},
                                {0.5f, rgb(178, 112, 72)}, {0.7f, rgb(138, 72, 46)},
                                {0.9f, rgb(196, 142, 98)}, {1.f, rgb(92, 48, 34)}};
    Sample out;
    // Strata colours repeat every 22 height units, wobbled by noise.
    Col c = ramp(strata, fract(h / 22.f + fbm(x / 60.f, y / 60.f, s + 4, 3) * 0.35f));
    c = mix(c, rgb(168, 126, 92), smoothstep(0.55f, 0.75f, fbm(x / 80.f, y / 80.f, s + 5, 4)) * 0.6f);
    c = mix(c, rgb(122, 88, 64), canyon);
    out.h = h;
    out.albedo = c * (0.9f + 0.2f * hashUnit(int(x), int(y), s + 6));
    // Only canyon floors block here; terrace risers get blocked later by the slope test.
    out.block = canyon > 0.6f ? 1.f : 0.f;
    return out;
}

Sample ice(float x, float y, uint32_t s) {
    const float rr = ridged(x / 110.f, y / 110.f, s + 2, 4);
    const float glacier = smoothstep(0.44f, 0.52f, fbm(x / 210.f, y / 210.f, s + 5, 4));
    const Cell big = voronoi(x / 48.f, y / 48.f, s + 6);
    const Cell small = voronoi(x / 16.f, y / 16.f, s + 7);
    // Only some cell borders crack open, so the sheet does not look tiled.
    const float crack = (1.f - smoothstep(0.f, 0.035f, big.f2 - big.f1)) *
                        smoothstep(0.45f, 0.6f, fbm(x / 60.f, y / 60.f, s + 13, 3));
    const float fine = (1.f - smoothstep(0.f, 0.03f, small.f2 - small.f1)) * 0.5f;
    const float drift =
        std::sin((x * 0.9f + y * 0.44f) / 5.5f + fbm(x / 40.f, y / 40.f, s + 3, 3) * 10.f) * 0.25f;

    Sample out;
    // Cubing the ridge value keeps only sharp peaks. Ice sheets replace the drift ripples with a
    // low base cut down by cracks.
    out.h = fbm(x / 160.f, y / 160.f, s, 5) * 16.f + rr * rr * rr * 14.f + drift * (1.f - glacier) +
            glacier * (1.5f - crack * 2.5f - fine * 0.4f);
    const Col snow = mix(rgb(188, 200, 220), rgb(232, 238, 247), fbm(x / 50.f, y / 50.f, s + 8, 4));
    Col blue = mix(rgb(140, 186, 220), rgb(198, 224, 242), fbm(x / 35.f, y / 35.f, s + 9, 4));
    // Each large cell gets its own slight brightness from its id.
    blue = blue * (0.9f + 0.2f * float(big.id & 0xff) / 255.f);
    blue = mix(blue, rgb(92, 142, 192), fine * 0.5f);
    blue = mix(blue, rgb(46, 88, 140), crack * 0.85f);
    Col c = mix(snow, blue, glacier);
    const float rock = smoothstep(0.62f, 0.72f, rr * fbm(x / 30.f, y / 30.f, s + 10, 3) * 1.6f);
    c = mix(c, rgb(116, 108, 104) * (0.7f + 0.6f * fbm(x / 6.f, y / 6.f, s + 12, 2)), rock * (1.f - glacier));
    out.albedo = c;
    out.gloss = glacier * 0.6f;
    // Glints appear on about 0.4% of snow pixels and never on glacier-dominated ones.
    if (glacier < 0.5f && hashUnit(int(x), int(y), s + 11) > 0.996f)
        out.glow = {0.3f, 0.3f, 0.3f}; // sun glints in fresh snow
    out.block = rock > 0.5f ? 1.f : 0.f;
    return out;
}

Sample industrial(float x, float y, uint32_t s) {
    constexpr float P = 56.f;
    const int cx = int(std::floor(x / P)), cy = int(std::floor(y / P));
    float lx = x - cx * P, ly = y - cy * P, pw = P, ph = P;
    int sub = 0;
    // Each 56-pixel plate is a whole plate (split ≥ 0.7), two halves side by side (< 0.35), or two
    // stacked halves.
    const float split = hashUnit(cx, cy, s);
    if (split < 0.35f) {
        pw = P / 2;
        if (lx >= pw) {
            lx -= pw;
            sub = 1;
        }
    } else if (split < 0.7f) {
        ph = P / 2;
        if (ly >= ph) {
            ly -= ph;
            sub = 1;
        }
    }
    // cx*2+sub gives each half plate its own hash key without colliding with the next cell's keys.
    const float ph01 = hashUnit(cx * 2 + sub, cy, s + 1);
    // d is the distance to the nearest edge of the current plate or half plate.
    const float d = std::min(std::min(lx, ly), std::min(pw - lx, ph - ly));

    Sample out;
    // Plates stand 1.2 high, with a bevel 0.5 to 3.5 pixels in from the edge.
    out.h = 1.2f * smoothstep(0.5f, 3.5f, d);
    // The brushed grain runs along x or along y, chosen per plate, by stretching the noise along
    // one axis.
    const float brushed =
        ph01 < 0.5f ? valueNoise(x / 45.f, y * 1.3f, s + 2) : valueNoise(x * 1.3f, y / 45.f, s + 2);
    Col c = mix(rgb(66, 72, 80), rgb(112, 116, 118), ph01) * (0.85f + 0.3f * brushed);
    // Starts above the 1.8 radius so that, without a near corner, no rivet is drawn. Rivets sit 5
    // pixels in from each corner.
    float rivet = 9.f;
    for (float ax : {5.f, pw - 5.f})
        for (float ay : {5.f, ph - 5.f})
            rivet = std::min(rivet, std::hypot(lx - ax, ly - ay));
    if (rivet < 1.8f)
        out.h += 0.7f * std::sqrt(1.f - (rivet / 1.8f) * (rivet / 1.8f));
    // ph01 picks the plate's finish: below 0.22 tread plate, 0.22..0.3 grating (only more than 4
    // pixels from an edge), above 0.95 hazard stripes near the edges.
    if (ph01 < 0.22f) { // tread plate
        const float u = fract(lx / 8.f) - 0.5f, v = fract(ly / 8.f) - 0.5f;
        // Alternates the bar direction between neighbouring 8-pixel tiles like a checkerboard.
        const bool across = ((int(lx / 8.f) + int(ly / 8.f)) & 1) != 0;
        const float a = std::fabs(across ? u : v), b = std::fabs(across ? v : u);
        // The descending smoothstep edges make each bar a short raised strip, narrow in a and
        // longer in b.
        out.h += 0.5f * smoothstep(0.16f, 0.08f, a) * smoothstep(0.38f, 0.3f, b);
    } else if (ph01 < 0.3f && d > 4.f) { // grating over a furnace
        // Holes cover 55% of each 5-pixel period on both axes.
        if (fract(lx / 5.f) < 0.55f && fract(ly / 5.f) < 0.55f) {
            out.h -= 0.8f;
            c = rgb(14, 12, 12);
            // Only gratings with ph01 below 0.26 glow; the rest stay dark.
            if (ph01 < 0.26f)
                out.glow = rgb(150, 52, 10) * (0.5f + 0.5f * fbm(x / 20.f, y / 20.f, s + 3, 3));
        }
    } else if (ph01 > 0.95f && d < 8.f) {
        // Diagonal stripes with a 14-pixel period, alternating every 7.
        c = fract((x + y) / 14.f) < 0.5f ? rgb(206, 162, 34) : rgb(32, 30, 28);
    }
    // The +0.07 makes rust gather within 5 pixels of plate edges.
    const float rust = smoothstep(0.56f, 0.68f, fbm(x / 70.f, y / 70.f, s + 9, 5) + (d < 5.f ? 0.07f : 0.f));
    static const Ramp rustRamp = {{0.f, rgb(88, 44, 22)}, {0.5f, rgb(140, 70, 30)}, {1.f, rgb(172, 98, 48)}};
    c = mix(c, ramp(rustRamp, fbm(x / 12.f, y / 12.f, s + 10, 3)), rust * 0.9f);
    c = c * (1.f - 0.55f * smoothstep(0.6f, 0.75f, fbm(x / 40.f, y / 40.f, s + 13, 4))); // oil and soot
    if (d < 1.f)
        c = c * 0.25f; // seam between plates
    out.albedo = c;
    // Rust dulls the metal's highlight.
    out.gloss = 0.35f * (1.f - rust);
    return out;
}

Sample lava(float x, float y, uint32_t s) {
    const Cell v = voronoi(x / 34.f, y / 34.f, s + 2);
    const float crack = 1.f - smoothstep(0.f, 0.07f, v.f2 - v.f1);
    const float w = fbm(x / 90.f, y / 90.f, s + 5, 3) * 60.f;
    // rv is the distance from the 0.5 contour of a warped noise. Rivers lie below 0.01 to 0.022,
    // and the scorched banks reach out to 0.12.
    const float rv = std::fabs(fbm((x + w) / 300.f, (y - w) / 300.f, s + 4, 4) - 0.5f);
    const float river = 1.f - smoothstep(0.01f, 0.022f, rv);
    const float near = 1.f - smoothstep(0.03f, 0.12f, rv);

    Sample out;
    const float ground = fbm(x / 130.f, y / 130.f, s, 5) * 12.f + ridged(x / 70.f, y / 70.f, s + 1, 4) * 6.f;
    // The river surface is flattened to height 2 whatever the ground is around it.
    out.h = lerpf(ground - crack * 1.5f, 2.f, river);
    Col basalt = mix(rgb(22, 20, 20), rgb(60, 54, 52), fbm(x / 25.f, y / 25.f, s + 6, 4));
    basalt = basalt * (0.9f + 0.2f * float(v.id & 0xff) / 255.f) * (1.f - 0.4f * crack);
    basalt = mix(basalt, rgb(98, 92, 88), smoothstep(0.6f, 0.72f, fbm(x / 110.f, y / 110.f, s + 7, 4)));
    basalt = mix(basalt, rgb(72, 32, 22), near * 0.35f);
    const Cell crust = voronoi(x / 15.f, y / 15.f, s + 8);
    // seam is 1 on crust borders and wherever the noise mask is low. It drops below 1 only inside
    // crust plates where the mask is high.
    const float seam = 1.f - smoothstep(0.f, 0.3f, crust.f2 - crust.f1) *
                                 smoothstep(0.4f, 0.7f, fbm(x / 40.f, y / 40.f, s + 10, 3));
    static const Ramp lavaRamp = {
        {0.f, rgb(160, 30, 4)}, {0.5f, rgb(255, 104, 10)}, {1.f, rgb(255, 226, 110)}};
    const Col molten = ramp(lavaRamp, clamp01(fbm(x / 20.f, y / 20.f, s + 9, 4) + seam * 0.5f - 0.2f));
    out.albedo = mix(basalt, rgb(40, 22, 16), river);
    // Molten rock glows only inside rivers. Cracks glow orange only close to a river.
    out.glow = molten * (river * (0.45f + 0.75f * seam)) + rgb(255, 70, 10) * (crack * 0.7f * near);
    out.block = river;
    return out;
}

Sample swamp(float x, float y, uint32_t s) {
    constexpr float waterLevel = 7.f;
    const float tuft = valueNoise(x / 2.2f, y / 2.2f, s + 3);
    float h = fbm(x / 150.f, y / 150.f, s, 5) * 16.f + fbm(x / 25.f, y / 25.f, s + 1, 3) * 1.5f;
    static const Ramp grassRamp = {
        {0.f, rgb(36, 60, 28)}, {0.4f, rgb(62, 90, 38)}, {0.7f, rgb(94, 112, 52)}, {1.f, rgb(128, 126, 70)}};
    Sample out;
    // Below the water level the result is a flat, glossy, blocking water surface returned early.
    // Above it, the ground is grass.
    if (h < waterLevel) {
        const float depth = waterLevel - h;
        // Water darkens over its first 3 units of depth.
        Col c = mix(rgb(50, 70, 54), rgb(14, 28, 30), smoothstep(0.f, 3.f, depth));
        const float algae = smoothstep(0.6f, 0.7f, fbm(x / 20.f, y / 20.f, s + 4, 4));
        c = mix(c, rgb(74, 104, 42) * (0.8f + 0.3f * tuft), algae);
        out.h = waterLevel + valueNoise(x / 3.f, y / 6.f, s + 5) * 0.15f;
        out.albedo = c;
        // Algae removes both the gloss and the sky reflection.
        out.gloss = 0.9f * (1.f - algae);
        out.glow = rgb(30, 40, 46) * (1.f - algae); // sky reflected in open water
        out.block = 1.f;
        return out;
    }
    Col c = ramp(grassRamp, fbm(x / 60.f, y / 60.f, s + 2, 4)) * (0.8f + 0.35f * tuft);
    // Mud covers a bank up to 1.2 units above the water.
    c = mix(c, rgb(70, 56, 36), 1.f - smoothstep(0.f, 1.2f, h - waterLevel));
    out.h = h + (tuft - 0.5f) * 0.8f;
    out.albedo = c;
    return out;
}

Sample steppe(float x, float y, uint32_t s) {
    const float rr = ridged(x / 120.f, y / 120.f, s + 1, 4);
    // Bare rock appears only on the higher ridges.
    const float rock = smoothstep(0.64f, 0.76f, rr * (0.6f + 0.6f * fbm(x / 40.f, y / 40.f, s + 2, 3)));
    Sample out;
    out.h =
        fbm(x / 150.f, y / 150.f, s, 5) * 14.f + rock * 6.f * rr + valueNoise(x / 2.f, y / 2.f, s + 3) * 0.4f;
    static const Ramp ground = {{0.f, rgb(92, 80, 60)}, {0.5f, rgb(112, 110, 72)}, {1.f, rgb(130, 124, 88)}};
    Col c = ramp(ground, fbm(x / 50.f, y / 50.f, s + 4, 4));
    c = mix(c, rgb(104, 104, 110) * (0.8f + 0.4f * fbm(x / 8.f, y / 8.f, s + 5, 2)), rock);
    out.albedo = c * (0.88f + 0.24f * hashUnit(int(x), int(y), s + 6));
    out.block = rock > 0.6f ? 1.f : 0.f;
    return out;
}

// Green lowland with rivers, lakes and a coast; woods are a canopy of
// round crowns so they catch the light tree by tree.
Sample temperate(float x, float y, uint32_t s) {
    constexpr float waterLevel = 6.f;
    const float w = fbm(x / 110.f, y / 110.f, s + 5, 3) * 70.f;
    // The 900 scale makes rivers here sparser and longer than the lava rivers.
    const float rv = std::fabs(fbm((x + w) / 900.f, (y - w) / 900.f, s + 4, 4) - 0.5f);
    // The river is the narrow core; valley is a wider band around it.
    const float river = 1.f - smoothstep(0.007f, 0.013f, rv);
    const float valley = 1.f - smoothstep(0.006f, 0.04f, rv);
    const float tuft = valueNoise(x / 1.8f, y / 1.8f, s + 3);
    // The large -14 offset pushes broad lowlands below the water level, which creates lakes and
    // coast.
    float h = fbm(x / 700.f, y / 700.f, s + 11, 4) * 44.f - 14.f + fbm(x / 220.f, y / 220.f, s, 5) * 12.f +
              ridged(x / 160.f, y / 160.f, s + 1, 4) * 4.f;
    // Valleys cap the height at 7.5 before the river cuts 6 deeper. Where both are 1, height is at
    // most 1.5, so every river core becomes water.
    h = lerpf(h, std::min(h, waterLevel + 1.5f), valley) - river * 6.f;

    Sample out;
    if (h < waterLevel) {
        const float depth = waterLevel - h;
        Col c = mix(rgb(58, 118, 120), rgb(14, 48, 92), smoothstep(0.f, 5.f, depth));
        out.h = waterLevel + valueNoise(x / 2.5f, y / 7.f, s + 9) * 0.12f;
        out.albedo = c;
        out.gloss = 0.8f;
        // The sky reflection builds up over the first 2 units of depth.
        out.glow = rgb(26, 44, 66) * smoothstep(0.f, 2.f, depth); // sky reflected in open water
        out.block = 1.f;
        return out;
    }
    static const Ramp grassRamp = {{0.f, rgb(52, 96, 34)},
                                   {0.45f, rgb(78, 130, 44)},
                                   {0.75f, rgb(112, 150, 58)},
                                   {1.f, rgb(146, 160, 82)}};
    Col c = ramp(grassRamp, fbm(x / 70.f, y / 70.f, s + 2, 4)) * (0.86f + 0.26f * tuft);
    // Sand covers the shore up to 1.6 units above the water.
    const float shore = 1.f - smoothstep(0.4f, 1.6f, h - waterLevel);
    c = mix(c, rgb(196, 178, 128) * (0.9f + 0.2f * tuft), shore);
    // Tufts are added after the water test, so they cannot change where the water lies.
    h += (tuft - 0.5f) * 0.5f;

    // Woods stay off shores and thin out in valleys.
    const float wood =
        smoothstep(0.56f, 0.62f, fbm(x / 140.f, y / 140.f, s + 6, 5)) * (1.f - shore) * (1.f - valley * 0.7f);
    if (wood > 0.f) {
        const Cell crown = voronoi(x / 6.5f, y / 6.5f, s + 7);
        // The dome is 1 at a cell centre and reaches 0 at f1 ≈ 0.79, which gives each crown a
        // round cap.
        const float dome = std::sqrt(std::max(0.f, 1.f - crown.f1 * crown.f1 * 1.6f));
        const Col leaf = mix(rgb(22, 62, 26), rgb(48, 96, 34), float(crown.id & 0xff) / 255.f);
        // Trees add 3 to 6.5 height, so they cast shadows.
        h += wood * (3.f + 3.5f * dome);
        c = mix(c, leaf * (0.8f + 0.3f * dome), smoothstep(0.f, 0.4f, wood));
    }
    out.h = h;
    out.albedo = c;
    out.block = wood > 0.5f ? 1.f : 0.f;
    return out;
}

// clang-format off
Lighting lightingFor(Biome b) {
    // Every enum value has a case. The trailing return only catches values outside the enum.
    switch (b) {
    case Biome::Desert: return {{0.52f, 0.42f, 0.40f}, {1.0f, 0.92f, 0.80f}, 0.8f, true};
    case Biome::Badlands: return {{0.46f, 0.40f, 0.40f}, {1.0f, 0.92f, 0.82f}, 0.6f, true};
    case Biome::Ice: return {{0.50f, 0.58f, 0.76f}, {0.82f, 0.82f, 0.80f}, 0.6f, true};
    case Biome::Industrial: return {{0.42f, 0.42f, 0.46f}, {0.95f, 0.90f, 0.82f}, 0.8f, false};
    case Biome::Lava: return {{0.34f, 0.27f, 0.27f}, {0.75f, 0.65f, 0.6f}, 0.6f, true};
    case Biome::Swamp: return {{0.42f, 0.48f, 0.45f}, {0.95f, 0.95f, 0.85f}, 0.65f, true};
    case Biome::Steppe: return {{0.45f, 0.45f, 0.48f}, {0.95f, 0.93f, 0.86f}, 0.6f, true};
    case Biome::Temperate: return {{0.44f, 0.48f, 0.54f}, {1.0f, 0.96f, 0.88f}, 0.75f, true};
    }
    return {{0.5f, 0.5f, 0.5f}, {1.f, 1.f, 1.f}, 0.6f, false};
}
// clang-format on

std::function<Sample(float, float, uint32_t)> samplerFor(Biome b) {
    // Each case returns a plain function wrapped in std::function; the fallback is desert.
    switch (b) {
    case Biome::Desert:
        return desert;
    case Biome::Badlands:
        return badlands;
    case Biome::Ice:
        return ice;
    case Biome::Industrial:
        return industrial;
    case Biome::Lava:
        return lava;
    case Biome::Swamp:
        return swamp;
    case Biome::Steppe:
        return steppe;
    case Biome::Temperate:
        return temperate;
    }
    return desert;
}

} // namespace

// Checks points on a 2-pixel lattice inside the disc. Any point off the image counts as blocked.
// For example, r=3 tests offsets -3, -1, 1 and 3 but skips the corners such as (3,3), since 18 >
// 9.
bool TerrainMap::isFree(QPointF p, double r) const {
    const int w = image.width(), h = image.height();
    for (double dy = -r; dy <= r; dy += 2.0) {
        for (double dx = -r; dx <= r; dx += 2.0) {
            if (dx * dx + dy * dy > r * r)
                continue;
            const int x = int(p.x() + dx), y = int(p.y() + dy);
            if (x < 0 || y < 0 || x >= w || y >= h || blocked[size_t(y) * w + x] > 0.5f)
                return false;
        }
    }
    return true;
}

TerrainMap renderTerrain(Biome biome, QSize size, uint32_t seed, float zoom, QPointF origin, int scale) {
    // From here on, size is the real output size, scale times the requested size.
    size *= scale;
    const int w = size.width(), h = size.height();
    // step converts pixel distances into world units, both for gradients and for how fast shadow
    // rays climb.
    const float step = zoom / float(scale); // world units per pixel
    const auto sampler = samplerFor(biome);
    const Lighting light = lightingFor(biome);
    std::vector<Sample> field(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            field[size_t(y) * w + x] = sampler(float(origin.x()) + logicalPixel(x, scale) * zoom,
                                               float(origin.y()) + logicalPixel(y, scale) * zoom, seed);

    // Clamping repeats edge samples, so gradients at the border use a one-sided difference that
    // comes out halved.
    auto height = [&](int x, int y) {
        return field[size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)].h;
    };
    // Once a shadow ray climbs above the highest ground nothing can block it.
    float highest = -1e30f;
    for (const Sample &sm : field)
        highest = std::max(highest, sm.h);
    // Direction towards the sun (up-left), normalised in 3D.
    const float hx = -float(kShadowDx), hy = -float(kShadowDy);
    const float hl = std::hypot(hx, hy);
    const float lx = hx / hl, ly = hy / hl;
    // Builds a unit vector from the horizontal direction plus elevation. For elevation 0.8, norm ≈
    // 1.281 and L[2] ≈ 0.625.
    const float norm = std::sqrt(1.f + light.elevation * light.elevation);
    const float L[3] = {lx / norm, ly / norm, light.elevation / norm};
    // H is the half vector between the light and a viewer looking straight down, as used for Blinn
    // highlights.
    float H[3] = {L[0], L[1], L[2] + 1.f};
    const float hn = std::sqrt(H[0] * H[0] + H[1] * H[1] + H[2] * H[2]);
    for (float &c : H)
        c /= hn;

    TerrainMap map;
    map.image = QImage(size, QImage::Format_RGB32);
    map.blocked.assign(size_t(w) * h, 0.f);
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(map.image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const Sample &sm = field[size_t(y) * w + x];
            // Central differences give the height slope per world unit, not per pixel.
            const float gx = (height(x + 1, y) - height(x - 1, y)) / (2.f * step);
            const float gy = (height(x, y + 1) - height(x, y - 1)) / (2.f * step);
            const float nl = std::sqrt(gx * gx + gy * gy + 1.f);
            const float n[3] = {-gx / nl, -gy / nl, 1.f / nl};
            // Dividing by L[2] makes flat ground, where n=(0,0,1), get exactly 1.
            const float diff = std::max(0.f, n[0] * L[0] + n[1] * L[1] + n[2] * L[2]) / L[2];
            float lit = 1.f;
            if (light.shadows) {
                // Shadows reach 90 map pixels, however finely the map is drawn.
                for (int t = 1; t < 90 * scale; ++t) {
                    const int sx = int(std::lround(x + lx * t)), sy = int(std::lround(y + ly * t));
                    // After t pixels the ray has travelled t*step world units and risen elevation
                    // per unit.
                    const float ray = sm.h + t * step * light.elevation;
                    // Rays that leave the image count as unblocked, so edge pixels take no shadow
                    // from off-map ground.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || ray >= highest)
                        break;
                    if (height(sx, sy) > ray) {
                        // Shadowed pixels keep 25% of the sun for both diffuse light and
                        // highlight.
                        lit = 0.25f;
                        break;
                    }
                }
            }
            const float shine =
                std::pow(std::max(0.f, n[0] * H[0] + n[1] * H[1] + n[2] * H[2]), 60.f) * sm.gloss;
            const Col shade = light.ambient + light.sun * (0.62f * diff * lit);
            row[x] = toRgb(sm.albedo * shade + light.sun * (shine * lit) + sm.glow);
            // A gradient magnitude above √2.5 ≈ 1.58 height per world unit counts as a cliff.
            const bool steep = gx * gx + gy * gy > 2.5f;
            map.blocked[size_t(y) * w + x] = (sm.block > 0.5f || steep) ? 1.f : 0.f;
        }
    }
    return map;
}

} // namespace picgen
