#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

// Objects of one name share one stored copy; a name leaves the store with the last object
// that bears it, however many names an object is given at run time.
TEST(ObjectName, EqualNamesShareOneCopyAndNamesInUseAloneStayStored) {
    Engine engine(corvel::test::quietEngine());
    const size_t before = ObjectName::storedCount();
    std::vector<SceneObject*> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.push_back(&engine.createObject("Block"));
    EXPECT_EQ(ObjectName::storedCount(), before + 1);
    EXPECT_EQ(&blocks.front()->name(), &blocks.back()->name());

    for (int i = 0; i < 1000; ++i)
        blocks[0]->setName("label " + std::to_string(i));
    blocks[1]->setName(blocks[1]->name()); // its own name, the view into the stored copy
    EXPECT_EQ(blocks[0]->name(), "label 999");
    EXPECT_EQ(blocks[1]->name(), "Block");
    EXPECT_EQ(blocks[2]->name(), "Block");
    EXPECT_EQ(ObjectName::storedCount(), before + 2);

    for (SceneObject* block : blocks)
        engine.destroy(*block);
    engine.runFrame();
    EXPECT_EQ(ObjectName::storedCount(), before);
    EXPECT_EQ(engine.createObject("Block").name(), "Block") << "stored afresh";
    EXPECT_EQ(ObjectName::storedCount(), before + 1);
}

// A new object is "Untagged"; a tag given reads back on every object that has it, and
// giving one the tag another already has stores no second copy.
TEST(SceneObjectTag, TagsReadBackAndEqualTagsShareOneCopy) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& camera = engine.createObject("camera");
    SceneObject& other = engine.createObject("other");
    SceneObject& plain = engine.createObject("plain");
    EXPECT_EQ(plain.tag(), "Untagged");

    camera.setTag("MainCamera");
    other.setTag("Player");
    other.setTag("MainCamera");
    EXPECT_EQ(camera.tag(), "MainCamera");
    EXPECT_EQ(&other.tag(), &camera.tag());
    plain.setTag("Untagged");
    EXPECT_EQ(plain.tag(), "Untagged");
}
