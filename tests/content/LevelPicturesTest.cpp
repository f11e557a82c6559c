// Which level picture the whole game builds: the saved level's at scene start, and after a win
// the one the win popup's button asks for: the next level's own picture, the same one a
// relaunch on that level builds.
// Picture i is a row of i + 1 blocks, so the block count tells which one was built.
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/UITestSupport.h"

#include "gameplay/GameState.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"
#include "ui/framework/PushButton.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/WinPopup.h"

#include <gtest/gtest.h>

namespace {

using Game::TextureToTemplateGrid;
using Game::Scene::MainScene::UI::MainSceneUIManager;
using Game::Scene::MainScene::UI::WinPopup;

// Six pictures, so that every index asked for below is picked, not drawn at random (the last
// picture's own index counts as past the end).
TextureToTemplateGrid::LevelList rowPictures() {
    TextureToTemplateGrid::LevelList pictures;
    for (int i = 0; i < 6; ++i) {
        auto picture = std::make_shared<platform::Texture>(
            i + 1, 1, platform::Color32{static_cast<uint8_t>(40 * i), 128, 64, 255});
        picture->setName("row " + std::to_string(i + 1));
        pictures.push_back(picture);
    }
    return pictures;
}

struct PictureRun {
    corvel::test::GameRun run;
    TextureToTemplateGrid::LevelList pictures = rowPictures();
    TextureToTemplateGrid* grid = nullptr;

    explicit PictureRun(const std::filesystem::path& dataDirectory) : run(true, dataDirectory) {
        run.data->config->game.levels = pictures; // before the main scene builds its first level
        EXPECT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
        if (platform::SceneObject* object = run.engine->find("Level Grid"))
            grid = object->getComponent<TextureToTemplateGrid>();
    }

    // The index of the picture built last, checked against the blocks it made.
    int builtPicture() const {
        for (size_t i = 0; i < pictures.size(); ++i) {
            if (grid->sprite() != pictures[i]) continue;
            EXPECT_EQ(grid->blocks.size(), i + 1) << pictures[i]->name();
            EXPECT_EQ(run.data->blockCount->runtimeValue, static_cast<int>(i + 1)) << pictures[i]->name();
            return static_cast<int>(i);
        }
        return -1;
    }

    // Breaks every block at once, then presses the win popup's button once it has come in.
    void winAndPressNextLevel() {
        run.data->score->Set(run.data->levelPoints->runtimeValue);
        auto* ui = run.engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
        WinPopup& popup = *ui->GetPopup<WinPopup>();
        ASSERT_TRUE(run.runUntil([&] { return popup.sceneObject().activeSelf(); }, 120));
        corvel::test::tap(*run.engine, *popup.m_closeButton);
        ASSERT_EQ(Game::GameState::instance()->state, Game::GameState::State::Play)
            << "the button was pressed";
    }
};

TEST(LevelPictures, TheNextLevelBuildsTheNextPictureNotTheCurrentOne) {
    corvel::test::TempDir data;
    struct Step {
        const char* when;
        int level;   // the level variable, as the level bar shows it
        int picture; // the index in the list of pictures
    };
    const Step steps[] = {
        {"scene start, a new player (saved level 1)", 1, 1},
        {"after the first win", 2, 2},
        {"after the second win", 3, 3},
    };
    {
        PictureRun play(data.path());
        ASSERT_NE(play.grid, nullptr);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.when);
            if (step.level > 1) play.winAndPressNextLevel();
            EXPECT_EQ(play.run.data->level->runtimeValue, step.level);
            EXPECT_EQ(play.builtPicture(), step.picture);
        }
    }
    // Started again, the game builds the saved level's own picture: the one seen in play.
    PictureRun again(data.path());
    ASSERT_NE(again.grid, nullptr);
    EXPECT_EQ(again.run.data->level->runtimeValue, 3);
    EXPECT_EQ(again.builtPicture(), 3);
}

} // namespace
