// The shared assets: integer variables and their ratio, component lists, signals and the
// listenable property, including changes made from inside their own notifications.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "shared/ActionEvent.h"
#include "shared/IntVariable.h"
#include "shared/IntVariableRatio.h"
#include "shared/ListAsset.h"
#include "shared/ListenableProperty.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Game;

// Each test builds one shared asset, hangs listeners on it that write to a local log or counter,
// and compares the result with an exact expectation, so order and repetition count as much as
// values. The integer variable passes its new value on at Set and Add, while ListenableProperty
// compares first and stays quiet on an equal value. Some listeners change the asset, or remove
// themselves, while it is still notifying; there the log shows how a nested notification is
// ordered inside the outer one.
TEST(IntVariable, AddAndSetNotifyWithTheNewValueEvenWhenUnchanged) {
    IntVariable v(5);
    std::vector<int> heard;
    v.onValueChanged.add([&](int value) { heard.push_back(value); });
    v.Set(5);
    v.Add();
    v.Add(-10);
    v.Set(INT_MAX);
    v.Add(1); // plain 32-bit addition wraps
    EXPECT_EQ(heard, (std::vector<int>{5, 6, -4, INT_MAX, INT_MIN}));
    EXPECT_EQ(v.runtimeValue, INT_MIN);
    EXPECT_EQ(v.initialValue, 5) << "the live value is never written back";
}

TEST(IntVariable, LoadingResetsTheLiveValueSilently) {
    IntVariable v;
    v.initialValue = 3;
    int calls = 0;
    v.onValueChanged.add([&](int) { ++calls; });
    v.Set(40);
    v.OnBeforeSerialize();
    EXPECT_EQ(v.runtimeValue, 40);
    // Loading copies 3 from initialValue over the live 40 and calls no listener, so the one call
    // counted below is the one from Set(40).
    v.OnAfterDeserialize();
    EXPECT_EQ(v.runtimeValue, 3);
    EXPECT_EQ(calls, 1);
}

TEST(IntVariable, ListenersRunInOrderTwiceIfAddedTwiceAndMayChangeTheValueAgain) {
    IntVariable score;
    std::vector<std::string> log;
    struct Bar {
        std::vector<std::string>* log;
        void onScore(int v) { log->push_back("bar" + std::to_string(v)); }
    } bar{&log};
    // The first listener caps the score from inside the notification: the nested change is
    // delivered to everyone at once, inside the outer call, before the outer one goes on.
    score.onValueChanged.add([&](int v) {
        log.push_back("cap" + std::to_string(v));
        // The condition also ends the recursion: the nested Set(10) runs this listener again with
        // 10, which fails v > 10.
        if (v > 10) score.Set(10);
    });
    score.onValueChanged.add(&bar, &Bar::onScore);
    score.onValueChanged.add(&bar, &Bar::onScore);
    score.Set(12);
    // Set(12) logs cap12, then the nested Set(10) runs through all three registrations. The outer
    // pass goes on with the 12 it started with, so the bars hear 12 last although the variable
    // already holds 10.
    EXPECT_EQ(log, (std::vector<std::string>{"cap12", "cap10", "bar10", "bar10", "bar12", "bar12"}));
    EXPECT_EQ(score.runtimeValue, 10);

    log.clear();
    score.onValueChanged.remove(&bar, &Bar::onScore); // one removal, one registration
    score.Add();
    EXPECT_EQ(log, (std::vector<std::string>{"cap11", "cap10", "bar10", "bar11"}));
}

TEST(IntVariableRatio, PlainFloatDivision) {
    auto top = std::make_shared<IntVariable>(3);
    auto bottom = std::make_shared<IntVariable>(4);
    IntVariableRatio ratio(top, bottom);
    EXPECT_FLOAT_EQ(ratio.GetRatio(), 0.75f);
    bottom->Set(0);
    EXPECT_EQ(ratio.GetRatio(), INFINITY);
    top->Set(-2);
    EXPECT_EQ(ratio.GetRatio(), -INFINITY);
    top->Set(0);
    EXPECT_TRUE(std::isnan(ratio.GetRatio()));
    // A float has 24 significant bits, so 2^24 + 1 has no exact form and rounds to 16777216 before
    // the division by 1.
    top->Set(16777217); // converted to float before dividing
    bottom->Set(1);
    EXPECT_EQ(ratio.GetRatio(), 16777216.0f);
    EXPECT_TRUE(std::isnan(IntVariableRatio().GetRatio())) << "unwired variables read as 0";
}

namespace {
class Marker : public platform::Component {};
} // namespace

TEST(ListAsset, AddRemoveFirstOccurrenceAndGoneComponents) {
    platform::Engine engine;
    Marker& a = engine.createObject("a").addComponent<Marker>();
    Marker& b = engine.createObject("b").addComponent<Marker>();
    ListAsset<Marker> list;
    EXPECT_EQ(list.count(), 0);
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    ASSERT_EQ(list.count(), 3);
    // The list a, b, a becomes b, a: the later duplicate stays and moves down one index.
    list.Remove(&a);
    EXPECT_EQ(list.Item(0), &b);
    EXPECT_EQ(list[1], &a);
    list.Remove(&b);
    list.Remove(&b); // not there: nothing happens
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.Item(5), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);

    // Destruction completes in the frame run below. The slot is kept, so count() still includes it
    // and callers have to check what Item returns for null.
    engine.destroy(a.sceneObject());
    engine.runFrame();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.Item(0), nullptr) << "a destroyed component reads as absent, never dangling";
    list.Clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(ActionEvent, RaiseWithoutListenersAndSelfRemovalDuringRaise) {
    ActionEvent press;
    press.Raise(); // no listener: nothing happens
    std::vector<std::string> log;
    // Declared ahead of the listener because the lambda captures it by reference: the id is known
    // once add returns, which is before the first Raise with this listener reads it.
    uint64_t once = 0;
    once = press.Event.add([&] {
        log.push_back("once");
        press.Event.remove(once);
    });
    press.Event.add([&] { log.push_back("always"); });
    press.Raise();
    press.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "always", "always"}));
}

TEST(ListenableProperty, OnlyARealChangeNotifies) {
    std::vector<std::string> log;
    Utils::ListenableProperty<std::string> name("a",
                                                [&](const std::string& v) { log.push_back("first:" + v); });
    EXPECT_TRUE(log.empty()) << "construction does not notify";
    uint64_t second = name.AddListener([&](const std::string& v) { log.push_back("second:" + v); });
    name = "a";
    EXPECT_TRUE(log.empty());
    name = "b";
    EXPECT_EQ(log, (std::vector<std::string>{"first:b", "second:b"}));
    EXPECT_EQ(static_cast<const std::string&>(name), "b");

    log.clear();
    name.RemoveListener(second);
    name = "c";
    EXPECT_EQ(log, (std::vector<std::string>{"first:c"}));
    name.RemoveAllListeners();
    name = "d";
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(name.value(), "d");

    Utils::ListenableProperty<int> silent(1); // no callback at all
    silent = 2;
    EXPECT_EQ(silent.value(), 2);
}

TEST(ListenableProperty, ListenerSettingTheValueAgainLeavesLaterListenersTheirValue) {
    std::vector<int> log;
    Utils::ListenableProperty<int> level(0);
    level.AddListener([&](const int& v) {
        log.push_back(v);
        if (v < 0) level = 0; // clamp from inside the notification
    });
    level.AddListener([&](const int& v) { log.push_back(100 + v); });
    level = -5;
    // The nested 0 reaches both listeners first, giving 0 and 100; the outer pass then hands its
    // own -5 to the second one, giving 95.
    EXPECT_EQ(log, (std::vector<int>{-5, 0, 100, 95}));
    EXPECT_EQ(level.value(), 0);
}
