#include "ui/framework/AUIPopup.h"

#include "platform/core/SceneObject.h"
#include "ui/framework/AUIManager.h"

namespace Game::UI {

void AUIPopup::Close() {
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
