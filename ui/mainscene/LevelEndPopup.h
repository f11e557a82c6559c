// The base of the win and the lose popups: the popup's button first closes it (the
// closable popup's own subscription, made at creation), then moves the level on and puts
// the game back into play. The back key does what the button does: closed alone, the popup
// would leave a field without a ball and without a way on.
#pragma once

#include "ui/framework/AClosablePopup.h"

namespace Game {
class Level;
}

namespace Game::Scene::MainScene::UI {

class MainSceneUIManager;

class LevelEndPopup : public Game::UI::AClosablePopup {
public:
    MainSceneUIManager* UIManager() const;
    bool OnBackKey() override;

protected:
    LevelEndPopup() = default;
    void start() override;
    void onDestroy() override;
    // What the button does after closing.
    virtual void MoveOn() = 0;
    // Calls the scene level's step, then GameState.Play (which raises onPlay).
    void MoveLevel(void (Level::*step)(), const char* who);

private:
    platform::Subscription m_buttonSubscription;
};

} // namespace Game::Scene::MainScene::UI
