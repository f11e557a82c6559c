// A 2D physics body on a scene object. Its Box2D body exists while the component is
// enabled; settings made before that are kept and applied when the body is made.
// Angles are degrees (counter-clockwise), angular velocities degrees per second.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2World;

namespace platform {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied over the next physics step (newtons). Impulse: changes velocity at once.
enum class ForceMode2D { Force, Impulse };

enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) { m_settings.type = type; }
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_settings.type; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_settings.type == RigidbodyType2D::Kinematic; }

    // Mass in kilograms. With useAutoMass it is the colliders' area times their density.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return m_settings.useAutoMass; }
    void setUseAutoMass(bool automatic);
    float inertia() const;
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return m_settings.gravityScale; }
    void setGravityScale(float scale);
    float drag() const { return m_settings.drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_settings.angularDrag; }
    void setAngularDrag(float drag);

    Vector2 linearVelocity() const;
    void setLinearVelocity(Vector2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vector2 getPointVelocity(Vector2 worldPoint) const;

    // Bullets use continuous collision against every body, so a fast ball never tunnels.
    bool isBullet() const { return m_settings.bullet; }
    void setBullet(bool bullet);
    bool freezeRotation() const { return m_settings.freezeRotation; }
    void setFreezeRotation(bool freeze);
    // A body that is not simulated keeps its state but takes no part in the world.
    bool simulated() const { return m_settings.simulated; }
    void setSimulated(bool simulated);
    RigidbodySleepMode2D sleepMode() const { return m_settings.sleepMode; }
    void setSleepMode(RigidbodySleepMode2D mode);
    bool isAwake() const;
    void wakeUp();
    void sleep();

    // World pose of the body. Setting it teleports the body and its object at once.
    Vector2 position() const;
    void setPosition(Vector2 position);
    float rotation() const;
    void setRotation(float degrees);
    // Moves to the target during the next physics step by giving the body the velocity
    // that reaches it in exactly that step, so a kinematic flipper pushes what it meets
    // instead of jumping through it. The velocity is taken back after the step.
    void movePosition(Vector2 position);
    // The turn takes the short way round; Box2D turns a body at most a quarter turn per
    // step, so a bigger move gets that far.
    void moveRotation(float degrees);

    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    int attachedColliderCount() const { return static_cast<int>(m_world.colliders.size()); }
    bool hasBody() const { return m_body != nullptr; }

    // --- the physics world's side ------------------------------------------------------
    // Only Physics2D makes a key: these are what it calls while it holds the body.
    class WorldKey {
        friend class Physics2D;
        WorldKey() = default;
    };
    // Physics2D's own bookkeeping, kept on the body so it costs no look-up: the body's slot in
    // the world's list and the colliders riding on it.
    struct WorldEntry {
        int slot = -1;
        std::vector<Collider2D*> colliders;
    };
    WorldEntry& worldEntry(WorldKey) { return m_world; }
    const WorldEntry& worldEntry(WorldKey) const { return m_world; }
    b2Body* body(WorldKey) const { return m_body; }
    // Makes the Box2D body from the settings and the object's pose, and reports the object's
    // moves to `changes` while it exists.
    void createBody(b2World& world, TransformChangeList& changes, WorldKey);
    // Keeps the motion in the settings (a re-enabled body carries on as it was), then destroys
    // the body, which ends its contacts.
    void destroyBody(WorldKey);
    // The world is going before the body: forget it without touching it.
    void releaseWorld(WorldKey);
    // Code moved the object since the body last took or gave its pose.
    bool movedByCode() const { return transform().hierarchyStamp() != m_stamp; }
    // Teleports the body to its object's pose.
    void takeObjectPose(WorldKey);
    // The object's pose now matches the body's.
    void poseSynced(WorldKey) { m_stamp = m_carriedStamp = transform().hierarchyStamp(); }
    // Stamp of the pose the body last wrote to its object: a collider on the body whose own
    // stamp is still that one was carried there, shapes and all, and did not move by itself.
    std::uint64_t carriedStamp(WorldKey) const { return m_carriedStamp; }
    // Pending movePosition/moveRotation become one step's velocity; after the step the
    // velocities in force before are given back.
    void beginMoves(float dt, WorldKey);
    void endMoves(WorldKey);
    // Gives the body the type of the settings (Box2D drops its contacts on the way).
    void applyBodyType(WorldKey);
    // Writes the body's pose to its object; false when it did not move.
    bool writePose(WorldKey);
    void refreshMass(WorldKey) { refreshMass(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float mass = 1;
        bool useAutoMass = false;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        Vector2 velocity;
        float angularVelocity = 0; // degrees per second
        bool bullet = false;
        bool freezeRotation = false;
        bool simulated = true;
        RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    };

    void refreshMass();
    bool usable(const char* operation) const;
    void clearMoves() { m_hasMovePosition = m_hasMoveRotation = false; }

    Settings m_settings;
    Physics2D* m_physics = nullptr;
    b2Body* m_body = nullptr;
    WorldEntry m_world;
    std::uint64_t m_stamp = 0;        // transform stamp the body pose was taken from
    std::uint64_t m_carriedStamp = 0; // stamp of the pose it last wrote to its object
    TransformWatch m_watch{*this};    // while the body exists: tells Physics2D of moves
    Vector2 m_writtenPosition;        // pose last written to the transform
    float m_writtenRotation = 0;

    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    Vector2 m_moveTarget;
    float m_moveAngle = 0;
    // Velocities in force before a move took over the step (restored after it).
    Vector2 m_savedVelocity;
    float m_savedAngularVelocity = 0;
};

} // namespace platform
