#include "gameplay/Flipper.h"

#include "gameplay/GameSounds.h"

#include "input/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "util/Vector3Utility.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Game {

using platform::Vector3;

Flipper::Quaternion Flipper::Quaternion::angleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return {};
    const float half = degrees * platform::math::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Flipper::Quaternion Flipper::Quaternion::lerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Blend towards the nearer of b and -b (the same rotation), as the engine's blend does.
    const float sign = dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x * (1 - t) + sign * b.x * t, a.y * (1 - t) + sign * b.y * t,
                 a.z * (1 - t) + sign * b.z * t, a.w * (1 - t) + sign * b.w * t};
    const float length = std::sqrt(dot(q, q));
    if (length < 1e-12f) return {};
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Flipper::Quaternion::zDegrees() const {
    return 2.0f * std::atan2(z, w) * platform::math::Rad2Deg;
}

void Flipper::awake() {
    SetRotation();
    if (m_onPress)
        m_pressSubscription = m_onPress->Event.subscribe([this] { guarded(&Flipper::ActivateTrigger); });
    if (m_onRelease)
        m_releaseSubscription =
            m_onRelease->Event.subscribe([this] { guarded(&Flipper::DesactivateTrigger); });
}

void Flipper::onDestroy() {
    m_pressSubscription.reset();
    m_releaseSubscription.reset();
}

void Flipper::guarded(void (Flipper::*action)()) {
    try {
        (this->*action)();
    } catch (const std::invalid_argument& e) {
        platform::Log::error(e.what());
    }
}

// Every finger's press and release reaches every flipper; each one then asks whether a
// finger is still held on its own half, so two thumbs hold both flippers at once and lifting
// one thumb lowers only its own flipper.
void Flipper::ActivateTrigger() {
    if (!IsInputDown(m_flipperInput)) return;
    if (!m_trigger) {
        if (auto* sounds = engine().service<GameSounds>()) sounds->play(GameSounds::Cue::FlipperUp);
        m_swingPower = readiness();
        m_sinceLastPress = 0;
    }
    m_trigger = true;
}

void Flipper::DesactivateTrigger() {
    if (IsInputDown(m_flipperInput)) return;
    if (m_trigger)
        if (auto* sounds = engine().service<GameSounds>()) sounds->play(GameSounds::Cue::FlipperDown);
    m_trigger = false;
}

float Flipper::readiness() const {
    if (m_rechargeSeconds <= 0) return 1;
    return std::clamp(m_sinceLastPress / m_rechargeSeconds, MinSwingPower, 1.0f);
}

void Flipper::SetTrigger(bool value) {
    if (IsInputDown(m_flipperInput) == value) m_trigger = value;
}

bool Flipper::IsInputDown(FlipperInput side) const {
    // Each finger's side is where it went down, so a thumb dragged across the middle still
    // holds, and on its release clears, the flipper its press raised. Keys hold their side.
    const InputManager* input = InputManager::of(engine());
    switch (side) {
    case FlipperInput::Left:
        return input && input->leftHeld();
    case FlipperInput::Right:
        return input && input->rightHeld();
    case FlipperInput::All:
        return input && (input->touching() || input->leftHeld() || input->rightHeld());
    }
    throw std::invalid_argument("Invalid flipperInput in " + sceneObject().name());
}

void Flipper::SetRotation() {
    m_rotation = Quaternion::angleAxis(transform().rotation(), {0, 0, 1});
}

Flipper::Quaternion Flipper::rotationAngle() const {
    return Quaternion::angleAxis(m_maxAngle, Vector3Utility::GetDirection(m_angleAxis));
}

void Flipper::update() {
    const float w = m_lerpCurve.evaluate(m_timer);
    m_lerpRotation = Quaternion::lerpUnclamped(m_rotation, rotationAngle(), w);
    const float dt = engine().time().deltaTime;
    m_sinceLastPress += dt;
    m_timer = platform::math::clamp01(m_timer + dt * (m_trigger ? m_lerpSpeed * m_swingPower : -m_lerpSpeed));
}

void Flipper::fixedUpdate() {
    if (m_lerpRotation.approximately(Quaternion{})) return;
    if (platform::Rigidbody2D* body = m_body.get()) body->moveRotation(m_lerpRotation.zDegrees());
}

} // namespace Game
