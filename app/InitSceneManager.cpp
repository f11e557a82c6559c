#include "app/InitSceneManager.h"

#include "app/ApplicationManager.h"
#include "app/LoadingScreen.h"
#include "data/GameDatas.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/initscene/GDPRPanel.h"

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
    // A consent given while the data was loading would have been replaced by the load: it is
    // stored now, over the loaded record.
    if (m_consentPending) {
        m_consentPending = false;
        storeConsent();
    }
    [[maybe_unused]] bool consent = ApplicationManager::datas().haveGDPRConsent();
    if (ApplicationManager::ShouldAskConsent()) return; // never: the panel is reached only through its button
    ContinueLoading();
}

void InitSceneManager::ContinueLoading() {
    // Both the load and the consent panel lead here; start-up runs once, whichever is first.
    if (m_continued) return;
    m_continued = true;
    UI::LoadingScreen::Show("");
    startRoutine(LoadSceneAfterDelay(0.01f));
}

void InitSceneManager::OnGDPRAccepted() {
    if (platform::SceneObject* panel = m_gdprPanel.get()) panel->setActive(false);
    if (!GameDatas::SavedDatas::dataLoaded()) {
        platform::Log::info(
            "InitSceneManager - consent given before the player data loaded; storing it after");
        ApplicationManager::datas().setHaveGDPRConsent(true); // the load replaces it; stored again then
        m_consentPending = true;
        return; // the load's completion continues the start-up
    }
    storeConsent();
    ContinueLoading();
}

void InitSceneManager::storeConsent() {
    ApplicationManager::datas().setHaveGDPRConsent(true);
    // Written now: the start-up carried on below applies the stored preferences, which clears
    // the dirty mark, so a later save would not write the consent.
    ApplicationManager::datas().SaveDatas();
}

platform::Routine InitSceneManager::LoadSceneAfterDelay(float delay) {
    co_await ApplicationManager::ContinueLoading();
    co_await platform::waitSeconds(delay);
    m_sceneToLoadAfterInit = MainScene;
    platform::Log::info("InitSceneManager - loading the main scene");
    ApplicationManager::LoadScene(MainScene);
}

} // namespace Game::InitScene
