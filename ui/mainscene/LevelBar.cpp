/*
 * Listens to the level and score variables from creation to destruction. A level change rewrites
 * the two numbers; a score change reads the ratio afresh and starts one tween of the bar towards
 * it, whose handle also tells whether a new change may start another.
 */
#include "ui/mainscene/LevelBar.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "shared/IntVariable.h"
#include "shared/IntVariableRatio.h"

#include <cmath>
#include <string>

namespace Game {

void LevelBar::awake() {
    // At creation, so the level's first announcement (at its start) is heard.
    if (m_level) m_levelSubscription = m_level->onValueChanged.subscribe([this](int32_t v) { OnLevelUP(v); });
    if (m_score)
        m_scoreSubscription = m_score->onValueChanged.subscribe([this](int32_t v) { OnScoreChanged(v); });
}

void LevelBar::start() {
    if (platform::Slider* bar = m_experienceBar.get()) bar->setValue(0);
}

void LevelBar::onDestroy() {
    m_levelSubscription.reset();
    m_scoreSubscription.reset();
    // Stops a tween still moving the bar when this component goes.
    if (m_sequence) m_sequence->kill();
}

void LevelBar::OnLevelUP(int32_t level) {
    if (platform::Text* current = m_currentLevel.get()) current->setText(std::to_string(level));
    // Widened before adding, so the largest level, 2147483647, shows 2147483648 next instead of
    // overflowing.
    if (platform::Text* next = m_nextLevel.get())
        next->setText(std::to_string(static_cast<int64_t>(level) + 1));
}

bool LevelBar::isAnimating() const {
    return m_sequence && m_sequence->isPlaying();
}

void LevelBar::OnScoreChanged(int32_t) {
    // The dropped change is not queued; the next one after the tween ends catches up, as the
    // target comes from the ratio and not from the score passed in.
    if (isAnimating()) return;
    platform::Slider* bar = m_experienceBar.get();
    if (!bar || !m_sliderRatio) return;
    float target = m_sliderRatio->GetRatio();
    // A level without a threshold yet (0 / 0) would send the bar to NaN; an infinity means full.
    if (std::isnan(target)) target = 0;
    // Keeps the target within the bar's range: a ratio of 1.3 or infinity fills it.
    target = std::fmin(std::fmax(target, 0.0f), 1.0f);
    m_sequence = platform::tweenValue(*bar, target, m_experienceBarDuration);
    // Unscaled time lets the bar finish while game time is stopped.
    m_sequence->setEase(m_experienceBarEase).setUnscaledTime(true);
}

} // namespace Game
