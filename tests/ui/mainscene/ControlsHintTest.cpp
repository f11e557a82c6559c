// The controls hint over four launches of the game on one data folder: shown in each of the
// first three until the first touch on the field, not at all from the fourth.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"
#include "tests/support/TempDir.h"

#include "gameplay/Flipper.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/mainscene/ControlsHint.h"

#include <gtest/gtest.h>

namespace {

using Game::Scene::MainScene::UI::ControlsHint;

TEST(ControlsHint, ShowsUntilTheFirstTouchInEachOfTheFirstThreeLaunches) {
    corvel::test::TempDir dir;
    for (int launch = 1; launch <= 4; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        corvel::test::GameRun run(true, dir.path());
        corvel::test::MainSceneDriver player{run};
        ASSERT_TRUE(player.waitForPlay());
        auto* hint = run.engine->find("MainPanel")->getComponent<ControlsHint>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->shown(), launch <= 3);
        player.frames(120);
        EXPECT_EQ(hint->shown(), launch <= 3) << "it waits for a touch, however long";

        // A thumb on the right half of the field: the hint goes, and the flipper still hears it.
        const platform::Vector2 at{810, 700};
        run.engine->queuePointer({1, platform::PointerPhase::Down, at});
        run.engine->runFrame();
        EXPECT_FALSE(hint->shown());
        EXPECT_TRUE(run.engine->find("Right Flipper")->getComponent<Game::Flipper>()->trigger());
        EXPECT_TRUE(run.log.contains("ControlsHint") == (launch <= 3));
        run.engine->queuePointer({1, platform::PointerPhase::Up, at});
        run.engine->runFrame();
        EXPECT_EQ(run.engine->service<platform::PreferenceStore>()->getInt(ControlsHint::LaunchesKey),
                  std::min(launch, 3));
    }
}

} // namespace
