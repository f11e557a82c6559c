/*
 * Sets up the main scene when it starts: the interface manager opens the main panel and supplies
 * the rating popup, which is handed to the engine's rating service. A missing interface manager
 * only logs a warning, and the scene is still announced ready. Quitting is passed on to the
 * application object.
 */
#include "app/MainSceneManager.h"

#include "app/ApplicationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/RatingPrompt.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/RatingPopup.h"

#include <stdexcept>

namespace Game::Scene::MainScene {

UI::MainSceneUIManager* MainSceneManager::UI() const {
    return dynamic_cast<UI::MainSceneUIManager*>(ASceneManager::UI());
}

void MainSceneManager::start() {
    if (UI::MainSceneUIManager* ui = UI()) {
        ui->OpenPanel<UI::MainPanel>(true, false);
        auto* display = dynamic_cast<platform::RatingAlertDisplay*>(ui->GetPopup<UI::RatingPopup>());
        // Needs both the service and a popup that implements the display interface; otherwise the
        // prompt's display is left as it was.
        if (platform::RatingPrompt* prompt = engine().service<platform::RatingPrompt>(); prompt && display)
            prompt->setAlertDisplay(display);
    } else {
        platform::Log::warning("MainSceneManager - no main-scene interface manager: no panel to open");
    }
    platform::Log::info("MainSceneManager - scene ready");
    SetSceneReady();
}

void MainSceneManager::OnQuit() {
    ApplicationManager::Quit();
}

void MainSceneManager::AddCoins(int) {
    throw std::logic_error("MainSceneManager.AddCoins is not implemented");
}

} // namespace Game::Scene::MainScene
