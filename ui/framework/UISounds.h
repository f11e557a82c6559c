// The scene's interface sounds: the click every PushButton plays. Until sound sources
// exist the click is a callback that whoever wires audio sets; clicks are counted.
#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace Game::UI {

class UISounds : public platform::Component {
public:
    static inline UISounds* singleton = nullptr;

    std::function<void()> m_clickSound; // plays the click sound source

    UISounds() = default;

    // Plays the click when the scene has a UISounds.
    static void PlayClickSound();
    int clickCount() const { return m_clickCount; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void playClick();
    int m_clickCount = 0;
};

} // namespace Game::UI
