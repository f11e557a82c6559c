// The flippers on a desktop: the Left arrow or Z holds the left flipper, the Right arrow or M
// the right one, and a game controller's shoulder buttons do the same; both sides can be held
// at once. A key going down or up raises the same press and release signals as a finger on
// the drag pad, and the input manager counts a held key as a finger on its half.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "shared/ActionEvent.h"

#include <array>
#include <memory>

namespace Game {

class FlipperKeys : public platform::Component {
public:
    static constexpr std::array<int, 3> LeftKeys{platform::KeyCode::LeftArrow, platform::KeyCode::Z,
                                                 platform::KeyCode::ControllerLeftShoulder};
    static constexpr std::array<int, 3> RightKeys{platform::KeyCode::RightArrow, platform::KeyCode::M,
                                                  platform::KeyCode::ControllerRightShoulder};

    FlipperKeys() : Component(platform::TickUpdate) {}

    // Authored: the flipper press and release signals.
    std::shared_ptr<ActionEvent> m_onPress;
    std::shared_ptr<ActionEvent> m_onRelease;

    // Whether any of these keys is held now, on the engine's event system.
    static bool held(const platform::Engine& engine, const std::array<int, 3>& keys);

protected:
    void update() override;
};

} // namespace Game
