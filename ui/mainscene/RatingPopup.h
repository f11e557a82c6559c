// The two-step rating popup: "do you like the game?", then "will you rate it?" with
// stars that shrink and spring back one after another. It stands in for the platform's
// rating dialog (it is the rating prompt's alert display) and can answer that dialog on
// the player's behalf. It never becomes the manager's active popup, so the back key
// does not close it.
#pragma once

#include "platform/services/RatingPrompt.h"
#include "ui/framework/AUIPopup.h"

#include <memory>
#include <vector>

namespace platform {
class Image;
class SceneObject;
class Sequence;
} // namespace platform

namespace Game::UI {
class PushButton;
class UIParticleEmitter;
} // namespace Game::UI

namespace Game::Scene::MainScene::UI {

class RatingPopup : public Game::UI::AUIPopup, public platform::RatingAlertDisplay {
public:
    // Authored.
    platform::Ref<platform::SceneObject> m_likeLayout;
    platform::Ref<Game::UI::PushButton> m_yesLikeButton;
    platform::Ref<Game::UI::PushButton> m_noLikeButton;
    platform::Ref<Game::UI::UIParticleEmitter> m_likeParticles;
    platform::Ref<platform::SceneObject> m_topLayout;
    // Every image under m_topLayout, its own included, in hierarchy order; collected
    // before the first frame.
    std::vector<platform::Ref<platform::Image>> m_stars;
    platform::Ref<platform::SceneObject> m_rateLayout;
    platform::Ref<Game::UI::PushButton> m_yesRateButton;
    platform::Ref<Game::UI::PushButton> m_noRateButton;
    std::shared_ptr<platform::Sequence> seq; // the star animation

    RatingPopup() = default;

    void OpenRatePanel();
    void YesRateButtonPressed();
    // Answers the rating prompt's dialog: negative on the first step, neutral (later) on
    // the second.
    void OnBackAction();

    // The rating prompt asks for its dialog: the popup opens at its first step.
    void showRatingAlert() override;

    bool likeStepShown() const;
    bool rateStepShown() const;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void endStarAnimation();
    platform::RatingPrompt* prompt() const;

    platform::Subscription m_yesLikeSubscription;
    platform::Subscription m_yesRateSubscription;
};

} // namespace Game::Scene::MainScene::UI
