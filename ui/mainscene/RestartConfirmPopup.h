// "Restart the level?", asked once when Restart is pressed in the pause popup: accept plays the
// picture again from the start; declining, closing or the back key go back to the pause popup.
// Game time stands still while it asks.
#pragma once

#include "platform/core/Ref.h"
#include "ui/framework/AConfirmPopup.h"
#include "ui/mainscene/PausingPopup.h"

namespace Game::Scene::MainScene::UI {

class RestartConfirmPopup : public PausingPopup<Game::UI::AConfirmPopup> {
public:
    RestartConfirmPopup() = default;

    // The popup to go back to when the answer is no; cleared by the next close.
    platform::Ref<Game::UI::AUIPopup> returnTo;

    void OnAcceptButtonPressed() override;
    bool OnBackKey() override;

protected:
    void OnClose() override;
};

} // namespace Game::Scene::MainScene::UI
