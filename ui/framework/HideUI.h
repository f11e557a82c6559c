// A button that shows or hides a part of the interface, one flip per click. The flag
// starts false and the part is shown exactly while it is true, so with the part shown
// at first the first click leaves it shown and the second hides it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class SceneObject;
} // namespace platform

namespace Game {

class HideUI : public platform::Component {
public:
    platform::Ref<platform::Button> m_button;  // authored
    platform::Ref<platform::SceneObject> m_ui; // authored

    HideUI() = default;

    void HideUIAction();
    bool isHidden() const { return m_isHidden; }

protected:
    void start() override;
    void onDestroy() override;

private:
    bool m_isHidden = false;
    platform::Subscription m_subscription;
};

} // namespace Game
