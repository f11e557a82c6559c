/*
 * Follows the game from the start-up scene to a ready main scene, and through the less usual ways
 * in: a second application object, the main scene opened directly, and consent given on a panel.
 * The order of the steps is taken from the captured log; the rest is read from the application's
 * static state and the objects in the engine. Scenes are built at the end of a frame, so the tests
 * run frames between asking for a scene and looking at it.
 */
#include "tests/support/GameRun.h"

#include "app/ASceneManager.h"
#include "app/InitSceneManager.h"
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

using namespace Game;
using corvel::test::GameRun;

namespace {
// Index of the first log line holding the fragment, or -1.
int lineOf(const platform::LogCapture& log, std::string_view fragment) {
    // The first match counts, so a message logged again later does not change a step's place in
    // the order.
    for (size_t i = 0; i < log.lines().size(); ++i)
        if (log.lines()[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
}
} // namespace

TEST(Startup, RunsFromTheStartupSceneToTheReadyMainScene) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    EXPECT_EQ(ApplicationManager::currentScene(), "MainScene");
    std::vector<int> order = {
        lineOf(run.log, "loading scene InitScene"), lineOf(run.log, "splash shown"),
        lineOf(run.log, "loading player data"),     lineOf(run.log, "load routine started"),
        lineOf(run.log, "load routine finished"),   lineOf(run.log, "loading the main scene"),
        lineOf(run.log, "loading scene MainScene"), lineOf(run.log, "scene ready")};
    // A missing step has index -1, which the sort check could miss: -1 in the first place still
    // leaves the list sorted. Each index is therefore checked by itself.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_GE(order[i], 0) << "step " << i << " missing";
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    // The application object and the loading screen survived the scene change.
    ASSERT_TRUE(ApplicationManager::isInitialized());
    // A null here would make the wait further down call through a null pointer, so the test stops
    // at once.
    ASSERT_NE(UI::LoadingScreen::singleton(), nullptr);
    EXPECT_EQ(ApplicationManager::datas().sessionCount(), 1u);
    EXPECT_FALSE(ApplicationManager::datas().dirty()) << "applying the preferences clears the mark";
    EXPECT_EQ(run.engine->time().fixedDeltaTime, 1.0f / 60.0f);
    auto* analytics = run.engine->service<platform::Analytics>();
    EXPECT_EQ(analytics->count("game_start"), 1);

    // Once the splash (1 s as authored) is gone, the overlay hides with it.
    ASSERT_TRUE(run.runUntil([&] { return !UI::LoadingScreen::singleton()->isShowing(); }, 200));
    EXPECT_FALSE(UI::LoadingScreen::singleton()->splashScreenActivated());
}

// Both application objects come up in one scene with different configurations and data, so the
// checks can tell whose values the static functions return.
TEST(Startup, ASecondApplicationObjectRemovesItselfAndTheFirstKeepsItsData) {
    GameRun run(false);
    auto otherConfig = std::make_shared<GameConfig>();
    otherConfig->application.version = "other";
    // The builder runs later, inside runFrame(), and captures by reference, so run and otherConfig
    // have to live until then.
    run.engine->registerScene("TwoApps", [&](platform::Engine& e) {
        // Creates the regular application object first; the one added after it is the one that has
        // to go.
        content::buildInitScene(e, *run.data);
        auto& second = e.createObject("ApplicationManager (2)").addComponent<ApplicationManager>();
        second.m_gameConfig = otherConfig;
        second.m_gameAssets = run.data->assets;
        second.m_gameDatas = std::make_shared<GameDatas>();
    });
    run.engine->loadScene("TwoApps");
    // The scene is built at the end of this first frame; the second frame gives the new objects a
    // turn to run.
    run.engine->runFrame();
    run.engine->runFrame();
    EXPECT_EQ(run.engine->find("ApplicationManager (2)"), nullptr);
    EXPECT_NE(run.engine->find("ApplicationManager"), nullptr);
    EXPECT_EQ(ApplicationManager::applicationVersion(), "1.0");
    // Compares addresses, not contents: the data must be the very object the first application was
    // given.
    EXPECT_EQ(&ApplicationManager::datas(), run.data->datas.get());
}

// The main scene cannot run without the application object, which the start-up scene creates. It
// therefore asks for that scene, and the normal start follows from there.
TEST(Startup, OpeningTheMainSceneDirectlyRestartsAtTheStartupScene) {
    GameRun run(false);
    run.engine->loadScene("MainScene");
    run.engine->runFrame();
    EXPECT_TRUE(run.log.contains("restarting at the start-up scene"));
    EXPECT_FALSE(run.mainSceneReady()) << "no scene-ready without the application object";
    // The restart is only requested in the frame before; the start-up scene is the active one
    // after this frame.
    run.engine->runFrame();
    EXPECT_EQ(run.engine->activeScene().name(), "InitScene");
    EXPECT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
}

TEST(Startup, ConsentAcceptStoresConsentAndContinuesTheSameWay) {
    GameRun run;
    // Builds the start-up scene; before this frame there is no manager for find() to return.
    run.engine->runFrame();
    auto* manager = run.engine->find("InitSceneManager")->getComponent<InitScene::InitSceneManager>();
    ASSERT_NE(manager, nullptr);
    // A plain object is enough for the panel, since the test only looks at whether accepting
    // switches it off.
    platform::SceneObject& panel = run.engine->createObject("GDPRPanel");
    manager->m_gdprPanel = platform::Ref<platform::SceneObject>(&panel);
    manager->OnGDPRAccepted();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(ApplicationManager::datas().haveGDPRConsent());
    // Accepting must also let the start-up go on, not just store the consent.
    EXPECT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
}
