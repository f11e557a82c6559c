/*
 * Turns one contact of the ball into a log line, a sound, a haptic and, on the kicker pad, an
 * upward impulse, all inside a single callback. Sound and haptics come from engine services looked
 * up at each contact, so a service the engine lacks drops only its own effect.
 */
#include "gameplay/BallScript.h"

#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/Flipper.h"
#include "gameplay/GameSounds.h"
#include "gameplay/VibrationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <string>

namespace Game {

void BallScript::onCollisionEnter2D(const platform::Collision2D& collision) {
    const std::string& other = collision.sceneObject().name();
    // Every contact: a debug line, or a long run's log is mostly contact names. Built in a
    // buffer kept from one contact to the next, so a contact allocates nothing.
    static thread_local std::string line;
    line.assign("BallScript - contact with ").append(other);
    platform::Log::debug(line);
    const auto* vibration = engine().service<VibrationManager>();
    auto* haptics =
        vibration && vibration->vibrationActive() ? engine().service<platform::Haptics>() : nullptr;
    const float speed = collision.relativeVelocity.magnitude();
    if (auto* sounds = engine().service<GameSounds>()) {
        // The kicker is known by its object's name alone, and it sounds at full strength whatever
        // the speed. A block is tested before a flipper, and whatever matches nothing sounds as a
        // wall.
        if (other == KickerName)
            sounds->playHit(GameSounds::Cue::Kicker, GameSounds::FullHitSpeed);
        else if (collision.sceneObject().getComponent<BlockDamageableEvent>())
            sounds->playHit(GameSounds::Cue::HitBlock, speed);
        else if (collision.sceneObject().getComponent<Flipper>())
            sounds->playHit(GameSounds::Cue::HitFlipper, speed);
        else
            sounds->playHit(GameSounds::Cue::HitWall, speed);
    }
    if (other == KickerName) {
        // Here otherRigidbody is the ball's own body; the thing hit would be collision.rigidbody,
        // as Bumper reads it.
        platform::Rigidbody2D* body = collision.otherRigidbody;
        if (!body) body = sceneObject().getComponent<platform::Rigidbody2D>();
        // The impulse is not scaled by mass: a ball of mass 2 gains 20 / 2 = 10 units per second.
        if (body) body->addForce({0, KickerImpulse}, platform::ForceMode2D::Impulse);
        if (haptics) haptics->notification(platform::HapticNotification::Success);
    } else if (haptics) {
        haptics->impact(platform::HapticImpact::Medium);
    }
}

} // namespace Game
