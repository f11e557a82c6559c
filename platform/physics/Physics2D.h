// The 2D physics world (Box2D 2.4), an engine system stepped with the fixed step.
// One world unit is one Box2D metre: a block at scale 1 is 1 m, inside Box2D's tuned
// range of 0.1 to 10 m.
//
// One fixed step (fixedStep):
//   1. colliders waiting for the world join it; bodies and colliders whose objects code
//      moved, re-parented, re-scaled or put on another layer are brought in line (their
//      transforms report it, so a step never looks at the thousands of blocks lying still)
//   2. pending movePosition/moveRotation turn into one step's velocity
//   3. b2World::Step (contacts are only recorded while the world is locked)
//   4. body poses are written back to their objects' transforms
//   5. contact notifications are handed out: the recorded begins and ends in the order
//      Box2D reported them, then one "stay" for every pair still touching that did not begin
//      in this step. Handlers may create, destroy, enable or disable anything.
// Notifications are per collider pair: a pair touching through several shapes enters once
// and exits once. Both sides hear each one, through every enabled component of the
// collider's object and, when it differs, of its body's object. A collider that is disabled
// or destroyed, or whose body is, ends its contacts at once: the exits are handed out right
// then (after the current batch when handlers are already running), while both sides are
// still alive; an object deactivated (or torn down) itself hears nothing more. Reshaping or
// moving a collider keeps its contacts going rather than ending and beginning them again.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace platform {

class Collider2D;
class Component;
class Rigidbody2D;
class SceneObject;

// A set of physics layers: bit n stands for layer n.
using LayerMask = std::uint32_t;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0; // of the cast length
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody() const;
};

class Physics2D : public EngineSystem {
public:
    static constexpr int LayerCount = 32;
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr LayerMask AllLayers = 0xffffffffu;
    static constexpr LayerMask DefaultRaycastLayers = ~(LayerMask(1) << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The engine's physics system; null (with one error line) when it has none.
    static Physics2D* of(Engine& engine);

    // --- world -------------------------------------------------------------------------
    Vector2 gravity() const;
    void setGravity(Vector2 gravity);
    int velocityIterations() const { return m_velocityIterations; }
    void setVelocityIterations(int iterations);
    int positionIterations() const { return m_positionIterations; }
    void setPositionIterations(int iterations);
    // Queries (ray casts, overlaps) see trigger colliders too.
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void setQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    // A ray that starts inside a collider hits it at distance 0.
    bool queriesStartInColliders() const { return m_queriesStartInColliders; }
    void setQueriesStartInColliders(bool hit) { m_queriesStartInColliders = hit; }

    void fixedStep(float dt) override;
    void beforeUpdate() override { m_unloadingScene = nullptr; }
    // Objects of a scene being unloaded hear no more contacts (the others still hear the
    // exits of their contacts with them).
    void onSceneUnloading(Scene& scene) override { m_unloadingScene = &scene; }
    // Brings the world in line with the scene (step 1 above); queries do it themselves.
    void syncTransforms();
    long long stepCount() const { return m_stepIndex; }
    int bodyCount() const; // Box2D bodies, shared static ones included
    int staticColliderCount() const { return static_cast<int>(m_staticColliders.size()); }

    // --- layers ------------------------------------------------------------------------
    const std::string& layerName(int layer) const;
    void setLayerName(int layer, std::string name);
    int nameToLayer(std::string_view name) const; // -1 when no layer has that name
    LayerMask getMask(std::initializer_list<std::string_view> layerNames) const;
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    LayerMask layerCollisionMask(int layer) const;

    // --- queries -----------------------------------------------------------------------
    // The nearest collider on the layers of the mask along the ray.
    std::optional<RaycastHit2D> raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                        LayerMask layerMask = DefaultRaycastLayers);
    Collider2D* overlapPoint(Vector2 point, LayerMask layerMask = DefaultRaycastLayers);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    class Filter;

    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct ContactEvent {
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        Ref<Collider2D> a, b; // a: the collider of Box2D's fixture A
        Vector2 normal;       // from a towards b
        int pointCount = 0;
        std::array<Vector2, 2> points{};
        std::array<float, 2> separations{};
        Vector2 velocityA, velocityB;
    };
    struct PairKey {
        const Collider2D* first;
        const Collider2D* second;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            auto a = reinterpret_cast<std::uintptr_t>(k.first),
                 b = reinterpret_cast<std::uintptr_t>(k.second);
            return std::hash<std::uintptr_t>()(a * static_cast<std::uintptr_t>(0x9E3779B97F4A7C15ull) ^
                                               (b + (a << 6) + (a >> 2)));
        }
    };
    struct PairState {
        int touching = 0; // Box2D contacts of the pair now touching
        bool trigger = false;
        bool suspended = false; // all contacts ended by a reshape; may resume next step
        long long enterStep = 0;
        long long stayStep = -1;
    };
    struct ShapelessOnBody {
        const Collider2D* collider;
        Rigidbody2D* body;
    };
    struct BodyOwner {
        const SceneObject* object;
        Rigidbody2D* body;
    };
    struct StaticChunk {
        b2Body* body;
        int fixtures;
    };

    // Component lifecycle (called by Collider2D and Rigidbody2D).
    void colliderEnabled(Collider2D& c);
    void colliderDisabled(Collider2D& c);
    void colliderReshaped(Collider2D& c, bool keepContacts);
    bool bodyEnabled(Rigidbody2D& rb); // false: its object has a body already
    void bodyDisabled(Rigidbody2D& rb, bool deliver = true);
    void bodyTypeChanged(Rigidbody2D& rb);
    void bodySimulatedChanged(Rigidbody2D& rb);
    // The body wrote its pose to its object (a step, or a teleport).
    void bodyMoved(Rigidbody2D& rb);
    // The body of a collider on one that has no shapes; null when it has shapes or no body.
    Rigidbody2D* bodyOfShapeless(const Collider2D& c) const;
    void forgetShapeless(const Collider2D& c);
    // The collider rides on a body that moved it last, and has not moved by itself since.
    static bool carriedByBody(const Collider2D& c);
    void densityChanged(Collider2D& c);
    // A component destroyed while still in the world (no disable ran): leave quietly.
    void forget(Collider2D& c);
    void forget(Rigidbody2D& rb);

    // The world's side of a body (Rigidbody2D's interface for Physics2D).
    static std::vector<Collider2D*>& collidersOf(Rigidbody2D& rb);
    static int slotOf(const Rigidbody2D& rb);
    static b2Body* bodyOf(const Rigidbody2D& rb);

    void attach(Collider2D& c);
    void detach(Collider2D& c, bool keepContacts);
    // Destroys the collider's fixtures (contacts suspended, not ended, with keepContacts);
    // returns how many there were.
    int destroyFixtures(Collider2D& c, bool keepContacts);
    void adoptColliders(Rigidbody2D& rb);
    void handleMoved(Collider2D& c);
    Rigidbody2D* findRigidbody(const Collider2D& c) const;
    Rigidbody2D* bodyOwnedBy(const SceneObject& object) const;
    std::vector<BodyOwner>::const_iterator ownerEntry(const SceneObject& object) const;
    b2Body* acquireStaticBody();
    StaticChunk& chunkOf(b2Body* body);
    Affine2D colliderPose(const Collider2D& c, const Rigidbody2D* rb) const;
    void refilter(Collider2D& c);
    int checkedLayer(const SceneObject& object) const;
    bool shouldCollide(const b2Fixture& a, const b2Fixture& b) const;
    bool accepts(const Collider2D* c, LayerMask mask) const;
    Collider2D* findAtPoint(Vector2 point, LayerMask mask);
    // False, with an error line, when the list is full: the collider then stays out.
    static bool hasRoom(const std::vector<Collider2D*>& list, Collider2D& c);
    static void listAdd(std::vector<Collider2D*>& list, Collider2D& c);
    static void listRemove(std::vector<Collider2D*>& list, Collider2D& c);

    void processPending();
    void syncChanged();
    void applyMoves(float dt);
    void endMoves();
    void writeBack();

    void recordBegin(b2Contact& contact);
    void recordEnd(b2Contact& contact);
    ContactEvent makeEvent(EventKind kind, b2Contact& contact, bool withManifold) const;
    bool reshaping(const b2Fixture& a, const b2Fixture& b) const;
    void resolveSuspended(const Collider2D* only);
    void collectStays();
    void deliverIfIdle();
    void deliverEvents();
    void deliver(const ContactEvent& e);
    template <class Hook> void notifySide(Collider2D& self, const Hook& hook);
    template <class Hook> void notify(SceneObject& object, const Hook& hook);

    std::unique_ptr<Listener> m_listener;
    std::unique_ptr<Filter> m_filter;
    std::unique_ptr<b2World> m_world;
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    bool m_queriesHitTriggers = true;
    bool m_queriesStartInColliders = true;

    std::array<std::string, LayerCount> m_layerNames;
    std::array<LayerMask, LayerCount> m_collisionMasks;

    std::vector<Rigidbody2D*> m_bodies;
    // Colliders on a body with no shapes for now (scaled down to nothing): the body of every
    // other collider is the one its shapes are on.
    std::vector<ShapelessOnBody> m_shapelessOnBodies;
    // The objects with an enabled body, sorted by address: a level's thousands of colliders
    // ask it of each of their ancestors, and there are few bodies.
    std::vector<BodyOwner> m_bodyOwners;
    std::vector<Collider2D*> m_staticColliders;
    std::vector<Collider2D*> m_pending;
    std::vector<StaticChunk> m_chunks;
    size_t m_chunkHint = 0;
    // Bodies and colliders whose objects changed since the last sync, and what of them moved.
    TransformChangeList m_changedBodies;
    TransformChangeList m_changedColliders;
    std::vector<Rigidbody2D*> m_movedBodies;
    std::vector<Collider2D*> m_movedOnBodies;
    std::vector<Collider2D*> m_movedStatic;

    std::unordered_map<PairKey, PairState, PairKeyHash> m_pairs;
    std::vector<PairKey> m_suspended;
    std::vector<ContactEvent> m_events;
    // Contacts ended while a collider or body is rebuilt are suspended, not exited.
    const Collider2D* m_reshaping = nullptr;
    const b2Body* m_reshapingBody = nullptr;
    const Scene* m_unloadingScene = nullptr;
    bool m_delivering = false;
    bool m_stepping = false;
    long long m_stepIndex = 0;
};

} // namespace platform
