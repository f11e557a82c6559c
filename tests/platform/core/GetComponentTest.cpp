#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
struct Shape : Component {};
struct Box : Shape {};
struct Clickable {
    virtual ~Clickable() = default;
};
struct Button : Shape, Clickable {};
struct Label : Component {};
} // namespace

// Objects whose components come in different orders answer the same questions: by a class,
// by a base class, by an interface beside Component. The answers of the first object must
// not leak into the second's (each class is asked about once, then remembered).
TEST(GetComponent, FindsByClassBaseAndInterfaceWhateverTheOrder) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& first = engine.createObject("first");
    Box& box = first.addComponent<Box>();
    Button& button = first.addComponent<Button>();
    Label& label = first.addComponent<Label>();
    SceneObject& second = engine.createObject("second");
    Label& secondLabel = second.addComponent<Label>();
    Button& secondButton = second.addComponent<Button>();

    EXPECT_EQ(first.getComponent<Box>(), &box);
    EXPECT_EQ(first.getComponent<Shape>(), &box);
    EXPECT_EQ(first.getComponent<Button>(), &button);
    EXPECT_EQ(first.getComponent<Clickable>(), static_cast<Clickable*>(&button));
    EXPECT_EQ(first.getComponent<const Label>(), &label);
    EXPECT_EQ(first.getComponent<Component>(), &box);
    EXPECT_EQ(first.getComponents<Shape>(), (std::vector<Shape*>{&box, &button}));

    EXPECT_EQ(second.getComponent<Shape>(), &secondButton);
    EXPECT_EQ(second.getComponent<Box>(), nullptr);
    EXPECT_EQ(second.getComponent<Clickable>(), static_cast<Clickable*>(&secondButton));
    EXPECT_EQ(second.getComponent<Component>(), &secondLabel);
    EXPECT_EQ(second.getComponents<Label>(), (std::vector<Label*>{&secondLabel}));
}

// Components destroyed out of the middle and the front of a list that grew past its first
// room leave the rest in the order they were added; the destroyed ones read as gone.
TEST(GetComponent, DestroyedComponentsLeaveTheOthersInTheirOrder) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& object = engine.createObject("object");
    std::vector<Label*> labels;
    for (int i = 0; i < 7; ++i)
        labels.push_back(&object.addComponent<Label>());
    Ref<Label> front(labels[0]), middle(labels[3]);
    engine.destroy(*labels[3]);
    engine.destroy(*labels[0]);
    EXPECT_EQ(object.getComponents<Label>(), labels) << "still there until the end of the frame";
    engine.runFrame();

    EXPECT_FALSE(front);
    EXPECT_FALSE(middle);
    EXPECT_EQ(object.getComponents<Label>(),
              (std::vector<Label*>{labels[1], labels[2], labels[4], labels[5], labels[6]}));
    Label& added = object.addComponent<Label>();
    EXPECT_EQ(object.components().size(), 6u);
    EXPECT_EQ(object.components()[5].get(), &added);
}
