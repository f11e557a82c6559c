// Steps every live tween once per frame, after the late updates (see the frame order in
// Engine.h), and lets go of the ones that were killed, auto-killed at their end, placed
// in a sequence, or whose target object was destroyed.
#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <vector>

namespace platform {

class Object;
class Tween;

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);

    // The engine's tween system; one is added when the engine has none yet.
    static TweenSystem& of(Engine& engine);

    void add(std::shared_ptr<Tween> tween);
    // One frame of every live tween; afterUpdate calls it with the engine's frame times.
    void step(float scaledDelta, float unscaledDelta);
    void afterUpdate() override;

    // Kills every tween bound to this target (completing it first when asked); returns how many.
    int kill(Object& target, bool complete = false);
    void killAll();
    // Tweens being stepped: live, not inside a sequence.
    int liveCount() const;

private:
    Engine& m_engine;
    std::vector<std::shared_ptr<Tween>> m_tweens;
};

} // namespace platform
