// Runs a level: the win test on every change of the score (the level number rises and is
// saved), and the moves to the next level, back to the start of the same one, or on with a
// new ball (a continue, once per level). Each of these serves a ball, and for the first
// seconds after a serve a drained last ball is served again instead of losing the level.
#pragma once

#include "gameplay/DamagerList.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "shared/IntVariable.h"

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
    // Removes the balls still in play (a restart from the pause), rebuilds the picture, serves.
    void RestartLevel();
    // After a loss: a new ball, the broken blocks stay broken; once per level.
    void ContinueLevel();
    bool CanContinue() const { return !m_continued; }

    // Seconds after a serve during which a drained last ball is served again.
    float m_serveGraceSeconds = 8;
    // New balls appear up to this far left or right of the spawn point (seeded).
    float m_serveSpread = 0;
    // Whether the serve's grace still runs (the drain shows it).
    bool InServeGrace() const;
    // Game seconds left of the grace; 0 once it is over.
    float ServeGraceLeft() const;

protected:
    void start() override;
    void onDestroy() override;

private:
    void spawnBall();
    // A new ball at the spawn point, and the grace starts again.
    void serve();
    // A serve that starts a level, with the daily streak's extra ball when one is due.
    void serveLevelStart();
    // GameState's ball save: within the grace, serves again.
    bool saveLastBall();
    bool m_subscribed = false;
    bool m_continued = false;
    double m_servedAt = 0;
    // The threshold last reported as unusable, so a broken level logs once, not per break.
    std::int32_t m_reportedThreshold = 1;
};

} // namespace Game
