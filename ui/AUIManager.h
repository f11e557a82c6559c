// The base of a scene's user-interface manager: it knows the scene manager it serves.
// Panels and popups hang off it.
#pragma once

#include "platform/core/Component.h"

namespace Game::Scene {
class ASceneManager;
}

namespace Game::UI {

class AUIManager : public platform::Component {
public:
    Scene::ASceneManager* sceneManager() const { return m_sceneManager; }
    virtual void SetSceneManager(Scene::ASceneManager* manager) { m_sceneManager = manager; }

protected:
    using Component::Component;
    Scene::ASceneManager* m_sceneManager = nullptr;
};

} // namespace Game::UI
