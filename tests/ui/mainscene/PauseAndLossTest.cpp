// The popups that stand between the player and the field, in a whole game run: the back key
// on each of them, "Continue" after a loss, and game time standing still behind the leave
// and pause popups and while the application is in the background. Buttons are tapped and
// keys pressed through the frame loop's input, as a player would.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"

#include "gameplay/Damageable.h"
#include "gameplay/DamagerList.h"
#include "gameplay/GameState.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Analytics.h"
#include "platform/ui/RectTransform.h"
#include "shared/IntVariable.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PausePopup.h"
#include "ui/mainscene/RestartConfirmPopup.h"
#include "ui/mainscene/WinPopup.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Game::Scene::MainScene::UI;
using Game::GameState;
using platform::PointerPhase;

// Each test gets its own fixture object, and with it its own game run, so nothing a test breaks,
// wins or loses reaches the next one. Within one test the run is shared: the table-driven tests
// play their cases one after another on it, and each case has to end in play with no popup open
// for the next to begin properly.
class PauseAndLossTest : public ::testing::Test {
public: // the case tables' steps reach the fixture
    corvel::test::GameRun run;
    // Both pointers stay null until SetUp has reached play and looked them up in the scene of this
    // run.
    MainSceneUIManager* ui = nullptr;
    Game::TextureToTemplateGrid* grid = nullptr;

    // Built from run, so it has to be declared after it: members are initialised in declaration
    // order and destroyed in reverse.
    corvel::test::MainSceneDriver player{run};

    void SetUp() override {
        // The wait comes first because the two lookups below dereference what find returns. A
        // failed ASSERT in SetUp also keeps the test body from running, so the tests use ui and
        // grid without checking them again.
        ASSERT_TRUE(player.waitForPlay());
        ui = run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
        grid = run.engine->find("Level Grid")->getComponent<Game::TextureToTemplateGrid>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(grid, nullptr);
    }

    // Gives the popup whether or not it is on screen; ask shown() for that. The result is
    // dereferenced unchecked, so ui must be set.
    template <class T> T& popup() { return *ui->GetPopup<T>(); }
    static bool shown(const platform::Component& c) { return c.sceneObject().activeInHierarchy(); }
    GameState::State state() const { return GameState::instance()->state; }
    void frames(int n) { player.frames(n); }
    void tap(Game::UI::PushButton& button) { player.tap(button); }
    void pressBack() { player.pressBack(); }
    // Counts a slot only if it holds a block that is still active; an empty slot and a
    // switched-off block both count as broken.
    int intactBlocks() const {
        int n = 0;
        for (auto& block : grid->blocks)
            n += block && block->activeSelf() ? 1 : 0;
        return n;
    }
    // Breaks n blocks through their own damage chain and lets their break play out.
    std::vector<platform::Ref<platform::SceneObject>> breakBlocks(int n) {
        // Returned so that a test can later ask about these very blocks, not just compare totals.
        // It holds fewer than n when the grid runs out of intact blocks.
        std::vector<platform::Ref<platform::SceneObject>> broken;
        for (auto& block : grid->blocks) {
            if (n == 0) break;
            // Slots already broken do not use up n, so a block the ball got to first is skipped
            // and another is taken in its place.
            if (!block || !block->activeSelf()) continue;
            block->getComponent<Game::Damageable>()->Damage(1);
            broken.push_back(block);
            --n;
        }
        // The game keeps playing during these frames, so the ball may break further blocks.
        // Callers therefore count with intactBlocks() afterwards instead of subtracting n.
        frames(40);
        return broken;
    }
    platform::Vector2 firstBallPosition() {
        // Follows the first entry of the damager list; with no ball there, the position is a
        // default vector.
        Game::Damager* ball = run.data->damagerList->Item(0);
        return ball ? ball->sceneObject().getComponent<platform::Rigidbody2D>()->position()
                    : platform::Vector2{};
    }
};

// Each case opens its popup, closes it with the back key and checks that play goes on. It then
// opens and closes the leave popup with two more back keys, which returns the run to plain play
// for the next case.
TEST_F(PauseAndLossTest, TheBackKeyOnEachPopupLeavesAWayOn) {
    struct Case {
        const char* name;
        // A plain function pointer, which only a lambda without captures converts to; that is why
        // the fixture is passed in as an argument.
        void (*open)(PauseAndLossTest&);
        int levelRise;       // how far the level number moved on
        bool samePicture;    // the same picture (rebuilt or untouched)
        bool leaveShownNext; // a further back key asks to leave
    };
    const Case cases[] = {
        {"win popup: next level", [](PauseAndLossTest& t) { ASSERT_TRUE(t.run.winLevel()); }, 1, false, true},
        {"lose popup: retry", [](PauseAndLossTest&) { GameState::instance()->Loose(); }, 0, true, true},
        {"pause popup: resume",
         [](PauseAndLossTest& t) { t.tap(*t.ui->GetPanel<MainPanel>()->m_pauseButton); }, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Picture and level are read before the popup opens, since winning may move them on before
        // the back key is pressed.
        const std::string picture = grid->sprite()->name();
        const int level = run.data->level->runtimeValue;
        c.open(*this);
        // One frame lets the UI take in the new state before the active popup is asked for.
        run.engine->runFrame();
        ASSERT_NE(ui->activePopup(), nullptr);
        pressBack();
        EXPECT_EQ(ui->activePopup(), nullptr);
        // After a win at level 3 this expects 4; after a loss or a pause at level 3 it expects 3
        // again.
        EXPECT_EQ(run.data->level->runtimeValue, level + c.levelRise);
        EXPECT_EQ(state(), GameState::State::Play);
        frames(1);
        EXPECT_GE(run.data->damagerList->count(), 1) << "a ball plays";
        // Comparing the two booleans checks both directions: the win case fails if the picture
        // stays the same, the other two fail if it changes.
        EXPECT_EQ(grid->sprite()->name() == picture, c.samePicture);
        EXPECT_EQ(run.engine->time().timeScale, 1.0f) << "game time runs";
        pressBack();
        EXPECT_EQ(shown(popup<LeaveGamePopup>()), c.leaveShownNext);
        pressBack(); // the leave popup only closes
        EXPECT_FALSE(shown(popup<LeaveGamePopup>()));
    }
}

// Three losses in one run: the first is answered with Continue, the second finds only Retry and
// takes it, and the third shows that the retry brought the offer back.
TEST_F(PauseAndLossTest, ContinueKeepsTheBrokenBlocksAndIsOfferedOncePerLevel) {
    LoosePopup& lose = popup<LoosePopup>();
    // The number of slots, broken ones included, so it is the full count that the rebuilt picture
    // must reach after Retry.
    const int blocks = static_cast<int>(grid->blocks.size()); // the first ball may have broken some
    const auto broken = breakBlocks(5);
    const int score = run.data->score->runtimeValue;
    // A lower bound, because the ball may have scored on blocks of its own besides these five.
    ASSERT_GE(score, 5);
    const int left = intactBlocks();
    // With 200 slots, at most 195 may be left; fewer is fine when the ball has broken some too.
    ASSERT_LE(left, blocks - 5);
    for (auto& block : broken)
        ASSERT_FALSE(block->activeSelf());

    // Declares the loss directly instead of waiting for the ball to drain, so the moment of the
    // loss is fixed.
    GameState::instance()->Loose();
    run.engine->runFrame();
    ASSERT_TRUE(shown(lose));
    ASSERT_TRUE(shown(*lose.m_continueButton));
    EXPECT_TRUE(lose.m_continueText->activeInHierarchy());
    EXPECT_FALSE(lose.m_videoMark->activeInHierarchy()) << "ads are off: Continue shows no video";
    EXPECT_FALSE(lose.m_retryText->activeInHierarchy());
    const auto centreX = [](const platform::Component& c) {
        return platform::RectTransform::of(c.sceneObject()).screenRect().center().x;
    };
    // Measured while the text is on screen and kept, because the text is hidden at the second
    // loss, where the same centre is needed again.
    const float popupCentre = platform::RectTransform::of(*lose.m_continueText).screenRect().center().x;
    EXPECT_GT(centreX(*lose.m_closeButton), popupCentre + 100) << "Retry beside Continue";
    tap(*lose.m_continueButton);
    EXPECT_FALSE(shown(lose));
    EXPECT_EQ(state(), GameState::State::Play);
    // Not an equality: the new ball may already have hit something, but a rebuilt block would push
    // the count above left.
    EXPECT_LE(intactBlocks(), left) << "no block is rebuilt";
    for (auto& block : broken)
        EXPECT_TRUE(block && !block->activeSelf()) << "the broken blocks stay broken";
    EXPECT_GE(run.data->score->runtimeValue, score) << "the score is kept";
    EXPECT_GE(run.data->damagerList->count(), 1) << "a new ball";

    // A second loss in the same try of the level, with Continue already used.
    GameState::instance()->Loose();
    run.engine->runFrame();
    ASSERT_TRUE(shown(lose));
    EXPECT_FALSE(shown(*lose.m_continueButton)) << "once per level";
    EXPECT_TRUE(shown(*lose.m_closeButton));
    // One unit of tolerance absorbs rounding in the layout; beside Continue the same button sat
    // more than 100 away.
    EXPECT_NEAR(centreX(*lose.m_closeButton), popupCentre, 1) << "Retry alone, in the middle";
    EXPECT_FALSE(lose.m_continueText->activeInHierarchy()) << "no word of a new ball";
    EXPECT_TRUE(lose.m_retryText->activeInHierarchy());
    tap(*lose.m_closeButton); // "Retry"
    EXPECT_EQ(intactBlocks(), blocks) << "the picture is rebuilt";
    EXPECT_EQ(run.data->score->runtimeValue, 0);

    GameState::instance()->Loose();
    run.engine->runFrame();
    EXPECT_TRUE(shown(*lose.m_continueButton)) << "a fresh try of the level offers it again";
    EXPECT_GT(centreX(*lose.m_closeButton), popupCentre + 100);
}

// Each case stops the game its own way, samples time and ball, lets 300 frames pass and expects
// exactly the same values, then resumes and expects both to move.
TEST_F(PauseAndLossTest, GameTimeStandsStillBehindTheLeaveAndPausePopupsAndInTheBackground) {
    struct Case {
        const char* name;
        void (*stop)(PauseAndLossTest&);
        void (*resume)(PauseAndLossTest&);
    };
    const Case cases[] = {
        {"leave popup", [](PauseAndLossTest& t) { t.pressBack(); },
         [](PauseAndLossTest& t) { t.pressBack(); }},
        {"pause popup", [](PauseAndLossTest& t) { t.tap(*t.ui->GetPanel<MainPanel>()->m_pauseButton); },
         [](PauseAndLossTest& t) { t.tap(*t.popup<PausePopup>().m_closeButton); }},
        {"background", [](PauseAndLossTest& t) { t.run.engine->setApplicationPaused(true); },
         [](PauseAndLossTest& t) { t.run.engine->setApplicationPaused(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the game run between cases, so that each one stops a game in motion.
        frames(5);
        c.stop(*this);
        // The stop takes hold within this frame; sampling before it could catch one last step of
        // time or ball.
        run.engine->runFrame();
        const double stoppedAt = run.time();
        const platform::Vector2 ball = firstBallPosition();
        const int balls = run.data->damagerList->count();
        frames(300); // five seconds: a ball left alone would have drained
        // An exact comparison is right here, since stopped time must not gain even a fraction of a
        // frame.
        EXPECT_EQ(run.time(), stoppedAt);
        EXPECT_EQ(firstBallPosition(), ball) << "the ball stands where it was";
        EXPECT_EQ(run.data->damagerList->count(), balls);
        c.resume(*this);
        frames(2);
        EXPECT_GT(run.time(), stoppedAt) << "and runs again from there";
        // Guards against catching up: a few frames after resuming add well under 0.2 seconds,
        // while making up the five seconds of standstill would go far past it.
        EXPECT_LT(run.time(), stoppedAt + 0.2);
        EXPECT_NE(firstBallPosition(), ball);
        EXPECT_EQ(ui->activePopup(), nullptr);
    }
}

TEST_F(PauseAndLossTest, RestartFromThePauseAsksOnceThenRebuildsThePictureWithOneNewBall) {
    // Blocks must be missing first, or a rebuilt picture could not be told from an untouched one.
    breakBlocks(3);
    const int blocks = static_cast<int>(grid->blocks.size());
    tap(*ui->GetPanel<MainPanel>()->m_pauseButton);
    ASSERT_TRUE(shown(popup<PausePopup>()));
    const int left = intactBlocks();
    ASSERT_LT(left, blocks);

    // A no, the close button or the back key: back to the pause, nothing restarted.
    const std::function<void()> declines[] = {
        [&] { tap(*popup<RestartConfirmPopup>().m_declineButton); },
        [&] { pressBack(); },
    };
    // Both ways of declining start from the pause popup and must lead back to it, so the loop can
    // run them in turn. The block count stays exactly equal because the game is paused throughout.
    for (const auto& decline : declines) {
        tap(*popup<PausePopup>().m_restartButton);
        ASSERT_TRUE(shown(popup<RestartConfirmPopup>()));
        EXPECT_FALSE(shown(popup<PausePopup>()));
        EXPECT_EQ(run.engine->time().timeScale, 0.0f) << "the question holds the pause";
        decline();
        EXPECT_FALSE(shown(popup<RestartConfirmPopup>()));
        EXPECT_TRUE(shown(popup<PausePopup>()));
        EXPECT_EQ(intactBlocks(), left);
        EXPECT_EQ(run.engine->time().timeScale, 0.0f);
    }

    tap(*popup<PausePopup>().m_restartButton);
    tap(*popup<RestartConfirmPopup>().m_acceptButton);
    // Gives the restart a frame to settle before the popups, blocks and balls are counted.
    frames(1);
    EXPECT_FALSE(shown(popup<RestartConfirmPopup>()));
    EXPECT_FALSE(shown(popup<PausePopup>()));
    EXPECT_EQ(intactBlocks(), blocks);
    // Exactly one: two would mean an old ball survived the restart, none that no new one was
    // served.
    EXPECT_EQ(run.data->damagerList->count(), 1) << "the old balls gone, one served";
    EXPECT_EQ(state(), GameState::State::Play);
    // No loss happens earlier in this test, so any count above 0 would come from the restart
    // clearing the field.
    EXPECT_EQ(run.engine->service<platform::Analytics>()->count("number_of_loose"), 0)
        << "the balls taken away are no loss";
    EXPECT_EQ(run.engine->time().timeScale, 1.0f);
}

} // namespace
