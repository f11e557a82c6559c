/*
 * Gives each engine one pair of opened and closed events, and closes a popup by running OnClose()
 * and then deactivating it, which raises the closed event.
 */
#include "ui/framework/AUIPopup.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/SceneObject.h"
#include "ui/framework/AUIManager.h"

namespace Game::UI {

namespace {
struct PopupEvents {
    platform::Event<AUIPopup*> opened;
    platform::Event<AUIPopup*> closed;
};
} // namespace

platform::Event<AUIPopup*>& AUIPopup::onPopupOpened(platform::Engine& engine) {
    return platform::engineLocal<PopupEvents>(engine).opened;
}

platform::Event<AUIPopup*>& AUIPopup::onPopupClosed(platform::Engine& engine) {
    return platform::engineLocal<PopupEvents>(engine).closed;
}

void AUIPopup::Close() {
    // Runs while the popup is still active, so an override can open another popup before this one
    // is deactivated.
    OnClose();
    sceneObject().setActive(false);
}

void AUIPopup::GoBackTo(platform::Ref<AUIPopup>& back) {
    AUIPopup* popup = back.get();
    back = nullptr;
    if (!popup) return;
    if (AUIManager* manager = UIManager.get()) manager->OpenPopup(*popup);
}

} // namespace Game::UI
