// World rendering: every frame that is drawn, each enabled camera (by depth) clears its
// viewport with its background colour and draws the renderers it sees, sorted by sorting
// order, then back to front by z, then by when they were enabled. Runs of renderers that
// share a texture go to the display in one batched call. The renderers are kept in that
// order between frames: the first camera's walk checks it on its way, and when something
// moved out of place the list is sorted and that camera's pass collected again.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <memory>
#include <vector>

namespace platform {

class Camera;
class Display;
class RenderBatch;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    struct FrameStats {
        int cameras = 0;
        int renderers = 0; // drawn, summed over cameras
        int drawCalls = 0;
    };

    // Draws on the engine's Display (none: the system keeps its renderers and cameras, and
    // draws nothing).
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    void render() override;
    // Gives back room the renderer list has left over (as after a build).
    void afterUpdate() override;
    // Draws every camera's view on this display.
    void render(Display& display);
    // True when a camera clears the whole screen: the frame needs no clear of its own.
    bool coversScreen() const override;
    // Slots held, live or not (for tests of the list's bound). Removing renderers compacts
    // the list once holes make up half of it, drawn or not: a headless run draws almost
    // never, and its broken blocks must not pile up for the whole run.
    std::size_t rendererSlots() const { return m_items.size(); }

    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    int rendererCount() const;
    const FrameStats& lastFrame() const { return m_lastFrame; }

    // Called by renderers and cameras as they are enabled and disabled.
    void addRenderer(Renderer& renderer);
    void removeRenderer(Renderer& renderer);
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);

private:
    struct DrawItem {
        Renderer* renderer;          // null: a hole left by a removal
        unsigned long long sequence; // when it was enabled: of equal keys, the later is on top
    };
    // What orders the list. It is read from the renderer when it is needed: the thousands of
    // items of a level keep only their renderer and sequence.
    struct SortKey {
        int order;
        float z;
        unsigned long long sequence;
    };
    static SortKey keyOf(const DrawItem& item);
    static bool drawsBefore(const SortKey& a, const SortKey& b);
    // Destroyed this frame: drawn no more, though removed only at the end of the frame.
    static bool isGoing(const Renderer& renderer);
    void compact();
    // Makes room for one more renderer: first by letting go of those whose objects are being
    // destroyed, else by growing the list by a quarter.
    void makeRoom();
    void sortItems();
    void sortWhole();
    // False when the camera shows nothing (its list was not walked).
    bool drawCamera(Display& display, const Camera& camera, bool readKeys);
    // Adds what the camera sees to the batch and counts it; with readKeys the sorting keys
    // are read on the way, and -1 says they are out of order.
    int collect(const Camera& camera, const Affine2D& worldToPixels, bool readKeys);

    // Every registered renderer in drawing order. Disabling leaves a hole (no search through
    // thousands of blocks), closed by compaction, which keeps the order.
    std::vector<DrawItem> m_items;
    std::size_t m_holeCount = 0;
    bool m_sortPending = false; // a renderer was added out of place since the last sort
    unsigned long long m_nextSequence = 0;
    std::vector<Camera*> m_cameras;
    std::unique_ptr<RenderBatch> m_batch;
    Display* m_display;
    FrameStats m_lastFrame;
};

} // namespace platform
