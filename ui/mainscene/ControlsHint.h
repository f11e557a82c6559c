// The controls hint: "Hold left / right to flip" with a hand mark over each half of the
// screen, shown over the field until the player's first touch, in each of the first three
// launches of the game. The launches that showed it are counted in the preferences. It steps
// aside while any popup is open, so it never shows through one, and comes back after the
// last one closes if the field has not been touched yet.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "shared/ActionEvent.h"
#include "ui/framework/OpenPopups.h"

#include <memory>

namespace Game::Scene::MainScene::UI {

class ControlsHint : public platform::Component {
public:
    static constexpr const char* LaunchesKey = "ControlsHintLaunches";
    static constexpr int Launches = 3;

    ControlsHint() = default;

    std::shared_ptr<Game::ActionEvent> m_onPress; // the flipper press: any finger on the field
    platform::Ref<platform::SceneObject> m_hint;  // what shows

    bool shown() const { return m_hint && m_hint->activeSelf(); }
    // Up this launch and not touched yet, shown or hidden under a popup.
    bool pending() const { return m_waiting; }
    // Gone for this launch.
    void Hide();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void showWhileNoPopup();

    bool m_waiting = false; // shown this launch and not touched yet
    // From creation on: a popup may open before the first frame.
    Game::UI::OpenPopups m_popups{[this] { showWhileNoPopup(); }};
    platform::Subscription m_pressSubscription;
};

} // namespace Game::Scene::MainScene::UI
