// Which picture a level shows: the one a player reaches in play, the same one after a
// relaunch of the game on the saved level, and the same one when a run starts there with
// --level. Whole headless runs on a real data folder; the win popup's button is tapped.
#include "tests/support/GameRun.h"
#include "tests/support/RunOptionsParse.h"
#include "tests/support/TempDir.h"

#include "content/RunOptions.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "shared/IntVariable.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/WinPopup.h"

#include <gtest/gtest.h>

namespace {

using namespace Game::Scene::MainScene::UI;

// One launch of the game, ready for touches once constructed. Two of these made one after the
// other on the same folder stand for a relaunch.
struct Play {
    corvel::test::GameRun run;

    explicit Play(const std::filesystem::path& dir, int startLevel = 0) : run(false, dir) {
        // Has to be set before the scene loads, because the level's picture is built during the
        // load. The default 0 asks for no particular level, and the saved one is used.
        run.data->startLevel = startLevel;
        run.engine->loadScene(0);
        // Until the loading overlay, which takes the touches, has gone.
        EXPECT_TRUE(run.runUntil(
            [&] {
                // An overlay that is not found counts as gone, just like one that is inactive.
                const platform::SceneObject* overlay = run.engine->find("LoadingScreen");
                return run.mainSceneReady() && !(overlay && overlay->activeInHierarchy());
            },
            900));
    }
    // Gives the name of the sprite the grid holds now, or "" when there is no grid component or no
    // sprite. Names can be compared between runs, where the texture objects themselves differ.
    std::string picture() {
        auto* grid = run.engine->find("Level Grid")->getComponent<Game::TextureToTemplateGrid>();
        return grid && grid->sprite() ? grid->sprite()->name() : "";
    }
    int level() const { return run.data->level->runtimeValue; }
    // Breaks the whole picture at once, then taps "Next level" where it shows.
    void winAndMoveOn() {
        // A failed ASSERT leaves only this method and the calling test goes on, which is why the
        // tests check level() after their wins.
        ASSERT_TRUE(run.winLevel());
        auto* ui = run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
        auto* popup = ui->GetPopup<WinPopup>();
        ASSERT_TRUE(popup->sceneObject().activeSelf());
        // The tap is aimed at the button's centre on screen, so it takes the same way through the
        // input as a player's finger.
        const platform::Vector2 at =
            platform::RectTransform::of(popup->m_closeButton->sceneObject()).screenRect().center();
        // Press and release each get a frame of their own, so the button sees a full tap.
        run.engine->queuePointer({0, platform::PointerPhase::Down, at});
        run.engine->runFrame();
        run.engine->queuePointer({0, platform::PointerPhase::Up, at});
        run.engine->runFrame();
        // The popup closing is the proof that the tap reached the button.
        ASSERT_FALSE(popup->sceneObject().activeSelf());
    }
};

TEST(LevelPicture, AfterARelaunchTheSavedLevelShowsThePictureItShowedInPlay) {
    for (int wins : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(wins) + " levels won before the relaunch");
        corvel::test::TempDir dir;
        std::string inPlay, previous;
        {
            // This block ends the first game before the next one opens the same folder, so the
            // relaunch can only know what was saved.
            Play play(dir.path());
            for (int i = 0; i < wins; ++i) {
                // Ends up as the picture of the level before the last win. With two wins it holds
                // level 2's picture, and inPlay below holds level 3's.
                previous = play.picture();
                play.winAndMoveOn();
            }
            inPlay = play.picture();
            ASSERT_EQ(play.level(), 1 + wins);
            ASSERT_NE(inPlay, previous) << "a new level shows a new picture";
        }
        Play relaunched(dir.path());
        EXPECT_EQ(relaunched.level(), 1 + wins);
        EXPECT_EQ(relaunched.picture(), inPlay);
    }
}

TEST(LevelPicture, StartingAtLevelFourBuildsThePictureAPlayerReachingItSeesAndSavesIt) {
    std::string reached;
    {
        // A folder apart from the one below, so the run started at level 4 finds no progress from
        // these wins.
        corvel::test::TempDir dir;
        Play play(dir.path());
        for (int i = 0; i < 3; ++i)
            play.winAndMoveOn();
        ASSERT_EQ(play.level(), 4);
        reached = play.picture();
    }
    corvel::test::TempDir dir;
    {
        Play started(dir.path(), 4);
        EXPECT_EQ(started.level(), 4);
        EXPECT_EQ(started.picture(), reached);
    }
    // No start level is given this time, so level 4 can only come from the save.
    Play relaunched(dir.path());
    EXPECT_EQ(relaunched.level(), 4) << "--level is written to the save like a real level change";
    EXPECT_EQ(relaunched.picture(), reached);
}

TEST(LevelPicture, TheLevelFlagTakesAWholeNumberFromOne) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int level;
    };
    // An explicit 0 is refused, while leaving the flag out is fine and keeps level at 0, the value
    // for "not asked for". The level of a refused case is never compared.
    const Case cases[] = {{{"--level", "4"}, true, 4},
                          {{"--level", "1"}, true, 1},
                          {{"--level", "0"}, false, 0},
                          {{"--level", "-2"}, false, 0},
                          {{"--level", "four"}, false, 0},
                          {{"--level"}, false, 0},
                          {{}, true, 0}};
    for (const Case& c : cases) {
        // Fresh options for each case, so a level parsed earlier cannot carry over.
        content::RunOptions options;
        std::string error;
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
        EXPECT_EQ(corvel::test::parseRunWords(c.args, options, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(options.level, c.level);
        }
    }
}

} // namespace
