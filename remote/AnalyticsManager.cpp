// Design events go to the current engine's analytics service; without one they are dropped.
#include "remote/AnalyticsManager.h"

#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"

namespace Game {

namespace {
// The hasCurrent() test has to come before current(), and the service may still be null; in both
// cases the event is dropped without a log line, so a caller never learns whether it was sent.
void report(const std::string& name, const nlohmann::json& parameters) {
    if (!platform::Engine::hasCurrent()) return;
    if (auto* analytics = platform::Engine::current().service<platform::Analytics>())
        analytics->reportEvent(name, parameters);
}
} // namespace

void AnalyticsManager::NewDesignEvent(const std::string& eventName, bool usePlatformAnalytics, bool, bool) {
    if (usePlatformAnalytics) report(eventName, nlohmann::json::object());
}

// The name is wrapped in std::string on purpose: a bare literal converts to bool more readily than
// to std::string, which would bring the four-argument bool overload into play.
void AnalyticsManager::NewDesignEvent(const std::string& eventName, float value, bool useFacebookAnalytics) {
    NewDesignEvent(eventName, std::string("value"), nlohmann::json(value), useFacebookAnalytics);
}

void AnalyticsManager::NewDesignEvent(const std::string& eventName, const std::string& valueName,
                                      const nlohmann::json& value, bool) {
    // The inner braces form one name/value pair, which the JSON library turns into an object: the
    // A/B draw's call with a group "A" and true reports {"A": true}. The bool argument has no
    // effect.
    report(eventName, nlohmann::json{{valueName, value}});
}

void AnalyticsManager::NewBusinessEventGooglePlay(const std::string&, int, const std::string&,
                                                  const std::string&, const std::string&, const std::string&,
                                                  const std::string&) {}
void AnalyticsManager::NewBusinessEventIOS(const std::string&, int, const std::string&, const std::string&,
                                           const std::string&, const std::string&) {}
void AnalyticsManager::NewResourceEvent(ResourceEventType, const std::string&, float, const std::string&,
                                        const std::string&) {}
void AnalyticsManager::NewProgressionEvent(ProgressionStatus, const std::string&, int) {}

} // namespace Game
