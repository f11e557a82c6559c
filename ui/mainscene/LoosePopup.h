// The popup shown when the level is lost. Its button ("Retry", also the back key) plays the
// same picture again; "Continue", offered once per try of a level, goes on with a new ball
// and the broken blocks left broken. Each offer has its own words: with Continue, Retry sits
// beside it; without, Retry stands alone in the middle.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "ui/mainscene/LevelEndPopup.h"

namespace Game::Scene::MainScene::UI {

class LoosePopup : public LevelEndPopup {
public:
    LoosePopup() = default;

    platform::Ref<Game::UI::PushButton> m_continueButton; // authored, optional
    platform::Ref<platform::SceneObject> m_continueText;  // shown with Continue (authored, optional)
    platform::Ref<platform::SceneObject> m_retryText;     // shown without it (authored, optional)
    platform::Ref<platform::SceneObject> m_videoMark;     // on Continue while it pays with a video
    // Where Retry sits beside Continue, and alone (its parent's units).
    platform::Vector2 m_retryBeside;
    platform::Vector2 m_retryAlone;

    bool continueOffered() const;

    // Continue while it is offered, else Retry: what a player who lost takes first.
    Game::UI::PushButton* FocusedButton() const override;

    void ResetLevel();
    void ContinueLevel();
    // The Continue button: asks the ad policy for a rewarded video, continues once granted.
    // Presses while that request is under way are ignored.
    void RequestContinue();

protected:
    void MoveOn() override { ResetLevel(); }
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    platform::Subscription m_continueSubscription;
    bool m_continueRequested = false;
};

} // namespace Game::Scene::MainScene::UI
