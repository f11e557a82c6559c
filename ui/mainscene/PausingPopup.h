// A popup that holds the game's pause while it is open: game time stands still behind it and
// runs again from where it was when the popup closes.
#pragma once

#include "gameplay/GamePause.h"

namespace Game::Scene::MainScene::UI {

template <class Popup> class PausingPopup : public Popup {
protected:
    using Popup::Popup;
    void onEnable() override {
        GamePause::HoldWhile(this->engine(), this, true);
        Popup::onEnable();
    }
    void onDisable() override {
        GamePause::HoldWhile(this->engine(), this, false);
        Popup::onDisable();
    }
};

} // namespace Game::Scene::MainScene::UI
