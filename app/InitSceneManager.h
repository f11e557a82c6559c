// Drives start-up: player data, the application object's load routine, then the main scene.
#pragma once

#include "app/ASceneManager.h"
#include "platform/core/Event.h"

namespace Game::UI {
class GDPRPanel;
}

namespace Game::InitScene {

class InitSceneManager : public Scene::ASceneManager {
public:
    Scene m_sceneToLoadAfterInit = InitScene;
    platform::Ref<platform::SceneObject> m_gdprPanel;
    platform::Ref<UI::GDPRPanel> m_consent; // its acceptance continues the start-up

    void OnGameDatasLoaded();
    void ContinueLoading();
    void OnGDPRAccepted();
    platform::Routine LoadSceneAfterDelay(float delay);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void storeConsent();

    uint64_t m_loadCompleteListener = 0;
    bool m_consentPending = false; // accepted before the player data had loaded
    bool m_continued = false;      // start-up has been carried on to the main scene
    platform::Subscription m_consentSubscription;
};

} // namespace Game::InitScene
