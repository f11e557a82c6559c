// The one application object: start-up, the delayed save, pause/resume/quit, scene
// changes under the loading screen, master mute, and the clock, culture and
// reachability duties. It survives every scene change and is reached through its
// class-wide accessors.
#pragma once

#include "shared/GameAssets.h"
#include "shared/GameConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/services/Localization.h"
#include "platform/device/CultureInfo.h"

#include <boost/multiprecision/cpp_int.hpp>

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

using BigInteger = boost::multiprecision::cpp_int;
using TimeSpan = std::chrono::seconds;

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
    static void setCurrentSceneManager(Scene::ASceneManager* manager);
    static void SetCurrentSceneManager(Scene::ASceneManager* manager) { setCurrentSceneManager(manager); }
    static std::string currentScene();
    static bool networkReachable();
    static bool isAnalyticsEnabled() { return config().application.enableAnalytics; }
    static std::string applicationVersion() { return config().application.version; }
    static bool isFacebookEnabled() { return config().application.enableFacebook; }
    static int language();
    static void setLanguage(int language);

    static inline bool isSheepVibrationEnabled = true;
    static inline TimeSpan timeSinceLastAppQuit{0};
    static inline platform::Event<bool> onNetworkReachabilityChange;
    static inline platform::Event<bool> onRewardedVideoAvailabilityChange;
    static inline BigInteger xpMax = 0;
    static const std::vector<std::string>& gdpr_zones();
    static inline float m_timeBeforeSave = 0;
    // The number-formatting culture; none until CheckCulture() has run.
    static const std::optional<platform::CultureInfo>& currentCulture();
    static void setCurrentCulture(std::optional<platform::CultureInfo> culture);
    static inline platform::Event<> onCoinsChange;

    // Clock and sessions.
    static inline bool utcInitialized = false;
    static inline uint32_t lastUtcLaunchTime = 0;
    static inline uint32_t utcLaunchTime = 0;
    static inline uint32_t utcTomorrow = 0;
    static inline bool newDay = false;
    static inline TimeSpan timeSinceFirstLaunch{0};
    static inline platform::Event<> onUTCTimeUpdated;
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
    static void AddCoins(const BigInteger& value);
    static void RemoveCoins(const BigInteger& value);
    // Waits for the singleton's load routine to finish.
    static platform::Routine ContinueLoading();
    platform::Routine Load();
    void OnKvtDatasLoaded();
    void OnSceneReady();

    // Clock (launch and resume checks against the time-stamp server).
    platform::Routine CheckAppLaunchTimes();
    platform::Routine CheckAppFocusTimes();
    static void SetupOffineEarningValues();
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
    void reportEvent(const std::string& name);
    bool m_isDuplicate = false;
    bool m_loadFinished = false;
    platform::RoutineHandle m_loadRoutine;
    platform::Subscription m_sceneLoadedSubscription;
    platform::Subscription m_sceneReadySubscription;
    uint64_t m_remoteDataListener = 0;
};

} // namespace Game
