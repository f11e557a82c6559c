// The screens of what a player works towards, as an editor would author them: the win popup
// with the finished picture, its stars, score and best; the yard, a gallery of every picture
// with its best stars; the daily streak's popup and what opens it; the level's score on the
// level bar and the main panel's button to the yard.
#pragma once

namespace platform {
class SceneObject;
}

namespace Game {
class DailyStreak;
class LevelScore;
} // namespace Game

namespace Game::Scene::MainScene::UI {
class MainPanel;
class MainSceneUIManager;
class StreakPopup;
class WinPopup;
class YardPanel;
} // namespace Game::Scene::MainScene::UI

namespace content {

struct GameData;

// The level's score over the level bar's track; `bar` is the bar's object.
void addLevelBarScore(platform::SceneObject& bar, const GameData& data);
// The yard's button on the main panel, under its settings button.
void addYardButton(platform::SceneObject& panelObject, Game::Scene::MainScene::UI::MainPanel& panel);
Game::Scene::MainScene::UI::WinPopup& buildWinPopup(platform::SceneObject& canvas, Game::LevelScore* score);
Game::Scene::MainScene::UI::YardPanel& buildYardPanel(platform::SceneObject& canvas, const GameData& data);
Game::Scene::MainScene::UI::StreakPopup& buildStreakPopup(platform::SceneObject& canvas);
// What opens the streak popup once the clock is known; on the always-active canvas.
Game::DailyStreak& addDailyStreak(platform::SceneObject& canvas,
                                  Game::Scene::MainScene::UI::MainSceneUIManager& manager);

} // namespace content
