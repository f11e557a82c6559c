#include "platform/render/RenderSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

RenderSystem::RenderSystem(Engine& engine) : m_display(engine.service<Display>()) {}

RenderSystem::~RenderSystem() {
    // Renderers that outlive the system (torn down after it) must not reach back into it.
    for (const DrawItem& item : m_items)
        if (item.renderer) item.renderer->m_slot = -1;
    for (Camera* c : m_cameras)
        c->m_system = nullptr;
}

void RenderSystem::addRenderer(Renderer& renderer) {
    if (renderer.m_slot >= 0) return;
    // A level change builds the new grid while the old one waits for the end of the frame:
    // before the list grows, the old renderers make room, so that it never holds both.
    if (m_items.size() == m_items.capacity()) makeRoom();
    renderer.m_slot = static_cast<int>(m_items.size());
    // At the end, where a new renderer of the highest order usually belongs; the next frame
    // sorts it into place otherwise, before it draws (a break effect arrives under the balls).
    const DrawItem item{&renderer, m_nextSequence++};
    if (!m_items.empty() && (!m_items.back().renderer || drawsBefore(keyOf(item), keyOf(m_items.back()))))
        m_sortPending = true;
    m_items.push_back(item);
}

void RenderSystem::removeRenderer(Renderer& renderer) {
    const int slot = renderer.m_slot;
    if (slot < 0 || static_cast<size_t>(slot) >= m_items.size() ||
        m_items[static_cast<size_t>(slot)].renderer != &renderer)
        return; // not one of ours
    m_items[static_cast<size_t>(slot)].renderer = nullptr;
    renderer.m_slot = -1;
    if (++m_holeCount * 2 < m_items.size()) return;
    compact();
}

bool RenderSystem::isGoing(const Renderer& renderer) {
    return renderer.isDestroying() || renderer.sceneObject().isDestroying();
}

// The renderers let go of have no slot: their removal at the end of the frame finds them gone.
void RenderSystem::makeRoom() {
    for (DrawItem& item : m_items) {
        if (!item.renderer || !isGoing(*item.renderer)) continue;
        item.renderer->m_slot = -1;
        item.renderer = nullptr;
        ++m_holeCount;
    }
    compact();
    // A quarter at a time, not twice the size, leaves less over after a build; afterUpdate
    // trims only more than half as much, so growing and trimming do not take turns.
    if (m_items.size() == m_items.capacity()) m_items.reserve(m_items.size() + m_items.size() / 4 + 16);
}

void RenderSystem::afterUpdate() {
    if (m_items.capacity() > m_items.size() + m_items.size() / 2 + 64) m_items.shrink_to_fit();
}

void RenderSystem::compact() {
    if (m_holeCount == 0) return;
    m_holeCount = 0;
    size_t out = 0;
    for (const DrawItem& item : m_items) {
        if (!item.renderer) continue;
        item.renderer->m_slot = static_cast<int>(out);
        m_items[out++] = item;
    }
    m_items.resize(out);
}

inline RenderSystem::SortKey RenderSystem::keyOf(const DrawItem& item) {
    const Renderer& r = *item.renderer;
    return {r.sortingOrder, r.sceneObject().transform().position().z, item.sequence};
}

bool RenderSystem::drawsBefore(const SortKey& a, const SortKey& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z; // further away first
    return a.sequence < b.sequence;
}

void RenderSystem::sortItems() {
    m_sortPending = false;
    // Orders and depths may change at any time (a field set, an object moved): the keys are
    // read afresh, and the list sorted only when they are out of order.
    size_t firstOutOfPlace = m_items.size();
    SortKey previous{};
    for (size_t i = 0; i < m_items.size(); ++i) {
        const SortKey key = keyOf(m_items[i]);
        if (i > 0 && drawsBefore(key, previous)) {
            firstOutOfPlace = i;
            break;
        }
        previous = key;
    }
    if (firstOutOfPlace == m_items.size()) return;
    // Nearly always a few renderers are out of place (a break effect added under the balls):
    // each moves back past its few neighbours. A list far out of order is sorted whole.
    size_t moved = firstOutOfPlace - 1, moves = 0;
    const size_t budget = 8 * m_items.size();
    for (size_t i = firstOutOfPlace; i < m_items.size(); ++i) {
        const DrawItem item = m_items[i];
        const SortKey key = keyOf(item);
        size_t j = i;
        for (; j > 0 && drawsBefore(key, keyOf(m_items[j - 1])) && moves < budget; --j, ++moves)
            m_items[j] = m_items[j - 1];
        m_items[j] = item;
        moved = std::min(moved, j);
        if (moves == budget) {
            sortWhole();
            moved = 0;
            break;
        }
    }
    for (size_t i = moved; i < m_items.size(); ++i)
        m_items[i].renderer->m_slot = static_cast<int>(i);
}

// Each key read once, not at every comparison.
void RenderSystem::sortWhole() {
    std::vector<std::pair<SortKey, DrawItem>> keyed;
    keyed.reserve(m_items.size());
    for (const DrawItem& item : m_items)
        keyed.emplace_back(keyOf(item), item);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return drawsBefore(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i)
        m_items[i] = keyed[i].second;
}

int RenderSystem::rendererCount() const {
    return static_cast<int>(m_items.size() - m_holeCount);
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

bool RenderSystem::coversScreen() const {
    if (!m_display) return false;
    const float width = static_cast<float>(m_display->width()),
                height = static_cast<float>(m_display->height());
    for (const Camera* camera : m_cameras) {
        if (camera->clearFlags != CameraClearFlags::SolidColor) continue;
        const Rect view = camera->pixelRect();
        if (view.x <= 0 && view.y <= 0 && view.x + view.width >= width && view.y + view.height >= height)
            return true;
    }
    return false;
}

void RenderSystem::render() {
    if (m_display) render(*m_display);
}

void RenderSystem::render(Display& display) {
    m_lastFrame = {};
    compact();
    if (m_sortPending) sortItems();
    std::vector<Camera*> cameras = m_cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The first camera that walks the list reads the sorting keys on its way.
    bool keysRead = false;
    for (Camera* camera : cameras)
        keysRead = drawCamera(display, *camera, !keysRead) || keysRead;
    SDL_RenderSetClipRect(display.renderer(), nullptr);
}

bool RenderSystem::drawCamera(Display& display, const Camera& camera, bool readKeys) {
    SDL_Renderer* sdl = display.renderer();
    const Rect view = camera.pixelRect();
    if (view.width <= 0 || view.height <= 0) return false;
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

    const Affine2D flip{1, 0, 0, -1, 0, height};
    const Affine2D worldToPixels = flip * camera.worldToScreenMatrix();
    if (!m_batch || m_batch->target() != sdl) m_batch = std::make_unique<RenderBatch>(sdl);
    m_batch->begin();
    int drawn = collect(camera, worldToPixels, readKeys);
    if (drawn < 0) {
        // Something moved out of place since the last frame: the pass is dropped undrawn and
        // collected again in the new order.
        m_batch->discard();
        sortItems();
        drawn = collect(camera, worldToPixels, false);
    }
    m_batch->flush();
    m_lastFrame.renderers += drawn;
    m_lastFrame.drawCalls += m_batch->drawCalls();
    return true;
}

int RenderSystem::collect(const Camera& camera, const Affine2D& worldToPixels, bool readKeys) {
    RenderBatch& batch = *m_batch;
    const size_t count = m_items.size(); // drawing adds or removes no renderer
    int drawn = 0;
    SortKey previous{};
    for (size_t i = 0; i < count; ++i) {
        const Renderer& r = *m_items[i].renderer;
        if (readKeys) {
            const SortKey key = keyOf(m_items[i]);
            if (i > 0 && drawsBefore(key, previous)) return -1;
            previous = key;
        }
        // Objects destroyed this frame are already gone from the picture (as a grid that is
        // rebuilt must not show the old blocks for one frame), though removed only later.
        const SceneObject& object = r.sceneObject();
        if (isGoing(r)) continue;
        const unsigned layerBit = 1u << (object.layer() & 31);
        if (!(camera.cullingMask & layerBit)) continue;
        r.draw(batch, worldToPixels);
        ++drawn;
    }
    return drawn;
}

} // namespace platform
