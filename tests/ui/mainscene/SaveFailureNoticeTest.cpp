// The player is told once a run, on screen, when progress stops being saved; the log keeps
// the rest.
#include "tests/support/GameRun.h"
#include "tests/support/ResourceLimit.h"

#include "platform/ui/Text.h"
#include "ui/mainscene/SaveFailureNotice.h"

#include <gtest/gtest.h>

using Game::ApplicationManager;
using Game::Scene::MainScene::UI::SaveFailureNotice;

// Makes two saves fail in one run by limiting the file size. The first must bring up the notice
// and let it go after ShowSeconds; the second must leave the screen alone.
TEST(SaveFailureNotice, AFailingSaveIsShownOnceAFewSecondsThenNeverAgainInTheRun) {
    corvel::test::GameRun run;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }));
    auto* notice = run.engine->find("UI Canvas")->getComponent<SaveFailureNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->shown());
    auto failSave = [&](int level) {
        // The limit is held by a local object, so it covers only this save and the frames that
        // follow run without it.
        auto full = corvel::test::ScopedResourceLimit::fileSize(8);
        ApplicationManager::datas().setLevel(level);
        ApplicationManager::datas().SaveDatas();
    };

    failSave(5);
    run.engine->runFrame();
    ASSERT_TRUE(notice->shown());
    const platform::Text* words =
        notice->m_notice->transform().find("Words")->sceneObject().getComponent<platform::Text>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), "Progress cannot be saved");
    const double shownAt = run.engine->time().realtimeSinceStartup;
    // Waits for the notice to go by itself; the 1200 bounds the wait, so a notice that stays up
    // fails the test instead of hanging it.
    ASSERT_TRUE(run.runUntil([&] { return !notice->shown(); }, 1200));
    EXPECT_NEAR(run.engine->time().realtimeSinceStartup - shownAt, SaveFailureNotice::ShowSeconds, 0.1);

    failSave(6);
    run.engine->runFrame();
    EXPECT_FALSE(notice->shown()) << "once a run";
    // The log confirms it over the whole run, not only for the frame looked at above.
    EXPECT_EQ(run.log.count("SaveFailureNotice - shown"), 1);
}
