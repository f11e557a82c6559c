// The main scene's screens in a whole game run: the popups answer the game state, their
// buttons are pressed through pointer events at their place on the screen, as a finger would.
#include "gameplay/DamagerList.h"
#include "gameplay/GamePause.h"
#include "gameplay/GameState.h"
#include "platform/services/RatingPrompt.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/IntVariable.h"
#include "tests/support/GameRun.h"
#include "tests/support/UITestSupport.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UISounds.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/LevelBar.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/RatingPopup.h"
#include "ui/mainscene/WinPopup.h"

#include <gtest/gtest.h>

namespace {

using namespace Game::Scene::MainScene::UI;
using Game::GameState;

// Plays in a complete game run that has already reached the interactive main scene. The
// subscription is declared after the run, so it is destroyed first, while the game it listens to
// still exists.
class MainSceneFlowTest : public ::testing::Test {
protected:
    corvel::test::GameRun run;
    MainSceneUIManager* ui = nullptr;
    int plays = 0;
    platform::Subscription playSubscription;

    void SetUp() override {
        ASSERT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
        platform::SceneObject* canvas = run.engine->find("UI Canvas");
        ASSERT_NE(canvas, nullptr);
        ui = canvas->getComponent<MainSceneUIManager>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(GameState::instance(), nullptr);
        // Subscribed once the scene is up, so plays counts only the starts that a test brings
        // about, not the opening one.
        playSubscription = GameState::instance()->onPlay.subscribe([this] { ++plays; });
    }

    template <class T> T& popup() { return *ui->GetPopup<T>(); }
    // Reads the object's own active flag; a switched-off parent would not show here.
    static bool shown(const platform::Component& c) { return c.sceneObject().activeSelf(); }
    GameState::State state() const { return GameState::instance()->state; }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            run.engine->runFrame();
    }
    void tap(Game::UI::PushButton& button) { corvel::test::tap(*run.engine, button); }
    void pressBack() { corvel::test::pressBack(*run.engine); }
    // A failed assertion leaves only this helper, not the test that called it, so the failure is
    // recorded and the caller runs on.
    void win() { ASSERT_TRUE(run.winLevel()); }
};

TEST_F(MainSceneFlowTest, TheMainPanelShowsTheSavedLevelAndTheNextOne) {
    EXPECT_TRUE(shown(*ui->GetPanel<MainPanel>()));
    EXPECT_EQ(ui->currentPanel(), ui->GetPanel<MainPanel>());
    auto* bar = run.engine->find("UI Canvas")->getComponent<Game::LevelBar>();
    EXPECT_EQ(bar->m_currentLevel->text(), "1");
    EXPECT_EQ(bar->m_nextLevel->text(), "2");
}

TEST_F(MainSceneFlowTest, TheWinPopupsButtonStartsTheNextLevel) {
    // Makes sure there was a picture to win, so that the same check after the popup closes means
    // that a new one was built.
    ASSERT_GT(run.data->blockCount->runtimeValue, 0);
    // The served ball falls through the picture: game time stands still, so that no block
    // breaks after the win and the bar stays full (the interface runs on unscaled time).
    Game::GamePause* pause = Game::GamePause::of(*run.engine);
    ASSERT_NE(pause, nullptr);
    // The fixture serves as the holder, and this test never lets go, so game time is held for the
    // rest of it.
    pause->Hold(this);
    frames(20); // a bar animation of a break just before ends first
    win();
    WinPopup& winPopup = popup<WinPopup>();
    ASSERT_TRUE(shown(winPopup));
    EXPECT_EQ(ui->activePopup(), &winPopup);
    EXPECT_EQ(state(), GameState::State::Win);
    EXPECT_EQ(run.data->level->runtimeValue, 2);
    // Time enough for the bar's short animation to reach the end.
    frames(20);
    const auto* bar = run.engine->find("UI Canvas")->getComponent<Game::LevelBar>();
    EXPECT_EQ(bar->m_experienceBar->value(), 1.0f)
        << "the bar fills, and the threshold taken off the score at once is not shown";

    // Sent while the state is Win: the loss has to be ignored, not queued for later.
    GameState::instance()->Loose();
    run.engine->runFrame();
    EXPECT_FALSE(shown(popup<LoosePopup>())) << "a won level cannot be lost";

    run.data->score->Set(3); // blocks still break while the popup shows
    tap(*winPopup.m_closeButton);
    EXPECT_FALSE(shown(winPopup));
    EXPECT_EQ(state(), GameState::State::Play);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(run.data->score->runtimeValue, 0);
    EXPECT_GT(run.data->blockCount->runtimeValue, 0) << "the next picture is built";
    frames(1);
    EXPECT_EQ(run.data->damagerList->count(), 1) << "the old balls are gone and one new ball plays";
    // The win itself raised the level from 1 to 2; closing the popup must not raise it again.
    EXPECT_EQ(run.data->level->runtimeValue, 2);
}

// A button squeezes to 85 % while held; a finger that went down near its edge and stays
// there, as a quick tap does, still presses it: the release is judged against the box the
// button had when it went down.
TEST_F(MainSceneFlowTest, AShortPressNearTheEdgeOfASqueezedButtonCounts) {
    struct Case {
        const char* edge;
        platform::Vector2 inset; // from the box's centre towards the edge, then 10 px back in
    };
    for (const Case& c :
         {Case{"right", {1, 0}}, Case{"left", {-1, 0}}, Case{"top", {0, 1}}, Case{"bottom", {0, -1}}}) {
        SCOPED_TRACE(c.edge);
        // Read anew in each round, because the four edges are tried in one game and every win adds
        // a level.
        const int level = run.data->level->runtimeValue;
        win();
        Game::UI::PushButton& next = *popup<WinPopup>().m_closeButton;
        ASSERT_TRUE(shown(popup<WinPopup>()));
        frames(30); // the popup's own entrance is over
        // Measured after the entrance and before the press, so this is the full-size box.
        const platform::Rect box = platform::RectTransform::of(next.sceneObject()).screenRect();
        // With a box 200 wide the finger lands 90 from the centre. Squeezed to 85 % the box
        // reaches only 85, so the finger is then outside it, which is the case under test.
        const platform::Vector2 at{box.center().x + c.inset.x * (box.width / 2 - 10),
                                   box.center().y + c.inset.y * (box.height / 2 - 10)};
        // Queued events are taken up by the next frame, so each one needs a frame before its
        // effect can be checked.
        run.engine->queuePointer({0, platform::PointerPhase::Down, at});
        frames(7); // 120 ms at 60 frames a second: the squeeze is over
        EXPECT_LT(next.transform().localScale().x, 0.9f) << "squeezed while held";
        run.engine->queuePointer({0, platform::PointerPhase::Up, at});
        frames(1);
        EXPECT_FALSE(shown(popup<WinPopup>()));
        EXPECT_EQ(state(), GameState::State::Play);
        EXPECT_EQ(run.data->level->runtimeValue, level + 1);
    }
}

TEST_F(MainSceneFlowTest, TheBackKeyOnAWinPopupMovesOnToTheNextLevel) {
    win();
    pressBack();
    EXPECT_FALSE(shown(popup<WinPopup>()));
    EXPECT_EQ(state(), GameState::State::Play) << "closed alone, it would leave no ball and no way on";
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(run.data->level->runtimeValue, 2);
    EXPECT_FALSE(shown(popup<LeaveGamePopup>()));
    pressBack();
    EXPECT_TRUE(shown(popup<LeaveGamePopup>())) << "a further back key asks to leave";
}

TEST_F(MainSceneFlowTest, TheLosePopupsButtonRestartsTheLevel) {
    // A score above zero, so that the reset to 0 after the restart can be seen.
    run.data->score->Set(2);
    GameState::instance()->Loose();
    run.engine->runFrame();
    LoosePopup& loosePopup = popup<LoosePopup>();
    ASSERT_TRUE(shown(loosePopup));
    tap(*loosePopup.m_closeButton);
    EXPECT_FALSE(shown(loosePopup));
    EXPECT_EQ(state(), GameState::State::Play);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(run.data->score->runtimeValue, 0);
    // A lost level is played again, so the number stays, unlike after a win.
    EXPECT_EQ(run.data->level->runtimeValue, 1);
    frames(1);
    EXPECT_GE(run.data->damagerList->count(), 1);
}

TEST_F(MainSceneFlowTest, TheLeavePopupStaysOrQuits) {
    pressBack();
    LeaveGamePopup& leave = popup<LeaveGamePopup>();
    ASSERT_TRUE(shown(leave));
    // Compared as a difference, since the scene may have played clicks before.
    const int clicks = Game::UI::UISounds::singleton()->clickCount();
    tap(*leave.m_declineButton); // "Stay"
    EXPECT_EQ(Game::UI::UISounds::singleton()->clickCount(), clicks + 1) << "a button plays the click";
    EXPECT_FALSE(shown(leave));
    EXPECT_FALSE(run.engine->quitRequested());
    EXPECT_TRUE(shown(*ui->GetPanel<MainPanel>()));
    pressBack();
    ASSERT_TRUE(shown(leave));
    tap(*leave.m_acceptButton);
    // Quitting is a request that the engine records; the run itself goes on until the test ends.
    EXPECT_TRUE(run.engine->quitRequested());
}

TEST_F(MainSceneFlowTest, TheRatingPopupAnswersTheRatingPromptAndCountsRatings) {
    platform::RatingPrompt& prompt = *run.engine->service<platform::RatingPrompt>();
    RatingPopup& rating = popup<RatingPopup>();
    ASSERT_EQ(prompt.alertDisplay(), &rating) << "the popup is the prompt's dialog";

    ASSERT_TRUE(prompt.show());
    frames(1);
    ASSERT_TRUE(shown(rating));
    EXPECT_NE(ui->activePopup(), &rating) << "never the manager's active popup";
    EXPECT_TRUE(rating.likeStepShown());
    EXPECT_FALSE(rating.rateStepShown());
    pressBack();
    EXPECT_TRUE(shown(rating)) << "the back key does not close it";
    // The back key went past the rating popup and opened the leave popup, which has to go before
    // the rating buttons are tapped.
    popup<LeaveGamePopup>().Close();

    // Called directly because the back key does not reach this popup. The answer is recorded, yet
    // the popup stays usable for the steps below.
    rating.OnBackAction(); // on the first step: the dialog's negative answer
    EXPECT_TRUE(prompt.hasAnswered());
    EXPECT_FALSE(prompt.wasRated());

    tap(*rating.m_yesLikeButton);
    EXPECT_TRUE(rating.rateStepShown());
    EXPECT_FALSE(rating.likeStepShown());
    ASSERT_EQ(rating.m_stars.size(), 5u);
    ASSERT_TRUE(rating.seq);
    EXPECT_NEAR(rating.seq->duration(), 2.8, 1e-4) << "0.2 + 0.1 + 1.5 + 1 with five stars";
    // Places the sequence at a chosen time, whatever the frame rate: 0.25 s is halfway through the
    // 0.1 s in which the last star shrinks.
    rating.seq->goTo(0.25f);
    const float lastStar = rating.m_stars[4]->transform().localScale().x;
    EXPECT_GT(lastStar, 0.0f);
    EXPECT_LT(lastStar, 1.0f) << "the last star shrinks from 0.2 s on";
    rating.seq->goTo(0.3f);
    EXPECT_NEAR(rating.m_stars[4]->transform().localScale().x, 0.0f, 1e-3) << "and grows from 0.3 s on";
    // Running again, so that the tap below closes the popup with the stars unfinished. The check
    // that closing completes them depends on this.
    rating.seq->play();

    const int before = run.data->datas->rateboxShown();
    tap(*rating.m_yesRateButton);
    EXPECT_EQ(run.data->datas->rateboxShown(), before + 1);
    EXPECT_TRUE(run.data->datas->dirty());
    EXPECT_FALSE(shown(rating)) << "the answer closes it";
    EXPECT_EQ(rating.m_stars[4]->transform().localScale().x, 1.0f) << "closing completed the stars";

    // Opened again it starts over at the first step, texts reset; a second yes counts again.
    rating.m_yesLikeButton->setText("changed");
    prompt.show();
    frames(1);
    EXPECT_TRUE(rating.likeStepShown());
    // The text changed above is overwritten on opening, so nothing from an earlier showing stays.
    EXPECT_EQ(rating.m_yesLikeButton->text(), "Yes!");
    EXPECT_EQ(rating.m_noRateButton->text(), "No");
    tap(*rating.m_yesLikeButton);
    rating.OnBackAction(); // on the second step: "later"
    tap(*rating.m_yesRateButton);
    // Counted from the value before the first yes. Going back on the second step does not stop a
    // later yes from counting.
    EXPECT_EQ(run.data->datas->rateboxShown(), before + 2);
}

TEST(MainSceneRestartTest, TheLevelBarShowsTheSavedLevelAfterARestart) {
    // Both runs use this folder, so the second loads what the first saved. The process id in its
    // name keeps test processes running side by side apart.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("corvel-screens-" + std::to_string(::getpid()));
    auto ready = [](corvel::test::GameRun& run) {
        return run.runUntil([&] { return run.mainSceneInteractive(); }, 900);
    };
    {
        corvel::test::GameRun first(true, data);
        ASSERT_TRUE(ready(first));
        // Lifts the score straight to the level's threshold, which wins the level without breaking
        // a block. The block then ends the first run before the second one opens the folder.
        first.data->score->Set(first.data->levelPoints->runtimeValue); // level 1 won
    }
    corvel::test::GameRun second(true, data);
    ASSERT_TRUE(ready(second));
    const auto* bar = second.engine->find("UI Canvas")->getComponent<Game::LevelBar>();
    EXPECT_EQ(bar->m_currentLevel->text(), "2");
    EXPECT_EQ(bar->m_nextLevel->text(), "3");
    std::filesystem::remove_all(data);
}

TEST(MainSceneAutoplayTest, AutoplayPressesThePopupsButtons) {
    corvel::test::GameRun run;
    // From here on the test queues no pointer or key event, so the popup can only be closed by the
    // game itself.
    run.data->autoplay = true;
    ASSERT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
    ASSERT_TRUE(run.winLevel());
    auto* ui = run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
    // The wait is bounded at 180. The state alone would not show that a win was passed, so the
    // closed popup and the level of 2 are checked as well.
    EXPECT_TRUE(run.runUntil([&] { return GameState::instance()->state == GameState::State::Play; }, 180));
    EXPECT_FALSE(ui->GetPopup<WinPopup>()->sceneObject().activeSelf());
    EXPECT_EQ(run.data->level->runtimeValue, 2);
}

} // namespace
