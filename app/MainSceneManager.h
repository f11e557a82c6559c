// The main scene's manager: opens the main panel, wires the rating display and
// announces the scene ready.
#pragma once

#include "app/ASceneManager.h"
#include "ui/mainscene/MainSceneUIManager.h"

namespace Game::Scene::MainScene {

class MainSceneManager : public ASceneManager {
public:
    bool rewardedShown = false;

    // The interface manager as the main scene's; null when it is of another kind.
    UI::MainSceneUIManager* UI() const override;

    void OnQuit() override;
    void AddCoins(int count);

protected:
    void start() override;
};

} // namespace Game::Scene::MainScene
