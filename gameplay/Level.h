// Runs a level: the win test on every change of the score (the level number rises and is
// saved), and the moves to the next level and back to the start of the same one.
#pragma once

#include "gameplay/DamagerList.h"
#include "shared/IntVariable.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <memory>

namespace Game {

class Level : public platform::Component {
public:
    platform::Ref<TextureToTemplateGrid> m_textureToTemplateGrid;
    platform::Ref<platform::SceneObject> m_ballSpawnPosition;
    std::shared_ptr<IntVariable> m_score;
    std::shared_ptr<IntVariable> m_scoreToLevel;
    std::shared_ptr<IntVariable> m_level;
    std::shared_ptr<DamagerList> m_damagerList;

    // The win test; its argument is not used (the live values are).
    void ChangeLevel(std::int32_t score);
    void NextLevel();
    void RestartLevel();

protected:
    void start() override;
    void onDestroy() override;

private:
    void spawnBall();
    bool m_subscribed = false;
    // The threshold last reported as unusable, so a broken level logs once, not per break.
    std::int32_t m_reportedThreshold = 1;
};

} // namespace Game
