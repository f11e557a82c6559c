// The level's score and its rating: every break adds its points (times pointsPerBreak) while
// the level is played; a try starts with each build of the picture and counts its losses and
// its time in play (not the time a lose popup shows before a Continue); at
// the win the try's stars and score are worked out (StarRule), shown through the score
// variable and kept as the picture's best (LevelRecords, when the engine has it).
#pragma once

#include "gameplay/StarRule.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "shared/IntVariable.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Game {

class LevelScore : public platform::Component {
public:
    platform::Ref<TextureToTemplateGrid> m_grid;
    std::shared_ptr<IntVariable> m_points; // the level's score as shown
    std::int32_t m_pointsPerBreak = 10;
    StarRule m_rule;

    struct Result {
        std::shared_ptr<platform::Texture> picture;
        StarRule::Clear clear;
        int stars = 0;
        std::int32_t score = 0;
        std::int32_t previousBest = 0; // 0: the picture's first clear
        bool newBest = false;
    };
    // The last win's result, until the next try starts.
    const std::optional<Result>& lastClear() const { return m_lastClear; }
    int losses() const { return m_losses; }

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void beginTry();
    void won();
    platform::Subscription m_convertSubscription;
    platform::Subscription m_breakSubscription;
    platform::Subscription m_winSubscription;
    platform::Subscription m_looseSubscription;
    platform::Subscription m_playSubscription;
    double m_tryStart = 0;
    double m_waited = 0;  // game seconds of the try spent on lose popups
    double m_lostAt = -1; // when the lose popup of the try came, while it shows
    int m_losses = 0;
    bool m_tryBegun = false;
    std::optional<Result> m_lastClear;
};

} // namespace Game
