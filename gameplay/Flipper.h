// A flipper: swings up while a finger is held on its half of the screen and falls back when
// it lifts. The swing follows a curve over a timer; the body is turned with a kinematic
// rotation move every physics step, so the swing really strikes the balls it meets.
#pragma once

#include "gameplay/FlipperInput.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Curve.h"
#include "shared/ActionEvent.h"
#include "util/Vector3Direction.h"

#include <memory>

namespace Game {

class Flipper : public platform::Component {
public:
    // Rotations here are turns about the view axis, in degrees: the only ones a 2D body takes.
    // The normalised linear blend of two rotations (weight 1 - w and w, w not clamped), towards
    // the nearer of the two ways round.
    static float blendRotations(float fromDegrees, float toDegrees, float w);
    // The engine's rotation equality with no turn at all: the two rotations' dot product above
    // 0.999999.
    static bool isIdentity(float degrees);

    Flipper() : Component(platform::TickUpdate | platform::TickFixedUpdate) {}

    // Authored fields.
    platform::Ref<platform::Rigidbody2D> m_body;
    std::shared_ptr<ActionEvent> m_onPress;
    std::shared_ptr<ActionEvent> m_onRelease;
    FlipperInput m_flipperInput = FlipperInput::Left;
    float m_maxAngle = 6.5f;
    float m_lerpSpeed = 5;
    platform::Curve m_lerpCurve = platform::Curve::linear(0, 0, 1, 1);
    Vector3Direction m_angleAxis = Vector3Direction::Foward;
    // A press sooner than this after the previous one swings up slower, in proportion to the
    // time between them (never below MinSwingPower): hammering the screen gives limp
    // flippers, a timed press a full swing. 0: every swing is full.
    float m_rechargeSeconds = 0;
    static constexpr float MinSwingPower = 0.15f;

    void ActivateTrigger();
    void DesactivateTrigger();
    void SetTrigger(bool value);
    // Whether a finger is held on this side's half (All: any finger). Throws
    // std::invalid_argument "Invalid flipperInput in {object}" for a side outside the three.
    bool IsInputDown(FlipperInput side) const;
    void SetRotation();
    // The raised rotation: m_maxAngle about m_angleAxis; an axis in the screen's plane turns a 2D
    // body by nothing.
    float rotationAngle() const;

    float timer() const { return m_timer; }
    // Of the swing under way (or the last one): 1 for a full one.
    float swingPower() const { return m_swingPower; }
    // The power a press would swing with now.
    float readiness() const;
    bool trigger() const { return m_trigger; }
    float lerpRotation() const { return m_lerpRotation; }
    float restRotation() const { return m_rotation; }

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

private:
    // A signal's handler: a set-up error is logged, as an exception in an event handler would be.
    void guarded(void (Flipper::*action)());

    float m_rotation = 0;
    float m_lerpRotation = 0;
    float m_timer = 0;
    bool m_trigger = false;
    float m_swingPower = 1;
    float m_sinceLastPress = 1e9f;
    platform::Subscription m_pressSubscription;
    platform::Subscription m_releaseSubscription;
};

} // namespace Game
