// The start-up scene's consent panel: nothing shows it, but once shown its accept button
// stores the consent, hides the panel and lets start-up carry on to the main scene.
#include "app/InitSceneManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/UITestSupport.h"
#include "ui/framework/PushButton.h"
#include "ui/initscene/GDPRPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ConsentPanelTest, AcceptingStoresTheConsentAndStartUpCarriesOn) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("corvel-consent-" + std::to_string(::getpid()));
    {
        corvel::test::GameRun run(true, data);
        run.engine->runFrame();
        platform::SceneObject* canvas = run.engine->find("Consent Canvas");
        ASSERT_NE(canvas, nullptr);
        auto* consent = canvas->getComponent<Game::UI::GDPRPanel>();
        ASSERT_NE(consent, nullptr);
        platform::Ref<platform::SceneObject> panel = run.engine->find("GDPRPanel");
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->activeSelf()) << "start-up never asks";
        auto* manager =
            run.engine->find("InitSceneManager")->getComponent<Game::InitScene::InitSceneManager>();
        EXPECT_EQ(manager->m_gdprPanel.get(), panel.get());
        EXPECT_FALSE(run.data->datas->haveGDPRConsent());

        panel->setActive(true);
        run.engine->runFrame();
        corvel::test::tap(*run.engine, *consent->m_acceptButton);
        EXPECT_TRUE(run.data->datas->haveGDPRConsent());
        EXPECT_TRUE(!panel || !panel->activeSelf()) << "the panel is hidden (or gone with its scene)";
        EXPECT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }, 900));
    }
    corvel::test::GameRun again(true, data);
    EXPECT_TRUE(again.runUntil([&] { return again.mainSceneReady(); }, 900));
    EXPECT_TRUE(again.data->datas->haveGDPRConsent()) << "the consent was saved";
    std::filesystem::remove_all(data);
}

} // namespace
