// The collider base: shared settings, and the hand-over to Physics2D on enable and disable.
#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <cmath>

namespace platform {

namespace {
const Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
} // namespace

b2Body* Collider2D::body() const {
    return m_fixture ? m_fixture->GetBody() : nullptr;
}

Collider2D::~Collider2D() {
    if (m_physics && m_attachment != Attachment::None) m_physics->forget(*this);
}

void Collider2D::onEnable() {
    m_physics = Physics2D::of(engine());
    if (m_physics) m_physics->colliderEnabled(*this);
}

void Collider2D::onDisable() {
    if (m_physics) m_physics->colliderDisabled(*this);
    m_physics = nullptr;
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    if (m_physics) m_physics->colliderReshaped(*this, false);
}

void Collider2D::setOffset(Vector2 offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    if (material == m_material) return;
    m_material = material;
    auto apply = [&](b2Fixture* f) {
        f->SetFriction(std::max(0.0f, material.friction));
        f->SetRestitution(std::max(0.0f, material.bounciness));
    };
    if (m_fixture) apply(m_fixture);
    for (b2Fixture* f : m_moreFixtures)
        apply(f);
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
    if (m_physics) m_physics->densityChanged(*this);
}

void Collider2D::shapeChanged() {
    if (m_physics) m_physics->colliderReshaped(*this, true);
}

int Collider2D::shapeCount() const {
    return (m_fixture ? 1 : 0) + static_cast<int>(m_moreFixtures.size());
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
    m_fixture = builder.firstFixture();
    for (b2Fixture* f : builder.moreFixtures())
        m_moreFixtures.push_back(f);
    return builder.fixtureCount();
}

int Collider2D::destroyShapes(WorldKey) {
    b2Body* on = body();
    int count = 0;
    auto destroy = [&](b2Fixture* f) {
        on->DestroyFixture(f);
        ++count;
    };
    if (m_fixture) destroy(m_fixture);
    for (b2Fixture* f : m_moreFixtures)
        destroy(f);
    m_fixture = nullptr;
    m_moreFixtures.clear();
    return count;
}

void Collider2D::joined(Rigidbody2D* rb, int layer, TransformChangeList& changes, WorldKey) {
    m_rigidbody = rb;
    m_layer = layer;
    m_stamp = transform().hierarchyStamp();
    m_attachment = rb ? Attachment::Body : Attachment::Static;
    m_watch.watch(transform(), changes);
}

void Collider2D::left(WorldKey) {
    m_watch.unwatch();
    m_fixture = nullptr;
    m_moreFixtures.clear();
    m_rigidbody = nullptr;
    m_listIndex = -1;
    m_attachment = Attachment::None;
}

void Collider2D::releaseWorld(WorldKey key) {
    left(key);
    m_physics = nullptr;
}

bool Collider2D::setCollisionLayer(int layer, WorldKey) {
    if (layer == m_layer) return false;
    m_layer = layer;
    return true;
}

void Collider2D::refilter(WorldKey key) {
    forEachFixture([](b2Fixture* f) { f->Refilter(); }, key);
}

bool Collider2D::overlapPoint(Vector2 worldPoint) const {
    if (m_physics && m_attachment == Attachment::Pending) m_physics->syncTransforms();
    b2Vec2 p(worldPoint.x, worldPoint.y);
    if (m_fixture && m_fixture->TestPoint(p)) return true;
    for (b2Fixture* f : m_moreFixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

} // namespace platform
