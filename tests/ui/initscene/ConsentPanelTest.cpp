// The start-up scene's consent panel: nothing shows it, but once shown its accept button
// stores the consent, hides the panel and lets start-up carry on to the main scene. The
// consent must outlive the player-data load and start-up must run once, whether the
// consent comes before the load or after it; both are checked after start-up has ended
// and in the next run, where a lost consent would show.
#include "app/InitSceneManager.h"
#include "platform/services/Analytics.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"
#include "ui/framework/PushButton.h"
#include "ui/initscene/GDPRPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

enum class When { BeforeTheLoad, AfterTheLoad };

TEST(ConsentPanelTest, TheConsentSurvivesTheLoadAndStartUpRunsOnce) {
    const struct {
        const char* name;
        When when;
    } cases[] = {{"accepted before the load", When::BeforeTheLoad},
                 {"accepted after the load", When::AfterTheLoad}};
    for (const auto& c : cases) {
        corvel::test::TempDir data;
        {
            corvel::test::GameRun run(true, data.path());
            run.engine->runFrame(); // builds the start-up scene; its start steps come next frame
            auto* manager =
                run.engine->find("InitSceneManager")->getComponent<Game::InitScene::InitSceneManager>();
            ASSERT_NE(manager, nullptr);
            platform::Ref<platform::SceneObject> panel = run.engine->find("GDPRPanel");
            ASSERT_TRUE(panel);
            EXPECT_EQ(manager->m_gdprPanel.get(), panel.get());
            if (c.when == When::BeforeTheLoad) {
                ASSERT_FALSE(Game::GameDatas::SavedDatas::dataLoaded());
                manager->OnGDPRAccepted(); // what the panel's accept handler calls
            } else {
                ASSERT_TRUE(run.runUntil([] { return Game::GameDatas::SavedDatas::dataLoaded(); }));
                platform::SceneObject* canvas = run.engine->find("Consent Canvas");
                ASSERT_NE(canvas, nullptr);
                auto* consent = canvas->getComponent<Game::UI::GDPRPanel>();
                ASSERT_NE(consent, nullptr);
                EXPECT_FALSE(panel->activeSelf()) << "start-up never asks";
                EXPECT_FALSE(run.data->datas->haveGDPRConsent());
                panel->setActive(true);
                consent->OnAcceptButtonPressed(); // what its accept button's click calls
            }
            EXPECT_TRUE(!panel || !panel->activeSelf()) << c.name << ": the panel is hidden (or gone)";
            ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }, 900)) << c.name;
            run.engine->run(120); // a second start-up, if any, would have shown by now
            EXPECT_TRUE(run.data->datas->haveGDPRConsent()) << c.name << ": after start-up";
            auto* analytics = run.engine->service<platform::Analytics>();
            EXPECT_EQ(analytics->count("game_start"), 1) << c.name;
            EXPECT_EQ(run.log.count("InitSceneManager - loading the main scene"), 1) << c.name;
            EXPECT_EQ(run.data->datas->sessionCount(), 1u) << c.name;
        }
        corvel::test::GameRun again(true, data.path());
        EXPECT_TRUE(again.runUntil([&] { return again.mainSceneReady(); }, 900)) << c.name;
        EXPECT_TRUE(again.data->datas->haveGDPRConsent()) << c.name << ": the consent was saved";
    }
}

} // namespace
