/*
 * Runs two questions as two layouts of one popup, with one of them active at a time. onEnable
 * fills in the words and goes back to the first step; a yes there calls OpenRatePanel, which swaps
 * the layouts and starts the looping star animation. The sequence in seq lasts until the popup is
 * disabled or destroyed, or the rate step is opened again. OnBackAction reads the active layout to
 * choose its answer to the rating prompt.
 */
#include "ui/mainscene/RatingPopup.h"

#include "data/GameDatas.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UIParticleEmitter.h"

namespace Game::Scene::MainScene::UI {

namespace {
// Reads the layout's own flag, not whether the popup around it is active. A layout that was not
// authored counts as hidden.
bool shown(const platform::Ref<platform::SceneObject>& object) {
    return object && object->activeSelf();
}
void show(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* o = object.get()) o->setActive(active);
}
void setWords(const platform::Ref<Game::UI::PushButton>& button, const char* key) {
    if (Game::UI::PushButton* b = button.get())
        if (platform::Text* text = b->m_text.get()) platform::LocalizedText::of(*text).setKey(key);
}
} // namespace

void RatingPopup::start() {
    if (Game::UI::PushButton* yes = m_yesLikeButton.get())
        m_yesLikeSubscription = yes->onClick.subscribe([this] { OpenRatePanel(); });
    if (Game::UI::PushButton* yes = m_yesRateButton.get())
        m_yesRateSubscription = yes->onClick.subscribe([this] { YesRateButtonPressed(); });
    // Emptied first, so the list holds just what the hierarchy gives, in the order that later sets
    // each star's delay.
    m_stars.clear();
    if (platform::SceneObject* top = m_topLayout.get()) {
        // The rate step is hidden at this point: its stars count all the same.
        std::vector<platform::Image*> images;
        top->getComponentsInChildren<platform::Image>(images, true);
        for (platform::Image* image : images)
            m_stars.emplace_back(image);
    }
}

void RatingPopup::onEnable() {
    // Not AUIPopup's step: the manager is not told, so this never becomes its active popup.
    setWords(m_noRateButton, "rating.no");
    setWords(m_noLikeButton, "rating.no");
    setWords(m_yesLikeButton, "rating.yes");
    setWords(m_yesRateButton, "rating.yes");
    show(m_likeLayout, true);
    // The object is reused between openings, and the last one may have ended on the rate step.
    show(m_rateLayout, false);
    if (Game::UI::UIParticleEmitter* particles = m_likeParticles.get())
        particles->sceneObject().setActive(true);
}

void RatingPopup::onDisable() {
    endStarAnimation();
    AUIPopup::onDisable();
}

void RatingPopup::onDestroy() {
    m_yesLikeSubscription.reset();
    m_yesRateSubscription.reset();
    if (seq) seq->kill();
}

// Does nothing when no sequence exists; the reset at the end makes a repeated call harmless.
void RatingPopup::endStarAnimation() {
    if (!seq) return;
    seq->complete();
    seq->kill();
    seq.reset();
}

void RatingPopup::OpenRatePanel() {
    show(m_likeLayout, false);
    show(m_rateLayout, true);
    if (Game::UI::UIParticleEmitter* particles = m_likeParticles.get()) particles->Stop();
    // An earlier sequence would go on driving the same scales, so it ends before the new one is
    // built.
    endStarAnimation();

    seq = platform::sequence(engine());
    for (size_t i = 0; i < m_stars.size(); ++i) {
        platform::Image* star = m_stars[i].get();
        if (!star) continue;
        // Each star starts 0.05 seconds after the one before: star 2 shrinks from 0.10 to 0.20,
        // then grows until 1.70. With five stars the last one settles at 1.80, and the added
        // second of rest makes a loop of 2.80. A missing star still uses up its slot.
        const float at = static_cast<float>(i) * 0.05f;
        platform::Transform& t = star->transform();
        seq->insert(at, platform::tweenLocalScale(t, 0.0f, 0.1f));
        auto grow = platform::tweenLocalScale(t, 1.0f, 1.5f);
        grow->setEase(platform::Ease::OutElastic, 1.3f);
        seq->insert(at + 0.1f, grow);
    }
    seq->appendInterval(1);
    seq->setLoops(-1);
}

void RatingPopup::YesRateButtonPressed() {
    GameDatas* datas = engine().service<GameDatas>();
    if (!datas) {
        platform::Log::warning("RatingPopup - no player data to count the rating answer in");
        return;
    }
    datas->setRateboxShown(datas->rateboxShown() + 1);
    datas->setDirty(true);
}

platform::RatingPrompt* RatingPopup::prompt() const {
    return engine().service<platform::RatingPrompt>();
}

void RatingPopup::OnBackAction() {
    platform::RatingPrompt* ratingPrompt = prompt();
    if (!ratingPrompt) return;
    // With neither step shown the prompt gets no answer.
    if (likeStepShown())
        ratingPrompt->onNegative();
    else if (rateStepShown())
        ratingPrompt->onNeutral();
}

// Activating the object leads to onEnable, which is where the first step is set up.
void RatingPopup::showRatingAlert() {
    sceneObject().setActive(true);
}

bool RatingPopup::likeStepShown() const {
    return shown(m_likeLayout);
}
bool RatingPopup::rateStepShown() const {
    return shown(m_rateLayout);
}

} // namespace Game::Scene::MainScene::UI
