// The popup shown when the level is lost. Its button ("Retry", also the back key) plays the
// same picture again; "Continue", offered once per level, goes on with a new ball and the
// broken blocks left broken.
#pragma once

#include "ui/mainscene/LevelEndPopup.h"

namespace Game::Scene::MainScene::UI {

class LoosePopup : public LevelEndPopup {
public:
    LoosePopup() = default;

    platform::Ref<Game::UI::PushButton> m_continueButton; // authored, optional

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
