// A live instance belongs to its engine: two engines side by side keep their own, one that
// is destroyed reads as none, and only the live one can clear its place.
#include "platform/core/LiveInstance.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using corvel::test::quietEngine;

namespace {

struct Manager : Component {
    void awake() override { LiveInstance<Manager>::set(engine(), this); }
    void onDestroy() override { LiveInstance<Manager>::clear(engine(), this); }
};

TEST(LiveInstance, EachEngineKeepsItsOwn) {
    Engine first{quietEngine()};
    EXPECT_EQ(LiveInstance<Manager>::in(first), nullptr) << "none before one registers";
    Manager& a = first.createObject("A").addComponent<Manager>();
    Engine second{quietEngine()}; // now the current engine
    Manager& b = second.createObject("B").addComponent<Manager>();
    EXPECT_EQ(LiveInstance<Manager>::in(first), &a);
    EXPECT_EQ(LiveInstance<Manager>::in(second), &b);
}

TEST(LiveInstance, ADestroyedOneReadsAsNoneAndAStaleOneClearsNothing) {
    Engine engine{quietEngine()};
    Manager& old = engine.createObject("Old").addComponent<Manager>();
    Manager& next = engine.createObject("Next").addComponent<Manager>(); // takes the place
    engine.destroy(old.sceneObject());
    engine.runFrame();
    EXPECT_EQ(LiveInstance<Manager>::in(engine), &next) << "the old one's clean-up leaves the new one";
    engine.destroy(next.sceneObject());
    engine.runFrame();
    EXPECT_EQ(LiveInstance<Manager>::in(engine), nullptr);
}

} // namespace
