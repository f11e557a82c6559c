// The start-up scene's data-protection consent panel: its accept button stores the
// consent and lets start-up continue, through the start-up scene manager.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Game::InitScene {
class InitSceneManager;
}

namespace Game::UI {

class PushButton;

class GDPRPanel : public platform::Component {
public:
    platform::Ref<InitScene::InitSceneManager> m_initSceneManager; // authored
    platform::Ref<PushButton> m_acceptButton;                      // authored

    GDPRPanel() = default;

    void OnAcceptButtonPressed();

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_acceptSubscription;
};

} // namespace Game::UI
