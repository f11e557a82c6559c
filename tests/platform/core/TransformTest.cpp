// Transforms: cached world poses stay exactly what composing the chain afresh gives, through
// every kind of change up the chain; watches hear each change once, until they are taken.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace corvel::test;
using namespace platform;

namespace {

// The world pose composed from the local values, without any cache.
Affine2D composed(const Transform& t) {
    // The local pose scales first, then rotates, then moves.
    Affine2D local = Affine2D::trs(t.localPosition().xy(), t.localRotation(), t.localScale().xy());
    // Goes up to the root by recursion, with the parent's pose on the left so that it is applied
    // after the child's. Only local values are read, so a stale cached pose cannot slip into the
    // reference result.
    return t.parent() ? composed(*t.parent()) * local : local;
}

void expectSamePose(const Transform& t, const char* when) {
    const Affine2D cached = t.localToWorld(), fresh = composed(t);
    // Bit for bit: game play must not depend on whether a pose was cached.
    EXPECT_EQ(cached.a, fresh.a) << when;
    EXPECT_EQ(cached.b, fresh.b) << when;
    EXPECT_EQ(cached.c, fresh.c) << when;
    EXPECT_EQ(cached.d, fresh.d) << when;
    EXPECT_EQ(cached.tx, fresh.tx) << when;
    EXPECT_EQ(cached.ty, fresh.ty) << when;
}

// Three objects in a line, Root over Middle over Leaf, and Other standing apart as a new parent to
// move to. The engine must stay the first member: members are initialized in order of declaration,
// and the references below are made by calling it.
struct Chain {
    Engine engine{quietEngine()};
    SceneObject& root = engine.createObject("Root");
    SceneObject& middle = engine.createObject("Middle", &root);
    SceneObject& leaf = engine.createObject("Leaf", &middle);
    SceneObject& other = engine.createObject("Other");
    // Uses turned, shifted and unevenly scaled poses, so that leaving out a link or multiplying in
    // the wrong order changes the numbers. With identity poses many such mistakes would go
    // unnoticed.
    Chain() {
        root.transform().setPosition({1, 2, 3});
        middle.transform().setLocalPosition({0.5f, -1, 1});
        middle.transform().setLocalRotation(30);
        leaf.transform().setLocalPosition({2, 0.25f, 0});
        leaf.transform().setLocalScale({1.5f, 0.5f, 1});
        other.transform().setPosition({-4, 7, 0});
        other.transform().setLocalRotation(-45);
    }
};

// One way to disturb the chain. The name serves both as failure message and, after conversion, as
// part of the test's name, so no two may convert to the same text.
struct PoseChange {
    const char* name;
    std::function<void(Chain&)> apply;
};

class CachedPose : public ::testing::TestWithParam<PoseChange> {};

TEST_P(CachedPose, FollowsEveryChangeUpTheChain) {
    Chain c;
    // Without this read before the change there might be nothing cached, and a missed invalidation
    // would pass unseen.
    expectSamePose(c.leaf.transform(), "before"); // reads fill the caches
    // The result is dropped; the call makes sure that the rotation too has been asked for once
    // before the change.
    c.leaf.transform().rotation();
    GetParam().apply(c);
    expectSamePose(c.leaf.transform(), GetParam().name);
    expectSamePose(c.middle.transform(), GetParam().name);
    float rotation = 0;
    // World rotation is the sum of the local angles up the chain. With the root turned to 90 it is
    // 0 + 30 + 90 = 120; with the middle under Other and its local values kept it is 0 + 30 - 45 =
    // -15.
    for (const Transform* t = &c.leaf.transform(); t; t = t->parent())
        rotation += t->localRotation();
    EXPECT_FLOAT_EQ(c.leaf.transform().rotation(), rotation) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Transform, CachedPose,
    ::testing::Values(
        PoseChange{"the root moves",
                   [](Chain& c) {
                       c.root.transform().setPosition({-3, 5, 0});
                   }},
        PoseChange{"the root turns", [](Chain& c) { c.root.transform().setLocalRotation(90); }},
        PoseChange{"the middle scales",
                   [](Chain& c) {
                       c.middle.transform().setLocalScale({2, 3, 1});
                   }},
        PoseChange{"the leaf is set in world space",
                   [](Chain& c) {
                       c.leaf.transform().setPosition({9, 9, 0});
                   }},
        PoseChange{"the middle moves to another parent",
                   [](Chain& c) { c.middle.transform().setParent(&c.other.transform()); }},
        PoseChange{"the middle moves keeping its local values",
                   [](Chain& c) { c.middle.transform().setParent(&c.other.transform(), false); }},
        PoseChange{"the middle becomes a root", [](Chain& c) { c.middle.transform().setParent(nullptr); }}),
    [](const auto& testCase) {
        // GoogleTest accepts only letters, digits and underscores here, so "the root moves"
        // becomes "the_root_moves". The cast is needed because isalnum is undefined for negative
        // char values.
        std::string name;
        for (const char* p = testCase.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// An empty component, there only because a watch needs an owner to report.
class Probe : public Component {};

TEST(TransformWatch, HearsEachChangeOnceUntilTaken) {
    Chain c;
    Probe& probe = c.leaf.addComponent<Probe>();
    TransformChangeList list;
    // Declared after the list, so it is destroyed first, while the list it may be queued on still
    // exists.
    TransformWatch watch(probe);
    watch.watch(c.leaf.transform(), list);
    // Empties the list and returns how many watches were on it, so a second call straight after
    // must give 0.
    auto taken = [&list] {
        std::vector<Component*> out;
        list.take([&out](TransformWatch& w) { out.push_back(&w.owner()); });
        return out.size();
    };
    EXPECT_EQ(taken(), 0u) << "watching is not a change";

    // The changes are made to the root, the middle and the watched leaf itself. A watch already
    // queued is not queued again.
    c.root.transform().setPosition({0, 0, 0});
    c.middle.transform().setLocalRotation(10);
    c.leaf.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(taken(), 1u) << "three changes up the chain, one report";
    EXPECT_EQ(taken(), 0u);

    c.leaf.setLayer(c.leaf.layer()); // the same layer: no change
    EXPECT_EQ(taken(), 0u);
    // A layer is no part of the pose, yet a real change of it is reported through the same list.
    c.leaf.setLayer(5);
    EXPECT_EQ(taken(), 1u);

    c.other.transform().setPosition({1, 1, 0});
    EXPECT_EQ(taken(), 0u) << "a transform outside the chain";
    // The leaf's own local values stay untouched; the watch must hear it because an ancestor
    // changed place. From here on Other is above the leaf and Root is not.
    c.middle.transform().setParent(&c.other.transform());
    EXPECT_EQ(taken(), 1u) << "re-parenting an ancestor";
    c.other.transform().setLocalRotation(5);
    EXPECT_EQ(taken(), 1u) << "the new ancestor is heard";
    c.root.transform().setPosition({3, 3, 0});
    EXPECT_EQ(taken(), 0u) << "the old one is not";

    // Queues the watch on purpose, so that unwatch has a pending entry to take back. The change
    // after it shows that no new entries arrive either.
    c.leaf.transform().setLocalPosition({1, 0, 0});
    watch.unwatch(); // leaves the list it was queued on
    EXPECT_EQ(taken(), 0u);
    c.leaf.transform().setLocalPosition({2, 0, 0});
    EXPECT_EQ(taken(), 0u);
}

} // namespace
