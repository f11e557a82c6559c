/*
 * Steps an engine frame by frame and checks when each kind of wait lets a coroutine go on. Host is
 * a component whose routines write to its log; a test starts one with startRoutine(), advances
 * frames with run() or runFrame(), then compares the log with the expected entries. startRoutine()
 * runs the body up to its first wait before returning, and the later parts run inside the engine's
 * frames. The remaining tests cover awaiting a child routine, the ways a routine can end early,
 * and who owns the state behind an awaited condition.
 */
#include "platform/core/Log.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
struct Host : Component {
    std::vector<std::string> log;
    Routine waits() {
        log.push_back("begin");
        co_await nextFrame();
        // The entries carry the frame count at which a wait ended, so the log shows timing as well
        // as order.
        log.push_back("frame " + std::to_string(engine().time().frameCount));
        co_await waitSeconds(0.5);
        log.push_back("scaled " + std::to_string(engine().time().frameCount));
        co_await waitSecondsRealtime(0.25);
        log.push_back("real " + std::to_string(engine().time().frameCount));
        co_await endOfFrame();
        log.push_back("eof");
    }
    Routine child() {
        log.push_back("child begin");
        co_await waitSeconds(0.1);
        log.push_back("child end");
    }
    Routine parent() {
        // The child is awaited directly, without startRoutine(), so its waits depend on the engine
        // that runs this routine.
        co_await child();
        log.push_back("parent after child");
    }
    // Has no end of its own, so only a stop from outside can finish it.
    Routine forever() {
        for (;;) {
            log.push_back("tick");
            co_await nextFrame();
        }
    }
};
} // namespace

TEST(Routine, WaitsForFramesTimesAndEndOfFrame) {
    Engine engine(corvel::test::quietEngine());
    Host& host = engine.createObject("host").addComponent<Host>();
    engine.runFrame(); // frame 1
    host.startRoutine(host.waits());
    EXPECT_EQ(host.log, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
    // The real-time wait of 0.25 s takes 15 frames, from 32 to 47. Sixty more frames end at frame
    // 61, past the last wait.
    engine.run(60);
    ASSERT_EQ(host.log.size(), 5u);
    EXPECT_EQ(host.log[1], "frame 2");
    EXPECT_EQ(host.log[2], "scaled 32"); // 0.5 s at 60 frames a second
    EXPECT_EQ(host.log[3], "real 47");
    EXPECT_EQ(host.log[4], "eof");
}

TEST(Routine, TimeScaleSlowsScaledWaitsOnly) {
    Engine engine(corvel::test::quietEngine());
    // At half scale a frame of 1/60 s adds 1/120 s of scaled time, so 0.5 s takes 60 frames
    // instead of 30. The real wait ends first although it starts second.
    engine.time().timeScale = 0.5f;
    Host& host = engine.createObject("host").addComponent<Host>();
    // The lambda is a named local because a coroutine reads its captures from the closure object.
    // If the closure were a temporary, they would dangle after the first wait.
    auto scaled = [&]() -> Routine {
        co_await waitSeconds(0.5);
        host.log.push_back("scaled " + std::to_string(engine.time().frameCount));
    };
    auto real = [&]() -> Routine {
        co_await waitSecondsRealtime(0.5);
        host.log.push_back("real " + std::to_string(engine.time().frameCount));
    };
    host.startRoutine(scaled());
    host.startRoutine(real());
    engine.run(70);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real 30", "scaled 60"}));
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
    Engine engine(corvel::test::quietEngine());
    Host& host = engine.createObject("host").addComponent<Host>();
    RoutineHandle h = host.startRoutine(host.parent());
    EXPECT_TRUE(h.isRunning());
    // The child's 0.1 s is 6 frames, so ten are enough for it to end and for the parent to go on.
    engine.run(10);
    EXPECT_EQ(host.log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
    EXPECT_FALSE(h.isRunning());
}

TEST(Routine, AnAwaitedRoutineRunsOnItsParentsEngine) {
    Engine engine(corvel::test::quietEngine());
    Host& host = engine.createObject("host").addComponent<Host>();
    Engine other(corvel::test::quietEngine()); // now the current engine, never run
    host.startRoutine(host.parent());
    // If the child's wait were registered with the current engine, which runs no frames, the log
    // would stop at "child begin".
    engine.run(10);
    EXPECT_EQ(host.log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
}

TEST(Routine, StoppedWhenItsObjectIsDeactivatedOrDestroyed) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& o = engine.createObject("host");
    Host& host = o.addComponent<Host>();
    RoutineHandle h = host.startRoutine(host.forever());
    engine.run(2);
    // Deactivation stops the routine at once: the handle is checked before another frame runs.
    o.setActive(false);
    EXPECT_FALSE(h.isRunning());
    size_t ticks = host.log.size();
    engine.run(3);
    EXPECT_EQ(host.log.size(), ticks);

    o.setActive(true);
    RoutineHandle again = host.startRoutine(host.forever());
    engine.destroy(o);
    // The component goes with its object in this frame, so what follows reads the handle and the
    // engine's count, not host.
    engine.runFrame();
    EXPECT_FALSE(again.isRunning());
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
    Engine engine(corvel::test::quietEngine());
    SceneObject& o = engine.createObject("host");
    Host& host = o.addComponent<Host>();
    auto selfStop = [&]() -> Routine {
        co_await nextFrame();
        o.setActive(false);
        host.log.push_back("after deactivate"); // still runs up to the next wait
        co_await nextFrame();
        host.log.push_back("never");
    };
    host.startRoutine(selfStop());
    // The first frame logs the entry. The other three give a routine that was not stopped the
    // chance to log "never".
    engine.run(4);
    EXPECT_EQ(host.log, std::vector<std::string>{"after deactivate"});
}

TEST(Routine, WaitUntilAndStopByHandle) {
    Engine engine(corvel::test::quietEngine());
    Host& host = engine.createObject("host").addComponent<Host>();
    bool flag = false;
    auto waiter = [&]() -> Routine {
        co_await waitUntil([&] { return flag; });
        host.log.push_back("released");
    };
    host.startRoutine(waiter());
    engine.run(3);
    EXPECT_TRUE(host.log.empty());
    flag = true;
    engine.runFrame();
    EXPECT_EQ(host.log, std::vector<std::string>{"released"});

    RoutineHandle h = host.startRoutine(host.forever());
    host.stopRoutine(h);
    engine.run(2);
    EXPECT_EQ(host.log.size(), 2u); // "released", one "tick" before the stop
}

TEST(Routine, AnErrorInsideARoutineIsLoggedAndEndsIt) {
    Engine engine(corvel::test::quietEngine());
    LogCapture capture;
    Host& host = engine.createObject("host").addComponent<Host>();
    // Throws after a wait, so the exception arises inside run() and not inside startRoutine().
    auto failing = []() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    RoutineHandle h = host.startRoutine(failing());
    engine.run(2);
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "boom"));
}

TEST(Routine, AwaitedConditionsMayOwnStateThroughANamedLocalOrAnOrdinaryFunction) {
    Engine engine(corvel::test::quietEngine());
    Host& host = engine.createObject("host").addComponent<Host>();
    auto flag = std::make_shared<bool>(false);
    auto owning = [](std::shared_ptr<bool> f) { return waitUntilOwning([f] { return *f; }); };
    // The shared pointer is a parameter because parameters are copied into the coroutine's frame,
    // so each waiter holds its own reference until it ends.
    auto waiter = [&host, &owning](std::shared_ptr<bool> f, bool named) -> Routine {
        if (named) {
            // A named local lives in the coroutine's frame and so stays valid while the routine is
            // suspended on it.
            auto condition = [f] { return *f; };
            co_await waitUntil(condition);
        } else
            co_await owning(f);
        host.log.push_back(named ? "named" : "owning");
    };
    host.startRoutine(waiter(flag, true));
    host.startRoutine(waiter(flag, false));
    engine.run(2);
    *flag = true;
    engine.run(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"named", "owning"}));
    // A count of 1 leaves only the test's own pointer: the parameters and the conditions' copies
    // are gone.
    EXPECT_EQ(flag.use_count(), 1) << "the finished waits released what they held";
}
