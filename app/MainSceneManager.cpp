#include "app/MainSceneManager.h"

#include "app/ApplicationManager.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace Game::Scene::MainScene {

void MainSceneManager::start() {
    // The main panel and the rating display join here once the interface manager exists.
    platform::Log::info("MainSceneManager - scene ready");
    SetSceneReady();
}

void MainSceneManager::OnQuit() { ApplicationManager::Quit(); }

void MainSceneManager::AddCoins(int) { throw std::logic_error("MainSceneManager.AddCoins is not implemented"); }

} // namespace Game::Scene::MainScene
