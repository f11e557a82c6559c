// A scene's object list against a plain model: after every frame of destroys, creations and
// moves to the persistent scene, objects() walks the survivors in the model's order and find()
// returns the model's first match.
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace platform;

namespace {

struct Frame {
    std::vector<int> destroy{}; // ids (creation numbers) whose destruction is asked for
    int create = 0;             // objects created after those requests, in the same frame
    std::vector<int> persist{}; // ids moved to the persistent scene
};

struct ListCase {
    const char* what;
    int initial;
    std::vector<Frame> frames;
};

std::vector<int> range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i < to; ++i)
        ids.push_back(i);
    return ids;
}

// Names repeat, so find() must pick the first match in creation order.
constexpr int NameCount = 3;
std::string nameOf(int id) {
    return "n" + std::to_string(id % NameCount);
}

class SceneList : public testing::TestWithParam<ListCase> {};

TEST_P(SceneList, WalksAndFindsInTheOrderOfAPlainList) {
    Engine engine(corvel::test::quietEngine());
    std::map<const SceneObject*, int> idOf; // an address may be reused once its object is gone
    std::vector<SceneObject*> byId;
    std::vector<int> active, persistent; // the model: ids in list order
    auto create = [&] {
        const int id = static_cast<int>(byId.size());
        SceneObject& o = engine.createObject(nameOf(id));
        idOf[&o] = id;
        byId.push_back(&o);
        active.push_back(id);
    };
    auto idsIn = [&](const Scene& scene) {
        std::vector<int> ids;
        for (auto& o : scene.objects())
            ids.push_back(idOf.at(o.get()));
        return ids;
    };
    auto firstNamed = [&](const std::vector<int>& ids, const std::string& name) -> SceneObject* {
        auto it = std::find_if(ids.begin(), ids.end(), [&](int id) { return nameOf(id) == name; });
        return it == ids.end() ? nullptr : byId[static_cast<size_t>(*it)];
    };

    for (int i = 0; i < GetParam().initial; ++i)
        create();
    int frameNumber = 0;
    for (const Frame& frame : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(frameNumber++));
        for (int id : frame.destroy) {
            engine.destroy(*byId[static_cast<size_t>(id)]);
            std::erase(active, id);
            std::erase(persistent, id);
        }
        for (int i = 0; i < frame.create; ++i)
            create();
        for (int id : frame.persist) {
            engine.dontDestroyOnLoad(*byId[static_cast<size_t>(id)]);
            std::erase(active, id);
            persistent.push_back(id);
        }
        engine.runFrame();

        EXPECT_EQ(idsIn(engine.activeScene()), active);
        EXPECT_EQ(idsIn(engine.persistentScene()), persistent);
        for (int n = 0; n < NameCount; ++n) {
            const std::string name = nameOf(n);
            SceneObject* inActive = firstNamed(active, name);
            EXPECT_EQ(engine.activeScene().find(name), inActive) << name;
            EXPECT_EQ(engine.persistentScene().find(name), firstNamed(persistent, name)) << name;
            EXPECT_EQ(engine.find(name), inActive ? inActive : firstNamed(persistent, name)) << name;
        }
        std::vector<SceneObject*> roots;
        for (int id : active)
            roots.push_back(byId[static_cast<size_t>(id)]);
        EXPECT_EQ(engine.activeScene().rootObjects(), roots);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneList,
    testing::Values(
        ListCase{"middle", 9, {{.destroy = {4}}, {.destroy = {1, 6}}, {.destroy = {3, 2}}}},
        ListCase{"ends", 6, {{.destroy = {0, 5}}, {.destroy = {4}}, {.destroy = {1}, .create = 1}}},
        ListCase{"everythingThenNewOnes", 5, {{.destroy = {4, 0, 2, 3, 1}}, {.create = 3}}},
        // Most of the list goes at once, then a few more: the survivors close up and
        // every later removal still finds its own object.
        ListCase{"manyThenFew", 40, {{.destroy = range(5, 35)}, {.destroy = {2, 36}}, {.destroy = {39}}}},
        ListCase{"manyAtTheEndWhileCreating", 20, {{.destroy = range(8, 20), .create = 2}}},
        ListCase{"destroyThenCreateInOneFrame", 6, {{.destroy = {2, 3}, .create = 2}, {.destroy = {6}}}},
        ListCase{"oneDestroyedTwice", 4, {{.destroy = {1, 1}}, {.create = 1}}},
        ListCase{"movedToThePersistentScene",
                 8,
                 {{.persist = {3, 0}},
                  {.destroy = {3}, .create = 1, .persist = {7}},
                  {.destroy = range(1, 3)},
                  {.destroy = {4, 5, 6}, .persist = {8}}}}),
    [](const testing::TestParamInfo<ListCase>& test) { return std::string(test.param.what); });

// Writes its label into the journal when it is destroyed.
struct DropRecorder : Component {
    std::vector<std::string>& journal;
    std::string label;
    DropRecorder(std::vector<std::string>& j, std::string l)
        : Component(TickNone), journal(j), label(std::move(l)) {}
    ~DropRecorder() override { journal.push_back(label); }
};

// Components release what they own (physics bodies) in their destructors, so the objects of
// one frame are dropped in list order, the active scene's first, whatever order they were
// destroyed in.
TEST(SceneListOrder, ObjectsOfAFrameAreDroppedInListOrder) {
    std::vector<std::string> dropped;
    Engine engine(corvel::test::quietEngine());
    std::vector<SceneObject*> objects;
    for (const char* label : {"a", "b", "c", "d", "e"}) {
        objects.push_back(&engine.createObject(label));
        objects.back()->addComponent<DropRecorder>(dropped, label);
    }
    engine.dontDestroyOnLoad(*objects[1]);
    engine.dontDestroyOnLoad(*objects[0]);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        engine.destroy(**it);
    engine.runFrame();
    EXPECT_EQ(dropped, (std::vector<std::string>{"c", "d", "e", "b", "a"}));
}

// The drop order does not depend on how the destroyed list was ordered: in runs of creation
// order (a grid after its balls), one by one backwards, or with a child destroyed beside its
// parent (listed twice).
TEST(SceneListOrder, AnyDestroyOrderDropsInListOrder) {
    const std::vector<std::string> labels{"a", "b", "c", "d", "e", "f", "g"};
    const std::vector<std::vector<size_t>> orders{
        {5, 6, 0, 1, 2, 3, 4}, {6, 5, 4, 3, 2, 1, 0}, {2, 3, 0, 1, 6, 4, 5}, {3, 1, 2, 0, 4, 5, 6}};
    for (const auto& order : orders) {
        std::vector<std::string> dropped;
        Engine engine(corvel::test::quietEngine());
        std::vector<SceneObject*> objects;
        for (const std::string& label : labels) {
            objects.push_back(&engine.createObject(label));
            objects.back()->addComponent<DropRecorder>(dropped, label);
        }
        objects[4]->transform().setParent(&objects[3]->transform());
        for (size_t i : order)
            engine.destroy(*objects[i]);
        engine.runFrame();
        EXPECT_EQ(dropped, labels) << ::testing::PrintToString(order);
    }
}

std::vector<std::string> namesIn(const Scene& scene) {
    std::vector<std::string> out;
    for (auto& o : scene.objects())
        out.push_back(o->name());
    return out;
}

TEST(SceneListOrder, ReparentedObjectFollowsItsParentsScene) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& keeper = engine.createObject("keeper");
    engine.dontDestroyOnLoad(keeper);
    for (const char* name : {"a", "b", "c"})
        engine.createObject(name);
    SceneObject& b = *engine.find("b");
    b.transform().setParent(&keeper.transform());
    EXPECT_EQ(namesIn(engine.activeScene()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(namesIn(engine.persistentScene()), (std::vector<std::string>{"keeper", "b"}));
    engine.destroy(b);
    engine.createObject("d");
    engine.runFrame();
    EXPECT_EQ(namesIn(engine.activeScene()), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(namesIn(engine.persistentScene()), (std::vector<std::string>{"keeper"}));
    EXPECT_EQ(engine.find("b"), nullptr);
}

TEST(SceneListOrder, ReparentedObjectTakesItsChildrenAlongAndTheyOutliveTheScene) {
    Engine engine(corvel::test::quietEngine());
    engine.registerScene("Next", [](Engine&) {});
    SceneObject& keeper = engine.createObject("keeper");
    engine.dontDestroyOnLoad(keeper);
    SceneObject& b = engine.createObject("b");
    b.createChild("b1").createChild("b2");
    engine.createObject("c");
    b.transform().setParent(&keeper.transform());
    EXPECT_EQ(namesIn(engine.activeScene()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(namesIn(engine.persistentScene()), (std::vector<std::string>{"keeper", "b", "b1", "b2"}));

    engine.loadScene("Next");
    engine.runFrame();
    EXPECT_EQ(engine.find("c"), nullptr);
    ASSERT_NE(engine.find("b2"), nullptr);
    EXPECT_EQ(engine.find("b2")->transform().parent(), &engine.find("b1")->transform());
    EXPECT_EQ(keeper.transform().children().size(), 1u);
}

} // namespace
