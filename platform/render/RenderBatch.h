// Collects a pass's quads and rectangles as runs and draws them at flush, in the order they
// were added: every run of quads that share a texture with a single SDL_RenderGeometry call,
// every run of opaque solid rectangles of one colour (the level's blocks) with a single
// SDL_RenderFillRectsF call without blending, the cheapest way SDL fills them. Until it is
// flushed a pass can be dropped whole.
// With SDL's software renderer (headless) a textured quad that is turned by anything but
// a half turn samples its texture approximately (SDL's triangle filler squeezes the last
// texel); upright and mirrored quads are exact.
#pragma once

#include "platform/core/Math.h"

#include <SDL_rect.h>
#include <SDL_render.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

class Texture;

class RenderBatch {
public:
    explicit RenderBatch(SDL_Renderer* renderer);
    ~RenderBatch();
    RenderBatch(const RenderBatch&) = delete;
    RenderBatch& operator=(const RenderBatch&) = delete;

    // Corners in display pixels (top-left origin), in the order bottom-left, bottom-right,
    // top-right, top-left of the picture. A null texture draws a solid quad.
    void addQuad(Texture* texture, const Vector2 (&corners)[4], Color color);
    // An upright opaque solid rectangle from its top-left corner: the same pixels as the
    // quad with those corners. Inline: the level's thousands of blocks come this way every frame.
    void addRect(Vector2 topLeft, Vector2 size, Color32 color) {
        // SDL draws an empty quad as nothing but an empty rectangle as one pixel.
        if (!(size.x > 0 && size.y > 0)) return;
        if (m_open != Open::Rects || bitsOf(color) != bitsOf(m_rectColor)) openRects(color);
        if (m_rectCount == m_rects.size()) growRects();
        m_rects[m_rectCount++] = {topLeft.x, topLeft.y, size.x, size.y};
        ++m_quads;
    }
    // Starts a pass: counters from zero, textures looked up afresh (their pixels may have
    // changed); the buffers keep their memory for the next frame.
    void begin();
    // Draws every run of the pass.
    void flush();
    // Drops every run of the pass undrawn.
    void discard();
    SDL_Renderer* target() const { return m_renderer; }

    int drawCalls() const { return m_drawCalls; }
    int quadCount() const { return m_quads; }

private:
    enum class Open : unsigned char { Nothing, Rects, Quads };
    // Rectangles from m_rects[first], or vertices from m_vertices[first] with their indices
    // from m_indices[firstIndex] (counted from the run's first vertex).
    struct Run {
        bool rects;
        Color32 color;
        SDL_Texture* texture;
        int first, count;
        int firstIndex, indexCount;
    };
    // One compare instead of four: the colour of every block is checked against its run's.
    static std::uint32_t bitsOf(Color32 color) {
        std::uint32_t bits;
        std::memcpy(&bits, &color, sizeof bits);
        return bits;
    }
    void openRects(Color32 color);
    void openQuads();
    void growRects();
    void closeRun();
    void setBlending(bool blend);
    void clear();

    SDL_Renderer* m_renderer;
    Texture* m_texture = nullptr;
    SDL_Texture* m_gpu = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<SDL_FRect> m_rects; // the first m_rectCount are the pass's
    std::size_t m_rectCount = 0;
    std::vector<Run> m_runs;
    Open m_open = Open::Nothing;
    Color32 m_rectColor;
    int m_blending = -1; // the renderer's draw blend mode as last set: -1 unknown, 0 none, 1 blend
    int m_drawCalls = 0;
    int m_quads = 0;
};

} // namespace platform
