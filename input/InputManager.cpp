/*
 * Gives static access to the touch and key input of one live manager per engine. The static
 * readers find it through singleton or reading, then take their values from its MobileInputs, and
 * answer false, 0 or a zero vector when there is none to read. Held sides also count the keys of
 * FlipperKeys. Each frame update eases a smoothed position towards the last touch position, in
 * canvas units.
 */
#include "input/InputManager.h"

#include "input/FlipperKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Game {

using platform::Vector2;

InputManager* InputManager::of(const platform::Engine& engine) {
    InputManager* live = platform::LiveInstance<InputManager>::in(engine);
    // One whose destruction is under way no longer counts.
    return live && !live->isDestroying() ? live : nullptr;
}

InputManager* InputManager::singleton() {
    return platform::Engine::hasCurrent() ? of(platform::Engine::current()) : nullptr;
}

void InputManager::awake() {
    // The first manager keeps the place and a later one removes itself. One already being
    // destroyed is not returned by of, so its successor can register below.
    if (InputManager* live = of(engine()); live && live != this) {
        engine().destroy(*this); // the component only; its object stays
        return;
    }
    platform::LiveInstance<InputManager>::set(engine(), this);
}

// Adds the reads() check to singleton, so callers may use m_mobileInputs without testing it again.
const InputManager* InputManager::reading() {
    const InputManager* live = singleton();
    return live && live->reads() ? live : nullptr;
}

bool InputManager::touching() const {
    return reads() && m_mobileInputs->Touching();
}

// Fingers and keys are combined here only: FingersOnLeft stays a pure finger count, while LeftHeld
// is also true for a key.
bool InputManager::leftHeld() const {
    return reads() &&
           (m_mobileInputs->FingersOnLeft() > 0 || FlipperKeys::held(engine(), FlipperKeys::LeftKeys));
}

bool InputManager::rightHeld() const {
    return reads() &&
           (m_mobileInputs->FingersOnRight() > 0 || FlipperKeys::held(engine(), FlipperKeys::RightKeys));
}

float InputManager::canvasScale() const {
    const platform::Canvas* canvas = m_canvas.get();
    float scale = canvas ? canvas->transform().localScale().x : 0;
    if (scale > 0) return scale;
    // Without a usable canvas, pixels and canvas units are taken to be the same.
    if (!m_warnedScale) {
        // Set on the first warning, because update asks for the scale every frame while a finger
        // moves.
        m_warnedScale = true;
        platform::Log::warning("InputManager - no canvas scale to convert pixels; using 1");
    }
    return 1;
}

bool InputManager::Touching() {
    const InputManager* m = singleton();
    return m && m->touching();
}

int InputManager::FingersOnLeft() {
    const InputManager* m = reading();
    return m ? m->m_mobileInputs->FingersOnLeft() : 0;
}

int InputManager::FingersOnRight() {
    const InputManager* m = reading();
    return m ? m->m_mobileInputs->FingersOnRight() : 0;
}

bool InputManager::LeftHeld() {
    const InputManager* m = singleton();
    return m && m->leftHeld();
}

bool InputManager::RightHeld() {
    const InputManager* m = singleton();
    return m && m->rightHeld();
}

bool InputManager::IsMoving() {
    const InputManager* m = reading();
    return m && m->m_mobileInputs->IsMoving();
}

// The position and axis getters share this path and differ in the member they pass and in the
// unit. At a canvas scale of 2, 300 pixels come back as 150 canvas units.
Vector2 InputManager::read(Vector2 (MobileInputs::*get)() const, bool inCanvasUnits) {
    const InputManager* m = reading();
    if (!m) return {};
    Vector2 v = (m->m_mobileInputs.get()->*get)();
    return inCanvasUnits ? v / m->canvasScale() : v;
}

Vector2 InputManager::Axis() {
    return read(&MobileInputs::Axis, true);
}
Vector2 InputManager::AxisRaw() {
    return read(&MobileInputs::Axis, false);
}
Vector2 InputManager::AxisScreen() {
    return read(&MobileInputs::AxisScreen, false);
}
Vector2 InputManager::StartPos() {
    return read(&MobileInputs::StartPos, true);
}
Vector2 InputManager::StartPosRaw() {
    return read(&MobileInputs::StartPos, false);
}
Vector2 InputManager::StartPosScreen() {
    return read(&MobileInputs::StartPosScreen, false);
}
Vector2 InputManager::LastPos() {
    return read(&MobileInputs::LastPos, true);
}
Vector2 InputManager::LastPosRaw() {
    return read(&MobileInputs::LastPos, false);
}
Vector2 InputManager::LastPosScreen() {
    return read(&MobileInputs::LastPosScreen, false);
}

Vector2 InputManager::LerpedPos() {
    const InputManager* live = singleton();
    // Tests m_active rather than reads(), so the last smoothed value stays readable while the
    // finger rests.
    return live && live->m_active ? live->m_lerpedPos : Vector2{};
}

void InputManager::SetActive(bool isActive) {
    InputManager* live = singleton();
    if (!live) {
        platform::Log::warning("InputManager - SetActive without a live input manager");
        return;
    }
    // The flag is stored even when there is no MobileInputs object to switch.
    live->m_active = isActive;
    if (MobileInputs* inputs = live->m_mobileInputs.get()) inputs->sceneObject().setActive(isActive);
}

bool InputManager::InvertShootDirection() {
    const InputManager* live = singleton();
    return live && live->m_invertShootDirection;
}

void InputManager::SetInvertShootDirection(bool invert) {
    if (InputManager* live = singleton()) live->m_invertShootDirection = invert;
}

void InputManager::update() {
    if (of(engine()) != this || !reads() || !m_mobileInputs->IsMoving()) return;
    // The clamp keeps a long frame from overshooting the target. At 0.02 s and a speed of 10, t is
    // 0.2: from 0 towards 100 the value goes to 20, then 36.
    float t = platform::math::clamp01(engine().time().deltaTime * m_lerpSpeed);
    m_lerpedPos += (m_mobileInputs->LastPos() / canvasScale() - m_lerpedPos) * t;
}

} // namespace Game
