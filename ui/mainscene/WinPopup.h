// The popup shown when the level is won: the finished picture whole, the try's stars, its
// score and the picture's best; its button starts the next level.
#pragma once

#include "platform/core/Math.h"
#include "ui/mainscene/LevelEndPopup.h"

#include <array>

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Game {
class LevelScore;
}

namespace Game::Scene::MainScene::UI {

class WinPopup : public LevelEndPopup {
public:
    WinPopup() = default;

    // Authored, each optional.
    platform::Ref<LevelScore> m_levelScore;
    platform::Ref<platform::Image> m_picture;
    std::array<platform::Ref<platform::Image>, 3> m_stars;
    platform::Ref<platform::Text> m_scoreText; // "win.score", with {[score]}
    platform::Ref<platform::Text> m_bestText;  // "win.best" with {[best]}, or "win.newBest"
    platform::Color m_starLit{1, 0.82f, 0.25f, 1};
    platform::Color m_starDim{0.30f, 0.32f, 0.45f, 1};

    void NextLevel();
    // The stars shown lit by the last showing.
    int shownStars() const { return m_shownStars; }

protected:
    void MoveOn() override { NextLevel(); }
    void onEnable() override;

private:
    void ShowResult();
    int m_shownStars = 0;
};

} // namespace Game::Scene::MainScene::UI
