/*
 * Turns design events into calls on the analytics service, each with a JSON object of parameters.
 * The static forms look up the current engine's manager at the time of the call and forward to the
 * member overloads, where the null check on the service sits. An event therefore vanishes quietly
 * when the engine, the manager or the service is absent.
 */
#include "remote/AnalyticsManager.h"

#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"

namespace Game {

namespace {
// hasCurrent() is asked before current() is touched, and the result may be null, so each caller
// tests it before forwarding.
const AnalyticsManager* current() {
    return platform::Engine::hasCurrent() ? platform::Engine::current().service<AnalyticsManager>() : nullptr;
}
} // namespace

void AnalyticsManager::newDesignEvent(const std::string& eventName) const {
    if (m_analytics) m_analytics->reportEvent(eventName, nlohmann::json::object());
}

void AnalyticsManager::newDesignEvent(const std::string& eventName, float value) const {
    // Goes through the named-value overload; the JSON library holds floats as doubles, so 0.1f is
    // reported as roughly 0.100000001.
    newDesignEvent(eventName, "value", nlohmann::json(value));
}

void AnalyticsManager::newDesignEvent(const std::string& eventName, const std::string& valueName,
                                      const nlohmann::json& value) const {
    // The double braces make an object: "score" and 3 give {"score": 3}, while single braces would
    // give the array ["score", 3].
    if (m_analytics) m_analytics->reportEvent(eventName, nlohmann::json{{valueName, value}});
}

void AnalyticsManager::NewDesignEvent(const std::string& eventName, bool usePlatformAnalytics, bool, bool) {
    if (const AnalyticsManager* analytics = current(); analytics && usePlatformAnalytics)
        analytics->newDesignEvent(eventName);
}

void AnalyticsManager::NewDesignEvent(const std::string& eventName, float value, bool) {
    if (const AnalyticsManager* analytics = current()) analytics->newDesignEvent(eventName, value);
}

void AnalyticsManager::NewDesignEvent(const std::string& eventName, const std::string& valueName,
                                      const nlohmann::json& value, bool) {
    if (const AnalyticsManager* analytics = current()) analytics->newDesignEvent(eventName, valueName, value);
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
