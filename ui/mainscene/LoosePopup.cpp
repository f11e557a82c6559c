#include "ui/mainscene/LoosePopup.h"

#include "ads/GameAdsManager.h"
#include "gameplay/Level.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/SceneSearch.h"

namespace Game::Scene::MainScene::UI {

void LoosePopup::ResetLevel() {
    MoveLevel(&Level::RestartLevel, "LoosePopup");
}

void LoosePopup::ContinueLevel() {
    MoveLevel(&Level::ContinueLevel, "LoosePopup");
}

Game::UI::PushButton* LoosePopup::FocusedButton() const {
    if (Game::UI::PushButton* more = m_continueButton.get(); more && more->sceneObject().activeSelf())
        return more;
    return LevelEndPopup::FocusedButton();
}

void LoosePopup::RequestContinue() {
    // A rewarded video pays for the continue when ads are on; without ads, or when no video
    // can be shown, it is granted at once. Refused (the video closed early), the popup stays
    // with its Retry, so the player is never left without a ball or a way on.
    // A second press while the video is on its way would open a second video and pay twice.
    if (m_continueRequested) return;
    m_continueRequested = true;
    platform::Ref<LoosePopup> self(this);
    Game::AdsManager::RequestReward("continue", [self](bool granted) {
        LoosePopup* popup = self.get();
        if (!popup) return;
        popup->m_continueRequested = false;
        if (!granted) return;
        popup->Close();
        popup->ContinueLevel();
    });
}

void LoosePopup::start() {
    LevelEndPopup::start();
    if (Game::UI::PushButton* button = m_continueButton.get())
        m_continueSubscription = button->onClick.subscribe([this] { RequestContinue(); });
}

bool LoosePopup::continueOffered() const {
    const Level* level = Game::UI::FindInActiveScene<Level>(engine());
    return m_continueButton && level && level->CanContinue();
}

void LoosePopup::onEnable() {
    m_continueRequested = false;
    // Continue is offered while this try of the level has not used it.
    const bool offered = continueOffered();
    if (Game::UI::PushButton* button = m_continueButton.get()) button->sceneObject().setActive(offered);
    if (platform::SceneObject* text = m_continueText.get()) text->setActive(offered);
    if (platform::SceneObject* text = m_retryText.get()) text->setActive(!offered);
    if (platform::SceneObject* mark = m_videoMark.get())
        mark->setActive(Game::AdsManager::RewardShowsVideo());
    if (Game::UI::PushButton* retry = m_closeButton.get())
        platform::RectTransform::of(retry->sceneObject())
            .setAnchoredPosition(offered ? m_retryBeside : m_retryAlone);
    LevelEndPopup::onEnable();
}

void LoosePopup::onDestroy() {
    m_continueSubscription.reset();
    LevelEndPopup::onDestroy();
}

} // namespace Game::Scene::MainScene::UI
