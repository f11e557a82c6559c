/*
 * Runs one persistent overlay object that serves as both splash and loading view. The static calls
 * act on the instance that awake() registered and do nothing when there is none.
 * ShowSplashScreen() raises m_splashScreenActivated, which makes hide() a no-op until
 * removeSplash() has waited, faded both images and cleared it. Showing and hiding are the
 * activation of the whole object, so its routines end with it.
 */
#include "app/LoadingScreen.h"

#include "app/ApplicationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI {

namespace {
// Maps 0..1 onto 0..1, fast at first and slowing to the end: 0.5 gives 0.75.
float quadraticEaseOut(float t) {
    return -t * (t - 2.0f);
}
} // namespace

LoadingScreen* LoadingScreen::of(const platform::Engine& engine) {
    return platform::LiveInstance<LoadingScreen>::in(engine);
}

LoadingScreen* LoadingScreen::singleton() {
    return platform::LiveInstance<LoadingScreen>::current();
}

bool LoadingScreen::isShowing() const {
    return sceneObject().activeSelf();
}

void LoadingScreen::awake() {
    // Another overlay is already registered for this engine: this one removes itself and returns
    // before set(), so the first stays the one the static calls reach.
    if (of(engine())) {
        engine().destroy(sceneObject());
        return;
    }
    platform::LiveInstance<LoadingScreen>::set(engine(), this);
    waitEndFrame = std::make_unique<Wait>(Wait{Wait::EndOfFrame});
    waitDelay = std::make_unique<Wait>(Wait{Wait::Delay, m_swapDelay});
    engine().dontDestroyOnLoad(sceneObject());
    hide();
}

void LoadingScreen::setImageAlpha(platform::Image* image, float alpha) {
    if (!image) return;
    platform::Color c = image->color();
    c.a = alpha;
    image->setColor(c);
}

void LoadingScreen::ShowSplashScreen() {
    LoadingScreen* self = singleton();
    if (!self) return;
    if (platform::Image* front = self->m_viewPortFront.get()) {
        front->setSprite(self->m_splashScreen);
        front->setColor(platform::Color::white());
    }
    self->m_splashScreenApparitionTime = static_cast<float>(self->engine().time().time);
    if (platform::Image* front = self->m_viewPortFront.get()) front->sceneObject().setActive(true);
    if (platform::Image* back = self->m_viewPortBack.get()) back->sceneObject().setActive(true);
    self->sceneObject().setActive(true);
    self->m_splashScreenActivated = true;
    platform::Log::info("LoadingScreen - splash shown");
}

void LoadingScreen::HideSplashScreen() {
    LoadingScreen* self = singleton();
    if (!self) return;
    self->startRoutine(self->removeSplash());
}

platform::Routine LoadingScreen::removeSplash() {
    const auto& time = engine().time();
    // Holds the splash for its configured time counted from when it was shown, not from this call:
    // shown at 1.0 with a duration of 3, it stays until 4.0. If that time has passed, the fade
    // starts at once.
    while (m_splashScreenApparitionTime +
               static_cast<float>(ApplicationManager::config().application.splashScreenDuration) >
           static_cast<float>(time.time))
        co_await platform::nextFrame();

    // Both images fade together; the back image's fade ends the splash.
    const platform::Color frontStart = m_viewPortFront ? m_viewPortFront->color() : platform::Color::white();
    const platform::Color backStart = m_viewPortBack ? m_viewPortBack->color() : platform::Color::white();
    const double begin = time.time;
    for (;;) {
        // The clamp makes the last pass land on exactly 1, however long the frame was. At 0.05 s
        // of the 0.2 s fade, t is 0.25 and k 0.4375, leaving 0.5625 of the starting alpha.
        float t = std::min(1.0f, static_cast<float>((time.time - begin) / FadeDuration));
        float k = quadraticEaseOut(t);
        setImageAlpha(m_viewPortFront.get(), frontStart.a * (1 - k));
        setImageAlpha(m_viewPortBack.get(), backStart.a * (1 - k));
        // Tested after the alphas are set, so both images reach 0 before the loop ends.
        if (t >= 1) break;
        co_await platform::nextFrame();
    }
    if (m_viewPortFront) m_viewPortFront->sceneObject().setActive(false);
    if (m_viewPortBack) m_viewPortBack->sceneObject().setActive(false);
    if (m_loader) m_loader->setActive(true);
    // Must be cleared before the object is deactivated below, or hide() would go on refusing.
    m_splashScreenActivated = false;
    platform::Log::info("LoadingScreen - splash removed, overlay hidden");
    sceneObject().setActive(false); // stops this routine too: nothing may follow
}

void LoadingScreen::Show(const std::string& text) {
    LoadingScreen* self = singleton();
    if (!self) return;
    self->sceneObject().setActive(true);
    self->m_text = text;
    if (platform::Text* label = self->m_loadingText.get()) label->setText(text);
}

void LoadingScreen::Hide() {
    if (LoadingScreen* self = singleton()) self->hide();
}

void LoadingScreen::hide() {
    // A request during the splash is dropped, not queued; removeSplash() deactivates the object
    // itself when the fade ends.
    if (m_splashScreenActivated) return;
    sceneObject().setActive(false);
    platform::Log::info("LoadingScreen - hidden");
}

} // namespace Game::UI
