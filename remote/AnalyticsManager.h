// The static front through which the game and the remote data report design events to
// the engine's analytics service. Business, resource and progression events are kept as
// entry points for callers and report nothing.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Game {

class AnalyticsManager {
public:
    enum class ResourceEventType { Undefined = 0, Source = 1, Sink = 2 };
    enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

    static bool useGameAnalytics() { return false; }

    // Reports `eventName` without parameters when usePlatformAnalytics is set.
    static void NewDesignEvent(const std::string& eventName, bool usePlatformAnalytics,
                               bool useFacebookAnalytics, bool useTenjinAnalytics);
    // Reports `eventName` with { "value": value }.
    static void NewDesignEvent(const std::string& eventName, float value, bool useFacebookAnalytics);
    // Reports `eventName` with the one-entry map { valueName: value }.
    static void NewDesignEvent(const std::string& eventName, const std::string& valueName,
                               const nlohmann::json& value, bool useFacebookAnalytics);

    static void NewBusinessEventGooglePlay(const std::string& currency, int amount,
                                           const std::string& itemType, const std::string& itemId,
                                           const std::string& cartType, const std::string& receipt,
                                           const std::string& signature);
    static void NewBusinessEventIOS(const std::string& currency, int amount, const std::string& itemType,
                                    const std::string& itemId, const std::string& cartType,
                                    const std::string& receipt);
    static void NewResourceEvent(ResourceEventType type, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& name, int score);
};

} // namespace Game
