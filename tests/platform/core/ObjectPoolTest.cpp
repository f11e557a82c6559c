#include "platform/core/ObjectPool.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using namespace platform;

// Slots of several sizes, handed out and given back in a shuffled order across many chunks:
// no two live slots may overlap, and what was written into a live slot must stay intact.
TEST(ObjectPool, LiveSlotsNeverOverlapThroughChurn) {
    struct Live {
        unsigned char* bytes;
        size_t size;
        unsigned char fill;
    };
    const size_t sizes[] = {1, 16, 17, 40, 104, 232, 256, 1000, pool::LargestSlot, pool::LargestSlot + 1};
    std::mt19937 random(5);
    std::vector<Live> live;
    const size_t before = pool::slotsInUse();
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 3000; ++i) {
            size_t size = sizes[random() % std::size(sizes)];
            auto fill = static_cast<unsigned char>(random());
            auto* bytes = static_cast<unsigned char*>(pool::allocate(size));
            std::memset(bytes, fill, size);
            live.push_back({bytes, size, fill});
        }
        std::shuffle(live.begin(), live.end(), random);
        // Give back most, keep a few: chunks end up partly used and are handed out again.
        while (live.size() > 500) {
            Live l = live.back();
            live.pop_back();
            ASSERT_TRUE(std::all_of(l.bytes, l.bytes + l.size, [&](unsigned char b) { return b == l.fill; }))
                << "a slot of " << l.size << " bytes was written by someone else";
            pool::deallocate(l.bytes, l.size);
        }
    }
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.bytes < b.bytes; });
    for (size_t i = 1; i < live.size(); ++i)
        EXPECT_LE(live[i - 1].bytes + live[i - 1].size, live[i].bytes);
    for (auto& l : live)
        pool::deallocate(l.bytes, l.size);
    EXPECT_EQ(pool::slotsInUse(), before);
}

// Emptied chunks go back to the heap at once: after a build of thousands of slots is torn
// down, the pool holds at most one chunk per size class beyond what it held before.
TEST(ObjectPool, EmptiedChunksGoBackToTheHeap) {
    const size_t sizes[] = {16, 72, 152, 240};
    const size_t before = pool::chunkBytes();
    std::vector<std::pair<void*, size_t>> live;
    for (int i = 0; i < 4000; ++i)
        for (size_t size : sizes)
            live.emplace_back(pool::allocate(size), size);
    const size_t built = pool::chunkBytes();
    for (auto& [slot, size] : live)
        pool::deallocate(slot, size);
    EXPECT_LE(pool::chunkBytes(), before + std::size(sizes) * pool::ChunkBytes)
        << "built with " << built << " bytes of chunks";
}

// Level after level, each built while the one before is still alive, then the old one freed:
// the chunks held between levels stay what two levels' boundaries cost, however many levels
// come and go (the chunk a build ends in, shared with the next one, must not pile up).
TEST(ObjectPool, ChunksHeldStayFlatOverManyRebuilds) {
    const size_t sizes[] = {64, 160};
    auto build = [&] {
        std::vector<std::pair<void*, size_t>> level;
        for (int i = 0; i < 3000; ++i)
            for (size_t size : sizes)
                level.emplace_back(pool::allocate(size), size);
        return level;
    };
    auto free = [](std::vector<std::pair<void*, size_t>>& level) {
        for (auto& [slot, size] : level)
            pool::deallocate(slot, size);
        level.clear();
    };
    auto current = build();
    size_t afterTwo = 0;
    for (int change = 1; change <= 30; ++change) {
        auto next = build();
        free(current);
        current = std::move(next);
        if (change == 2) afterTwo = pool::chunkBytes();
    }
    EXPECT_LE(pool::chunkBytes(), afterTwo + std::size(sizes) * pool::ChunkBytes);
    free(current);
}

// A destroyed component's memory comes back at once, Refs or not; the next component may
// take the same memory, and a Ref to the old one must still read empty, never the newcomer.
TEST(ObjectPool, SlotOfADestroyedComponentReturnsAtOnceAndItsRefsNeverReadTheNewcomer) {
    struct Block : Component {
        int hits = 0;
    };
    Engine engine(corvel::test::quietEngine());
    const size_t before = pool::slotsInUse();
    SceneObject& first = engine.createObject("first");
    first.addComponent<Block>();
    Ref<Block> oldBlock(first.getComponent<Block>());
    Ref<SceneObject> oldObject(&first);
    engine.destroy(first);
    engine.runFrame();
    EXPECT_FALSE(oldBlock);
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(pool::slotsInUse(), before) << "the Refs hold no memory of what they named";

    SceneObject& second = engine.createObject("second");
    Block& newBlock = second.addComponent<Block>();
    newBlock.hits = 3;
    EXPECT_FALSE(oldBlock) << "the old Ref must not read the newcomer";
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(Ref<Block>(&newBlock)->hits, 3);
    engine.destroy(second);
    engine.runFrame();
    EXPECT_EQ(pool::slotsInUse(), before);
}

// A level torn down and built again many times returns every slot it took.
TEST(ObjectPool, RebuiltLevelsTakeNoMoreSlotsThanOne) {
    std::vector<std::string> journal;
    Engine engine(corvel::test::quietEngine());
    const Template& block = engine.templates().add("block", [&](SceneObject& root) {
        root.addComponent<corvel::test::Recorder>(journal, "b", TickNone);
        root.createChild("face").addComponent<corvel::test::Recorder>(journal, "f", TickNone);
    });
    SceneObject& grid = engine.createObject("grid");
    size_t afterFirst = 0;
    for (int level = 0; level < 4; ++level) {
        std::vector<Ref<SceneObject>> blocks;
        for (int i = 0; i < 500; ++i)
            blocks.emplace_back(&engine.instantiate(block, {}, 0, &grid));
        engine.runFrame();
        if (level == 0) afterFirst = pool::slotsInUse();
        EXPECT_EQ(pool::slotsInUse(), afterFirst);
        for (auto& b : blocks)
            engine.destroy(*b);
        engine.runFrame();
        for (auto& b : blocks)
            EXPECT_FALSE(b);
    }
    EXPECT_EQ(grid.transform().childCount(), 0);
}
