// Drives start-up: player data, the application object's load routine, then the main scene.
#pragma once

#include "app/ASceneManager.h"

namespace Game::UI {
class GDPRPanel;
}

namespace Game::InitScene {

class InitSceneManager : public Scene::ASceneManager {
public:
    Scene m_sceneToLoadAfterInit = InitScene;
    platform::Ref<platform::SceneObject> m_gdprPanel;

    void OnGameDatasLoaded();
    void ContinueLoading();
    void OnGDPRAccepted();
    platform::Routine LoadSceneAfterDelay(float delay);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    uint64_t m_loadCompleteListener = 0;
};

} // namespace Game::InitScene
