// A spawner's list: copies share one list until one of them changes, and then that one alone
// holds the change; whatever the copies do, the others keep their entries.
#include "gameplay/TemplateInstance.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Game::TemplateInstance;
using Game::TemplateInstanceList;

TemplateInstance entry(float chance) {
    TemplateInstance e;
    e.random = chance;
    return e;
}

TEST(TemplateInstanceList, CopiesShareUntilOneIsEditedWhichThenHoldsItsOwn) {
    TemplateInstanceList original;
    original.push_back(entry(10));
    original.push_back(entry(20));
    TemplateInstanceList a = original, b = original;
    EXPECT_EQ(&a[0], &original[0]) << "a copy is the same list";

    a.edit(1).random = 99;
    EXPECT_NE(&a[0], &original[0]);
    EXPECT_EQ(a[1].random, 99);
    EXPECT_EQ(original[1].random, 20);
    EXPECT_EQ(b[1].random, 20);
    EXPECT_EQ(&b[0], &original[0]);

    const TemplateInstance* own = &a[0];
    a.edit(0).random = 5;
    EXPECT_EQ(&a[0], own) << "a list held once is changed in place";

    // The last holders leave in any order; the list each one saw stays whole until then.
    original = TemplateInstanceList{};
    EXPECT_TRUE(original.empty());
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].random, 10);
    b.push_back(entry(30));
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(a.size(), 2u);

    // A list made after others are gone holds its own entries alone.
    for (int i = 0; i < 3; ++i) {
        TemplateInstanceList gone;
        gone.push_back(entry(7));
        gone.push_back(entry(8));
    }
    TemplateInstanceList fresh;
    fresh.push_back(entry(9));
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].random, 9);
    EXPECT_EQ(b[2].random, 30);
}

TEST(TemplateInstanceList, AssignmentMovesAndClearsLeaveEveryHolderConsistent) {
    TemplateInstanceList list;
    list.push_back(entry(1));
    TemplateInstanceList copy = list;

    const TemplateInstanceList& same = list;
    list = same; // assignment to itself keeps the entries
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].random, 1);

    TemplateInstanceList moved = std::move(list);
    EXPECT_TRUE(list.empty()); // a moved-from list is empty and usable
    list.push_back(entry(2));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].random, 2);
    EXPECT_EQ(&moved[0], &copy[0]) << "moving keeps sharing";

    copy.clear();
    EXPECT_TRUE(copy.empty());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].random, 1);
    moved = list;
    EXPECT_EQ(&moved[0], &list[0]);
    moved.edit(0).random = 3;
    EXPECT_EQ(list[0].random, 2);

    size_t seen = 0;
    for (const TemplateInstance& e : TemplateInstanceList{})
        seen += e.random > 0 ? 1 : 0;
    EXPECT_EQ(seen, 0u) << "an empty list walks nothing";
}

} // namespace
