#include "app/ASceneManager.h"

#include "app/ApplicationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/framework/AUIManager.h"

namespace Game::Scene {

UI::AUIManager* ASceneManager::UI() const {
    return m_UIManager.get();
}

void ASceneManager::awake() {
    if (ApplicationManager::isInitialized()) {
        ApplicationManager::SetCurrentSceneManager(this);
        if (UI::AUIManager* ui = m_UIManager.get()) ui->SetSceneManager(this);
        return;
    }
    // A scene opened without the application object restarts the program from its start.
    platform::Log::info("ASceneManager - no application object: restarting at the start-up scene");
    engine().loadScene(0);
}

} // namespace Game::Scene
