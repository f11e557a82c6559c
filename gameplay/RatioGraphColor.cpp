/*
 * Subscribes once at start to the ratio's dividend; each change reads the ratio afresh and picks
 * one of the two colours, a missing ratio counting as 0.
 */
#include "gameplay/RatioGraphColor.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Game {

void RatioGraphColor::start() {
    if (m_ratio && m_ratio->dividend)
        m_onChange =
            m_ratio->dividend->onValueChanged.subscribe([this](std::int32_t v) { OnValueChange(v); });
    else
        platform::Log::warning("RatioGraphColor - no ratio to follow on " + sceneObject().name());
    // The 0 is a dummy: this call colours the graphic before the first change arrives.
    OnValueChange(0);
}

void RatioGraphColor::OnValueChange(std::int32_t) {
    platform::Graphic* graph = m_graph.get();
    if (!graph) return;
    const float ratio = m_ratio ? m_ratio->GetRatio() : 0.0f;
    // A NaN ratio compares false: it takes the superior colour.
    graph->setColor(ratio < m_ratioValue ? m_inferiorToValue : m_superiorToValue);
}

} // namespace Game
