// The start-up scene's data-protection consent panel: its accept button raises onAccepted,
// on which the start-up scene manager stores the consent and lets start-up continue.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Game::UI {

class PushButton;

class GDPRPanel : public platform::Component {
public:
    platform::Ref<PushButton> m_acceptButton; // authored
    platform::Event<> onAccepted;

    GDPRPanel() = default;

    void OnAcceptButtonPressed();

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_acceptSubscription;
};

} // namespace Game::UI
