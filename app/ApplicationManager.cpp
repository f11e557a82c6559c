#include "app/ApplicationManager.h"

#include "ads/GameAdsManager.h"
#include "app/ASceneManager.h"
#include "app/LoadingScreen.h"
#include "data/GameDatas.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/RemoteSettings.h"
#include "remote/TarnwickRemoteData.h"

#include <chrono>
#include <stdexcept>

namespace Game {

using platform::Engine;
using platform::Log;
using platform::Routine;

namespace {
ApplicationManager& requireSingleton() {
    ApplicationManager* app = ApplicationManager::singleton();
    if (!app) throw std::logic_error("ApplicationManager - no application object");
    return *app;
}

// The ad policy sits below this layer: it mutes, unmutes and reads the configuration
// through this link, which forwards to the application object's own operations.
struct AdsLink final : AdsApplicationLink {
    void MuteSound() override { ApplicationManager::MuteSound(); }
    void UnMuteSound() override { ApplicationManager::UnMuteSound(); }
    GameConfig& config() override { return ApplicationManager::config(); }
};
AdsLink s_adsLink;
} // namespace

ApplicationManager::ApplicationManager() : Component(platform::TickUpdate) {}
ApplicationManager::~ApplicationManager() = default;

// --- accessors -------------------------------------------------------------------

ApplicationManager* ApplicationManager::singleton() {
    return platform::LiveInstance<ApplicationManager>::current();
}
GameConfig& ApplicationManager::config() {
    return *requireSingleton().m_gameConfig;
}
GameDatas& ApplicationManager::datas() {
    return *requireSingleton().m_gameDatas;
}
GameAssets& ApplicationManager::assets() {
    return *requireSingleton().m_gameAssets;
}
Scene::ASceneManager* ApplicationManager::currentSceneManager() {
    return s_classState.currentSceneManager.get();
}
void ApplicationManager::SetCurrentSceneManager(Scene::ASceneManager* manager) {
    s_classState.currentSceneManager = platform::Ref<Scene::ASceneManager>(manager);
}
std::string ApplicationManager::currentScene() {
    return Engine::current().activeScene().name();
}

bool ApplicationManager::reachable(const Engine& engine) {
    auto* reachability = engine.service<platform::NetworkReachability>();
    return reachability && reachability->isReachable();
}

bool ApplicationManager::networkReachable() {
    return reachable(Engine::current());
}

int ApplicationManager::language() {
    return static_cast<int>(datas().language());
}
void ApplicationManager::setLanguage(int language) {
    datas().setLanguage(static_cast<Types::Language>(language));
}

const std::vector<std::string>& ApplicationManager::gdpr_zones() {
    static const std::vector<std::string> zones = {
        "at", "be", "bg", "ch", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gr", "hr", "hu",
        "ie", "it", "lt", "lu", "lv", "mt", "nl", "pl", "pt", "ro", "se", "si", "sk", "uk", "gb"};
    return zones;
}

void ApplicationManager::resetClassState() {
    s_classState = ClassState{};
    setCurrentCulture(std::nullopt);
}

// --- creation --------------------------------------------------------------------

void ApplicationManager::awake() {
    // A second application object (the start-up scene entered again) removes itself.
    if (platform::LiveInstance<ApplicationManager>::in(engine())) {
        m_isDuplicate = true;
        Log::info("ApplicationManager - a second application object removes itself");
        engine().destroy(sceneObject());
        return;
    }
    // This one becomes the singleton and survives every scene change.
    platform::LiveInstance<ApplicationManager>::set(engine(), this);
    engine().dontDestroyOnLoad(sceneObject());
    // The scene-loaded notification is subscribed with a handler that does nothing.
    m_sceneLoadedSubscription = engine().onSceneLoaded.subscribe([](platform::Scene&) {});
    // The loading view goes once the next scene says it is ready.
    m_sceneReadySubscription =
        Scene::ASceneManager::onSceneReady(engine()).subscribe([this] { OnSceneReady(); });
    // The splash is shown and taken down at once: the loading view follows it.
    if (m_showLoadingScreen) {
        UI::LoadingScreen::ShowSplashScreen();
        UI::LoadingScreen::HideSplashScreen();
    }
    // The number-formatting culture, and the parameters of localized texts.
    CheckCulture();
    if (auto* localization = engine().service<platform::Localization>())
        localization->registerParameterProvider(std::make_shared<GlobalParams>());
    // The configuration listens for remote settings.
    m_gameConfig->Inititialize(engine().service<platform::RemoteSettings>());
    // The load routine waits for the remote-data loader's report.
    if (TarnwickRemoteData* remote = m_kvdRemoteDatas.get())
        m_remoteDataListener = remote->onDataLoaded.add([this] { OnKvtDatasLoaded(); });
    // The ad policy mutes through this object and needs the configuration in place.
    AdsManager::SetApplicationLink(&s_adsLink);
    AdsManager::Initialize();
}

void ApplicationManager::OnSceneReady() {
    UI::LoadingScreen::Hide();
}

void ApplicationManager::OnKvtDatasLoaded() {
    m_kvpDataLoaded = true;
}

void ApplicationManager::reportEvent(const std::string& name) {
    if (auto* analytics = engine().service<platform::Analytics>()) analytics->reportEvent(name);
}

// --- load routine ----------------------------------------------------------------

Routine ApplicationManager::ContinueLoading() {
    ApplicationManager* app = singleton();
    if (!app) co_return;
    co_await app->startRoutine(app->Load());
}

Routine ApplicationManager::Load() {
    Log::info("ApplicationManager - load routine started");
    reportEvent("game_start");
    if (TarnwickRemoteData* remote = m_kvdRemoteDatas.get())
        remote->RetrieveData();
    else
        m_kvpDataLoaded = true; // no loader wired in: nothing to wait for
    // The loader reports on success and on every failure; the limit of wall-clock time keeps
    // start-up going should a report never come (a setting or a server nobody foresaw).
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(m_loadTimeLimitSeconds));
    while (!m_kvpDataLoaded) {
        if (std::chrono::steady_clock::now() >= deadline) {
            Log::warning("ApplicationManager - no remote data after " +
                         std::to_string(m_loadTimeLimitSeconds) + " s; start-up carries on without it");
            break;
        }
        co_await platform::nextFrame();
    }

    if (m_ratePrompt) m_ratePrompt->initialize();
    GameDatas& data = *m_gameDatas;
    data.setSessionCount(data.sessionCount() + 1);
    data.LoadSettings();

    platform::Time& time = engine().time();
    time.targetFrameRate = m_gameConfig->application.targetFrameRate;
    time.vSyncCount = 1;
    time.fixedDeltaTime = 1.0f / static_cast<float>(time.effectiveFrameRate());

    if (reachable(engine())) startRoutine(CheckAppLaunchTimes());
    m_loadFinished = true;
    Log::info("ApplicationManager - load routine finished");
}

// --- per frame, pause, quit, destroy ---------------------------------------------

void ApplicationManager::update() {
    GameDatas& data = *m_gameDatas;
    const float elapsed = engine().time().unscaledDeltaTime;
    bool due = false;
    if (m_timeBeforeSave > 0) {
        m_timeBeforeSave -= elapsed;
        due = m_timeBeforeSave <= 0;
    }
    // A crash must not cost more than the last second of play: a new level is written at
    // once, and any other change within a second of being marked, whether or not someone
    // asked for a save.
    if (data.dirty() && GameDatas::SavedDatas::dataLoaded()) {
        m_dirtySeconds += elapsed;
        due = due || data.level() != m_savedLevel || m_dirtySeconds >= kMaxUnsavedSeconds;
    }
    if (due) {
        data.SaveDatas();
        // A failed write is tried again a second later, not every frame.
        m_dirtySeconds = 0;
        m_savedLevel = data.level();
    }
    if (!data.dirty()) {
        m_dirtySeconds = 0;
        m_savedLevel = data.level();
    }
}

void ApplicationManager::onApplicationPause(bool pause) {
    if (m_isDuplicate) return;
    Log::info(std::string("ApplicationManager - OnApplicationPause(") + (pause ? "true" : "false") + ")");
    if (pause) {
        reportEvent("game_end");
        SetupOffineEarningValues();
        m_gameDatas->SaveDatas();
        return;
    }
    reportEvent("game_start");
    if (!reachable(engine())) return;
    if (utcInitialized)
        startRoutine(CheckAppFocusTimes());
    else
        startRoutine(CheckAppLaunchTimes());
}

void ApplicationManager::onApplicationQuit() {
    if (m_isDuplicate) return;
    reportEvent("game_end");
    SetupOffineEarningValues();
    m_gameDatas->SaveDatas();
}

void ApplicationManager::onDestroy() {
    if (!m_isDuplicate && AdsManager::applicationLink() == &s_adsLink)
        AdsManager::SetApplicationLink(nullptr);
    if (TarnwickRemoteData* remote = m_kvdRemoteDatas.get(); remote && m_remoteDataListener)
        remote->onDataLoaded.remove(m_remoteDataListener);
    // A duplicate still saves the surviving singleton's data, which is a no-op unless dirty.
    if (ApplicationManager* app = singleton(); app && app->m_gameDatas)
        app->m_gameDatas->SaveDatas();
    else if (m_gameDatas)
        m_gameDatas->SaveDatas();
}

// --- operations ------------------------------------------------------------------

void ApplicationManager::LoadScene(int scene) {
    LoadScene(std::string(scene == Scene::ASceneManager::MainScene ? "MainScene" : "InitScene"));
}

void ApplicationManager::LoadScene(const std::string& name) {
    SaveGameDatas();
    UI::LoadingScreen::Show("");
    Engine::current().loadSceneAsync(name);
}

void ApplicationManager::SaveGameDatas() {
    m_timeBeforeSave = 1.0f;
}

void ApplicationManager::MuteSound() {
    if (auto* mixer = assets().audioMixer) mixer->setFloat("Master", -80);
}

void ApplicationManager::UnMuteSound() {
    if (auto* mixer = assets().audioMixer) mixer->setFloat("Master", datas().isSoundActive() ? 0.0f : -80.0f);
}

void ApplicationManager::Quit() {
    Engine::current().quit();
}

void ApplicationManager::AddCoins(const platform::BigInteger& value) {
    datas().setCoins(datas().coins() + value);
    SaveGameDatas();
    if (onCoinsChange.hasListeners()) onCoinsChange.raise();
}

void ApplicationManager::RemoveCoins(const platform::BigInteger& value) {
    datas().setCoins(datas().coins() - value);
    SaveGameDatas();
    if (onCoinsChange.hasListeners()) onCoinsChange.raise();
}

} // namespace Game
