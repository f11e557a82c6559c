// The collider base: shared settings, and the hand-over to Physics2D on enable and disable.
#include "platform/physics/Collider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <cmath>

namespace platform {

namespace {
// Reads the owning collider back from the fixture's user data; the cast is needed because Box2D's
// accessor is not const.
const Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
} // namespace

// Box2D puts each new fixture at the head of its body's list, and a collider makes all its
// shapes at once: they sit in one run from m_fixture, newest first. They are visited oldest
// first, as they were made, so Box2D and the mass sums see them in a fixed order; each link
// is read before any visit, so a visit may destroy its fixture.
template <class F> void visitRun(const Collider2D* owner, b2Fixture* fixture, F& visit) {
    if (!fixture || colliderOf(fixture) != owner) return;
    visitRun(owner, fixture->GetNext(), visit);
    visit(fixture);
}

template <class F> void Collider2D::forEachFixture(F&& visit) const {
    visitRun(this, m_fixture, visit);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (m_attachment != Attachment::Body) return nullptr;
    // A Rigidbody2D's Box2D body holds the component; a collider scaled down to nothing has
    // no shape to ask, and the world keeps its body for it.
    if (m_fixture) return reinterpret_cast<Rigidbody2D*>(m_fixture->GetBody()->GetUserData().pointer);
    return world()->bodyOfShapeless(*this);
}

b2Body* Collider2D::body() const {
    return m_fixture ? m_fixture->GetBody() : nullptr;
}

Physics2D* Collider2D::world() const {
    return m_attachment != Attachment::None ? engine().system<Physics2D>() : nullptr;
}

Collider2D::~Collider2D() {
    if (Physics2D* physics = world()) physics->forget(*this);
}

void Collider2D::onEnable() {
    if (Physics2D* physics = Physics2D::of(engine())) physics->colliderEnabled(*this);
}

void Collider2D::onDisable() {
    if (Physics2D* physics = world()) physics->colliderDisabled(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    if (Physics2D* physics = world()) physics->colliderReshaped(*this, false);
}

void Collider2D::setOffset(Vector2 offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    if (material == m_material) return;
    m_material = material;
    forEachFixture([&](b2Fixture* f) {
        f->SetFriction(std::max(0.0f, material.friction));
        f->SetRestitution(std::max(0.0f, material.bounciness));
    });
    if (!m_fixture) return;
    // Contacts mix the two materials when they start: mix again for the ones running.
    for (b2ContactEdge* edge = body()->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (colliderOf(c->GetFixtureA()) == this || colliderOf(c->GetFixtureB()) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider2D::setDensity(float density) {
    if (!std::isfinite(density) || density == m_density) return;
    m_density = std::max(0.0f, density);
    if (Physics2D* physics = world()) physics->densityChanged(*this);
}

void Collider2D::shapeChanged() {
    if (Physics2D* physics = world()) physics->colliderReshaped(*this, true);
}

int Collider2D::shapeCount() const {
    int count = 0;
    for (const b2Fixture* f = m_fixture; f && colliderOf(f) == this; f = f->GetNext())
        ++count;
    return count;
}

bool Collider2D::isTouching(const Collider2D& other) const {
    if (!m_fixture) return false;
    for (b2ContactEdge* edge = body()->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (!c->IsTouching()) continue;
        const Collider2D* a = colliderOf(c->GetFixtureA());
        const Collider2D* b = colliderOf(c->GetFixtureB());
        if ((a == this && b == &other) || (a == &other && b == this)) return true;
    }
    return false;
}

int Collider2D::makeShapes(b2Body& body, const Affine2D& pose, WorldKey) {
    m_pose = pose;
    physics_detail::ShapeBuilder builder(*this, body, pose);
    buildShapes(builder);
    m_fixture = builder.fixtureCount() > 0 ? body.GetFixtureList() : nullptr;
    return builder.fixtureCount();
}

int Collider2D::destroyShapes(WorldKey) {
    b2Body* on = body();
    int count = 0;
    forEachFixture([&](b2Fixture* f) {
        on->DestroyFixture(f);
        ++count;
    });
    m_fixture = nullptr;
    return count;
}

void Collider2D::joined(Rigidbody2D* rb, int layer, TransformChangeList& changes, WorldKey) {
    m_layer = static_cast<unsigned>(layer) & 31u;
    m_attachment = rb ? Attachment::Body : Attachment::Static;
    m_watch.watch(transform(), changes);
}

void Collider2D::left(WorldKey) {
    m_watch.unwatch();
    m_fixture = nullptr;
    m_slot = 0;
    m_attachment = Attachment::None;
}

bool Collider2D::setCollisionLayer(int layer, WorldKey) {
    if (static_cast<unsigned>(layer) == m_layer) return false;
    m_layer = static_cast<unsigned>(layer) & 31u;
    return true;
}

void Collider2D::refilter(WorldKey) {
    forEachFixture([](b2Fixture* f) { f->Refilter(); });
}

void Collider2D::addMass(MassSum& sum, WorldKey) const {
    forEachFixture([&](b2Fixture* f) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, m_density);
        sum.mass += md.mass;
        sum.cx += static_cast<double>(md.mass) * md.center.x;
        sum.cy += static_cast<double>(md.mass) * md.center.y;
        sum.inertia += md.I;
    });
}

bool Collider2D::overlapPoint(Vector2 worldPoint) const {
    if (m_attachment == Attachment::Pending) world()->syncTransforms();
    b2Vec2 p(worldPoint.x, worldPoint.y);
    bool inside = false;
    forEachFixture([&](b2Fixture* f) { inside = inside || f->TestPoint(p); });
    return inside;
}

} // namespace platform
