// A small RGBA drawing surface for the level pictures: shapes are filled by testing each
// pixel's centre, so every picture is exact pixel art at its own size. y grows downwards,
// as in the saved file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace levelart {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba rgb(uint32_t hex, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex),
            alpha};
}

// Linear mix of two colours, t = 0 gives a.
Rgba mix(Rgba a, Rgba b, float t);

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);

    // Calls paint for every pixel whose centre passes inside; paint may return a colour
    // computed from the pixel's position.
    void fillWhere(const std::function<bool(float cx, float cy)>& inside,
                   const std::function<Rgba(int x, int y)>& paint);
    void rect(int x0, int y0, int x1, int y1, Rgba c); // inclusive corners
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void polygon(const std::vector<Point>& points, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    // Rows of characters, each mapped through the palette; '.' and unmapped characters
    // leave the canvas as it is.
    void stamp(const std::vector<std::string>& rows, const std::map<char, Rgba>& palette, int ox = 0,
               int oy = 0);
    // Repaints the opaque pixels that touch a transparent pixel or the border.
    void outline(Rgba c);
    // Draws the other canvas's non-transparent pixels over this one (same size).
    void overlay(const Canvas& top);

    static bool insidePolygon(const std::vector<Point>& points, float x, float y);

    bool save(const std::filesystem::path& path) const;

private:
    // Offset of an in-range pixel in m_pixels.
    size_t offset(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }

    int m_width, m_height;
    std::vector<Rgba> m_pixels;
};

} // namespace levelart
