// What a player works towards, in whole headless runs on a real data folder, each run a fresh
// engine: a level broken block by block rates its try in the win popup, the picture's best is
// kept over a relaunch and shows in the yard; the daily streak follows the clock's fields; a
// random picture past the fixed ones is the same after a relaunch.
#include "tests/support/GameRun.h"
#include "tests/support/MainSceneDriver.h"
#include "tests/support/TempDir.h"

#include "app/ApplicationManager.h"
#include "data/LevelRecords.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/DamagerList.h"
#include "gameplay/GamePause.h"
#include "gameplay/GameState.h"
#include "gameplay/LevelScore.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "ui/framework/TextShortNumber.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainPanel.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/StreakPopup.h"
#include "ui/mainscene/WinPopup.h"
#include "ui/mainscene/YardPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace Game::Scene::MainScene::UI;
using Game::ApplicationManager;
using Game::GameState;

struct Play {
    corvel::test::GameRun run;
    corvel::test::MainSceneDriver player{run};
    MainSceneUIManager* ui = nullptr;

    explicit Play(const std::filesystem::path& dir, int startLevel = 0) : run(false, dir) {
        run.data->startLevel = startLevel;
        run.engine->loadScene(0);
        EXPECT_TRUE(player.waitForPlay());
        ui = run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
    }
    Game::TextureToTemplateGrid& grid() {
        return *run.engine->find("Level Grid")->getComponent<Game::TextureToTemplateGrid>();
    }
    std::string picture() { return grid().sprite() ? grid().sprite()->name() : ""; }
    Game::LevelRecords& records() { return *run.engine->service<Game::LevelRecords>(); }
    template <class T> T& popup() { return *ui->GetPopup<T>(); }
    // Every block of the picture through its own damage chain, then on until the win popup.
    void breakEveryBlock() {
        for (auto& ref : grid().blocks)
            if (platform::SceneObject* block = ref.get())
                if (auto* chain = block->getComponent<Game::BlockDamageableEvent>()) chain->Event(1);
        ASSERT_TRUE(run.runUntil([&] { return run.winPopupShown(); }, 180));
    }
    // A loss, and a Continue after `seconds` on the lose popup.
    void loseAndContinue(int seconds = 0) {
        GameState::instance()->Loose();
        run.engine->runFrame();
        ASSERT_TRUE(popup<LoosePopup>().sceneObject().activeSelf());
        player.frames(seconds * 60);
        player.tap(*popup<LoosePopup>().m_continueButton);
        ASSERT_EQ(GameState::instance()->state, GameState::State::Play);
    }
    int litStars(const std::array<platform::Ref<platform::Image>, 3>& stars, platform::Color lit) {
        int n = 0;
        for (const auto& star : stars)
            n += star->color() == lit ? 1 : 0;
        return n;
    }
};

TEST(StarsAndYard, TheBestOfAPictureIsKeptOverARelaunchAndShowsInTheYard) {
    corvel::test::TempDir dir;
    std::string heart;
    int firstScore = 0;
    {
        Play play(dir.path());
        EXPECT_EQ(play.ui->GetPanel<YardPanel>()->Refresh(), 0) << "a new player has cleared nothing";
        heart = play.picture();
        const int points = play.run.data->levelPoints->runtimeValue;
        play.breakEveryBlock();
        WinPopup& win = play.popup<WinPopup>();
        // A quick clear with no loss: three stars, the points and both bonuses.
        EXPECT_EQ(win.shownStars(), 3);
        EXPECT_EQ(win.m_picture->sprite(), play.grid().sprite()) << "the finished picture, whole";
        firstScore = play.run.data->shownScore->runtimeValue;
        EXPECT_GT(firstScore, points * 10) << "over the break points: the time and no-loss bonuses";
        EXPECT_NE(win.m_scoreText->text().find(Game::UI::TextShortNumber::Format(firstScore)),
                  std::string::npos)
            << win.m_scoreText->text();
        play.player.tap(*win.m_closeButton);
        EXPECT_EQ(play.run.data->shownScore->runtimeValue, 0) << "the next level starts from nothing";
        // The bar shows the score in its short form.
        play.run.data->shownScore->Set(123456);
        EXPECT_EQ(play.run.engine->find("LevelBar")
                      ->transform()
                      .find("Score")
                      ->sceneObject()
                      .getComponent<platform::Text>()
                      ->text(),
                  "123.4K");
    }
    {
        // A fresh engine on the same folder: the level reached is 2, the heart's best is kept.
        Play play(dir.path());
        EXPECT_EQ(play.records().best(heart),
                  (Game::LevelRecords::Best{3, firstScore, play.records().best(heart).seconds}));
        play.player.tap(*play.ui->GetPanel<MainPanel>()->m_yardButton);
        YardPanel& yard = *play.ui->GetPanel<YardPanel>();
        ASSERT_TRUE(yard.sceneObject().activeSelf());
        EXPECT_TRUE(Game::GamePause::of(*play.run.engine)->paused()) << "the level waits under the yard";
        const auto& pictures = play.run.data->config->game.levels;
        ASSERT_EQ(yard.m_cells.size(), pictures.size()) << "every picture has its place";
        for (size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(pictures[i]->name());
            const bool cleared = pictures[i]->name() == heart;
            EXPECT_EQ(play.litStars(yard.m_cells[i].stars, yard.m_starLit), cleared ? 3 : 0);
            EXPECT_EQ(yard.m_cells[i].picture->color() == yard.m_notCleared, !cleared);
            EXPECT_EQ(yard.m_cells[i].picture->sprite() == pictures[i], cleared)
                << "an outline until cleared";
            EXPECT_EQ(yard.m_cells[i].best->text().empty(), !cleared);
        }
        play.player.pressBack();
        EXPECT_FALSE(yard.sceneObject().activeSelf());
        EXPECT_FALSE(Game::GamePause::of(*play.run.engine)->paused());
    }
    {
        // Back on the heart, one ball lost on the way: two stars this time, the best stays.
        Play play(dir.path(), 1);
        ASSERT_EQ(play.picture(), heart);
        play.loseAndContinue(200); // past twice the par on the lose popup
        play.breakEveryBlock();
        WinPopup& win = play.popup<WinPopup>();
        EXPECT_EQ(win.shownStars(), 2) << "the time on the lose popup is not the try's";
        EXPECT_LT(win.m_levelScore->lastClear()->clear.seconds, 10);
        EXPECT_LT(play.run.data->shownScore->runtimeValue, firstScore) << "no no-loss bonus";
        EXPECT_NE(win.m_bestText->text().find(Game::UI::TextShortNumber::Format(firstScore)),
                  std::string::npos)
            << win.m_bestText->text();
        EXPECT_EQ(play.records().best(heart).stars, 3);
        EXPECT_EQ(play.records().best(heart).score, firstScore);
    }
}

TEST(StarsAndYard, TheYardOpenedBeforeTheWinPopupCameLeavesItToComeOnTheWayBack) {
    corvel::test::TempDir dir;
    Play play(dir.path());
    play.run.data->score->Set(play.run.data->levelPoints->runtimeValue);
    play.run.engine->runFrame();
    ASSERT_EQ(GameState::instance()->state, GameState::State::Win);
    ASSERT_FALSE(play.run.winPopupShown()) << "it waits for the win's burst";
    play.player.tap(*play.ui->GetPanel<MainPanel>()->m_yardButton);
    play.player.frames(120);
    EXPECT_FALSE(play.run.winPopupShown()) << "not over the yard";
    play.player.pressBack();
    EXPECT_TRUE(play.run.runUntil([&] { return play.run.winPopupShown(); }, 120));
}

// The clock as the launch check leaves it on a given day: known, the day's count of days in a
// row, and whether the day changed since the last quit.
void clockOn(std::uint32_t day, std::uint32_t daysInARow, bool newDay) {
    ApplicationManager::utcInitialized = true;
    ApplicationManager::utcLaunchTime = day * 86400 + 9 * 3600;
    ApplicationManager::newDay = newDay;
    ApplicationManager::datas().setConsecutiveDaysLaunches(daysInARow);
}

TEST(StarsAndYard, TheStreakShowsOnceADayAndItsBallComesAtTheNextLevelsStart) {
    constexpr std::uint32_t Day = 20'100; // days since 1970
    struct Launch {
        const char* name;
        std::uint32_t day, daysInARow;
        bool newDay;
        bool shown;
    };
    const Launch launches[] = {
        {"first day: one day is no streak", Day, 1, true, false},
        {"second day in a row", Day + 1, 2, true, true},
        {"again the same day", Day + 1, 2, false, false},
        {"same day, after a quit before midnight UTC", Day + 1, 2, true, false},
        {"third day", Day + 2, 3, true, true},
        {"a day missed: the count starts again", Day + 4, 1, true, false},
    };
    corvel::test::TempDir dir;
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.name);
        Play play(dir.path());
        clockOn(l.day, l.daysInARow, l.newDay);
        play.player.frames(5);
        StreakPopup& streak = play.popup<StreakPopup>();
        ASSERT_EQ(streak.sceneObject().activeSelf(), l.shown);
        if (!l.shown) continue;
        EXPECT_EQ(streak.days(), l.daysInARow);
        EXPECT_NE(streak.m_daysText->text().find(std::to_string(l.daysInARow)), std::string::npos);
        EXPECT_TRUE(Game::GamePause::of(*play.run.engine)->paused()) << "the level waits while it shows";
        play.player.tap(*streak.m_closeButton);
        EXPECT_FALSE(streak.sceneObject().activeSelf());
        // The reward: the next level starts with two balls, and the one after with one.
        for (int balls : {2, 1}) {
            play.breakEveryBlock();
            play.player.tap(*play.popup<WinPopup>().m_closeButton);
            play.player.frames(1);
            EXPECT_EQ(play.run.data->damagerList->count(), balls);
        }
    }
}

TEST(StarsAndYard, TheStreakWaitsForTheSplashAndForAnOpenPopup) {
    {
        // The clock known while the splash still shows: the splash goes first.
        corvel::test::TempDir dir;
        corvel::test::GameRun run(false, dir.path());
        run.engine->loadScene(0);
        ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }, 900));
        ASSERT_FALSE(run.mainSceneInteractive());
        clockOn(20'100, 4, true);
        ASSERT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
        run.runUntil([] { return false; }, 3);
        EXPECT_TRUE(run.engine->find("StreakPopup")->activeSelf());
    }
    corvel::test::TempDir dir;
    Play play(dir.path());
    GameState::instance()->Loose();
    play.run.engine->runFrame();
    clockOn(20'100, 4, true);
    play.player.frames(5);
    EXPECT_TRUE(play.popup<LoosePopup>().sceneObject().activeSelf()) << "a lose popup is never closed for it";
    EXPECT_FALSE(play.popup<StreakPopup>().sceneObject().activeSelf());
    play.player.tap(*play.popup<LoosePopup>().m_closeButton);
    play.player.frames(2);
    EXPECT_TRUE(play.popup<StreakPopup>().sceneObject().activeSelf());
}

TEST(StarsAndYard, ARandomPicturePastTheFixedOnesIsTheSameAfterARelaunch) {
    corvel::test::TempDir dir;
    std::string drawn;
    int level = 0;
    {
        // The last fixed picture's level, won: the next one is drawn at random.
        Play play(dir.path());
        const int fixed = static_cast<int>(play.run.data->config->game.levels.size()) - 2;
        play.run.data->datas->setLevel(fixed);
        play.grid().Init(fixed);
        play.run.data->level->Set(fixed);
        play.breakEveryBlock();
        play.player.tap(*play.popup<WinPopup>().m_closeButton);
        level = play.run.data->level->runtimeValue;
        ASSERT_EQ(level, fixed + 1);
        drawn = play.picture();
        EXPECT_EQ(play.records().keptPicture(level), drawn);
    }
    for (int relaunch = 0; relaunch < 3; ++relaunch) {
        Play play(dir.path());
        EXPECT_EQ(play.run.data->level->runtimeValue, level);
        EXPECT_EQ(play.picture(), drawn) << "relaunch " << relaunch;
    }
    {
        // A kept name the list no longer has: a picture is drawn again and kept instead.
        Play play(dir.path());
        play.records().keepPicture(level, "a picture that was removed");
        play.grid().Init(level);
        EXPECT_FALSE(play.picture().empty());
        EXPECT_EQ(play.records().keptPicture(level), play.picture());
    }
}

} // namespace
