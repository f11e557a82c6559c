// Colours a user-interface graphic (the level bar's fill) by a progress ratio: one colour
// while the ratio is below a threshold, another from the threshold on (and for a ratio that
// is not a number, such as 0 / 0).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "shared/IntVariableRatio.h"

#include <cstdint>
#include <memory>

namespace Game {

class RatioGraphColor : public platform::Component {
public:
    platform::Ref<platform::Graphic> m_graph;
    std::shared_ptr<IntVariableRatio> m_ratio;
    float m_ratioValue = 0.5f;
    platform::Color m_inferiorToValue = platform::Color::white();
    platform::Color m_superiorToValue = platform::Color::white();

    // Its argument is not used: the ratio's live value is.
    void OnValueChange(std::int32_t value);

protected:
    // Follows the changes of the ratio's dividend, and colours the graphic at once.
    void start() override;
    void onDestroy() override { m_onChange.reset(); }

private:
    platform::Subscription m_onChange;
};

} // namespace Game
