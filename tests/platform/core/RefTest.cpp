#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace platform;
using corvel::test::Recorder;

static_assert(std::is_trivially_copyable_v<Ref<SceneObject>>, "a Ref is copied as plain numbers");

// Objects come and go in waves, each wave taking the places the last one left: a Ref to a
// destroyed object reads empty through every view of it, never its successor; a live one
// reads its own object.
TEST(Ref, StaleRefsStayEmptyWhileTheirPlacesAreTakenAgain) {
    std::vector<std::string> j;
    Engine engine(corvel::test::quietEngine());
    std::vector<Ref<SceneObject>> oldObjects;
    std::vector<Ref<Component>> oldComponents; // through the base, as a collider's owner holds one
    for (int wave = 0; wave < 3; ++wave) {
        std::vector<Ref<SceneObject>> objects;
        std::vector<Ref<Recorder>> recorders;
        for (int i = 0; i < 300; ++i) {
            SceneObject& o = engine.createObject("o" + std::to_string(i));
            objects.emplace_back(&o);
            recorders.emplace_back(&o.addComponent<Recorder>(j, "r", TickNone));
        }
        for (const auto& old : oldObjects)
            ASSERT_FALSE(old) << "wave " << wave;
        for (const auto& old : oldComponents)
            ASSERT_FALSE(old) << "wave " << wave;
        for (size_t i = 0; i < objects.size(); ++i) {
            ASSERT_EQ(objects[i]->name(), "o" + std::to_string(i));
            ASSERT_EQ(&recorders[i]->sceneObject(), objects[i].get());
            ASSERT_EQ(recorders[i].as<Component>(), Ref<Component>(recorders[i]));
        }
        for (auto& o : objects)
            engine.destroy(*o);
        engine.runFrame();
        oldObjects = objects;
        oldComponents.assign(recorders.begin(), recorders.end());
    }
    EXPECT_TRUE(oldObjects.front() == nullptr);
    EXPECT_TRUE(oldObjects.front() == oldObjects.back()) << "empty Refs are equal";
}

// A component destroyed on its own leaves its object, and Refs to the object, in place.
TEST(Ref, ADestroyedComponentReadsEmptyAndItsObjectStays) {
    std::vector<std::string> j;
    Engine engine(corvel::test::quietEngine());
    SceneObject& object = engine.createObject("ball");
    Ref<Recorder> first(&object.addComponent<Recorder>(j, "first", TickNone));
    Ref<Recorder> second(&object.addComponent<Recorder>(j, "second", TickNone));
    engine.destroy(*first);
    engine.runFrame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(object.getComponent<Recorder>(), second.get());
    EXPECT_EQ(Ref<SceneObject>(&object)->components().size(), 1u);
}

// Waves of thousands of objects take pages of the handle table and give them back to the heap
// when they go: a Ref from an earlier wave never reads an object of a later one, even where
// its page was given back and made again, and the table holds no more after each wave.
TEST(Ref, HandlePagesGoBackWithTheirObjectsAndNeverReviveARef) {
    Engine engine(corvel::test::quietEngine());
    const size_t before = Object::handleTableBytes();
    std::vector<Ref<SceneObject>> stale;
    size_t afterFirstWave = 0;
    for (int wave = 0; wave < 4; ++wave) {
        std::vector<Ref<SceneObject>> objects;
        for (int i = 0; i < 10000; ++i)
            objects.emplace_back(&engine.createObject("o" + std::to_string(i)));
        const size_t peak = Object::handleTableBytes();
        for (const auto& old : stale)
            ASSERT_FALSE(old) << "wave " << wave;
        for (size_t i = 0; i < objects.size(); i += 997)
            ASSERT_EQ(objects[i]->name(), "o" + std::to_string(i));
        for (auto& o : objects)
            engine.destroy(*o);
        engine.runFrame();
        const size_t after = Object::handleTableBytes();
        EXPECT_LT(after - before, (peak - before) / 2) << "wave " << wave << ": emptied pages stay";
        if (wave == 0) afterFirstWave = after;
        EXPECT_EQ(after, afterFirstWave) << "wave " << wave;
        stale.insert(stale.end(), objects.begin(), objects.end());
    }
}

// An object takes a slot of the handle table only once a Ref names it; one going through its
// owner's deleter reads empty from its own destructor on, and no Ref made there revives it.
TEST(Ref, ASlotIsTakenByTheFirstRefAndNeverAfterDestruction) {
    struct Plain : Object {
        bool* readInDestructor = nullptr;
        ~Plain() override {
            if (readInDestructor) *readInDestructor = static_cast<bool>(Ref<Plain>(this));
        }
    };
    const size_t before = Object::handleTableBytes();
    std::vector<Owned<Plain>> objects;
    for (int i = 0; i < 10000; ++i)
        objects.emplace_back(new Plain);
    EXPECT_EQ(Object::handleTableBytes(), before) << "no Ref, no slot";
    std::vector<Ref<Plain>> refs;
    for (auto& o : objects)
        refs.emplace_back(o.get());
    EXPECT_GT(Object::handleTableBytes(), before);
    for (size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(refs[i].get(), objects[i].get());
    bool readInDestructor = true;
    objects.front()->readInDestructor = &readInDestructor;
    objects.clear();
    EXPECT_FALSE(readInDestructor);
    for (const auto& r : refs)
        ASSERT_FALSE(r);
}
