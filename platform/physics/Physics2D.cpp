// The 2D physics world: Box2D bookkeeping, transform syncing, contact recording and
// delivery, layers and queries. The step order and the contact rules are in Physics2D.h.
#include "platform/physics/Physics2D.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/detail/Box2DMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using physics_detail::finite;
using physics_detail::fromB2;
using physics_detail::toB2;

// Colliders without a body share static bodies of at most this many shapes: one body for
// thousands of blocks would make each removal walk a long fixture list.
constexpr int StaticChunkCapacity = 128;
// Beyond this a cast is refined near its hit, since Box2D reports hits as fractions.
constexpr float LongRay = 1000;
// Length given to a cast whose distance is infinite, because Box2D needs a finite end point. It is
// above LongRay, so such a cast goes through the second, short measurement too.
constexpr float UnlimitedRay = 1e6f;

// Each fixture carries its Collider2D as a pointer in its user data. The const_cast is there
// because Box2D's GetUserData() is not a const function; nothing is changed through it.
Collider2D* colliderOf(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                   : nullptr;
}

// The tolerance grows with the values: near 0 it is about 1e-5, while for a tx near 100 it is 1e-5
// * 201, about 0.002. Callers compare against the pose the shapes were built from, which a skipped
// move leaves as it was, so slow drift adds up until it passes the tolerance and causes a rebuild.
bool samePose(const Affine2D& x, const Affine2D& y) {
    auto close = [](float p, float q) { return std::abs(p - q) <= 1e-5f * (1 + std::abs(p) + std::abs(q)); };
    return close(x.a, y.a) && close(x.b, y.b) && close(x.c, y.c) && close(x.d, y.d) && close(x.tx, y.tx) &&
           close(x.ty, y.ty);
}

// The cast folds both range checks into one, since -1 turns into a huge unsigned value. Unlike
// checkedLayer() this logs nothing, so it suits tests that run often.
int effectiveLayer(int layer) {
    return static_cast<unsigned>(layer) < Physics2D::LayerCount ? layer : 0;
}

// Marks an engine that was already told it has no physics system.
struct MissingPhysicsReported {};

} // namespace

// ---------------------------------------------------------------------------------------
// Box2D callbacks: only recording happens here, the world is locked.

class Physics2D::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2D& physics) : m_physics(physics) {}
    void BeginContact(b2Contact* contact) override { m_physics.recordBegin(*contact); }
    // Box2D also calls this outside a step, when a fixture or body with touching contacts is
    // destroyed or disabled or changes type. recordEnd() can therefore run in the middle of
    // destroyFixtures() or bodyDisabled().
    void EndContact(b2Contact* contact) override { m_physics.recordEnd(*contact); }

private:
    Physics2D& m_physics;
};

// Takes the place of Box2D's default filter, so the category and mask bits stored in fixtures have
// no effect; the layer masks decide.
class Physics2D::Filter : public b2ContactFilter {
public:
    explicit Filter(Physics2D& physics) : m_physics(physics) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return m_physics.shouldCollide(*a, *b); }

private:
    Physics2D& m_physics;
};

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Set-up and tear-down

Physics2D::Physics2D()
    : m_listener(std::make_unique<Listener>(*this)), m_filter(std::make_unique<Filter>(*this)),
      m_world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // The world keeps raw pointers to the listener and the filter and does not own them, so both
    // must live for as long as it may call them.
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_filter.get());
    m_collisionMasks.fill(AllLayers);
    m_layerNames[0] = "Default";
    m_layerNames[1] = "TransparentFX";
    m_layerNames[IgnoreRaycastLayer] = "Ignore Raycast";
    m_layerNames[4] = "Water";
    m_layerNames[5] = "UI";
}

Physics2D::~Physics2D() {
    // Components that outlive the world must not reach into it.
    m_world->SetContactListener(nullptr);
    m_events.clear();
    // left() puts the attachment back to None, so a collider destroyed later gets null from
    // world() and skips forget(). The fixtures are not destroyed one by one; they go with the
    // b2World. The {} argument builds a WorldKey, which a class that is not a friend cannot do.
    auto release = [](Collider2D& c) { c.left({}); };
    for (Rigidbody2D* rb : m_bodies) {
        for (Collider2D* c : collidersOf(*rb))
            release(*c);
        rb->releaseWorld({});
    }
    for (Collider2D* c : m_staticColliders)
        release(*c);
    for (Collider2D* c : m_pending)
        release(*c);
}

// Null when the engine has no physics system. Collider2D::onEnable() then leaves the collider at
// Attachment::None, and its later calls, which go through world(), do nothing. The service added
// here is just a flag that the error has been logged.
Physics2D* Physics2D::of(Engine& engine) {
    Physics2D* physics = engine.system<Physics2D>();
    if (!physics && !engine.service<MissingPhysicsReported>()) {
        engine.addService<MissingPhysicsReported>(); // one line per engine, not one per block
        Log::error("Physics2D - this engine has no physics system; bodies and colliders stay inert");
    }
    return physics;
}

Vector2 Physics2D::gravity() const {
    return fromB2(m_world->GetGravity());
}

void Physics2D::setGravity(Vector2 gravity) {
    if (!finite(gravity)) return Log::warning("Physics2D - gravity must be finite; unchanged");
    m_world->SetGravity(toB2(gravity));
    // A resting body would otherwise sleep through the change.
    for (Rigidbody2D* rb : m_bodies)
        if (b2Body* body = bodyOf(*rb); body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

void Physics2D::setVelocityIterations(int iterations) {
    m_velocityIterations = std::max(1, iterations);
}
void Physics2D::setPositionIterations(int iterations) {
    m_positionIterations = std::max(1, iterations);
}

// Counts the shared static bodies as well as those of the Rigidbody2Ds, so it can be above zero in
// a scene without a Rigidbody2D.
int Physics2D::bodyCount() const {
    return m_world->GetBodyCount();
}

// ---------------------------------------------------------------------------------------
// The step

void Physics2D::fixedStep(float dt) {
    // Contact handlers run with m_delivering set, so a step asked for from inside one ends here
    // instead of nesting in the delivery loop.
    if (m_stepping || m_delivering) {
        Log::error("Physics2D - a step was asked for while a step is running; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values. Nothing is synced or delivered in that case.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    m_stepping = true;
    syncTransforms();
    applyMoves(dt);
    // Raised before Step so that enters recorded during it carry this step's number;
    // collectStays() compares against it and gives a new pair no stay in the step it began.
    ++m_stepIndex;
    m_world->Step(dt, m_velocityIterations, m_positionIterations);
    endMoves();
    writeBack();
    // Step has looked for contacts of the rebuilt shapes by now, and recordBegin() has resumed the
    // pairs that touch again. Pairs still suspended have really parted and get their exit.
    resolveSuspended(nullptr);
    collectStays();
    m_stepping = false;
    // Handlers run after Step has returned and the Box2D world is unlocked, so they may enable,
    // disable or reshape colliders. Contacts they end are appended to the list being delivered.
    deliverEvents();
}

// The queries call this too, so they see what code has moved or created since the last step.
void Physics2D::syncTransforms() {
    processPending();
    syncChanged();
}

void Physics2D::processPending() {
    // attach() never adds to the pending list, so indices stay valid.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        attach(*m_pending[i]);
    }
    // attach() has already given the colliders slots in their new lists, so the pending list can
    // be dropped whole, without a listRemove() for each.
    m_pending.clear();
}

void Physics2D::syncChanged() {
    // Only what reported a change is looked at, in the order a scan of the lists would meet
    // it: bodies by place, then colliders on bodies (by body, then by place), then the
    // static ones. Box2D hears of the moves in that order, whatever order they came in.
    m_movedBodies.clear();
    m_changedBodies.take([this](TransformWatch& w) {
        auto& rb = static_cast<Rigidbody2D&>(w.owner());
        if (rb.movedByCode()) m_movedBodies.push_back(&rb);
    });
    std::sort(m_movedBodies.begin(), m_movedBodies.end(),
              [](const Rigidbody2D* a, const Rigidbody2D* b) { return slotOf(*a) < slotOf(*b); });
    // Bodies take their poses before the changed colliders are looked at, because the
    // carriedByBody() test below compares a collider's stamp with one its body holds.
    for (Rigidbody2D* rb : m_movedBodies)
        rb->takeObjectPose({});

    m_movedOnBodies.clear();
    m_movedStatic.clear();
    m_changedColliders.take([this](TransformWatch& w) {
        auto& c = static_cast<Collider2D&>(w.owner());
        // Skips colliders that merely rode along with their body and kept their layer. The quiet
        // effectiveLayer() matters here: an object on layer 40 was joined as layer 0, still
        // compares equal to 0, and so does not log the warning again whenever its body moves it.
        if (carriedByBody(c) && effectiveLayer(c.sceneObject().layer()) == c.collisionLayer({})) return;
        (c.attachment({}) == Collider2D::Attachment::Static ? m_movedStatic : m_movedOnBodies).push_back(&c);
    });
    // Colliders are watched from joined() until left(), so one that is not Static here is on a
    // body and attachedRigidbody() is not null. A collider without shapes finds its body through
    // m_shapelessOnBodies.
    std::sort(m_movedOnBodies.begin(), m_movedOnBodies.end(), [](const Collider2D* a, const Collider2D* b) {
        const int ba = slotOf(*a->attachedRigidbody()), bb = slotOf(*b->attachedRigidbody());
        return ba != bb ? ba < bb : a->listIndex({}) < b->listIndex({});
    });
    std::sort(m_movedStatic.begin(), m_movedStatic.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->listIndex({}) < b->listIndex({}); });
    // Rebuilding a collider reorders the lists these were sorted by, never these.
    for (Collider2D* c : m_movedOnBodies)
        handleMoved(*c);
    for (Collider2D* c : m_movedStatic)
        handleMoved(*c);
}

// Does the least work that fits the change: a new layer alone refilters the contacts, a new pose
// on the same body rebuilds the shapes in place, and a change of body takes the collider out and
// puts it back. The last two suspend its contacts instead of ending them, so a pair that still
// touches after the next step sees neither exit nor enter.
void Physics2D::handleMoved(Collider2D& c) {
    const bool relayered = c.setCollisionLayer(checkedLayer(c.sceneObject()), {});
    if (relayered) refilter(c);
    // Nothing moved: its body carried it, or (without a body) only its layer changed.
    if (c.attachedRigidbody() ? carriedByBody(c)
                              : relayered && samePose(colliderPose(c, nullptr), c.pose({})))
        return;
    Rigidbody2D* rb = findRigidbody(c);
    // Read before the shapes are destroyed: body() finds the body through the collider's fixture
    // and answers null once that is gone.
    b2Body* body = c.body({});
    // The owner changes when the object is moved under another parent, for example. A collider
    // that had no shapes, say because it was scaled to nothing, has no body to rebuild on and also
    // takes the full route, which gives it shapes once its scale allows them.
    if (rb != c.attachedRigidbody() || !body) {
        detach(c, true);
        attach(c);
        return;
    }
    const Affine2D pose = colliderPose(c, rb);
    if (samePose(pose, c.pose({}))) return;
    // Same body, new pose (a punched block): its shapes are made again in place.
    const int removed = destroyFixtures(c, true);
    const int made = c.makeShapes(*body, pose, {});
    // attachedRigidbody() normally asks a fixture for the body. With no fixture left, this entry
    // is what lets it still answer. There was no earlier entry, since a collider that reaches this
    // point had shapes a moment ago.
    if (rb && made == 0) m_shapelessOnBodies.push_back({&c, rb});
    if (rb)
        rb->refreshMass({});
    else
        chunkOf(body).fixtures += made - removed;
}

// Destroying a touching fixture makes Box2D call recordEnd() at once. While m_reshaping names the
// collider, recordEnd() suspends the pair instead of recording an exit, so the mark has to
// surround destroyShapes() and be put back right after it.
int Physics2D::destroyFixtures(Collider2D& c, bool keepContacts) {
    const Collider2D* previous = m_reshaping;
    if (keepContacts) m_reshaping = &c;
    const int count = c.destroyShapes({});
    m_reshaping = previous;
    return count;
}

void Physics2D::applyMoves(float dt) {
    for (Rigidbody2D* rb : m_bodies)
        rb->beginMoves(dt, {});
}

void Physics2D::endMoves() {
    for (Rigidbody2D* rb : m_bodies)
        rb->endMoves({});
}

void Physics2D::writeBack() {
    for (Rigidbody2D* rb : m_bodies)
        if (rb->writePose({})) bodyMoved(*rb);
}

void Physics2D::bodyMoved(Rigidbody2D& rb) {
    // The body moved its own object: the colliders' shapes went with it, unchanged relative to
    // it. A layer change waiting to be seen stays reported.
    rb.poseSynced({});
}

// A linear search, over a list that holds just the colliders that are on a body and have no
// shapes. Null for a collider that has no entry.
Rigidbody2D* Physics2D::bodyOfShapeless(const Collider2D& c) const {
    for (const ShapelessOnBody& entry : m_shapelessOnBodies)
        if (entry.collider == &c) return entry.body;
    return nullptr;
}

void Physics2D::forgetShapeless(const Collider2D& c) {
    std::erase_if(m_shapelessOnBodies, [&](const ShapelessOnBody& entry) { return entry.collider == &c; });
}

// False for a collider without a body. Otherwise it is true while the stamp of the collider's
// transform hierarchy equals the one its body holds; handleMoved() then leaves the shapes alone,
// without comparing poses.
bool Physics2D::carriedByBody(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && c.transform().hierarchyStamp() == rb->carriedStamp({});
}

// ---------------------------------------------------------------------------------------
// Colliders and bodies

void Physics2D::listAdd(std::vector<Collider2D*>& list, Collider2D& c) {
    // The size before the push is the index the collider is about to get. This keeps the rule
    // listRemove() relies on: list[c.listIndex()] is c.
    c.setListIndex(static_cast<int>(list.size()), {});
    list.push_back(&c);
}

// Removes in constant time by moving the last entry into the gap, so list order is not kept.
// Removing B from [A, B, C, D] gives [A, D, C], with D's index now 1. A collider whose stored
// index does not lead back to it in this list is left alone.
void Physics2D::listRemove(std::vector<Collider2D*>& list, Collider2D& c) {
    int i = c.listIndex({});
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != &c) return;
    Collider2D* last = list.back();
    list[static_cast<size_t>(i)] = last;
    last->setListIndex(i, {});
    list.pop_back();
    // Has to come after the update of `last`: when c is itself the last entry, the two are the
    // same collider and the -1 must win.
    c.setListIndex(-1, {});
}

int Physics2D::checkedLayer(const SceneObject& object) const {
    int layer = object.layer();
    if (static_cast<unsigned>(layer) < LayerCount) return layer;
    Log::warning("Physics2D - " + object.name() + " is on layer " + std::to_string(layer) +
                 ", outside 0..31; it collides as layer 0");
    return 0;
}

// m_bodyOwners is sorted by object address. The result is the first entry not below `object`,
// which is either its own entry or the place to insert one, so callers must check whose it is.
// std::less is used because a plain < between pointers to unrelated objects has no guaranteed
// order.
std::vector<Physics2D::BodyOwner>::const_iterator Physics2D::ownerEntry(const SceneObject& object) const {
    return std::lower_bound(
        m_bodyOwners.begin(), m_bodyOwners.end(), &object,
        [](const BodyOwner& entry, const SceneObject* o) { return std::less<>()(entry.object, o); });
}

Rigidbody2D* Physics2D::bodyOwnedBy(const SceneObject& object) const {
    auto it = ownerEntry(object);
    return it != m_bodyOwners.end() && it->object == &object ? it->body : nullptr;
}

// Walks from the collider's own object up to the root and stops at the first object that owns a
// body, so the nearest one wins. Null means the collider belongs on a shared static body.
Rigidbody2D* Physics2D::findRigidbody(const Collider2D& c) const {
    if (m_bodyOwners.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody2D* rb = bodyOwnedBy(t->sceneObject())) return rb;
    return nullptr;
}

// With a body, the pose is taken relative to its position and rotation but not its scale, since a
// Box2D body has none; the scale ends up in the shapes. For a body at (10, 0), unrotated and
// scaled by 2, a collider on the same object has its local point (1, 0) at world (12, 0), which
// becomes (2, 0) in body space.
Affine2D Physics2D::colliderPose(const Collider2D& c, const Rigidbody2D* rb) const {
    Affine2D world = c.transform().localToWorld();
    if (!rb) return world; // the shared static bodies sit at the origin
    const Transform& t = rb->transform();
    return Affine2D::trs(t.position().xy(), t.rotation(), {1, 1}).inverse() * world;
}

// Tries the chunk used last, then the first one with room, then makes a new body. Room is judged
// before the shapes are made, so a collider with many shapes can take a chunk past the capacity:
// ten shapes added at 127 give 137, and the next collider goes elsewhere.
b2Body* Physics2D::acquireStaticBody() {
    if (m_chunkHint < m_chunks.size() && m_chunks[m_chunkHint].fixtures < StaticChunkCapacity)
        return m_chunks[m_chunkHint].body;
    for (size_t i = 0; i < m_chunks.size(); ++i)
        if (m_chunks[i].fixtures < StaticChunkCapacity) {
            m_chunkHint = i;
            return m_chunks[i].body;
        }
    b2BodyDef def;
    def.type = b2_staticBody;
    // The first chunk gets 1, so 0 still means no user data. The number stays right as long as
    // entries of m_chunks are neither removed nor reordered. attachedRigidbody() checks for
    // Attachment::Body first and so does not take it for a pointer.
    def.userData.pointer = m_chunks.size() + 1; // chunk index + 1; Rigidbody2D bodies hold pointers
    m_chunkHint = m_chunks.size();
    m_chunks.push_back({m_world->CreateBody(&def), 0});
    return m_chunks.back().body;
}

// For the shared static bodies alone: on a Rigidbody2D's body the user data is a pointer, and
// using it as an index would read far outside m_chunks.
Physics2D::StaticChunk& Physics2D::chunkOf(b2Body* body) {
    return m_chunks[body->GetUserData().pointer - 1];
}

bool Physics2D::hasRoom(const std::vector<Collider2D*>& list, Collider2D& c) {
    if (list.size() < static_cast<size_t>(Collider2D::MaxListSize)) return true;
    Log::error("Physics2D - more than " + std::to_string(Collider2D::MaxListSize) +
               " colliders in one list; " + c.sceneObject().name() + " stays out of the world");
    // A refused collider goes back to Attachment::None, so callers have nothing more to do than
    // return or move on. It must not be in a list at this point, because left() clears its slot
    // without removing it from one.
    c.left({});
    return false;
}

// Expects a collider that has no shapes and is in neither the static list nor a body's. Builds the
// shapes on the nearest body or a static chunk, starts watching the transform, then files the
// collider and updates the mass or the chunk's shape count.
void Physics2D::attach(Collider2D& c) {
    Rigidbody2D* rb = findRigidbody(c);
    if (!hasRoom(rb ? collidersOf(*rb) : m_staticColliders, c)) return;
    b2Body* body = rb ? bodyOf(*rb) : acquireStaticBody();
    const int made = c.makeShapes(*body, colliderPose(c, rb), {});
    // The layer may be set after the fixtures are made, because Box2D looks for contacts of new
    // fixtures, and asks the filter about them, in the next Step and not on creation.
    c.joined(rb, checkedLayer(c.sceneObject()), m_changedColliders, {});
    if (rb && made == 0) m_shapelessOnBodies.push_back({&c, rb});
    if (rb) {
        listAdd(collidersOf(*rb), c);
        rb->refreshMass({});
    } else {
        listAdd(m_staticColliders, c);
        chunkOf(body).fixtures += made;
    }
}

// Undoes attach() or setPending(), whichever applies. With keepContacts the caller is expected to
// attach the collider again, and its touching pairs wait in m_suspended until the next step
// settles them; without it their exits are recorded here.
void Physics2D::detach(Collider2D& c, bool keepContacts) {
    using A = Collider2D::Attachment;
    const A attachment = c.attachment({});
    // Must be read before destroyFixtures(), which clears the fixture that attachedRigidbody()
    // goes through.
    Rigidbody2D* rb = c.attachedRigidbody();
    if (attachment == A::Pending) listRemove(m_pending, c);
    if (attachment == A::Static || attachment == A::Body) {
        b2Body* body = c.body({});
        const int count = destroyFixtures(c, keepContacts);
        if (attachment == A::Static) {
            listRemove(m_staticColliders, c);
            if (body) chunkOf(body).fixtures -= count;
        } else {
            listRemove(collidersOf(*rb), c);
        }
    }
    c.left({});
    if (rb) {
        forgetShapeless(c);
        // The collider has left the body's list by now, so the mass is computed from those that
        // remain.
        rb->refreshMass({});
    }
    // Settles pairs left suspended by an earlier rebuild. A collider that is resized and then
    // disabled before the next step has such pairs, and their exits are recorded here.
    if (!keepContacts) resolveSuspended(&c);
}

void Physics2D::colliderEnabled(Collider2D& c) {
    if (c.attachment({}) != Collider2D::Attachment::None) return;
    // Under a body the collider joins at once, so the body's mass includes it straight away.
    if (findRigidbody(c)) return attach(c);
    // Colliders without a body join at the next step or query, so a level builder may
    // place and scale its blocks after creating them at no extra cost.
    if (!hasRoom(m_pending, c)) return;
    c.setPending({});
    listAdd(m_pending, c);
}

void Physics2D::colliderDisabled(Collider2D& c) {
    // The exits reach handlers before this returns, unless a step or a delivery is running; then
    // they go out with that one.
    detach(c, false);
    deliverIfIdle();
}

void Physics2D::colliderReshaped(Collider2D& c, bool keepContacts) {
    using A = Collider2D::Attachment;
    // A pending collider needs nothing here: its shapes are built from its current settings when
    // it joins.
    if (c.attachment({}) != A::Static && c.attachment({}) != A::Body) return;
    detach(c, keepContacts);
    attach(c);
    // Handlers are called after the collider is attached again, so they find it in the world. This
    // is the trigger switch: the old kind of contact exits now, and the next step starts the new
    // kind.
    if (!keepContacts) deliverIfIdle();
}

void Physics2D::forget(Collider2D& c) {
    // Reached from ~Collider2D, so nothing is delivered here: handlers must not run while the
    // collider is being destroyed. The recorded exits wait for the next delivery.
    detach(c, false);
}

void Physics2D::refilter(Collider2D& c) {
    c.refilter({});
}

bool Physics2D::bodyEnabled(Rigidbody2D& rb) {
    SceneObject& owner = rb.sceneObject();
    if (bodyOwnedBy(owner)) {
        Log::warning("Rigidbody2D - " + owner.name() + " already has a body; the second one stays inert");
        return false;
    }
    rb.createBody(*m_world, m_changedBodies, {});
    rb.worldEntry({}).slot = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&rb);
    // Has to precede adoptColliders(), which finds the new body through this list. Inserting at
    // ownerEntry() keeps the list sorted by address.
    m_bodyOwners.insert(ownerEntry(owner), {&owner, &rb});
    adoptColliders(rb);
    rb.refreshMass({});
    return true;
}

void Physics2D::adoptColliders(Rigidbody2D& rb) {
    std::vector<Collider2D*> colliders;
    rb.sceneObject().getComponentsInChildren<Collider2D>(colliders);
    for (Collider2D* c : colliders) {
        if (c->attachment({}) == Collider2D::Attachment::None) continue;
        // Moves just the colliders whose nearest body is now this one, whether they were pending,
        // static or on a body further up. Those below a nearer body of their own stay where they
        // are.
        if (c->attachedRigidbody() == &rb || findRigidbody(*c) != &rb) continue;
        detach(*c, true);
        attach(*c);
    }
}

void Physics2D::bodyDisabled(Rigidbody2D& rb, bool deliver) {
    if (!rb.hasBody()) return;
    Rigidbody2D::WorldEntry& entry = rb.worldEntry({});
    std::vector<Collider2D*> colliders;
    // The list is taken out of the body first, so that the body is left with an empty one and the
    // colliders can be filed again below.
    colliders.swap(entry.colliders);
    rb.destroyBody({}); // ends the touching contacts: their exits are recorded
    for (Collider2D* c : colliders) {
        // left() clears m_fixture, which points at a fixture Box2D freed together with the body;
        // until then attachedRigidbody() would follow a dead pointer.
        c->left({}); // its shapes went with the body
        forgetShapeless(*c);
    }
    // A separate loop, because resolveSuspended() asks both colliders of a pair for their body,
    // and the other one may have been on this body too.
    for (Collider2D* c : colliders)
        resolveSuspended(c);
    // ownerEntry() may return a neighbouring entry, hence the check that it is this body's.
    if (auto it = ownerEntry(rb.sceneObject()); it != m_bodyOwners.end() && it->body == &rb)
        m_bodyOwners.erase(it);
    int i = entry.slot;
    if (i >= 0 && i < static_cast<int>(m_bodies.size()) && m_bodies[static_cast<size_t>(i)] == &rb) {
        Rigidbody2D* last = m_bodies.back();
        m_bodies[static_cast<size_t>(i)] = last;
        last->worldEntry({}).slot = i;
        m_bodies.pop_back();
    }
    entry.slot = -1;
    // The colliders are still enabled: they join a body further up, or the static world.
    for (Collider2D* c : colliders) {
        if (!hasRoom(m_pending, *c)) continue;
        c->setPending({});
        listAdd(m_pending, *c);
    }
    if (deliver) deliverIfIdle();
}

void Physics2D::forget(Rigidbody2D& rb) {
    bodyDisabled(rb, false);
}

void Physics2D::bodyTypeChanged(Rigidbody2D& rb) {
    if (!rb.hasBody()) return;
    // Box2D drops the body's contacts on a type change; they carry on as before.
    m_reshapingBody = bodyOf(rb);
    rb.applyBodyType({});
    m_reshapingBody = nullptr;
}

void Physics2D::bodySimulatedChanged(Rigidbody2D& rb) {
    if (!rb.hasBody()) return;
    // Disabling makes Box2D destroy the body's contacts, which records exits on the spot; after
    // enabling, contacts begin again in the next step. The body and its colliders stay in the
    // lists either way.
    bodyOf(rb)->SetEnabled(rb.simulated());
    deliverIfIdle();
}

void Physics2D::densityChanged(Collider2D& c) {
    if (Rigidbody2D* rb = c.attachedRigidbody()) rb->refreshMass({});
}

std::vector<Collider2D*>& Physics2D::collidersOf(Rigidbody2D& rb) {
    return rb.worldEntry({}).colliders;
}

int Physics2D::slotOf(const Rigidbody2D& rb) {
    return rb.worldEntry({}).slot;
}

b2Body* Physics2D::bodyOf(const Rigidbody2D& rb) {
    return rb.body({});
}

// ---------------------------------------------------------------------------------------
// Contacts

bool Physics2D::shouldCollide(const b2Fixture& a, const b2Fixture& b) const {
    const Collider2D* ca = colliderOf(&a);
    const Collider2D* cb = colliderOf(&b);
    if (!ca || !cb) return true;
    // Reading one layer's mask is enough because ignoreLayerCollision() writes both directions.
    // The layer used is the one stored on the collider, so a change of the object's layer counts
    // here once syncTransforms() has handled it.
    return (m_collisionMasks[static_cast<size_t>(ca->collisionLayer({}))] >> cb->collisionLayer({})) & 1u;
}

bool Physics2D::reshaping(const b2Fixture& a, const b2Fixture& b) const {
    if (m_reshaping && (colliderOf(&a) == m_reshaping || colliderOf(&b) == m_reshaping)) return true;
    return m_reshapingBody && (a.GetBody() == m_reshapingBody || b.GetBody() == m_reshapingBody);
}

// Velocities are copied at the time of recording: an enter is recorded inside Step before the
// contact is solved, so it holds the speeds before the impact, while a stay holds those after the
// step. The colliders are kept as Refs because they may be destroyed before delivery.
Physics2D::ContactEvent Physics2D::makeEvent(EventKind kind, b2Contact& contact, bool withManifold) const {
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    ContactEvent e;
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = Ref<Collider2D>(colliderOf(fa));
    e.b = Ref<Collider2D>(colliderOf(fb));
    e.velocityA = fromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = fromB2(fb->GetBody()->GetLinearVelocity());
    // Sensors have no contact points in Box2D, and exits are recorded without them, so both keep a
    // point count of 0.
    if (withManifold && !e.trigger) {
        int count = contact.GetManifold()->pointCount;
        if (count > 0) {
            b2WorldManifold world;
            contact.GetWorldManifold(&world);
            e.pointCount = std::min(count, 2);
            e.normal = fromB2(world.normal);
            for (int i = 0; i < e.pointCount; ++i) {
                e.points[static_cast<size_t>(i)] = fromB2(world.points[i]);
                e.separations[static_cast<size_t>(i)] = world.separations[i];
            }
        }
    }
    return e;
}

void Physics2D::recordBegin(b2Contact& contact) {
    const Collider2D* a = colliderOf(contact.GetFixtureA());
    const Collider2D* b = colliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    // Box2D may report the two colliders in either order. Ordering the key by address makes both
    // orders find the same pair.
    PairKey key = std::less<const Collider2D*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
    PairState& pair = m_pairs[key];
    // Counts touching shape contacts per pair of colliders. If a box lands on three edges of one
    // collider the count goes 1, 2, 3 and only the first records an enter; the exit waits until
    // the count is back to 0.
    if (pair.touching++ > 0) return; // the pair already touches through another shape
    if (pair.suspended) {
        pair.suspended = false; // a reshaped collider still touches: no new enter
        return;
    }
    // The kind is kept with the pair so that its exit matches its enter, even when the fixtures
    // are already gone and can no longer be asked.
    pair.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    pair.enterStep = m_stepIndex;
    m_events.push_back(makeEvent(EventKind::Enter, contact, true));
}

void Physics2D::recordEnd(b2Contact& contact) {
    const Collider2D* a = colliderOf(contact.GetFixtureA());
    const Collider2D* b = colliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    PairKey key = std::less<const Collider2D*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) return;
    PairState& pair = it->second;
    if (--pair.touching > 0) return;
    if (reshaping(*contact.GetFixtureA(), *contact.GetFixtureB())) {
        pair.touching = 0;
        pair.suspended = true;
        m_suspended.push_back(key);
        return;
    }
    ContactEvent e = makeEvent(EventKind::Exit, contact, false);
    e.trigger = pair.trigger;
    m_pairs.erase(it);
    m_events.push_back(std::move(e));
}

// With null settles the whole list, otherwise just the pairs that include `only`. The others are
// moved to the front in their old order and the tail is cut off: with four keys of which the
// second matches, kept ends at 3.
void Physics2D::resolveSuspended(const Collider2D* only) {
    if (m_suspended.empty()) return;
    size_t kept = 0;
    for (size_t i = 0; i < m_suspended.size(); ++i) {
        PairKey key = m_suspended[i];
        if (only && key.first != only && key.second != only) {
            m_suspended[kept++] = key;
            continue;
        }
        auto it = m_pairs.find(key);
        // Such a key is stale: its pair has ended or was resumed by recordBegin(), which clears
        // the flag but leaves the key listed. It is dropped without an event.
        if (it == m_pairs.end() || !it->second.suspended || it->second.touching > 0) continue;
        // The reshaped collider no longer touches: the pair ends now.
        ContactEvent e;
        e.kind = EventKind::Exit;
        e.trigger = it->second.trigger;
        e.a = Ref<Collider2D>(const_cast<Collider2D*>(key.first));
        e.b = Ref<Collider2D>(const_cast<Collider2D*>(key.second));
        // There is no b2Contact left for makeEvent(), so the velocities come from the bodies as
        // they are now; a collider without a body keeps the default.
        if (Rigidbody2D* rb = key.first->attachedRigidbody()) e.velocityA = rb->linearVelocity();
        if (Rigidbody2D* rb = key.second->attachedRigidbody()) e.velocityB = rb->linearVelocity();
        m_pairs.erase(it);
        m_events.push_back(std::move(e));
    }
    m_suspended.resize(kept);
}

// Gives a touching pair one stay per step, however many shapes touch: stayStep marks pairs already
// served and enterStep skips those that began in this step. The points come from the first
// touching contact Box2D lists for the pair. Contacts between sleeping bodies stay in that list,
// so their stays go on.
void Physics2D::collectStays() {
    for (b2Contact* c = m_world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const Collider2D* a = colliderOf(c->GetFixtureA());
        const Collider2D* b = colliderOf(c->GetFixtureB());
        if (!a || !b) continue;
        auto it = m_pairs.find(std::less<const Collider2D*>()(a, b) ? PairKey{a, b} : PairKey{b, a});
        if (it == m_pairs.end()) continue;
        PairState& pair = it->second;
        if (pair.enterStep == m_stepIndex || pair.stayStep == m_stepIndex) continue;
        pair.stayStep = m_stepIndex;
        m_events.push_back(makeEvent(EventKind::Stay, *c, true));
    }
}

void Physics2D::deliverIfIdle() {
    if (!m_stepping) deliverEvents();
}

void Physics2D::deliverEvents() {
    // Handlers may end more contacts (disable, destroy): their exits join this same loop.
    if (m_delivering) return;
    m_delivering = true;
    struct Reset {
        Physics2D& p;
        // A destructor, so that it also runs when a handler throws something other than a
        // std::exception, which notify() lets through. With m_delivering left set, later steps
        // would be refused and no event would be delivered again.
        ~Reset() {
            p.m_events.clear();
            p.m_delivering = false;
        }
    } reset{*this};
    for (size_t i = 0; i < m_events.size(); ++i) {
        // Taken out of the list, which a handler may grow (and so move) by ending contacts;
        // each event is read once.
        const ContactEvent e = std::move(m_events[i]);
        deliver(e);
    }
}

namespace {

// Bodies are looked up at delivery, while velocities and points are those recorded. The relative
// velocity is the other side's minus one's own: with A moving at (3, 0) and B at rest, A gets (-3,
// 0) and B gets (3, 0).
Collision2D collisionFor(const Collider2D& self, const Collider2D& other, bool selfIsA, Vector2 normalAB,
                         int count, const std::array<Vector2, 2>& points,
                         const std::array<float, 2>& separations, Vector2 velocityA, Vector2 velocityB) {
    Collision2D c;
    c.collider = const_cast<Collider2D*>(&other);
    c.otherCollider = const_cast<Collider2D*>(&self);
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    c.relativeVelocity = selfIsA ? velocityB - velocityA : velocityA - velocityB;
    c.contactCount = count;
    if (count > 0) {
        // Box2D's normal points from A to B; each side gets it pointing towards itself.
        c.normal = selfIsA ? -normalAB : normalAB;
        for (int i = 0; i < count; ++i)
            c.contacts[static_cast<size_t>(i)] = {points[static_cast<size_t>(i)], c.normal,
                                                  separations[static_cast<size_t>(i)]};
    }
    return c;
}

} // namespace

void Physics2D::deliver(const ContactEvent& e) {
    const EventKind kind = e.kind;
    for (int side = 0; side < 2; ++side) {
        // Read again for the second side: a handler of the first may tear the scene down at once.
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) return;
        Collider2D& self = side == 0 ? *a : *b;
        Collider2D& other = side == 0 ? *b : *a;
        if (e.trigger) {
            notifySide(self, [&](Component& c) {
                if (kind == EventKind::Enter)
                    c.onTriggerEnter2D(other);
                else if (kind == EventKind::Stay)
                    c.onTriggerStay2D(other);
                else
                    c.onTriggerExit2D(other);
            });
        } else {
            // Built anew for each side, then shared by the handlers called for that side.
            Collision2D record = collisionFor(self, other, side == 0, e.normal, e.pointCount, e.points,
                                              e.separations, e.velocityA, e.velocityB);
            notifySide(self, [&](Component& c) {
                if (kind == EventKind::Enter)
                    c.onCollisionEnter2D(record);
                else if (kind == EventKind::Stay)
                    c.onCollisionStay2D(record);
                else
                    c.onCollisionExit2D(record);
            });
        }
    }
}

// The collider's own object hears first, then its body's object when that is a different one. A
// body with colliders on child objects can thus handle their contacts in one place.
template <class Hook> void Physics2D::notifySide(Collider2D& self, const Hook& hook) {
    SceneObject& own = self.sceneObject();
    Rigidbody2D* rb = self.attachedRigidbody();
    SceneObject* bodyObject = rb ? &rb->sceneObject() : nullptr;
    notify(own, hook);
    if (bodyObject && bodyObject != &own) notify(*bodyObject, hook);
}

template <class Hook> void Physics2D::notify(SceneObject& object, const Hook& hook) {
    // An object asked to be destroyed is still there until the end of the frame and still
    // hears its contacts; one already torn down is inactive by then.
    if (!object.activeInHierarchy() || (m_unloadingScene && object.scene() == m_unloadingScene)) return;
    const auto& components = object.components();
    // Components added by a handler hear from the next notification on.
    const size_t count = components.size();
    // Goes by index and checks the size again, because a handler may add components, which can
    // move the vector's storage, or remove some.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        // A handler that fails is logged and the remaining components are still told.
        try {
            hook(*c);
        } catch (const std::exception& ex) {
            Log::error("Physics2D - a contact handler on " + object.name() + " failed: " + ex.what());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Layers

const std::string& Physics2D::layerName(int layer) const {
    // The function returns a reference, so the answer for a layer out of range needs a string that
    // outlives the call.
    static const std::string none;
    return static_cast<unsigned>(layer) < LayerCount ? m_layerNames[static_cast<size_t>(layer)] : none;
}

void Physics2D::setLayerName(int layer, std::string name) {
    if (static_cast<unsigned>(layer) >= LayerCount)
        return Log::warning("Physics2D - no layer " + std::to_string(layer) + " to name");
    m_layerNames[static_cast<size_t>(layer)] = std::move(name);
}

int Physics2D::nameToLayer(std::string_view name) const {
    // Layers without a name hold an empty one, so searching for it would return the first unnamed
    // layer.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (m_layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// Names that match no layer are skipped without a warning. With the starting names, "Default" and
// "UI" give bits 0 and 5, a mask of 33.
LayerMask Physics2D::getMask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask mask = 0;
    for (std::string_view name : layerNames)
        if (int layer = nameToLayer(name); layer >= 0) mask |= LayerMask(1) << layer;
    return mask;
}

// Changes both directions: ignoring layers 3 and 5 clears bit 5 in the mask of 3 and bit 3 in the
// mask of 5. shouldCollide() reads one side and depends on this.
void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (static_cast<unsigned>(layerA) >= LayerCount || static_cast<unsigned>(layerB) >= LayerCount)
        return Log::warning("Physics2D - ignoreLayerCollision takes layers 0..31");
    auto set = [&](int x, int y) {
        LayerMask bit = LayerMask(1) << y;
        auto& mask = m_collisionMasks[static_cast<size_t>(x)];
        mask = ignore ? (mask & ~bit) : (mask | bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs already in contact are filtered again at the next step.
    auto touch = [&](Collider2D* c) {
        // A touching pair that the new masks reject loses its contact in the next step, which
        // records its exit. Pending colliders need no refilter, since they have no contacts yet.
        if (c->collisionLayer({}) == layerA || c->collisionLayer({}) == layerB) refilter(*c);
    };
    for (Collider2D* c : m_staticColliders)
        touch(c);
    for (Rigidbody2D* rb : m_bodies)
        for (Collider2D* c : collidersOf(*rb))
            touch(c);
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) const {
    if (static_cast<unsigned>(layerA) >= LayerCount || static_cast<unsigned>(layerB) >= LayerCount)
        return false;
    return !((m_collisionMasks[static_cast<size_t>(layerA)] >> layerB) & 1u);
}

LayerMask Physics2D::layerCollisionMask(int layer) const {
    return static_cast<unsigned>(layer) < LayerCount ? m_collisionMasks[static_cast<size_t>(layer)] : 0;
}

// ---------------------------------------------------------------------------------------
// Queries

bool Physics2D::accepts(const Collider2D* c, LayerMask mask) const {
    if (!c || (!m_queriesHitTriggers && c->isTrigger())) return false;
    // The live layer: a query sees a layer change at once.
    return (mask >> effectiveLayer(c->sceneObject().layer())) & 1u;
}

// The tree query reports fixtures whose bounding boxes come near the point, and TestPoint() then
// decides exactly. The first accepted fixture ends the search, so among overlapping colliders
// Box2D's order picks the result. Edge shapes have no inside and are not found this way.
Collider2D* Physics2D::findAtPoint(Vector2 point, LayerMask mask) {
    struct Query : b2QueryCallback {
        const Physics2D& physics;
        b2Vec2 p;
        LayerMask mask;
        Collider2D* found = nullptr;
        Query(const Physics2D& ph, b2Vec2 at, LayerMask m) : physics(ph), p(at), mask(m) {}
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = colliderOf(fixture);
            if (!physics.accepts(c, mask) || !fixture->TestPoint(p)) return true;
            found = c;
            return false;
        }
    } query(*this, toB2(point), mask);
    b2AABB box;
    box.lowerBound = toB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = toB2(point) + b2Vec2(1e-4f, 1e-4f);
    m_world->QueryAABB(&query, box);
    return query.found;
}

Collider2D* Physics2D::overlapPoint(Vector2 point, LayerMask layerMask) {
    if (!finite(point)) return nullptr;
    syncTransforms();
    return findAtPoint(point, layerMask);
}

std::optional<RaycastHit2D> Physics2D::raycast(Vector2 origin, Vector2 direction, float distance,
                                               LayerMask layerMask) {
    // Normalised so that distance is measured in world units. The check below is written so that a
    // NaN distance fails it too.
    Vector2 dir = direction.normalized();
    if (!finite(origin) || dir == Vector2{} || !(distance >= 0)) return std::nullopt;
    syncTransforms();
    if (m_queriesStartInColliders)
        if (Collider2D* inside = findAtPoint(origin, layerMask))
            return RaycastHit2D{origin, -dir, 0, 0, inside};
    float length = std::isfinite(distance) ? distance : UnlimitedRay;
    // A distance of 0 can thus hit nothing but a collider that contains the origin. That case is
    // tested separately above because Box2D's cast does not report a polygon or circle it starts
    // inside.
    if (length <= 0) return std::nullopt;

    struct Hit {
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
    };
    struct Cast : b2RayCastCallback {
        const Physics2D& physics;
        LayerMask mask;
        Hit hit;
        Cast(const Physics2D& ph, LayerMask m) : physics(ph), mask(m) {}
        // Box2D does not report fixtures in order of distance. Returning the fraction shortens the
        // ray to this hit, so a later report is nearer and may overwrite it; -1 ignores the
        // fixture and keeps the length.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            if (!physics.accepts(colliderOf(f), mask)) return -1; // not this one: carry on
            hit = {f, p, n, frac};
            return frac; // only nearer hits from here on
        }
    };
    auto cast = [&](Vector2 from, float len) {
        Cast c(*this, layerMask);
        m_world->RayCast(&c, toB2(from), toB2(from + dir * len));
        return c.hit;
    };
    Hit hit = cast(origin, length);
    if (!hit.fixture) return std::nullopt;
    float at = hit.fraction * length;
    if (length > LongRay) {
        // Fractions of a very long ray are coarse: measure again from just before the hit.
        float back = std::min(at, 1.0f);
        // For a hit at 20 on an unlimited ray, back is 1: the second cast starts at 19 and runs 2
        // units, and a fraction of 0.5 gives 20 - 1 + 0.5 * 2 = 20. For a hit at 0.4, back is 0.4,
        // so the cast does not start behind the origin. If it finds nothing, the coarse hit
        // stands.
        Hit fine = cast(origin + dir * (at - back), back + 1);
        if (fine.fixture) {
            at = at - back + fine.fraction * (back + 1);
            hit = fine;
        }
    }
    RaycastHit2D out;
    out.point = fromB2(hit.point);
    out.normal = fromB2(hit.normal);
    out.distance = at;
    // Taken from the refined distance over the full length, so it agrees with `distance`; for an
    // infinite cast the full length is UnlimitedRay.
    out.fraction = at / length;
    out.collider = colliderOf(hit.fixture);
    return out;
}

} // namespace platform
