#include "app/InitSceneManager.h"

#include "app/ApplicationManager.h"
#include "app/LoadingScreen.h"
#include "data/GameDatas.h"
#include "ui/initscene/GDPRPanel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Game::InitScene {

void InitSceneManager::awake() {
    ASceneManager::awake();
    m_loadCompleteListener = GameDatas::onLoadComplete.add([this] { OnGameDatasLoaded(); });
}

void InitSceneManager::onDestroy() {
    GameDatas::onLoadComplete.remove(m_loadCompleteListener);
    m_consentSubscription.reset();
}

void InitSceneManager::start() {
    if (UI::GDPRPanel* consent = m_consent.get())
        m_consentSubscription = consent->onAccepted.subscribe([this] { OnGDPRAccepted(); });
    if (!ApplicationManager::isInitialized()) return;
    platform::Log::info("InitSceneManager - loading player data");
    ApplicationManager::datas().LoadDatas();
}

void InitSceneManager::OnGameDatasLoaded() {
    [[maybe_unused]] bool consent = ApplicationManager::datas().haveGDPRConsent();
    if (ApplicationManager::ShouldAskConsent()) return; // never: the panel is reached only through its button
    ContinueLoading();
}

void InitSceneManager::ContinueLoading() {
    UI::LoadingScreen::Show("");
    startRoutine(LoadSceneAfterDelay(0.01f));
}

void InitSceneManager::OnGDPRAccepted() {
    if (platform::SceneObject* panel = m_gdprPanel.get()) panel->setActive(false);
    ApplicationManager::datas().setHaveGDPRConsent(true);
    // Written now: the start-up carried on below applies the stored preferences, which clears
    // the dirty mark, so a later save would not write the consent.
    ApplicationManager::datas().SaveDatas();
    ContinueLoading();
}

platform::Routine InitSceneManager::LoadSceneAfterDelay(float delay) {
    co_await ApplicationManager::ContinueLoading();
    co_await platform::waitSeconds(delay);
    m_sceneToLoadAfterInit = MainScene;
    platform::Log::info("InitSceneManager - loading the main scene");
    ApplicationManager::LoadScene(MainScene);
}

} // namespace Game::InitScene
