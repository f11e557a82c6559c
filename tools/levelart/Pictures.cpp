// Original pixel art for the levels. Sizes stay between 16 and 48 pixels a side, so a
// picture builds at most a couple of thousand blocks and fits the play field unscaled.
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace levelart {

namespace {

float dist(float x0, float y0, float x1, float y1) {
    return std::hypot(x0 - x1, y0 - y1);
}

// A tiny deterministic hash, so scattered details (stars, grass) are the same every run.
uint32_t hash(int x, int y) {
    // The casts to unsigned make the multiplications wrap in a defined way. The shifts fold high
    // bits into the low ones, which matter most to callers that take a small remainder such as % 5
    // or % 37.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

Canvas heart() {
    Canvas c(24, 22);
    const Rgba base = rgb(0xdc1e3c), dark = rgb(0x9e1230), light = rgb(0xff6f8a);
    c.fillWhere(
        [](float x, float y) {
            // The implicit heart curve (u² + v² - 1)³ - u²v³ <= 0, with v flipped because y grows
            // downwards. On the centre line u is 0, so the test is |v| <= 1: the heart runs from y
            // = 3.3, the notch, to y = 21.1, the tip.
            float u = (x - 12.0f) / 10.8f * 1.16f;
            float v = (12.2f - y) / 10.2f * 1.15f;
            float a = u * u + v * v - 1;
            return a * a * a - u * u * v * v * v <= 0;
        },
        [&](int x, int y) { return x + y > 31 ? dark : base; });
    c.outline(rgb(0x6a0a1e));
    c.ellipse(7.5f, 6.0f, 2.6f, 1.8f, light);
    c.set(6, 6, rgb(0xffffff));
    c.set(7, 5, rgb(0xffffff));
    return c;
}

Canvas mushroom() {
    Canvas c(16, 16);
    // One character per pixel, 16 to a row, so a character's column is its x. 'k' and 'K' share a
    // colour but draw the edge and the inner marks, so either can be recoloured alone.
    c.stamp(
        {
            ".....kkkkkk.....",
            "...kkRRWWRRkk...",
            "..kRRRWWWWRRRk..",
            ".kRWWRRWWRRRRRk.",
            ".kWWWWRRRRRWWRk.",
            "kRWWWWRRRRWWWWRk",
            "kRRWWRRRRRWWWWDk",
            "kRRRRRWWWRRWWDDk",
            "kDRRRWWWWWRRDDDk",
            ".kkDDDDDDDDDDkk.",
            "...kSSSSSSSSk...",
            "...kSSKSSKSSk...",
            "...kSSKSSKSsk...",
            "...kSSSSSSSsk...",
            "....kSSSSSsk....",
            ".....kkkkkk.....",
        },
        {{'k', rgb(0x3a1a12)},
         {'R', rgb(0xe53b2f)},
         {'D', rgb(0xa82418)},
         {'W', rgb(0xfff4e6)},
         {'S', rgb(0xf6dcb4)},
         {'s', rgb(0xd9b98d)},
         {'K', rgb(0x3a1a12)}});
    return c;
}

Canvas alien() {
    // A round-headed visitor with antennae, three eyes and dangling tentacles.
    Canvas c(16, 16);
    c.stamp(
        {
            "..y..........y..",
            "...g........g...",
            "....g......g....",
            ".....gggggg.....",
            "...gggggggggg...",
            "..gggLgggLgggg..",
            ".ggLKKLgLKKLggg.",
            ".ggLKKLgLKKLggg.",
            "gggggLgggLgggggg",
            "gggggggLLgggggdg",
            "ggmmmmmmmmmmmmgg",
            ".ggmmmmmmmmmmgg.",
            "..gg.gg..gg.gg..",
            "..g..g....g..g..",
            ".gg..gg..gg..gg.",
            "g.....g..g.....g",
        },
        {{'g', rgb(0x52d273)},
         {'d', rgb(0x2f9e4f)},
         {'y', rgb(0xffe45c)},
         {'L', rgb(0xd9ffe4)},
         {'K', rgb(0x14281b)},
         {'m', rgb(0x2f9e4f)}});
    return c;
}

Canvas fish() {
    Canvas c(32, 20);
    const Rgba body = rgb(0xf98b2b), belly = rgb(0xffc97a), fin = rgb(0xe0601c), stripe = rgb(0xfdf8f0);
    // The fins go first so that the body covers their roots, and a single outline() then follows
    // the joint silhouette.
    c.polygon({{23, 10}, {31.5f, 2.5f}, {29, 10}, {31.5f, 17.5f}}, fin);
    c.polygon({{9, 4.5f}, {14, 0.5f}, {20, 1.5f}, {19, 5}}, fin);
    c.polygon({{13, 15}, {17, 19.5f}, {19, 15}}, fin);
    c.fillWhere(
        [](float x, float y) {
            return std::pow((x - 14) / 11.0f, 2.0f) + std::pow((y - 10) / 6.8f, 2.0f) <= 1;
        },
        [&](int x, int y) {
            // The stripes are three pixels wide, x = 9 to 11 and 16 to 18. They are tested before
            // the belly, so they run the full height of the body.
            if (std::abs(x - 10) <= 1 || std::abs(x - 17) <= 1) return stripe;
            return y >= 12 ? belly : body;
        });
    c.outline(rgb(0x7a3410));
    c.set(6, 8, rgb(0xffffff));
    c.set(7, 8, rgb(0xffffff));
    c.set(6, 9, rgb(0xffffff));
    c.set(7, 9, rgb(0x101018));
    c.set(4, 12, rgb(0x7a3410));
    c.set(5, 12, rgb(0x7a3410));
    // Bubbles, half see-through.
    c.set(1, 4, rgb(0xbfe8ff, 140));
    c.set(2, 1, rgb(0xbfe8ff, 110));
    return c;
}

Canvas catFace() {
    Canvas c(28, 24);
    const Rgba fur = rgb(0x9a9aa8), darkFur = rgb(0x6d6d7c), pink = rgb(0xf4a4b8);
    c.polygon({{3.5f, 11}, {4, 0.5f}, {12, 6}}, fur);
    c.polygon({{24.5f, 11}, {24, 0.5f}, {16, 6}}, fur);
    c.fillWhere(
        [](float x, float y) {
            return std::pow((x - 14) / 11.0f, 2.0f) + std::pow((y - 14) / 9.6f, 2.0f) <= 1;
        },
        [&](int x, int y) { return (y < 9 && (x == 11 || x == 14 || x == 17)) ? darkFur : fur; });
    c.outline(rgb(0x3c3c48));
    c.polygon({{5.5f, 8}, {5.5f, 3}, {9.5f, 6.5f}}, pink);
    c.polygon({{22.5f, 8}, {22.5f, 3}, {18.5f, 6.5f}}, pink);
    // The centres lie at .5 so that the cast hits the middle column: 9.5 gives column 9, whose
    // centre is 9.5. The pupil fills that column and the glint sits one to its left.
    for (float ex : {9.5f, 18.5f}) {
        c.ellipse(ex, 13, 2.2f, 2.6f, rgb(0x8ed34a));
        c.rect(static_cast<int>(ex), 12, static_cast<int>(ex), 14, rgb(0x101010));
        c.set(static_cast<int>(ex) - 1, 11, rgb(0xffffff));
    }
    c.rect(13, 17, 14, 17, pink);
    c.set(13, 18, rgb(0x3c3c48));
    c.set(14, 18, rgb(0x3c3c48));
    c.set(12, 19, rgb(0x3c3c48));
    c.set(15, 19, rgb(0x3c3c48));
    const Rgba whisker = rgb(0xf2f2f2);
    // The whiskers cross transparent pixels out to columns 0 and 27, so they have to follow
    // outline() to keep their colour.
    c.line(7, 17, 0, 16, whisker);
    c.line(7, 19, 0, 20, whisker);
    c.line(20, 17, 27, 16, whisker);
    c.line(20, 19, 27, 20, whisker);
    return c;
}

Canvas tree() {
    Canvas c(24, 32);
    const Rgba bark = rgb(0x7a4b28), barkDark = rgb(0x5a3519);
    c.rect(10, 19, 13, 31, bark);
    c.rect(8, 30, 15, 31, bark);
    c.outline(rgb(0x3a2210));
    c.rect(12, 20, 12, 29, barkDark);
    // The crown gets its own canvas so that outline() also draws its lower edge where it overlaps
    // the trunk. On one canvas those pixels would touch bark, not transparency, and get no line.
    Canvas crown(24, 32);
    const Rgba leaf = rgb(0x3f9e43), leafLight = rgb(0x74c95a), leafDark = rgb(0x2b7335);
    auto inCanopy = [](float x, float y) {
        return dist(x, y, 12, 9.5f) <= 8.2f || dist(x, y, 6.5f, 14.5f) <= 5.6f ||
               dist(x, y, 17.5f, 14.5f) <= 5.6f;
    };
    crown.fillWhere(inCanopy, [&](int x, int y) {
        // The same as x + y < 14, the upper left of the canopy: (8, 5) is light, (9, 5) is not.
        if ((x - 12) + (y - 9) < -7) return leafLight;
        if (y > 15) return leafDark;
        return leaf;
    });
    crown.outline(rgb(0x1c4d22));
    // Each apple is two pixels, the red one at (x, y) and a lighter one directly above it.
    for (auto [x, y] : {std::pair{8, 9}, {15, 6}, {12, 13}, {18, 12}, {5, 15}, {14, 17}}) {
        crown.set(x, y, rgb(0xe0302a));
        crown.set(x, y - 1, rgb(0xff8a7a));
    }
    c.overlay(crown);
    return c;
}

Canvas house() {
    Canvas c(24, 24);
    // The gradient reaches its end colour at row 20, exactly where the grass loop below starts to
    // overwrite it. The sky fills the canvas, so all 24 x 24 = 576 pixels count as blocks.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            c.set(x, y, mix(rgb(0x6fb8ff), rgb(0xcde9ff), static_cast<float>(y) / 20.0f));
    for (int y = 20; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            c.set(x, y, hash(x, y) % 5 == 0 ? rgb(0x4c9a3a) : rgb(0x6cc04f));
    // Smoke blended onto the sky, so the picture stays fully opaque.
    // Copied out of the binding first: Clang 14 cannot capture a structured binding in a lambda.
    for (auto [bx, by, br] : {std::tuple{17.0f, 1.5f, 1.6f}, {19.5f, 0.5f, 1.2f}}) {
        const float cx = bx, cy = by, r = br;
        // The paint function reads the same canvas it is filling, so it mixes with whatever was
        // drawn there before: 30% of the sky stays visible.
        c.fillWhere([&](float x, float y) { return dist(x, y, cx, cy) <= r; },
                    [&](int x, int y) { return mix(c.get(x, y), rgb(0xf4f4f4), 0.7f); });
    }
    // Painted from back to front: the roof has to come after the chimney and the walls to cover
    // the chimney's foot and the top of the walls.
    c.rect(16, 3, 17, 7, rgb(0x9c4a35));
    c.rect(4, 11, 19, 20, rgb(0xf3dba6));
    c.rect(4, 20, 19, 20, rgb(0xcfb27a));
    c.polygon({{1.5f, 11.5f}, {12, 2.5f}, {22.5f, 11.5f}}, rgb(0xc8473a));
    for (int x = 3; x <= 20; x += 3)
        c.set(x, 10, rgb(0x8e2c22));
    c.rect(10, 14, 13, 20, rgb(0x8a5530));
    c.set(12, 17, rgb(0xffd23f));
    // Each window is four pixels square, with a white upright in its second column and a white bar
    // in its second row.
    for (int wx : {5, 15}) {
        c.rect(wx, 13, wx + 3, 16, rgb(0x9fd7ff));
        c.rect(wx + 1, 13, wx + 1, 16, rgb(0xffffff));
        c.rect(wx, 14, wx + 3, 14, rgb(0xffffff));
    }
    return c;
}

Canvas rocket() {
    Canvas c(20, 36);
    const Rgba hull = rgb(0xe8e9ee), hullShade = rgb(0xb4b8c6), nose = rgb(0xe03a3a),
               finColor = rgb(0xc62d2d);
    c.polygon({{6, 18}, {1, 27}, {1, 30}, {6.5f, 26}}, finColor);
    c.polygon({{14, 18}, {19, 27}, {19, 30}, {13.5f, 26}}, finColor);
    c.fillWhere(
        [](float x, float y) {
            // The ellipse alone would reach y = 29.5. The cut at 27.5 keeps row 27, whose centre
            // is exactly there, and gives the hull a flat base with the flame starting in row 28.
            return y <= 27.5f && std::pow((x - 10) / 4.8f, 2.0f) + std::pow((y - 15) / 14.5f, 2.0f) <= 1;
        },
        [&](int x, int y) {
            if (y < 8) return nose;
            return x >= 12 ? hullShade : hull;
        });
    c.outline(rgb(0x3a3d4a));
    c.rect(8, 26, 11, 27, rgb(0x5a5d6a));
    c.ellipse(10, 13, 3.2f, 3.2f, rgb(0x5a5d6a));
    c.ellipse(10, 13, 2.2f, 2.2f, rgb(0x5ab4f0, 170)); // see-through glass
    c.set(9, 12, rgb(0xffffff, 200));
    c.rect(10, 19, 10, 23, finColor);
    // The flame fades out downwards.
    c.fillWhere(
        [](float x, float y) {
            return y >= 28 && std::pow((x - 10) / 3.0f, 2.0f) + std::pow((y - 28) / 7.8f, 2.0f) <= 1;
        },
        [](int x, int y) {
            // t grows from 0 in row 28 to 0.875 in row 35, so alpha falls from 255 to 99. The
            // bright core is columns 9 and 10, whose centres lie 0.5 from the axis; column 8 is
            // 1.5 away and turns orange.
            float t = static_cast<float>(y - 28) / 8.0f;
            Rgba core = std::abs(static_cast<float>(x) + 0.5f - 10) < 1.3f ? rgb(0xffe866) : rgb(0xff9a2e);
            core.a = static_cast<uint8_t>(std::lround(255 * (1 - 0.7f * t)));
            return core;
        });
    return c;
}

Canvas flower() {
    Canvas c(32, 32);
    const Rgba stem = rgb(0x3f9a3a), leaf = rgb(0x5cbf4a);
    c.rect(15, 18, 16, 31, stem);
    c.polygon({{15, 25}, {10, 20.5f}, {5.5f, 22}, {9.5f, 26.5f}}, leaf);
    c.polygon({{16.5f, 22}, {21.5f, 17.5f}, {26, 19}, {22, 23.5f}}, leaf);
    c.outline(rgb(0x1f5a1c));
    c.line(9, 23, 14, 25, rgb(0x2f7a2a));
    c.line(17, 22, 23, 19, rgb(0x2f7a2a));
    const float cx = 16, cy = 11;
    // A separate canvas, as for the crown in tree(), so that the petals get their own outline over
    // the stem.
    Canvas bloom(32, 32);
    bloom.fillWhere(
        [&](float x, float y) {
            // |cos(2.5 th)| repeats every 72 degrees, which makes five petals, with the edge
            // moving between 5.5 and 10.5 from the centre. Both ends of the atan2 range give the
            // same value, so no seam shows on the left.
            float d = dist(x, y, cx, cy), th = std::atan2(y - cy, x - cx);
            return d <= 5.5f + 5.0f * std::abs(std::cos(2.5f * th));
        },
        [&](int x, int y) {
            // Paint functions receive whole pixel positions, unlike the shape test, so 0.5 is
            // added to measure from the pixel's centre.
            float d = dist(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, cx, cy);
            return d < 6 ? rgb(0xff9ccd) : rgb(0xe8559e);
        });
    bloom.outline(rgb(0x8a1f5c));
    bloom.ellipse(cx, cy, 3.4f, 3.4f, rgb(0xffcf33));
    for (auto [x, y] : {std::pair{15, 10}, {17, 11}, {15, 12}, {17, 9}})
        bloom.set(x, y, rgb(0xe08a10));
    c.overlay(bloom);
    return c;
}

Canvas sailboat() {
    Canvas c(32, 32);
    // The sky gradient is scaled to end at row 22, where the water loop takes over.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            c.set(x, y, mix(rgb(0x8fd0ff), rgb(0xffe2b8), static_cast<float>(y) / 22.0f));
    c.ellipse(25, 6, 3.6f, 3.6f, rgb(0xffd64a));
    c.ellipse(6, 5, 3.5f, 1.6f, rgb(0xffffff));
    c.ellipse(9, 4, 2.4f, 1.6f, rgb(0xffffff));
    for (int y = 22; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            c.set(x, y,
                  (x + 2 * y) % 7 == 0
                      ? rgb(0x6fc3f0)
                      : mix(rgb(0x2f86d0), rgb(0x1b4f91), static_cast<float>(y - 22) / 10.0f));
    c.polygon({{2.5f, 20.5f}, {29.5f, 20.5f}, {25, 26.5f}, {7, 26.5f}}, rgb(0x8a5230));
    c.rect(5, 21, 26, 21, rgb(0xfaf3e3));
    // The mast is column 16. The sails end at 15.5 and begin at 17.5, so neither covers it
    // although both are drawn later.
    c.rect(16, 3, 16, 20, rgb(0x5a3820));
    c.polygon({{15.5f, 4.5f}, {15.5f, 19.5f}, {4.5f, 19.5f}}, rgb(0xfbfbf5));
    c.polygon({{17.5f, 6.5f}, {17.5f, 19.5f}, {26.5f, 19.5f}}, rgb(0xf1e2c2));
    c.polygon({{16.5f, 2.5f}, {21, 3.5f}, {16.5f, 5}}, rgb(0xe23b3b));
    return c;
}

Canvas skull() {
    Canvas c(20, 22);
    const Rgba bone = rgb(0xf1ebdc), boneShade = rgb(0xc9c0ac), hole = rgb(0x231a26);
    c.fillWhere(
        [](float x, float y) {
            // A round cranium joined to a square jaw. The limits sit on pixel centres, so the jaw
            // takes columns 4 to 15 and reaches row 21, the last one.
            return dist(x, y, 10, 9) <= 9.2f || (y >= 12 && y <= 21.5f && x >= 4.5f && x <= 15.5f);
        },
        [&](int x, int) { return x >= 14 ? boneShade : bone; });
    c.outline(rgb(0x4a4150));
    c.ellipse(6.5f, 10, 2.6f, 2.9f, hole);
    c.ellipse(13.5f, 10, 2.6f, 2.9f, hole);
    c.set(6, 10, rgb(0xff4a4a));
    c.set(13, 10, rgb(0xff4a4a));
    c.polygon({{8.7f, 15.6f}, {10, 12.5f}, {11.3f, 15.6f}}, hole);
    // Teeth: odd columns are gaps and even ones bone, closed below by a solid dark row.
    for (int x = 6; x <= 13; ++x)
        c.set(x, 18, x % 2 ? hole : bone);
    c.rect(6, 19, 13, 19, hole);
    c.line(12, 1, 14, 4, rgb(0x8a8070));
    c.set(15, 5, rgb(0x8a8070));
    return c;
}

Canvas ghost() {
    Canvas c(24, 26);
    const Rgba sheet = rgb(0xeef2ff, 205), edge = rgb(0x9aa6d6, 230);
    c.fillWhere(
        [](float x, float y) {
            // The upper part is a half disc of radius 10. At y = 11 it is as wide as the straight
            // sides below, x = 2 to 22, so the two parts join without a step.
            if (y < 11) return dist(x, y, 12, 11) <= 10;
            if (x < 2 || x > 22) return false;
            // A wavy hem: four scallops.
            float phase = std::fmod(x - 2, 5.0f);
            // The phase runs from 0 to 5 four times across the 20-pixel width. At x = 4.5 it is
            // 2.5, the sine is 1 and the hem drops to 25; at x = 2.5 it is 0.5 and the hem ends
            // near 23.3.
            return y <= 22.5f + 2.5f * std::sin(phase / 5.0f * 3.14159f);
        },
        [&](int, int) { return sheet; });
    c.outline(edge);
    for (float ex : {8.0f, 16.0f}) {
        c.ellipse(ex, 10, 1.9f, 2.6f, rgb(0x1c1830));
        c.set(static_cast<int>(ex) - 1, 9, rgb(0xffffff));
    }
    c.ellipse(12, 16, 2.0f, 2.4f, rgb(0x2c2440, 235));
    c.set(5, 14, rgb(0xffa6c8, 200));
    c.set(18, 14, rgb(0xffa6c8, 200));
    return c;
}

Canvas planet() {
    Canvas c(44, 32);
    const float cx = 22, cy = 16, r = 11;
    // The ring is the area between two ellipses with the same centre. It is painted in two halves,
    // split by ringBehind: the far half before the planet's disc and the near half after it, so
    // that the ring appears to pass around the planet.
    auto ringShape = [&](float x, float y) {
        // The slope lifts the ring's axis by 0.22 pixels for each pixel to the right: 20 pixels
        // right of the centre it lies 4.4 higher.
        float yy = y - cy + (x - cx) * 0.22f; // a tilted ring
        float outer = std::pow((x - cx) / 21.0f, 2.0f) + std::pow(yy / 6.2f, 2.0f);
        float inner = std::pow((x - cx) / 14.5f, 2.0f) + std::pow(yy / 3.9f, 2.0f);
        return outer <= 1 && inner > 1;
    };
    auto ringBehind = [&](float x, float y) { return y - cy + (x - cx) * 0.22f < 0; };
    const Rgba ring = rgb(0xe3d6a8, 225), ringDark = rgb(0xb3a476, 225);
    auto ringColour = [&](int x, int y) {
        float yy = static_cast<float>(y) + 0.5f - cy + (static_cast<float>(x) + 0.5f - cx) * 0.22f;
        // A darker band inside the ring, along a third ellipse that lies between the inner and
        // outer edges.
        return std::abs(std::pow((static_cast<float>(x) + 0.5f - cx) / 18.0f, 2.0f) +
                        std::pow(yy / 5.0f, 2.0f) - 1) < 0.12f
                   ? ringDark
                   : ring;
    };
    c.fillWhere([&](float x, float y) { return ringShape(x, y) && ringBehind(x, y); }, ringColour);
    c.fillWhere([&](float x, float y) { return dist(x, y, cx, cy) <= r; },
                [&](int x, int y) {
                    float nx = (static_cast<float>(x) + 0.5f - cx) / r,
                          ny = (static_cast<float>(y) + 0.5f - cy) / r;
                    // Completes (nx, ny) to a unit normal of a sphere; max() keeps a rounding
                    // error at the rim from reaching sqrt() as a negative number. The light comes
                    // from the upper left, towards the viewer.
                    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
                    float light = std::clamp(-0.55f * nx - 0.55f * ny + 0.63f * nz, 0.0f, 1.0f);
                    Rgba band = std::sin((static_cast<float>(y) + 0.5f) * 0.95f) > 0.2f ? rgb(0xe89a5a)
                                                                                        : rgb(0xc56b3f);
                    if (std::abs(y - 19) < 1 && std::abs(x - 17) < 3) band = rgb(0xf4d0a0); // a storm
                    // The unlit side keeps 35% of its band colour, and full light gives the band
                    // colour itself.
                    return mix(rgb(0x2a1420), band, 0.35f + 0.65f * light);
                });
    c.fillWhere([&](float x, float y) { return ringShape(x, y) && !ringBehind(x, y); }, ringColour);
    c.ellipse(4, 4, 2.2f, 2.2f, rgb(0xb8bcc8));
    c.set(3, 3, rgb(0xe8ecf4));
    return c;
}

Canvas star() {
    Canvas c(32, 32);
    const float cx = 16, cy = 17, outerR = 15, innerR = 6.3f;
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and goes clockwise in
        // steps of 36 degrees. Even points are tips at radius 15 and odd ones notches at 6.3, so
        // point 0 is the top tip at (16, 2).
        float a = -3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        float rad = i % 2 ? innerR : outerR;
        points.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
    }
    c.polygon(points, rgb(0xffc629));
    // Bevel: each point is split along its ridge into a bright side and a shaded side.
    for (int i = 0; i < 10; ++i) {
        const Point& p = points[static_cast<size_t>(i)];
        const Point& q = points[static_cast<size_t>((i + 1) % 10)];
        // An odd i is the edge running from a notch to the next tip. The top tip is therefore
        // bright on its left, from edge 9, and shaded on its right, from edge 0.
        bool lit = i % 2 == 1;
        std::vector<Point> tri{{cx, cy}, p, q};
        c.fillWhere([&](float x, float y) { return Canvas::insidePolygon(tri, x, y); },
                    [&](int, int) { return lit ? rgb(0xffe27a) : rgb(0xe8a21a); });
    }
    c.outline(rgb(0x9a5f08));
    // Four sparkles, each a pixel with four fainter arms. They follow outline() to keep their
    // colours, and blockCount() counts them despite their low alpha.
    for (auto [x, y] : {std::pair{3, 3}, {28, 5}, {29, 27}, {2, 26}}) {
        c.set(x, y, rgb(0xffffff, 190));
        c.set(x + 1, y, rgb(0xffffff, 110));
        c.set(x - 1, y, rgb(0xffffff, 110));
        c.set(x, y + 1, rgb(0xffffff, 110));
        c.set(x, y - 1, rgb(0xffffff, 110));
    }
    return c;
}

Canvas mountains() {
    Canvas c(48, 36);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 48; ++x) {
            // The gradient ends at row 26. The back ridge below never starts lower than 19 + 5.5 +
            // 2.5 = 27, so the rows where t would pass 1 are always painted over.
            Rgba sky = mix(rgb(0x0d0b2e), rgb(0x4a3580), static_cast<float>(y) / 26.0f);
            if (y < 20 && hash(x, y) % 37 == 0) sky = rgb(0xfff6d0);
            c.set(x, y, sky);
        }
    c.ellipse(38, 8, 5, 5, rgb(0xf6f0c8));
    // Cuts the moon to a crescent by painting sky over a shifted disc. The gradient must match the
    // one in the sky loop, or the cut would show as a patch.
    c.fillWhere([](float x, float y) { return dist(x, y, 40.5f, 6.5f) <= 4.3f; },
                [&](int, int y) { return mix(rgb(0x0d0b2e), rgb(0x4a3580), static_cast<float>(y) / 26.0f); });
    for (int x = 0; x < 48; ++x) {
        float back = 19 + 5.5f * std::sin(static_cast<float>(x) * 0.26f) +
                     2.5f * std::sin(static_cast<float>(x) * 0.63f + 1);
        float front = 25 + 4 * std::sin(static_cast<float>(x) * 0.17f + 2) +
                      1.5f * std::sin(static_cast<float>(x) * 0.9f);
        for (int y = 0; y < 36; ++y) {
            // Only columns where the ridge rises above row 17 get snow, in their top two rows:
            // with back = 15 those are rows 15 and 16.
            if (static_cast<float>(y) >= back)
                c.set(x, y, static_cast<float>(y) < back + 2 && back < 17 ? rgb(0xf2f4ff) : rgb(0x5b4f9a));
            if (static_cast<float>(y) >= front) c.set(x, y, rgb(0x2e2860));
        }
    }
    // The front ridge starts at 25 + 4 + 1.5 = 30.5 at the lowest, so land meets the lake in every
    // column.
    for (int y = 31; y < 36; ++y)
        for (int x = 0; x < 48; ++x)
            c.set(x, y,
                  (x > 34 && x < 42 && (x + y) % 2 == 0) ? rgb(0xd8d2a8)
                  : (x + 3 * y) % 11 == 0                ? rgb(0x5b5a9a)
                                                         : rgb(0x1f2a5c));
    return c;
}

} // namespace

int blockCount(const Canvas& canvas) {
    int blocks = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            blocks += canvas.get(x, y).a > 0 ? 1 : 0;
    return blocks;
}

std::vector<Picture> drawAll() {
    std::vector<Picture> all;
    all.push_back({"star.png", "Star", star()});
    all.push_back({"heart.png", "Heart", heart()});
    all.push_back({"mushroom.png", "Mushroom", mushroom()});
    all.push_back({"alien.png", "Alien", alien()});
    all.push_back({"fish.png", "Fish", fish()});
    all.push_back({"rocket.png", "Rocket", rocket()});
    all.push_back({"flower.png", "Flower", flower()});
    all.push_back({"skull.png", "Skull", skull()});
    all.push_back({"tree.png", "Apple tree", tree()});
    all.push_back({"cat.png", "Cat face", catFace()});
    all.push_back({"ghost.png", "Ghost", ghost()});
    all.push_back({"planet.png", "Ringed planet", planet()});
    all.push_back({"house.png", "House", house()});
    all.push_back({"sailboat.png", "Sailboat", sailboat()});
    all.push_back({"mountains.png", "Night mountains", mountains()});
    // Level order: fewer blocks first, so that the first levels are short; a tie goes by name.
    std::sort(all.begin(), all.end(), [](const Picture& a, const Picture& b) {
        const int blocksA = blockCount(a.canvas), blocksB = blockCount(b.canvas);
        return blocksA != blocksB ? blocksA < blocksB : a.file < b.file;
    });
    return all;
}

Canvas icon(const Canvas& picture, int size) {
    Canvas out(size, size);
    const float corner = static_cast<float>(size) * 0.18f, edge = static_cast<float>(size);
    out.fillWhere(
        [&](float x, float y) {
            // Inside the square less its corners, or inside a corner's circle.
            const float dx = std::max({corner - x, x - (edge - corner), 0.0f});
            const float dy = std::max({corner - y, y - (edge - corner), 0.0f});
            return dx * dx + dy * dy <= corner * corner;
        },
        [](int, int) { return rgb(0x1b2450); });
    // A whole-number scale keeps the pixels square and sharp. With size 128 the limit is 96, so a
    // 16-pixel picture is enlarged 6 times and a 48-pixel one twice. The lower bound of 1 also
    // prevents a division by zero in the loop below.
    const int scale = std::max(1, size * 3 / 4 / std::max(picture.width(), picture.height()));
    const int left = (size - picture.width() * scale) / 2, top = (size - picture.height() * scale) / 2;
    for (int y = 0; y < picture.height() * scale; ++y)
        for (int x = 0; x < picture.width() * scale; ++x)
            if (Rgba c = picture.get(x / scale, y / scale); c.a > 0)
                out.set(left + x, top + y,
                        mix(out.get(left + x, top + y), Rgba{c.r, c.g, c.b, 255}, c.a / 255.0f));
    return out;
}

} // namespace levelart
