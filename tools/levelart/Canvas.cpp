/*
 * Draws shapes, character stamps and outlines into a pixel array in memory and writes it out as a
 * PNG. Filled ellipses and polygons go through fillWhere(), which scans the whole canvas, while
 * rectangles, lines and stamps visit only their own pixels. All of them write through set(), which
 * ignores positions outside the canvas, so shapes may hang over the edge. Colours replace what was
 * there; nothing is blended.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stb_image_write.h>
#include <stdexcept>

namespace levelart {

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The difference is taken as int, so it may be negative: from 200 to 100 at t = 0.25 gives
    // 175. Rounding makes 0 to 255 at 0.5 come out as 128.
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width), m_height(height),
      m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

Rgba Canvas::get(int x, int y) const {
    // Outside the canvas everything reads as fully transparent; outline() and overlay() build on
    // this.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    return m_pixels[offset(x, y)];
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[offset(x, y)] = c;
}

void Canvas::fillWhere(const std::function<bool(float, float)>& inside,
                       const std::function<Rgba(int, int)>& paint) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) set(x, y, paint(x, y));
}

void Canvas::rect(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            set(x, y, c);
}

// The radii must not be zero. With centre (2, 2) and both radii 2, pixel (0, 0) has its centre at
// 0.5, giving 0.5625 + 0.5625 = 1.125, so the corner stays empty; pixel (1, 0) gives 0.625 and is
// filled.
void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    fillWhere(
        [&](float x, float y) { return std::pow((x - cx) / rx, 2.0f) + std::pow((y - cy) / ry, 2.0f) <= 1; },
        [c](int, int) { return c; });
}

bool Canvas::insidePolygon(const std::vector<Point>& p, float x, float y) {
    bool in = false;
    // Counts the edges crossed by a ray going right from the point; an odd number means inside.
    // The first test skips horizontal edges, so the division never has a zero divisor.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

void Canvas::polygon(const std::vector<Point>& points, Rgba c) {
    fillWhere([&](float x, float y) { return insidePolygon(points, x, y); }, [c](int, int) { return c; });
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    // One step per pixel of the longer axis leaves no gaps. Equal end points give zero steps and a
    // single pixel.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0;
        set(static_cast<int>(std::lround(static_cast<float>(x0) + static_cast<float>(x1 - x0) * t)),
            static_cast<int>(std::lround(static_cast<float>(y0) + static_cast<float>(y1 - y0) * t)), c);
    }
}

void Canvas::stamp(const std::vector<std::string>& rows, const std::map<char, Rgba>& palette, int ox,
                   int oy) {
    const size_t width = rows.empty() ? 0 : rows.front().size();
    for (size_t y = 0; y < rows.size(); ++y) {
        // Checked row by row, so the rows above a faulty one are already drawn when this throws.
        if (rows[y].size() != width)
            throw std::logic_error("stamp rows differ in length at row " + std::to_string(y));
        for (size_t x = 0; x < width; ++x)
            if (auto it = palette.find(rows[y][x]); it != palette.end())
                set(ox + static_cast<int>(x), oy + static_cast<int>(y), it->second);
    }
}

void Canvas::outline(Rgba c) {
    // Edge pixels are collected before painting, so a transparent c cannot turn their neighbours
    // into edges during the scan.
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (get(x, y).a == 0) continue;
            bool touches = x == 0 || y == 0 || x == m_width - 1 || y == m_height - 1 ||
                           get(x - 1, y).a == 0 || get(x + 1, y).a == 0 || get(x, y - 1).a == 0 ||
                           get(x, y + 1).a == 0;
            if (touches) edge.emplace_back(x, y);
        }
    for (auto [x, y] : edge)
        set(x, y, c);
}

void Canvas::overlay(const Canvas& top) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (Rgba c = top.get(x, y); c.a != 0) set(x, y, c);
}

bool Canvas::save(const std::filesystem::path& path) const {
    // The row stride of four bytes per pixel relies on Rgba being exactly r, g, b, a without
    // padding.
    return stbi_write_png(path.string().c_str(), m_width, m_height, 4, m_pixels.data(), m_width * 4) != 0;
}

} // namespace levelart
