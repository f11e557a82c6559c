// The base of every popup: a popup is open while its object is active. Activation and
// deactivation announce it through two class-wide events, which the scene's AUIManager
// follows to keep at most one popup open.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Game::UI {

class AUIManager;
class PushButton;

class AUIPopup : public platform::Component {
public:
    platform::Ref<AUIManager> UIManager; // set at registration

    // Every popup of this engine as it opens and closes (the engine's, as its service).
    static platform::Event<AUIPopup*>& onPopupOpened(platform::Engine& engine);
    static platform::Event<AUIPopup*>& onPopupClosed(platform::Engine& engine);

    // Whether the back key may close it; a plain popup waits for its own buttons.
    virtual bool IsClosable() const { return false; }
    // OnClose, then deactivation.
    virtual void Close();
    // The back key reached this popup while it is the active one. True when the popup acted
    // itself, so the manager does not close it; by default it lets the manager close it.
    virtual bool OnBackKey() { return false; }
    // The button Space or Enter presses while this popup is the active one; none by default.
    virtual PushButton* FocusedButton() const { return nullptr; }

protected:
    explicit AUIPopup(unsigned ticks = platform::TickNone) : Component(ticks) {}
    void onEnable() override { onPopupOpened(engine()).raise(this); }
    void onDisable() override { onPopupClosed(engine()).raise(this); }
    virtual void OnClose() {}
    // From OnClose: opens `back` in this popup's place (a popup opened over another goes back
    // there), clearing it first, as opening it closes this one once more.
    void GoBackTo(platform::Ref<AUIPopup>& back);
};

} // namespace Game::UI
