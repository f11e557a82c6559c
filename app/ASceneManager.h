// The base of each scene's manager: registers with the application object, hands
// itself to the scene's interface manager and announces when the scene is ready.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "ui/framework/SceneManagerLink.h"

namespace Game::UI {
class AUIManager;
}

namespace Game::Scene {

class ASceneManager : public platform::Component, public UI::SceneManagerLink {
public:
    enum Scene { InitScene = 0, MainScene = 1 };

    platform::Ref<UI::AUIManager> m_UIManager;

    static inline platform::Event<> onSceneReady;

    virtual UI::AUIManager* UI() const;
    void SetSceneReady() { onSceneReady.raise(); }
    void OnQuit() override {}

protected:
    using Component::Component;
    void awake() override;
    void start() override {}
};

} // namespace Game::Scene
