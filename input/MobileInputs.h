// A thin reader of the drag pad for the input manager: every property is the pad's own
// value, unchanged; without a pad, nothing is touching and every vector is (0, 0).
#pragma once

#include "input/ShotArea.h"
#include "platform/core/Component.h"

namespace Game {

class MobileInputs : public platform::Component {
public:
    MobileInputs() = default;

    MobileJoyPad::ShotArea* shotArea() const { return _shotArea.get(); }
    void setShotArea(MobileJoyPad::ShotArea* shotArea) { _shotArea = shotArea; }

    bool Touching() const { return area() && area()->Touching(); }
    bool IsMoving() const { return area() && area()->Moved(); }
    platform::Vector2 Axis() const { return area() ? area()->axis() : platform::Vector2{}; }
    platform::Vector2 AxisScreen() const { return area() ? area()->axisScreen() : platform::Vector2{}; }
    platform::Vector2 StartPos() const { return area() ? area()->StartPos() : platform::Vector2{}; }
    platform::Vector2 LastPos() const { return area() ? area()->LastPos() : platform::Vector2{}; }
    platform::Vector2 StartPosScreen() const {
        return area() ? area()->StartPosScreen() : platform::Vector2{};
    }
    platform::Vector2 LastPosScreen() const { return area() ? area()->LastPosScreen() : platform::Vector2{}; }
    int FingersOnLeft() const { return area() ? area()->fingersOnLeft() : 0; }
    int FingersOnRight() const { return area() ? area()->fingersOnRight() : 0; }

private:
    const MobileJoyPad::ShotArea* area() const { return _shotArea.get(); }
    platform::Ref<MobileJoyPad::ShotArea> _shotArea;
};

} // namespace Game
