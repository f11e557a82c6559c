#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Event;

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void onValue(int v) { log->push_back(name + std::to_string(v)); }
};
} // namespace

TEST(Event, SubscriptionOrderDoubleRegistrationAndSingleRemoval) {
    std::vector<std::string> log;
    Event<int> ev;
    Listener a{&log, "a"}, b{&log, "b"};
    ev.add(&a, &Listener::onValue);
    ev.add(&b, &Listener::onValue);
    ev.add(&a, &Listener::onValue); // twice registered runs twice
    ev.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // The registrations were a, b, a. Dropping the latest a leaves a, b, so the next raise gives
    // "a2", "b2"; dropping the first would give "b2", "a2".
    ev.remove(&a, &Listener::onValue); // takes out one registration, the latest
    ev.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    ev.remove(&a, &Listener::onValue);
    ev.remove(&a, &Listener::onValue); // removing what is not there is harmless
    log.clear();
    ev.raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b3"}));
}

TEST(Event, ChangesDuringARaise) {
    std::vector<std::string> log;
    Event<> ev;
    // Captured by reference because add returns the number only after the lambda is built; the
    // lambda reads both numbers later, during the raise.
    uint64_t self = 0, victim = 0;
    self = ev.add([&] {
        log.push_back("self");
        ev.remove(self);   // removes itself
        ev.remove(victim); // and one that has not run yet
        // A listener added during a raise waits for the next one, so "late" is missing from the
        // first log.
        ev.add([&] { log.push_back("late"); });
    });
    victim = ev.add([&] { log.push_back("victim"); });
    ev.add([&] { log.push_back("third"); });
    ev.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "third"}));
    log.clear();
    ev.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"third", "late"}));
}

// A raise inside a raise runs over the listeners there are when it starts, those the outer
// raise saw added included; listeners that one adds (enough to move any list) wait for the
// next raise, and the outer raise carries on over the ones it started with.
TEST(Event, ARaiseInsideARaiseSeesWhatWasAddedBeforeIt) {
    std::vector<std::string> log;
    Event<int> ev;
    ev.add([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v != 1) return;
        ev.add([&](int w) {
            log.push_back("late" + std::to_string(w));
            if (w == 2)
                for (int i = 0; i < 8; ++i)
                    ev.add([&log, i](int x) { log.push_back("x" + std::to_string(i) + std::to_string(x)); });
        });
        ev.raise(2);
    });
    ev.add([&](int v) { log.push_back("b" + std::to_string(v)); });
    ev.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "late2", "b1"}));
    EXPECT_EQ(ev.listenerCount(), 11);
    log.clear();
    ev.raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3", "late3", "x03", "x13", "x23", "x33", "x43", "x53",
                                             "x63", "x73"}));
}

TEST(Event, ScopedSubscriptionLeavesWithItsOwnerAndSurvivesTheEvent) {
    int calls = 0;
    auto ev = std::make_unique<Event<>>();
    {
        platform::Subscription s = ev->subscribe([&] { ++calls; });
        ev->raise();
        EXPECT_TRUE(ev->hasListeners());
    }
    ev->raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ev->hasListeners());
    platform::Subscription outlives = ev->subscribe([&] { ++calls; });
    ev.reset();
    outlives.reset(); // the event is gone: nothing to do, no crash
    EXPECT_FALSE(outlives.active());
}

// A listener may destroy its event, or reset it by assigning a fresh one: the raise under way
// finishes over the listeners it started with, and the old list goes when it ends.
TEST(Event, ListenerMayDestroyOrReplaceItsEventDuringARaise) {
    struct Case {
        const char* what;
        bool destroy; // else a fresh event is assigned
    };
    for (const Case& c : {Case{"destroyed", true}, Case{"replaced", false}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto ev = std::make_unique<Event<int>>();
        platform::Subscription later;
        ev->add([&](int v) {
            log.push_back("first" + std::to_string(v));
            if (c.destroy)
                ev.reset();
            else
                *ev = Event<int>();
        });
        later = ev->subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
        ev->raise(1);
        EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
        EXPECT_FALSE(later.active()) << "the old list is gone once its last raise ended";
        later.reset();
        if (!ev) continue;
        EXPECT_FALSE(ev->hasListeners());
        log.clear();
        ev->raise(2);
        EXPECT_TRUE(log.empty());
    }
}

// A function object is kept by its listener and goes with it: at once when removed outside a
// raise, only once the raise has ended when it removes itself (it is still running), and with
// the event or its clearing. Member-function listeners and function objects do not mix up.
TEST(Event, FunctionObjectsLiveAsLongAsTheirListener) {
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    {
        Event<> ev;
        const uint64_t id = ev.add([token] {});
        ev.remove(id);
        EXPECT_EQ(watch.use_count(), 1) << "released when removed";
    }
    {
        Event<> ev;
        uint64_t self = 0;
        self = ev.add([&ev, &self, token] {
            ev.remove(self);
            EXPECT_EQ(*token, 0) << "still alive while it runs";
            ++*token;
        });
        ev.raise();
        EXPECT_EQ(watch.use_count(), 1) << "released once the raise ended";
        EXPECT_FALSE(ev.hasListeners());
    }
    {
        auto ev = std::make_unique<Event<>>();
        ev->add([token] {});
        ev->add([token] {});
        EXPECT_EQ(watch.use_count(), 3);
        ev->clear();
        EXPECT_EQ(watch.use_count(), 1) << "released by clear";
        ev->add([token] {});
        ev.reset();
        EXPECT_EQ(watch.use_count(), 1) << "released with the event";
    }
    std::vector<std::string> log;
    Event<int> ev;
    Listener a{&log, "a"};
    ev.add([&](int v) { log.push_back("fn" + std::to_string(v)); });
    ev.add(&a, &Listener::onValue);
    ev.remove(&a, &Listener::onValue);
    ev.remove(&a, &Listener::onValue);
    ev.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"fn1"})) << "a member removal takes no function object";
}
