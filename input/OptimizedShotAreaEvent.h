// Bridges the drag pad's presses and releases to two shared signals (the flipper press and
// release), through the pad's plain callbacks rather than its scene-wiring events. Every
// finger's press and release goes through, so that a second thumb reaches its flipper.
#pragma once

#include "input/ShotArea.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shared/ActionEvent.h"

#include <memory>

namespace Game {

class OptimizedShotAreaEvent : public platform::Component {
public:
    OptimizedShotAreaEvent() = default;

    MobileJoyPad::ShotArea* shotArea() const { return m_shotArea.get(); }
    void setShotArea(MobileJoyPad::ShotArea* shotArea) { m_shotArea = shotArea; }
    const std::shared_ptr<ActionEvent>& onPressEvent() const { return m_onPress; }
    void setOnPress(std::shared_ptr<ActionEvent> onPress) { m_onPress = std::move(onPress); }
    const std::shared_ptr<ActionEvent>& onReleaseEvent() const { return m_onRelease; }
    void setOnRelease(std::shared_ptr<ActionEvent> onRelease) { m_onRelease = std::move(onRelease); }

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Ref<MobileJoyPad::ShotArea> m_shotArea;
    std::shared_ptr<ActionEvent> m_onPress;
    std::shared_ptr<ActionEvent> m_onRelease;
    platform::Subscription m_pressSubscription;
    platform::Subscription m_releaseSubscription;
};

} // namespace Game
