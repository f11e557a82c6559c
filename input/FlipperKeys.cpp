#include "input/FlipperKeys.h"

#include "platform/ui/EventSystem.h"

namespace Game {

bool FlipperKeys::held(const platform::Engine& engine, const std::array<int, 3>& keys) {
    const platform::EventSystem* events = platform::EventSystem::of(engine);
    if (!events) return false;
    for (int key : keys)
        if (events->getKey(key)) return true;
    return false;
}

void FlipperKeys::update() {
    const platform::EventSystem* events = platform::EventSystem::of(engine());
    if (!events) return;
    bool pressed = false, released = false;
    for (const auto* keys : {&LeftKeys, &RightKeys})
        for (int key : *keys) {
            pressed = pressed || events->getKeyDown(key);
            released = released || events->getKeyUp(key);
        }
    // Releases first: a key let go and another pressed in one frame leaves the new one holding.
    if (released && m_onRelease) m_onRelease->Raise();
    if (pressed && m_onPress) m_onPress->Raise();
}

} // namespace Game
