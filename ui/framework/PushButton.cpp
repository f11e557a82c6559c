// Press, release and click animations are scale tweens relative to the scale the button
// had at creation; a new one replaces the one running. Hold-repeat runs as a routine
// for as long as the press lasts, so an idle button costs no per-frame call.
#include "ui/framework/PushButton.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/UISounds.h"

namespace Game::UI {

using platform::Ease;

void PushButton::awake() {
    Button::awake();
    m_baseScale = transform().localScale();
    // The platform button's click is passed on by OnButtonClick(), which raises the onClick that
    // listeners use. Pointer clicks, Press() and hold-repeat thus share one path with the same
    // animation and sound.
    m_clickSubscription = Button::onClick.subscribe([this] { OnButtonClick(); });
    m_interactableSubscription = onInteractableChange.subscribe([this](bool v) { OnInteractableChange(v); });
    if (!m_canvasGroup) m_canvasGroup = sceneObject().getComponent<platform::CanvasGroup>();
}

void PushButton::onEnable() {
    Button::onEnable();
    // Applied again at each enable, because OnInteractableChange() ignores changes while the
    // button is inactive and onDisable() stops the idle animations.
    OnInteractableChange(isInteractable());
}

void PushButton::onDisable() {
    Button::onDisable();
    // Ends a hold whose release may not arrive while the button is disabled. The scale is restored
    // below because a tween killed midway would leave the button shrunk or enlarged.
    m_isHolding = false;
    m_isClicked = false;
    stopIdle();
    if (m_clickSequence) m_clickSequence->kill();
    transform().setLocalScale(m_baseScale);
}

void PushButton::onDestroy() {
    m_clickSubscription.reset();
    m_interactableSubscription.reset();
    // The fade's callback uses this button but the fade is bound to the canvas group.
    for (auto* tween : {&m_clickSequence, &m_shineSequence, &m_bounceSequence, &m_fade})
        if (*tween) (*tween)->kill();
}

void PushButton::OnInteractableChange(bool interactable) {
    if (!isActiveAndEnabled()) return;
    if (interactable) {
        startIdle();
    } else {
        stopIdle();
        m_isHolding = false;
    }
    if (platform::Image* disabled = m_disableImage.get()) disabled->sceneObject().setActive(!interactable);
}

void PushButton::onPointerDown(const platform::PointerEventData& eventData) {
    if (!isInteractable()) return;
    Button::onPointerDown(eventData);
    // Cleared at each press and set by OnButtonClick(), so the release can tell whether a click,
    // hold-repeats included, has happened by then.
    m_isClicked = false;
    if (m_bounceOnClick) {
        // The idle bounce would fight the press over the scale.
        if (m_bounceSequence) m_bounceSequence->kill();
        animateScale(scaleTo(0.85f, 0.1f, Ease::OutCubic));
    }
    if (m_repeatOnHold) {
        const bool wasHolding = m_isHolding;
        m_isHolding = true;
        m_holdTimer = 0;
        // Starts full, so the first repeat comes as soon as the delay is over. With a delay of 0.5
        // and a frequency of 0.1, it fires on the first frame that reaches 0.5, not 0.1 later.
        m_holdFrequencyTimer = m_holdFrequency;
        // A further press during a hold only resets the timers; the running routine carries on
        // with them.
        if (!wasHolding) startRoutine(holdRepeat());
    }
}

void PushButton::onPointerUp(const platform::PointerEventData& eventData) {
    Button::onPointerUp(eventData);
    m_isHolding = false;
    if (m_bounceOnClick) {
        auto release = platform::sequence(engine());
        if (m_isClicked) release->append(scaleTo(1.1f, 0.1f, Ease::OutCubic));
        release->append(scaleTo(1.0f, 0.1f, Ease::OutBounce));
        // The press killed the idle bounce, so the end of the release starts it again if the
        // button is still interactable.
        release->onComplete([this] {
            if (m_isBouncing && isInteractable()) startIdleBounce();
        });
        release->setTarget(*this); // its callback uses this button
        animateScale(release);
    }
    m_isClicked = false;
}

bool PushButton::Press() {
    if (!sceneObject().activeInHierarchy() || !interactable()) return false;
    OnButtonClick();
    return true;
}

void PushButton::OnButtonClick() {
    m_isClicked = true;
    if (m_bounceOnClick) {
        auto click = platform::sequence(engine());
        click->append(scaleTo(1.1f, 0.05f, Ease::OutCubic)).append(scaleTo(1.0f, 0.05f, Ease::OutBounce));
        click->setTarget(*this);
        animateScale(click);
    }
    if (UISounds* sounds = UISounds::of(engine())) sounds->playClick();
    // Raised last, because a listener may deactivate the button, for instance by closing its
    // popup. onDisable() then finds the click animation already stored and can kill it.
    onClick.raise();
}

platform::Routine PushButton::holdRepeat() {
    while (m_isHolding) {
        co_await platform::nextFrame();
        // Checked again after the wait: a release, a disable or a loss of interactability may have
        // ended the hold since the last frame.
        if (!m_isHolding || !m_repeatOnHold) break;
        const float dt = engine().time().deltaTime;
        m_holdTimer += dt;
        if (m_holdTimer < m_holdDelay) continue;
        m_holdFrequencyTimer += dt;
        // At most one click a frame, and the excess is dropped. With a frequency of 0.1 and frames
        // of 0.04 the timer goes 0.04, 0.08, 0.12, so a click comes every third frame, 0.12 apart.
        if (m_holdFrequencyTimer > m_holdFrequency) {
            m_holdFrequencyTimer = 0;
            OnButtonClick();
        }
    }
}

void PushButton::animateScale(std::shared_ptr<platform::Tween> animation) {
    if (m_clickSequence) m_clickSequence->kill();
    m_clickSequence = std::move(animation);
}

std::shared_ptr<platform::Tween> PushButton::scaleTo(float factor, float duration, Ease ease) const {
    // The target is taken from the base scale, not the current one, so interrupted animations do
    // not add up: with a base of 2, factor 0.85 gives 1.7 from wherever the button stands.
    auto tween = platform::tweenLocalScale(transform(), m_baseScale * factor, duration);
    tween->setEase(ease);
    return tween;
}

void PushButton::startIdle() {
    // Clears earlier loops first, so repeated enables do not stack them.
    stopIdle();
    if (m_isShining) {
        if (platform::Image* shine = m_shineImage.get()) {
            // A glint: the shine image flares up and fades, then rests.
            shine->setAlpha(0);
            auto glint = platform::sequence(engine());
            auto up = platform::tweenFade(*shine, 1, m_shineDuration / 2);
            up->setEase(Ease::OutQuad);
            auto down = platform::tweenFade(*shine, 0, m_shineDuration / 2);
            down->setEase(Ease::InQuad);
            glint->append(up).append(down).appendInterval(m_shinePauseDuration);
            glint->setDelay(m_shineStartDelay).setLoops(-1).setTarget(*shine);
            m_shineSequence = glint;
        }
    }
    if (m_isBouncing) startIdleBounce();
}

void PushButton::startIdleBounce() {
    if (m_bounceSequence) m_bounceSequence->kill();
    auto bounce = platform::sequence(engine());
    bounce->append(scaleTo(1.1f, m_bounceDuration / 2, Ease::OutQuad))
        .append(scaleTo(1.0f, m_bounceDuration / 2, Ease::OutBounce))
        .appendInterval(m_bouncePauseDuration);
    bounce->setDelay(m_bounceStartDelay).setLoops(-1).setTarget(*this);
    m_bounceSequence = bounce;
}

void PushButton::stopIdle() {
    if (m_shineSequence) m_shineSequence->kill();
    m_shineSequence.reset();
    if (platform::Image* shine = m_shineImage.get(); shine && m_isShining) shine->setAlpha(0);
    // The scale snaps back only if an idle bounce was made; a button without one keeps its running
    // press animation.
    if (m_bounceSequence) {
        m_bounceSequence->kill();
        m_bounceSequence.reset();
        transform().setLocalScale(m_baseScale);
    }
}

void PushButton::Show(float fadeTime) {
    // An unfinished Hide() has to go first, as its completion would deactivate the button again.
    if (m_fade) m_fade->kill();
    sceneObject().setActive(true);
    platform::CanvasGroup* group = m_canvasGroup.get();
    if (!group) return;
    group->setBlocksRaycasts(true);
    if (fadeTime <= 0) {
        group->setAlpha(1);
        return;
    }
    m_fade = platform::tweenFade(*group, 1, fadeTime);
    m_fade->setEase(Ease::Linear);
}

void PushButton::Hide(float fadeTime) {
    if (m_fade) m_fade->kill();
    platform::CanvasGroup* group = m_canvasGroup.get();
    // Without a canvas group there is nothing to fade, so the button is deactivated at once
    // whatever the fade time.
    if (!group || fadeTime <= 0) {
        if (group) group->setAlpha(0);
        sceneObject().setActive(false);
        return;
    }
    // Pointer input stops as the fade begins, while the object stays active until the fade
    // completes. Show() turns it on again.
    group->setBlocksRaycasts(false);
    m_fade = platform::tweenFade(*group, 0, fadeTime);
    m_fade->setEase(Ease::Linear).onComplete([this] { sceneObject().setActive(false); });
}

// From here on an unset reference is tolerated: getters answer with an empty string, white or
// null, and setters do nothing.
std::string PushButton::text() const {
    const platform::Text* t = m_text.get();
    return t ? t->text() : std::string();
}

void PushButton::setText(const std::string& text) {
    if (platform::Text* t = m_text.get()) t->setText(text);
}

platform::Color PushButton::textColor() const {
    const platform::Text* t = m_text.get();
    return t ? t->color() : platform::Color::white();
}

void PushButton::setTextColor(platform::Color color) {
    if (platform::Text* t = m_text.get()) t->setColor(color);
}

std::shared_ptr<platform::Texture> PushButton::icon() const {
    const platform::Image* i = m_icon.get();
    return i ? i->sprite() : nullptr;
}

void PushButton::setIcon(std::shared_ptr<platform::Texture> sprite) {
    if (platform::Image* i = m_icon.get()) i->setSprite(std::move(sprite));
}

platform::Color PushButton::iconColor() const {
    const platform::Image* i = m_icon.get();
    return i ? i->color() : platform::Color::white();
}

void PushButton::setIconColor(platform::Color color) {
    if (platform::Image* i = m_icon.get()) i->setColor(color);
}

} // namespace Game::UI
