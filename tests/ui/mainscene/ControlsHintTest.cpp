// The controls hint over four launches of the game on one data folder: shown in each of the
// first three until the first touch on the field, not at all from the fourth.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"
#include "tests/support/TempDir.h"

#include "gameplay/Flipper.h"
#include "gameplay/GameState.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/ControlsHint.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PausePopup.h"
#include "ui/mainscene/SettingsPopup.h"

#include <gtest/gtest.h>

namespace {

using namespace Game::Scene::MainScene::UI;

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

// Drawn under the popups, the hint would show through their shade: it steps aside while one
// is open and comes back when the last closes, until the field is touched.
TEST(ControlsHint, StepsAsideWhileAnyPopupIsOpen) {
    struct Case {
        const char* popup;
        void (*open)(corvel::test::MainSceneDriver&, MainSceneUIManager&);
        void (*close)(corvel::test::MainSceneDriver&, MainSceneUIManager&);
    };
    const Case cases[] = {
        {"pause, then settings from it",
         [](corvel::test::MainSceneDriver& p, MainSceneUIManager& ui) {
             p.tap(*ui.GetPanel<MainPanel>()->m_pauseButton);
             p.tap(*ui.GetPopup<PausePopup>()->m_settingsButton);
         },
         [](corvel::test::MainSceneDriver& p, MainSceneUIManager& ui) {
             p.tap(*ui.GetPopup<SettingsPopup>()->m_closeButton); // back to the pause popup
             p.tap(*ui.GetPopup<PausePopup>()->m_closeButton);
         }},
        {"lose",
         [](corvel::test::MainSceneDriver&, MainSceneUIManager&) { Game::GameState::instance()->Loose(); },
         [](corvel::test::MainSceneDriver& p, MainSceneUIManager& ui) {
             p.tap(*ui.GetPopup<LoosePopup>()->m_closeButton);
         }},
        {"leave", [](corvel::test::MainSceneDriver& p, MainSceneUIManager&) { p.pressBack(); },
         [](corvel::test::MainSceneDriver& p, MainSceneUIManager&) { p.pressBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        corvel::test::GameRun run;
        corvel::test::MainSceneDriver player{run};
        ASSERT_TRUE(player.waitForPlay());
        auto& ui = *run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
        auto* hint = run.engine->find("MainPanel")->getComponent<ControlsHint>();
        ASSERT_TRUE(hint->shown());
        c.open(player, ui);
        player.frames(2);
        ASSERT_NE(ui.activePopup(), nullptr);
        EXPECT_FALSE(hint->shown()) << "not under an open popup";
        c.close(player, ui);
        player.frames(2);
        EXPECT_EQ(ui.activePopup(), nullptr);
        EXPECT_TRUE(hint->shown()) << "the field has not been touched yet";
    }
}

} // namespace
