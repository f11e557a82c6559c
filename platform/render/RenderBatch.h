// Collects quads into one vertex list and draws every run of quads that share a texture
// with a single SDL_RenderGeometry call; opaque solid rectangles (the level's blocks) go
// instead to SDL_RenderFillRectsF without blending, one call per run of one colour, the
// cheapest way SDL fills them. Runs are drawn in the order they were added.
// With SDL's software renderer (headless) a textured quad that is turned by anything but
// a half turn samples its texture approximately (SDL's triangle filler squeezes the last
// texel); upright and mirrored quads are exact.
#pragma once

#include "platform/core/Math.h"

#include <SDL_rect.h>
#include <bit>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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
    // quad with those corners.
    // Inline: the level's thousands of blocks come this way every frame.
    void addRect(Vector2 topLeft, Vector2 size, Color32 color) {
        // SDL draws an empty quad as nothing but an empty rectangle as one pixel.
        if (!(size.x > 0 && size.y > 0)) return;
        if (!m_indices.empty() ||
            std::bit_cast<std::uint32_t>(color) != std::bit_cast<std::uint32_t>(m_rectColor))
            startRects(color);
        m_rects.push_back({topLeft.x, topLeft.y, size.x, size.y});
        ++m_quads;
    }
    // Draws what is pending; the next quad starts a new call.
    void flush();
    // Starts a pass: counters from zero, textures looked up afresh (their pixels may have
    // changed); the buffers keep their memory for the next frame.
    void begin();
    SDL_Renderer* target() const { return m_renderer; }

    int drawCalls() const { return m_drawCalls; }
    int quadCount() const { return m_quads; }

private:
    void flushQuads();
    void flushRects();
    // Ends the pending quads or rectangles of another colour: the next rectangles are this colour.
    void startRects(Color32 color);
    void setBlending(bool blend);

    SDL_Renderer* m_renderer;
    Texture* m_texture = nullptr;
    SDL_Texture* m_gpu = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<SDL_FRect> m_rects;
    Color32 m_rectColor;
    int m_blending = -1; // the renderer's draw blend mode as last set: -1 unknown, 0 none, 1 blend
    int m_drawCalls = 0;
    int m_quads = 0;
};

} // namespace platform
