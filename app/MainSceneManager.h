// The main scene's manager: opens the main panel, wires the rating display and
// announces the scene ready.
#pragma once

#include "app/ASceneManager.h"

namespace Game::Scene::MainScene {

class MainSceneManager : public ASceneManager {
public:
    bool rewardedShown = false;

    void OnQuit() override;
    void AddCoins(int count);

protected:
    void start() override;
};

} // namespace Game::Scene::MainScene
