/*
 * Decides once at start whether this launch shows the hint, then keeps its visibility equal to
 * "waiting and no popup open". Popup changes and Hide both go through showWhileNoPopup, and the
 * first press ends the waiting for good.
 */
#include "ui/mainscene/ControlsHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace Game::Scene::MainScene::UI {

void ControlsHint::awake() {
    m_popups.follow(engine());
}

void ControlsHint::start() {
    platform::PreferenceStore* prefs = engine().service<platform::PreferenceStore>();
    // Without a store the count reads as used up, so the hint hides and the code below can rely on
    // prefs. A stored 2 still shows it and writes 3; the next launch hides it.
    const int launches = prefs ? prefs->getInt(LaunchesKey, 0) : Launches;
    if (launches >= Launches) {
        Hide();
        return;
    }
    // Counted as soon as it shows: a launch left before the first touch still counts.
    prefs->setInt(LaunchesKey, launches + 1);
    prefs->save();
    m_waiting = true;
    showWhileNoPopup();
    platform::Log::info("ControlsHint - shown, launch " + std::to_string(launches + 1) + " of " +
                        std::to_string(Launches));
    if (m_onPress) m_pressSubscription = m_onPress->Event.subscribe([this] { Hide(); });
}

void ControlsHint::showWhileNoPopup() {
    platform::SceneObject* hint = m_hint.get();
    const bool show = m_waiting && !m_popups.any();
    if (hint && hint->activeSelf() != show) hint->setActive(show);
}

// The flag is cleared first, so a popup closing later cannot bring the hint back.
void ControlsHint::Hide() {
    m_waiting = false;
    showWhileNoPopup();
    m_pressSubscription.reset();
}

void ControlsHint::onDestroy() {
    m_pressSubscription.reset();
    m_popups.stop();
}

} // namespace Game::Scene::MainScene::UI
