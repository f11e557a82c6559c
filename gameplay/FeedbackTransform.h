// A punch of its object's scale, once per call; a call while the punch runs is ignored.
#pragma once

#include "gameplay/PunchScaleSettings.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace Game {

class FeedbackTransform : public platform::Component {
public:
    PunchScaleSettings m_punchScale;
    std::shared_ptr<platform::Tween> sequence; // the running punch

    void PunchScale();
};

} // namespace Game
