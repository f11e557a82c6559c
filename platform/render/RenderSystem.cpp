#include "platform/render/RenderSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // Renderers that outlive the system (torn down after it) must not reach back into it.
    for (Renderer* r : m_renderers)
        if (r) r->m_system = nullptr;
    for (Camera* c : m_cameras)
        c->m_system = nullptr;
}

void RenderSystem::addRenderer(Renderer& renderer) {
    if (renderer.m_system) return;
    renderer.m_system = this;
    renderer.m_slot = static_cast<int>(m_renderers.size());
    renderer.m_sequence = m_nextSequence++;
    m_renderers.push_back(&renderer);
}

void RenderSystem::removeRenderer(Renderer& renderer) {
    if (renderer.m_system != this) return;
    m_renderers[static_cast<size_t>(renderer.m_slot)] = nullptr;
    renderer.m_system = nullptr;
    renderer.m_slot = -1;
    m_holes = true;
    ++m_holeCount;
}

void RenderSystem::afterUpdate() {
    if (!m_holes || m_holeCount * 2 < m_renderers.size()) return;
    compact();
    if (m_renderers.capacity() > 2 * m_renderers.size() + 64) m_renderers.shrink_to_fit();
}

void RenderSystem::compact() {
    if (!m_holes) return;
    m_holes = false;
    m_holeCount = 0;
    size_t out = 0;
    for (Renderer* r : m_renderers) {
        if (!r) continue;
        r->m_slot = static_cast<int>(out);
        m_renderers[out++] = r;
    }
    m_renderers.resize(out);
}

int RenderSystem::rendererCount() const {
    return static_cast<int>(
        std::count_if(m_renderers.begin(), m_renderers.end(), [](Renderer* r) { return r; }));
}

void RenderSystem::addCamera(Camera& camera) {
    if (camera.m_system) return;
    camera.m_system = this;
    m_cameras.push_back(&camera);
}

void RenderSystem::removeCamera(Camera& camera) {
    if (camera.m_system != this) return;
    std::erase(m_cameras, &camera);
    camera.m_system = nullptr;
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : m_cameras)
        if (c->sceneObject().tag() == Camera::MainCameraTag) return c;
    return m_cameras.empty() ? nullptr : m_cameras.front();
}

void RenderSystem::render(Display& display) {
    m_lastFrame = {};
    compact();
    std::vector<Camera*> cameras = m_cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras)
        drawCamera(display, *camera);
    SDL_RenderSetClipRect(display.renderer(), nullptr);
}

void RenderSystem::drawCamera(Display& display, const Camera& camera) {
    SDL_Renderer* sdl = display.renderer();
    const Rect view = camera.pixelRect();
    if (view.width <= 0 || view.height <= 0) return;
    ++m_lastFrame.cameras;

    // The display's rows run top-down; the camera's screen points run bottom-up.
    const float height = static_cast<float>(display.height());
    const int left = static_cast<int>(std::lround(view.x));
    const int top = static_cast<int>(std::lround(height - view.y - view.height));
    const SDL_Rect clip{left, top, static_cast<int>(std::lround(view.x + view.width)) - left,
                        static_cast<int>(std::lround(height - view.y)) - top};
    SDL_RenderSetClipRect(sdl, &clip);

    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        // A screen has no transparency: the background is cleared opaque.
        const Color32 bg = Color32::fromColor(camera.backgroundColor);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }

    m_scratch.clear();
    for (const Renderer* r : m_renderers) {
        // Objects destroyed this frame are already gone from the picture (as a grid that is
        // rebuilt must not show the old blocks for one frame), though removed only later.
        if (r->isDestroying() || r->sceneObject().isDestroying()) continue;
        const unsigned layerBit = 1u << (r->sceneObject().layer() & 31);
        if (!(camera.cullingMask & layerBit)) continue;
        m_scratch.push_back({r->sortingOrder, r->transform().position().z, r->m_sequence, r});
    }
    std::sort(m_scratch.begin(), m_scratch.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // further away first
        return a.sequence < b.sequence;
    });

    const Affine2D flip{1, 0, 0, -1, 0, height};
    const Affine2D worldToPixels = flip * camera.worldToScreenMatrix();
    if (!m_batch || m_batch->target() != sdl) m_batch = std::make_unique<RenderBatch>(sdl);
    m_batch->begin();
    for (const DrawItem& item : m_scratch)
        item.renderer->draw(*m_batch, worldToPixels);
    m_batch->flush();
    m_lastFrame.renderers += static_cast<int>(m_scratch.size());
    m_lastFrame.drawCalls += m_batch->drawCalls();
}

} // namespace platform
