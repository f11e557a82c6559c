#include "platform/render/RenderBatch.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

RenderBatch::RenderBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

RenderBatch::~RenderBatch() = default;

void RenderBatch::begin() {
    clear();
    m_texture = nullptr;
    m_gpu = nullptr;
    m_blending = -1; // others draw between passes
    m_drawCalls = m_quads = 0;
}

void RenderBatch::setBlending(bool blend) {
    // Solid quads take the draw blend mode too: blended, so a translucent colour shows through.
    if (m_blending == static_cast<int>(blend)) return;
    SDL_SetRenderDrawBlendMode(m_renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    m_blending = blend;
}

void RenderBatch::closeRun() {
    if (m_open == Open::Nothing) return;
    Run& run = m_runs.back();
    if (run.rects) {
        run.count = static_cast<int>(m_rectCount) - run.first;
    } else {
        run.count = static_cast<int>(m_vertices.size()) - run.first;
        run.indexCount = static_cast<int>(m_indices.size()) - run.firstIndex;
    }
    m_open = Open::Nothing;
}

void RenderBatch::openRects(Color32 color) {
    closeRun();
    m_runs.push_back({true, color, nullptr, static_cast<int>(m_rectCount), 0, 0, 0});
    m_open = Open::Rects;
    m_rectColor = color;
}

void RenderBatch::growRects() {
    m_rects.resize(std::max<std::size_t>(64, 2 * m_rects.size()));
}

void RenderBatch::openQuads() {
    closeRun();
    m_runs.push_back(
        {false, {}, m_gpu, static_cast<int>(m_vertices.size()), 0, static_cast<int>(m_indices.size()), 0});
    m_open = Open::Quads;
}

void RenderBatch::addQuad(Texture* texture, const Vector2 (&corners)[4], Color color) {
    if (texture != m_texture) {
        m_texture = texture;
        m_gpu = texture ? texture->gpuTexture(m_renderer) : nullptr;
        openQuads();
    } else if (m_open != Open::Quads) {
        openQuads();
    }
    if (texture && !m_gpu) return; // an empty texture draws nothing
    const Color32 c32 = Color32::fromColor(color);
    const SDL_Color c{c32.r, c32.g, c32.b, c32.a};
    // The display keeps the picture's top row at v = 0.
    static constexpr float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const int first = static_cast<int>(m_vertices.size()) - m_runs.back().first;
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(SDL_Vertex{{corners[i].x, corners[i].y}, c, {uv[i][0], uv[i][1]}});
    // Split along the diagonal that runs from the screen's top-left corner of the quad to
    // its bottom-right one: SDL's software renderer then recognises an upright quad as a
    // rectangle and copies it exactly, instead of rasterising two triangles.
    const float dx = corners[0].x - corners[2].x, dy = corners[0].y - corners[2].y;
    static constexpr int alongFirstDiagonal[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int alongSecondDiagonal[6] = {3, 0, 1, 3, 1, 2};
    for (int i : ((dx < 0) == (dy < 0) ? alongFirstDiagonal : alongSecondDiagonal))
        m_indices.push_back(first + i);
    ++m_quads;
}

void RenderBatch::flush() {
    closeRun();
    for (const Run& run : m_runs) {
        if (run.count == 0) continue;
        if (run.rects) {
            setBlending(false);
            SDL_SetRenderDrawColor(m_renderer, run.color.r, run.color.g, run.color.b, 255);
            if (SDL_RenderFillRectsF(m_renderer, m_rects.data() + run.first, run.count) != 0) {
                static bool warned = false; // once: a failing display would otherwise flood the log
                if (!warned) Log::warning(std::string("Render - cannot fill rectangles: ") + SDL_GetError());
                warned = true;
            }
        } else {
            setBlending(true);
            if (SDL_RenderGeometry(m_renderer, run.texture, m_vertices.data() + run.first, run.count,
                                   m_indices.data() + run.firstIndex, run.indexCount) != 0) {
                static bool warned = false; // once: a failing display would otherwise flood the log
                if (!warned) Log::warning(std::string("Render - cannot draw a batch: ") + SDL_GetError());
                warned = true;
            }
        }
        ++m_drawCalls;
    }
    clear();
}

void RenderBatch::discard() {
    clear();
    m_quads = 0;
}

void RenderBatch::clear() {
    m_runs.clear();
    m_rectCount = 0;
    m_vertices.clear();
    m_indices.clear();
    m_open = Open::Nothing;
}

} // namespace platform
