// The base of every full-screen panel: registered with the scene's AUIManager under its
// class, shown and hidden only by activation. Its optional back button steps back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <typeindex>

namespace Game::UI {

class AUIManager;
class PushButton;

class AUIPanel : public platform::Component {
public:
    platform::Ref<PushButton> m_backButton; // authored, optional
    platform::Ref<AUIManager> UIManager;    // set at registration

    // Asks the manager to step back.
    virtual void OnBackButtonPressed();
    // The class this panel is registered under: its own, unless a panel stands in for another.
    virtual std::type_index GetType() const { return typeid(*this); }
    // False refuses a back navigation away from this panel.
    virtual bool OnBackAction() { return true; }

protected:
    explicit AUIPanel(unsigned ticks = platform::TickNone) : Component(ticks) {}
    void awake() override;
    void onDestroy() override;
    void onDisable() override {}

private:
    platform::Subscription m_backSubscription;
};

} // namespace Game::UI
