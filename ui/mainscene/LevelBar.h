// The level bar: the current and the next level number, and a progress bar that
// animates towards the level's progress ratio whenever the score changes. A change
// that arrives while the bar is still moving is not shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <memory>

namespace platform {
class Slider;
class Text;
class Tween;
} // namespace platform

namespace Game {

class IntVariable;
class IntVariableRatio;

class LevelBar : public platform::Component {
public:
    // Authored.
    std::shared_ptr<IntVariable> m_level;
    std::shared_ptr<IntVariable> m_score;
    std::shared_ptr<IntVariableRatio> m_sliderRatio;
    platform::Ref<platform::Text> m_currentLevel;
    platform::Ref<platform::Text> m_nextLevel;
    platform::Ref<platform::Slider> m_experienceBar; // 0 to 1
    platform::Ease m_experienceBarEase = platform::Ease::InOutQuad;
    float m_experienceBarDuration = 0.2f;

    LevelBar() = default;

    void OnLevelUP(int32_t level);
    void OnScoreChanged(int32_t score);
    bool isAnimating() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<platform::Tween> m_sequence;
    platform::Subscription m_levelSubscription;
    platform::Subscription m_scoreSubscription;
};

} // namespace Game
