// A 2D physics body: settings kept on the component, mirrored to Box2D while the body exists.
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include "platform/physics/detail/Box2DMath.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {

using physics_detail::finite;
using physics_detail::fromB2;
using physics_detail::toB2;

// Floor for the mass, applied when one is set and again when it is handed to Box2D.
constexpr float MinimumMass = 1e-4f;

// Brings an angle into (-180, 180], so that a difference of two angles becomes the short way
// round: 350 gives -10, -190 gives 170, and -180 gives 180.
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

b2BodyType toB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

} // namespace

// After releaseWorld both pointers are null, so a body that outlives its world makes no call into
// it.
Rigidbody2D::~Rigidbody2D() {
    if (m_physics && m_body) m_physics->forget(*this);
}

// m_physics stays set only when the world accepted the body. Everything else here takes null to
// mean that there is no world to tell.
void Rigidbody2D::onEnable() {
    m_physics = Physics2D::of(engine());
    if (m_physics && !m_physics->bodyEnabled(*this)) m_physics = nullptr;
}

void Rigidbody2D::onDisable() {
    if (m_physics) m_physics->bodyDisabled(*this);
    m_physics = nullptr;
}

// Turns the stored settings into a Box2D body, converting degrees to radians. A pose that is not
// finite is replaced before it can reach Box2D.
void Rigidbody2D::createBody(b2World& world, TransformChangeList& changes, WorldKey) {
    const Transform& t = transform();
    Vector2 position = t.position().xy();
    float angle = t.rotation() * math::Deg2Rad;
    if (!finite(position) || !std::isfinite(angle)) {
        Log::warning("Rigidbody2D - " + name() + " has no finite pose; its body starts at the origin");
        position = {};
        angle = 0;
    }
    const Settings& s = m_settings;
    b2BodyDef def;
    def.type = toB2(s.type);
    def.position = toB2(position);
    def.angle = angle;
    def.linearVelocity = toB2(s.velocity);
    def.angularVelocity = s.angularVelocity * math::Deg2Rad;
    def.linearDamping = s.drag;
    def.angularDamping = s.angularDrag;
    def.gravityScale = s.gravityScale;
    def.bullet = s.bullet;
    def.fixedRotation = s.freezeRotation;
    def.allowSleep = s.sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = s.sleepMode != RigidbodySleepMode2D::StartAsleep;
    def.enabled = s.simulated;
    // Lets code that holds only the b2Body find its way back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.CreateBody(&def);
    m_stamp = t.hierarchyStamp();
    // Seeds the pose that writePose compares against when it decides whether the body has moved.
    m_writtenPosition = position;
    m_writtenRotation = t.rotation();
    m_watch.watch(transform(), changes);
}

void Rigidbody2D::destroyBody(WorldKey) {
    if (!m_body) return;
    m_settings.velocity = fromB2(m_body->GetLinearVelocity());
    m_settings.angularVelocity = m_body->GetAngularVelocity() * math::Rad2Deg;
    b2Body* body = m_body;
    // Cleared before DestroyBody, which reports the end of the body's contacts: code run from
    // those callbacks finds no body here instead of a half-destroyed one.
    m_body = nullptr;
    m_watch.unwatch();
    clearMoves();
    body->GetWorld()->DestroyBody(body);
}

// Unlike destroyBody this does not read the velocities back, so the settings keep the values last
// stored in them. Resetting m_world empties the collider list and puts the slot back to -1.
void Rigidbody2D::releaseWorld(WorldKey) {
    m_watch.unwatch();
    m_physics = nullptr;
    m_body = nullptr;
    m_world = {};
}

void Rigidbody2D::takeObjectPose(WorldKey) {
    const Transform& t = transform();
    // Taken before the checks, so a pose that is not finite counts as seen and movedByCode stays
    // false until the object changes again.
    m_stamp = t.hierarchyStamp();
    const Vector2 p = t.position().xy();
    const float angle = t.rotation() * math::Deg2Rad;
    if (!m_body || !finite(p) || !std::isfinite(angle)) return;
    m_body->SetTransform(toB2(p), angle);
    m_body->SetAwake(true); // a sleeping body would not notice it was moved
}

// Must be paired with endMoves after the step, and dt must be above zero because both velocities
// are divided by it. A target 3 units away with a dt of 0.02 gives 150 units per second.
void Rigidbody2D::beginMoves(float dt, WorldKey) {
    if (!m_hasMovePosition && !m_hasMoveRotation) return;
    // Box2D does not move static bodies by velocity, so the request is dropped instead of waiting
    // for a later step.
    if (m_body->GetType() == b2_staticBody) return clearMoves();
    if (m_hasMovePosition) {
        m_savedVelocity = fromB2(m_body->GetLinearVelocity());
        const Vector2 delta = m_moveTarget - fromB2(m_body->GetPosition());
        m_body->SetLinearVelocity(toB2(delta / dt));
    }
    if (m_hasMoveRotation) {
        m_savedAngularVelocity = m_body->GetAngularVelocity();
        // Box2D lets the angle grow past a full turn, so the difference is wrapped: from 350 to 10
        // degrees is -340, which becomes a turn of 20.
        const float delta = wrapDegrees(m_moveAngle - m_body->GetAngle() * math::Rad2Deg);
        m_body->SetAngularVelocity(delta * math::Deg2Rad / dt);
    }
}

// Puts back the velocity from before the step, so whatever gravity or collisions added to a moved
// part during it is discarded. The flags must still be set here, as they tell which saved values
// are valid.
void Rigidbody2D::endMoves(WorldKey) {
    if (m_hasMovePosition) m_body->SetLinearVelocity(toB2(m_savedVelocity));
    if (m_hasMoveRotation) m_body->SetAngularVelocity(m_savedAngularVelocity);
    clearMoves();
}

// Copies the body's pose to the transform and keeps the object's z. The stamps are left alone;
// until poseSynced records the new one, this write looks like a move made by code.
bool Rigidbody2D::writePose(WorldKey) {
    if (m_body->GetType() == b2_staticBody || !m_body->IsEnabled()) return false;
    const Vector2 p = fromB2(m_body->GetPosition());
    const float degrees = m_body->GetAngle() * math::Rad2Deg;
    if (p == m_writtenPosition && degrees == m_writtenRotation) return false; // asleep or at rest
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    t.setRotation(degrees);
    m_writtenPosition = p;
    m_writtenRotation = degrees;
    return true;
}

// Guards the calls that have no setting to wait in: without a body a force or a move is lost, so
// it is logged.
bool Rigidbody2D::usable(const char* operation) const {
    if (m_body) return true;
    Log::warning(std::string("Rigidbody2D - ") + operation + " on " + name() +
                 " while it has no body (not enabled); ignored");
    return false;
}

// The setting is stored before the world is told, because applyBodyType reads the type from there.
void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == m_settings.type) return;
    m_settings.type = type;
    if (m_physics) m_physics->bodyTypeChanged(*this);
}

void Rigidbody2D::applyBodyType(WorldKey) {
    if (!m_body) return;
    m_body->SetType(toB2(m_settings.type));
    // SetType makes Box2D work out the mass from the fixtures again, and their density is 0, so
    // ours has to be handed over once more.
    refreshMass();
}

// Box2D keeps no mass of its own for our fixtures (their density is 0): the mass, centre
// and inertia are summed here and handed over, so no far-off thin shape can trip Box2D's
// own mass pass.
void Rigidbody2D::refreshMass() {
    // Static and kinematic bodies have no mass in Box2D, which ignores mass data for them.
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    Collider2D::MassSum sum;
    for (Collider2D* c : m_world.colliders)
        c->addMass(sum, {});
    const double mass = sum.mass, inertia = sum.inertia;
    double cx = sum.cx, cy = sum.cy;
    // cx and cy arrive as mass-weighted sums; dividing by the mass makes them the centre. Without
    // collider mass they are left undivided.
    if (mass > 0) {
        cx /= mass;
        cy /= mass;
    }
    // Parallel axis theorem: the sum is about the body origin, and this moves it to the centre of
    // mass. Mass 2 centred at (3, 0) with inertia 20 leaves 20 - 2 * 9 = 2.
    const double centralInertia = mass > 0 ? inertia - mass * (cx * cx + cy * cy) : 0;
    double target = m_settings.useAutoMass ? mass : m_settings.mass;
    if (!(target > 0)) target = 1; // a body needs some mass to move at all
    // A mass set by hand keeps the colliders' mass distribution: with 2 from the colliders and 6
    // wanted, the scale is 3 and a central inertia of 2 becomes 6.
    const double scale = mass > 0 ? target / mass : 0;

    b2MassData data;
    data.mass = static_cast<float>(std::max(target, static_cast<double>(MinimumMass)));
    data.center = b2Vec2(static_cast<float>(cx), static_cast<float>(cy));
    // Zero inertia means that torques and off-centre hits do not turn the body, which is what a
    // frozen or massless shape gets.
    data.I = 0;
    const double central = centralInertia * scale;
    if (central > 0 && !m_settings.freezeRotation) {
        // Box2D takes the inertia about the body origin and subtracts m*|c|^2 in floats:
        // make sure what is left stays positive there too.
        const float shift = data.mass * b2Dot(data.center, data.center);
        float I = shift + static_cast<float>(central);
        // With a shift of 1e8 neighbouring floats are 8 apart, so adding a central inertia of 2
        // changes nothing; one step up leaves 8 instead of 0.
        while (!(I - shift > 0))
            I = std::nextafter(I, std::numeric_limits<float>::infinity());
        data.I = I;
    }
    m_body->SetMassData(&data);
}

// Under auto mass the computed value lives only in the Box2D body; in other cases the stored
// setting is returned.
float Rigidbody2D::mass() const {
    if (m_body && m_settings.useAutoMass && m_body->GetType() == b2_dynamicBody) return m_body->GetMass();
    return m_settings.mass;
}

// Zero, negative, infinite and NaN masses leave the old one in place, while 1e-5 is raised to the
// minimum. Under auto mass the value is kept but has no effect until that is turned off.
void Rigidbody2D::setMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::warning("Rigidbody2D - mass must be positive; " + std::to_string(mass) + " ignored");
        return;
    }
    m_settings.mass = std::max(mass, MinimumMass);
    refreshMass();
}

void Rigidbody2D::setUseAutoMass(bool automatic) {
    m_settings.useAutoMass = automatic;
    refreshMass();
}

// Box2D reports inertia about the body origin; subtracting m*|c|^2 gives it about the centre of
// mass, undoing the shift added in refreshMass.
float Rigidbody2D::inertia() const {
    if (!m_body) return 0;
    b2Vec2 lc = m_body->GetLocalCenter();
    return m_body->GetInertia() - m_body->GetMass() * b2Dot(lc, lc);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return m_body ? fromB2(m_body->GetWorldCenter()) : transform().position().xy();
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    // Leaving early keeps a caller that sets the same scale every frame from waking the body each
    // time.
    if (scale == m_settings.gravityScale) return;
    m_settings.gravityScale = scale;
    if (!m_body) return;
    m_body->SetGravityScale(scale);
    m_body->SetAwake(true); // a resting body would otherwise sleep through the change
}

void Rigidbody2D::setDrag(float drag) {
    if (!std::isfinite(drag)) return;
    m_settings.drag = std::max(0.0f, drag);
    if (m_body) m_body->SetLinearDamping(m_settings.drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!std::isfinite(drag)) return;
    m_settings.angularDrag = std::max(0.0f, drag);
    if (m_body) m_body->SetAngularDamping(m_settings.angularDrag);
}

// While the body exists its own velocity is the current one; the setting is brought up to date
// when the body is destroyed.
Vector2 Rigidbody2D::linearVelocity() const {
    return m_body ? fromB2(m_body->GetLinearVelocity()) : m_settings.velocity;
}

void Rigidbody2D::setLinearVelocity(Vector2 velocity) {
    if (!finite(velocity)) return;
    m_settings.velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * math::Rad2Deg : m_settings.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    m_settings.angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

// Includes the part due to spin, so points away from the centre differ. Without a body only the
// stored linear velocity is given.
Vector2 Rigidbody2D::getPointVelocity(Vector2 worldPoint) const {
    return m_body ? fromB2(m_body->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : m_settings.velocity;
}

void Rigidbody2D::setBullet(bool bullet) {
    m_settings.bullet = bullet;
    if (m_body) m_body->SetBullet(bullet);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    m_settings.freezeRotation = freeze;
    if (!m_body) return;
    m_body->SetFixedRotation(freeze);
    // SetFixedRotation resets the body's mass data, so mass and inertia are handed over again.
    refreshMass();
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == m_settings.simulated) return;
    m_settings.simulated = simulated;
    if (m_physics) m_physics->bodySimulatedChanged(*this);
}

// The two Start modes differ only when the body is created; on a live body both just allow sleep.
void Rigidbody2D::setSleepMode(RigidbodySleepMode2D mode) {
    m_settings.sleepMode = mode;
    if (m_body) m_body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

bool Rigidbody2D::isAwake() const {
    return m_body && m_body->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (m_body) m_body->SetAwake(true);
}

void Rigidbody2D::sleep() {
    if (m_body) m_body->SetAwake(false);
}

Vector2 Rigidbody2D::position() const {
    return m_body ? fromB2(m_body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vector2 position) {
    if (!finite(position)) return;
    Transform& t = transform();
    t.setPosition({position.x, position.y, t.position().z});
    if (!m_body) return;
    m_body->SetTransform(toB2(position), m_body->GetAngle());
    m_body->SetAwake(true); // a sleeping body would not notice it was moved
    // Recorded as already written, so writePose does not take the teleport for a movement of the
    // body.
    m_writtenPosition = position;
    m_physics->bodyMoved(*this);
}

float Rigidbody2D::rotation() const {
    return m_body ? m_body->GetAngle() * math::Rad2Deg : transform().rotation();
}

// The body's angle is not wrapped: after 450 degrees rotation() reads about 450, not 90, while the
// body exists.
void Rigidbody2D::setRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    transform().setRotation(degrees);
    if (!m_body) return;
    m_body->SetTransform(m_body->GetPosition(), degrees * math::Deg2Rad);
    m_body->SetAwake(true);
    m_writtenRotation = degrees;
    m_physics->bodyMoved(*this);
}

// Only stores the target, which beginMoves turns into a velocity; of several calls before a step
// the last one wins.
void Rigidbody2D::movePosition(Vector2 position) {
    if (!finite(position) || !usable("movePosition")) return;
    m_moveTarget = position;
    m_hasMovePosition = true;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!std::isfinite(degrees) || !usable("moveRotation")) return;
    m_moveAngle = degrees;
    m_hasMoveRotation = true;
}

// Bad values are dropped silently, before the check that logs a missing body. The true argument
// wakes a sleeping body, which would otherwise ignore the force.
void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    if (!finite(force) || !usable("addForce")) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        m_body->ApplyForceToCenter(toB2(force), true);
}

// A force whose line misses the centre of mass also turns the body.
void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!finite(force) || !finite(worldPoint) || !usable("addForceAtPosition")) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else
        m_body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

// Positive torque turns counter-clockwise.
void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque) || !usable("addTorque")) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyAngularImpulse(torque, true);
    else
        m_body->ApplyTorque(torque, true);
}

} // namespace platform
