// The front through which the game and the remote data report design events to the engine's
// analytics service. One per engine, as its service: components reach it through
// engine().service<AnalyticsManager>(), and the static forms forward to the current engine's.
// Business, resource and progression events are kept as entry points for callers and report
// nothing.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace platform {
class Analytics;
}

namespace Game {

class AnalyticsManager {
public:
    enum class ResourceEventType { Undefined = 0, Source = 1, Sink = 2 };
    enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

    // Without an analytics service every event is dropped.
    explicit AnalyticsManager(platform::Analytics* analytics) : m_analytics(analytics) {}

    // Reports `eventName` without parameters.
    void newDesignEvent(const std::string& eventName) const;
    // Reports `eventName` with { "value": value }.
    void newDesignEvent(const std::string& eventName, float value) const;
    // Reports `eventName` with the one-entry map { valueName: value }.
    void newDesignEvent(const std::string& eventName, const std::string& valueName,
                        const nlohmann::json& value) const;

    static bool useGameAnalytics() { return false; }

    // The current engine's forms of the above; nothing without its service.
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

private:
    platform::Analytics* m_analytics;
};

} // namespace Game
