// The static analytics front: which forms report, with which parameters, to the analytics
// service of the current engine (no game needed).
#include "tests/support/EngineTestSupport.h"

#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "remote/AnalyticsManager.h"

#include <gtest/gtest.h>

using Game::AnalyticsManager;

// Eight static calls go in and three events come out. The engine, its Analytics service and the
// AnalyticsManager have to exist first, because the calls name no engine themselves. The test then
// reads the list kept by the service, where the events stand in call order.
TEST(AnalyticsManager, DesignEventFormsAndSilentOperations) {
    platform::Engine engine{corvel::test::quietEngine()};
    auto& analytics = engine.addService<platform::Analytics>(engine.dataDirectory());
    engine.addService<AnalyticsManager>(&analytics);

    // This call and the four business, resource and progression calls leave no event: 8 - 5 = 3.
    AnalyticsManager::NewDesignEvent("x", false, true, true);
    AnalyticsManager::NewDesignEvent("plain", true, false, false);
    AnalyticsManager::NewDesignEvent("level_up", 3, true);
    AnalyticsManager::NewDesignEvent("Join_ABTest_Panel", std::string("alpha"), true, false);
    AnalyticsManager::NewBusinessEventGooglePlay("EUR", 1, "t", "i", "c", "r", "s");
    AnalyticsManager::NewBusinessEventIOS("EUR", 1, "t", "i", "c", "r");
    AnalyticsManager::NewResourceEvent(AnalyticsManager::ResourceEventType::Sink, "coins", 2, "t", "i");
    AnalyticsManager::NewProgressionEvent(AnalyticsManager::ProgressionStatus::Fail, "n", 4);

    const auto& events = analytics.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "plain");
    EXPECT_EQ(events[0].parameters, nlohmann::json::object());
    EXPECT_EQ(events[1].name, "level_up");
    EXPECT_EQ(events[1].parameters, nlohmann::json({{"value", 3.0}}));
    // nlohmann::json counts 3 and 3.0 as equal, so the comparison above would also pass for an
    // integer; the type needs its own check.
    EXPECT_TRUE(events[1].parameters["value"].is_number_float());
    // The string argument becomes the key, with true as its value.
    EXPECT_EQ(events[2].parameters, nlohmann::json({{"alpha", true}}));
    EXPECT_FALSE(AnalyticsManager::useGameAnalytics());
}
