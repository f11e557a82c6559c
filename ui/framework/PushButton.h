// The game's button over the toolkit's: it squeezes when pressed and bounces when clicked,
// plays the click sound, can repeat its click while held, shows a disabled look, and can
// shine or bounce while idle. Code listens to its own onClick, not the toolkit's.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>

namespace platform {
class CanvasGroup;
class Image;
class Text;
class Texture;
class Tween;
} // namespace platform

namespace Game::UI {

class PushButton : public platform::Button {
public:
    // Authored.
    platform::Ref<platform::Image> m_disableImage; // shown while not interactable
    platform::Ref<platform::Text> m_text;
    platform::Ref<platform::Image> m_icon;
    bool m_isShining = false;
    platform::Ref<platform::Image> m_shineImage;
    float m_shineStartDelay = 0;
    float m_shinePauseDuration = 2;
    float m_shineDuration = 0.6f;
    bool m_isBouncing = false;
    float m_bounceStartDelay = 0;
    float m_bouncePauseDuration = 1.5f;
    float m_bounceDuration = 0.5f;
    bool m_bounceOnClick = true;
    bool m_repeatOnHold = false;
    float m_holdFrequency = 0.1f; // seconds between repeats
    float m_holdDelay = 0.5f;     // seconds held before the first repeat
    bool m_adButton = false;
    platform::Ref<platform::CanvasGroup> m_canvasGroup; // found on the object at creation when not set

    PushButton() = default;

    // This button's click (hiding the toolkit's own event of the same name, which it hears).
    platform::Event<> onClick;
    platform::Event<bool> onInteractableChange;

    // Drops every listener of onClick.
    void ResetOnClick() { onClick.clear(); }
    // Fires onClick without animation or sound.
    void InvokeOnClick() { onClick.raise(); }
    // A key standing for a tap: the click's bounce, sound and onClick, when the button is
    // shown and interactable. False when it is not.
    bool Press();
    // Fades in (activating the object) or out (deactivating it at the end) over fadeTime.
    void Show(float fadeTime);
    void Hide(float fadeTime);

    std::string text() const;
    void setText(const std::string& text);
    platform::Color textColor() const;
    void setTextColor(platform::Color color);
    std::shared_ptr<platform::Texture> icon() const;
    void setIcon(std::shared_ptr<platform::Texture> sprite);
    platform::Color iconColor() const;
    void setIconColor(platform::Color color);

    bool isHolding() const { return m_isHolding; }

    void onPointerDown(const platform::PointerEventData& eventData) override;
    void onPointerUp(const platform::PointerEventData& eventData) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onInteractableChanged(bool interactable) override { onInteractableChange.raise(interactable); }

private:
    void OnButtonClick();
    void OnInteractableChange(bool interactable);
    void startIdle();
    void stopIdle();
    void startIdleBounce();
    platform::Routine holdRepeat();
    // Replaces the running press or click animation.
    void animateScale(std::shared_ptr<platform::Tween> animation);
    std::shared_ptr<platform::Tween> scaleTo(float factor, float duration, platform::Ease ease) const;

    platform::Vector3 m_baseScale{1, 1, 1};
    float m_holdTimer = 0;
    float m_holdFrequencyTimer = 0;
    bool m_isHolding = false;
    bool m_isClicked = false;
    std::shared_ptr<platform::Tween> m_clickSequence;
    std::shared_ptr<platform::Tween> m_shineSequence;
    std::shared_ptr<platform::Tween> m_bounceSequence;
    std::shared_ptr<platform::Tween> m_fade;
    platform::Subscription m_clickSubscription;
    platform::Subscription m_interactableSubscription;
};

} // namespace Game::UI
