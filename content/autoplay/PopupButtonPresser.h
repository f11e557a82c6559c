// --autoplay: presses the win, lose or streak popup's focused button like a finger would,
// through the pointer events of the frame loop, a moment after the popup opened (on the lose
// popup, "Continue" while it is offered).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "ui/mainscene/LevelEndPopup.h"
#include "ui/mainscene/MainSceneUIManager.h"

namespace content {

class PopupButtonPresser : public platform::Component {
public:
    // Seconds a popup stays before the press: a player looks at the stars coming in first.
    static constexpr float Delay = 1.5f;
    static constexpr int Finger = 9; // clear of the fingers the flipper bot uses

    platform::Ref<Game::Scene::MainScene::UI::MainSceneUIManager> m_manager;

    PopupButtonPresser() : Component(platform::TickUpdate) {}

protected:
    void update() override;

private:
    platform::Ref<Game::UI::AClosablePopup> m_seen;
    double m_openedAt = 0;
    bool m_pressed = false;
    platform::Vector2 m_at;
};

} // namespace content
