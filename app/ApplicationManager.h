// The one application object: start-up, the delayed save, pause/resume/quit, scene
// changes under the loading screen, master mute, and the clock, culture and
// reachability duties. It survives every scene change and is reached through its
// class-wide accessors.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/device/CultureInfo.h"
#include "platform/services/Localization.h"
#include "platform/storage/BigInteger.h"
#include "shared/GameAssets.h"
#include "shared/GameConfig.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class RatingPrompt;
}

namespace Game {

class GameDatas;
class TarnwickRemoteData;
namespace Scene {
class ASceneManager;
}

using TimeSpan = std::chrono::seconds;

class ApplicationManager;

// The application object's class-wide values (see ApplicationManager::ClassState).
struct ApplicationManagerState {
    platform::Ref<Scene::ASceneManager> currentSceneManager;
    bool isSheepVibrationEnabled = true;
    TimeSpan timeSinceLastAppQuit{0};
    platform::Event<bool> onNetworkReachabilityChange;
    platform::Event<bool> onRewardedVideoAvailabilityChange;
    platform::BigInteger xpMax = 0;
    float timeBeforeSave = 0;
    platform::Event<> onCoinsChange;
    bool utcInitialized = false;
    uint32_t lastUtcLaunchTime = 0;
    uint32_t utcLaunchTime = 0;
    uint32_t utcTomorrow = 0;
    bool newDay = false;
    TimeSpan timeSinceFirstLaunch{0};
    platform::Event<> onUTCTimeUpdated;
};

class ApplicationManager : public platform::Component {
public:
    ApplicationManager();
    ~ApplicationManager() override;

    // --- authored fields ---------------------------------------------------------
    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<GameAssets> m_gameAssets;
    std::shared_ptr<GameDatas> m_gameDatas;
    platform::RatingPrompt* m_ratePrompt = nullptr;
    platform::Ref<TarnwickRemoteData> m_kvdRemoteDatas;
    bool m_isRewardedAvailable = false;
    bool m_showLoadingScreen = true;
    // Wall-clock seconds the load routine waits for the remote data at most.
    double m_loadTimeLimitSeconds = 30.0;

    // --- run-time state ----------------------------------------------------------
    bool m_kvpDataLoaded = false;
    bool lastNetworkReachable = false;

    // --- class-wide state and accessors ------------------------------------------
    static ApplicationManager* singleton();
    static bool isInitialized() { return singleton() != nullptr; }
    static GameConfig& config();
    static GameDatas& datas();
    static GameAssets& assets();
    static Scene::ASceneManager* currentSceneManager();
    static void SetCurrentSceneManager(Scene::ASceneManager* manager);
    static std::string currentScene();
    static bool networkReachable();
    static bool isAnalyticsEnabled() { return config().application.enableAnalytics; }
    static std::string applicationVersion() { return config().application.version; }
    static bool isFacebookEnabled() { return config().application.enableFacebook; }
    static int language();
    static void setLanguage(int language);

    // Every class-wide value lives in one record, so a reset is one assignment; the names
    // below are the record's fields under their class-wide names.
    using ClassState = ApplicationManagerState;
    static inline ClassState s_classState;

    static inline bool& isSheepVibrationEnabled = s_classState.isSheepVibrationEnabled;
    static inline TimeSpan& timeSinceLastAppQuit = s_classState.timeSinceLastAppQuit;
    static inline platform::Event<bool>& onNetworkReachabilityChange =
        s_classState.onNetworkReachabilityChange;
    static inline platform::Event<bool>& onRewardedVideoAvailabilityChange =
        s_classState.onRewardedVideoAvailabilityChange;
    static inline platform::BigInteger& xpMax = s_classState.xpMax;
    static const std::vector<std::string>& gdpr_zones();
    static inline float& m_timeBeforeSave = s_classState.timeBeforeSave;
    // The number-formatting culture; none until CheckCulture() has run.
    static const std::optional<platform::CultureInfo>& currentCulture();
    static void setCurrentCulture(std::optional<platform::CultureInfo> culture);
    static inline platform::Event<>& onCoinsChange = s_classState.onCoinsChange;

    // Clock and sessions.
    static inline bool& utcInitialized = s_classState.utcInitialized;
    static inline uint32_t& lastUtcLaunchTime = s_classState.lastUtcLaunchTime;
    static inline uint32_t& utcLaunchTime = s_classState.utcLaunchTime;
    static inline uint32_t& utcTomorrow = s_classState.utcTomorrow;
    static inline bool& newDay = s_classState.newDay;
    static inline TimeSpan& timeSinceFirstLaunch = s_classState.timeSinceFirstLaunch;
    static inline platform::Event<>& onUTCTimeUpdated = s_classState.onUTCTimeUpdated;
    static uint32_t utcTime();

    // Clears the class-wide state (tests build many runs in one process).
    static void resetClassState();

    // --- operations --------------------------------------------------------------
    static void LoadScene(int scene);
    static void LoadScene(const std::string& name);
    static void SaveGameDatas();
    static void MuteSound();
    static void UnMuteSound();
    static void Quit();
    static void AddCoins(const platform::BigInteger& value);
    static void RemoveCoins(const platform::BigInteger& value);
    // Waits for the singleton's load routine to finish.
    static platform::Routine ContinueLoading();
    platform::Routine Load();
    void OnKvtDatasLoaded();
    void OnSceneReady();

    // Clock (launch and resume checks against the time-stamp server).
    platform::Routine CheckAppLaunchTimes();
    platform::Routine CheckAppFocusTimes();
    void SetupOffineEarningValues();
    // Culture and consent.
    static void CheckCulture();
    static bool ShouldAskConsent() { return false; }
    class GlobalParams : public platform::LocalizationParameterProvider {
    public:
        bool tryGetParameterValue(const std::string& name, std::string& value) override;
        std::optional<std::string> GetParameterValue(const std::string& name);
    };
    // Reachability watch: polls once a second and reports changes.
    platform::Routine CheckNetworkReachability();

protected:
    void awake() override;
    void update() override;
    void onApplicationPause(bool pause) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    // networkReachable, of the given engine.
    static bool reachable(const platform::Engine& engine);
    void reportEvent(const std::string& name);
    // The longest a change of the player data waits before it is written.
    static constexpr float kMaxUnsavedSeconds = 1.0f;
    bool m_isDuplicate = false;
    float m_dirtySeconds = 0;      // how long the player data has been dirty
    std::int32_t m_savedLevel = 0; // the level the file holds, as far as this object knows
    bool m_loadFinished = false;
    platform::RoutineHandle m_loadRoutine;
    platform::Subscription m_sceneLoadedSubscription;
    platform::Subscription m_sceneReadySubscription;
    uint64_t m_remoteDataListener = 0;
};

} // namespace Game
