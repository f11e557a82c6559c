/*
 * Checks when the loading overlay and its splash go away, in whole game runs measured in game time
 * and with two bare engines that each carry an overlay. The whole runs set the splash duration
 * before they load the scene, because the screen is built during that load.
 */
#include "app/LoadingScreen.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

using namespace Game;
using corvel::test::GameRun;

TEST(LoadingScreen, ZeroSplashDurationFadesFromTheFirstFrame) {
    GameRun run(false);
    run.data->config->application.splashScreenDuration = 0;
    run.engine->loadScene(0);
    run.engine->runFrame(); // the scene is built at the end of this frame
    UI::LoadingScreen* screen = UI::LoadingScreen::singleton();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->splashScreenActivated());
    double shown = run.time();
    ASSERT_TRUE(run.runUntil([&] { return !screen->splashScreenActivated(); }, 60));
    // With no splash time only the 0.2 s fade is left; the tolerance is two and a half frames,
    // about 0.042 s.
    EXPECT_NEAR(run.time() - shown, 0.2, 2.5 / 60);
}

TEST(LoadingScreen, ALongSplashOutlastsTheSceneReadyAndHidesTheOverlayAtItsEnd) {
    GameRun run(false);
    run.data->config->application.splashScreenDuration = 3;
    run.engine->loadScene(0);
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
    UI::LoadingScreen* screen = UI::LoadingScreen::singleton();
    EXPECT_TRUE(screen->splashScreenActivated());
    EXPECT_TRUE(screen->isShowing()) << "Hide() does nothing while the splash shows";
    ASSERT_TRUE(run.runUntil([&] { return !screen->isShowing(); }, 400));
    // Three seconds of splash plus the 0.2 s fade.
    EXPECT_NEAR(run.time(), 3.2, 0.1);
    EXPECT_FALSE(screen->splashScreenActivated());
}

TEST(LoadingScreen, AwakeHidesItsOwnEnginesOverlayOnly) {
    platform::Engine first{corvel::test::quietEngine()};
    platform::Engine second{corvel::test::quietEngine()}; // now the current engine
    UI::LoadingScreen& shown = second.createObject("Shown").addComponent<UI::LoadingScreen>();
    // Show is static and reaches the overlay of the current engine, the one created last.
    UI::LoadingScreen::Show("Loading");
    ASSERT_TRUE(shown.isShowing());
    // Awake runs here while the other engine is current, so hiding through the current engine
    // would close the wrong overlay.
    UI::LoadingScreen& fresh = first.createObject("Fresh").addComponent<UI::LoadingScreen>();
    EXPECT_FALSE(fresh.isShowing());
    EXPECT_TRUE(shown.isShowing()) << "the other engine's overlay is left as it was";
}
