/*
 * Runs OnClose before deactivating the object, whose disable step announces the closing.
 */
#include "ui/framework/AUIPopup.h"

#include "platform/core/SceneObject.h"

namespace Game::UI {

void AUIPopup::Close() {
    OnClose();
    sceneObject().setActive(false);
}

} // namespace Game::UI
