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

// A turn is blended as the engine blends rotations: by the sine and cosine of its half angle
// (a rotation's view-axis part), so a blend of turns far apart follows the same path.
float Flipper::blendRotations(float fromDegrees, float toDegrees, float w) {
    const float from = fromDegrees * platform::math::Deg2Rad * 0.5f,
                to = toDegrees * platform::math::Deg2Rad * 0.5f;
    const float fromSin = std::sin(from), fromCos = std::cos(from), toSin = std::sin(to),
                toCos = std::cos(to);
    // Towards the nearer of the two half angles that make the same rotation.
    const float sign = fromSin * toSin + fromCos * toCos < 0 ? -1.0f : 1.0f;
    const float s = fromSin * (1 - w) + sign * toSin * w, c = fromCos * (1 - w) + sign * toCos * w;
    const float length = std::sqrt(s * s + c * c);
    if (length < 1e-12f) return 0;
    return 2.0f * std::atan2(s / length, c / length) * platform::math::Rad2Deg;
}

bool Flipper::isIdentity(float degrees) {
    return std::cos(degrees * platform::math::Deg2Rad * 0.5f) > 0.999999f;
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
    m_rotation = transform().rotation();
}

float Flipper::rotationAngle() const {
    return m_maxAngle * Vector3Utility::GetDirection(m_angleAxis).z;
}

void Flipper::update() {
    const float w = m_lerpCurve.evaluate(m_timer);
    m_lerpRotation = blendRotations(m_rotation, rotationAngle(), w);
    const float dt = engine().time().deltaTime;
    m_sinceLastPress += dt;
    m_timer = platform::math::clamp01(m_timer + dt * (m_trigger ? m_lerpSpeed * m_swingPower : -m_lerpSpeed));
}

void Flipper::fixedUpdate() {
    if (isIdentity(m_lerpRotation)) return;
    if (platform::Rigidbody2D* body = m_body.get()) body->moveRotation(m_lerpRotation);
}

} // namespace Game
