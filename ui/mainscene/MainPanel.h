// The main scene's panel: carries the level bar and opens the win or the lose popup
// when the game state reports the outcome of the level.
#pragma once

#include "ui/framework/AUIPanel.h"

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager;

class MainPanel : public Game::UI::AUIPanel {
public:
    MainPanel() = default;

    MainSceneUIManager* UIManager() const;
    void OpenLoosePopup();
    void OpenWinPopup();

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_looseSubscription;
    platform::Subscription m_winSubscription;
};

} // namespace Game::Scene::MainScene::UI
