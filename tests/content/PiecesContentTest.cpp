// The shipped levels' pieces in the real game: every authored piece lands where its
// level says, each kind in at least three of the levels a player meets in order, its line
// explained once per player, and the bot's game still the same under the same seed.
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include "gameplay/Bumper.h"
#include "gameplay/DamagerList.h"
#include "gameplay/PiecePlacer.h"
#include "gameplay/TextureToTemplateGrid.h"
#include "platform/render/Texture.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/GameConfig.h"
#include "shared/IntVariable.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PieceHint.h"

#include <gtest/gtest.h>

#include <map>

using Game::PieceKind;

namespace {

struct Level {
    corvel::test::GameRun run;

    explicit Level(int startLevel, const std::filesystem::path& dir = {}, unsigned seed = 0,
                   bool autoplay = false)
        : run(false, dir, [seed](platform::EngineOptions& o) {
              if (seed) o.seed = seed;
          }) {
        run.data->startLevel = startLevel;
        run.data->autoplay = autoplay;
        run.engine->loadScene(0);
        EXPECT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
    }
    Game::PiecePlacer& pieces() { return *run.engine->find("Level Grid")->getComponent<Game::PiecePlacer>(); }
    Game::Scene::MainScene::UI::PieceHint& hint() {
        return *run.engine->find("UI Canvas")->getComponent<Game::Scene::MainScene::UI::PieceHint>();
    }
    std::string shownLine() {
        auto& h = hint();
        return h.showing() ? h.m_words->key() : "";
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i)
            run.engine->runFrame();
    }
};

} // namespace

TEST(PiecesContent, EveryAuthoredPieceLandsAndEachKindComesInThreeLevelsPlayedInOrder) {
    Level play(1);
    auto* grid = play.run.engine->find("Level Grid")->getComponent<Game::TextureToTemplateGrid>();
    const auto& pictures = play.run.data->config->game.levels;
    ASSERT_GT(pictures.size(), 3u);
    std::map<PieceKind, int> levelsWith;
    // Every picture is built, the ones only drawn at random too; the kinds are counted over the
    // levels a player meets in order, from the second picture to the one before last.
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i]->name());
        play.run.log.clear();
        grid->setSprite(pictures[i]);
        grid->Convert();
        play.run.engine->runFrame();
        EXPECT_FALSE(play.run.log.contains(platform::LogLevel::Warning, "PiecePlacer -"))
            << "an authored piece did not land, or lies over a block";
        EXPECT_GE(play.run.data->levelPoints->runtimeValue, play.run.data->blockCount->runtimeValue);
        if (i >= 1 && i + 2 <= pictures.size())
            for (PieceKind kind : play.pieces().placed())
                ++levelsWith[kind];
    }
    for (PieceKind kind : Game::PieceKinds)
        EXPECT_GE(levelsWith[kind], 3) << Game::pieceKindName(kind);
}

TEST(PiecesContent, EachKindIsExplainedTheFirstTimeItShowsAndNeverAgain) {
    corvel::test::TempDir dir;
    std::vector<std::string> lines;
    {
        Level play(2, dir.path()); // a level with several kinds, at a first launch
        const std::vector<PieceKind> placed = play.pieces().placed();
        ASSERT_GE(placed.size(), 2u);
        // The first launch's controls hint comes first: the lines wait for the first touch.
        play.seconds(2);
        EXPECT_EQ(play.shownLine(), "");
        play.run.data->flipperPress->Raise();
        play.seconds(0.6f);
        for (size_t i = 0; i < placed.size(); ++i) {
            const std::string line = play.shownLine();
            lines.push_back(line);
            play.seconds(play.hint().m_seconds + 0.1f);
        }
        EXPECT_EQ(play.shownLine(), "") << "every line has been shown";
        std::vector<std::string> expected;
        for (PieceKind kind : placed)
            expected.push_back(Game::Scene::MainScene::UI::PieceHint::textKey(kind));
        EXPECT_EQ(lines, expected) << "one line per kind, in turn";
        for (const std::string& key : expected)
            EXPECT_NE(play.run.engine->service<platform::Localization>()->text(key), key);
    }
    Level again(2, dir.path());
    again.seconds(1);
    EXPECT_EQ(again.shownLine(), "") << "a relaunch explains nothing it explained before";
}

// The line never shows through a popup: it steps aside while one is open and comes back when
// it closes, while its seconds last (the lose popup lets the game run on behind it).
TEST(PiecesContent, TheLineStepsAsideUnderAnOpenPopup) {
    Level play(2);                        // a level with pieces
    play.run.data->flipperPress->Raise(); // past the first launch's controls hint
    play.seconds(0.6f);
    ASSERT_TRUE(play.hint().showing());
    platform::SceneObject* line = play.run.engine->find("PieceHint");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->activeSelf());
    const std::string key = play.shownLine();
    auto* ui =
        play.run.engine->find("UI Canvas")->getComponent<Game::Scene::MainScene::UI::MainSceneUIManager>();
    ui->OpenPopup<Game::Scene::MainScene::UI::LoosePopup>();
    play.seconds(1);
    EXPECT_FALSE(line->activeSelf()) << "not under the popup";
    EXPECT_EQ(play.shownLine(), key);
    ui->CloseActivePopup(true);
    play.run.engine->runFrame();
    EXPECT_TRUE(line->activeSelf()) << "back when the popup closes";
    EXPECT_EQ(play.shownLine(), key);
}

TEST(PiecesContent, TheBotPlaysTheSameGameAmongPiecesUnderTheSameSeed) {
    struct Outcome {
        int score = 0, balls = 0, kicks = 0;
        std::vector<int> ballsEverySecond;
        bool operator==(const Outcome&) const = default;
    };
    auto play = [](unsigned seed) {
        Level level(12, {}, seed, true); // a level with every kind but the well
        Outcome o;
        for (int s = 0; s < 40; ++s) {
            level.seconds(1);
            o.ballsEverySecond.push_back(level.run.data->damagerList->count());
        }
        o.score = level.run.data->score->runtimeValue;
        o.balls = level.run.data->damagerList->count();
        for (const auto& piece : level.pieces().pieces())
            if (auto* bumper = piece ? piece->getComponent<Game::Bumper>() : nullptr)
                o.kicks += bumper->kicks();
        return o;
    };
    const Outcome first = play(5);
    EXPECT_GT(first.score, 20);
    EXPECT_EQ(play(5), first);
}

TEST(PiecesContent, EveryKindsLineFitsItsBandInEveryLanguageOnAPhoneAndATablet) {
    for (const std::pair<int, int>& screen : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        corvel::test::GameRun run(false, {}, [&](platform::EngineOptions& o) {
            o.screenWidth = screen.first;
            o.screenHeight = screen.second;
        });
        run.engine->loadScene(0);
        ASSERT_TRUE(run.runUntil([&] { return run.mainSceneInteractive(); }, 900));
        auto* hint = run.engine->find("UI Canvas")->getComponent<Game::Scene::MainScene::UI::PieceHint>();
        auto& localization = *run.engine->service<platform::Localization>();
        platform::Text& text = *hint->m_words->sceneObject().getComponent<platform::Text>();
        for (const std::string& language : localization.languages()) {
            localization.setCurrentLanguage(language);
            for (PieceKind kind : Game::PieceKinds) {
                hint->m_words->setKey(Game::Scene::MainScene::UI::PieceHint::textKey(kind));
                text.layOut(platform::RectTransform::resolve(text.sceneObject()));
                const auto& picture = text.renderedTexture();
                const platform::Vector2 box = text.renderedBox();
                ASSERT_TRUE(picture) << language;
                EXPECT_LE(static_cast<float>(picture->width()), box.x + 1) << language << ": " << text.text();
                EXPECT_LE(static_cast<float>(picture->height()), box.y + 1)
                    << language << ": " << text.text();
            }
        }
        EXPECT_FALSE(run.log.contains("Localization - ")) << "every line has every language";
    }
}
