// The frame loop and the screen it draws on, through core's own interface: a recording screen
// stands in for the display, so the frame's part of the contract holds without any pixels.
#include "tests/support/EngineTestSupport.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;

using Calls = std::vector<std::string>;

// Records what the frame loop asks of it and reports the events it was given, once.
class RecordingScreen final : public Screen {
public:
    RecordingScreen(bool window, Calls& calls) : m_window(window), m_calls(calls) {}
    bool isWindow() const override { return m_window; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    ScreenEvents pumpEvents() override {
        m_calls.push_back("pump");
        // The exchange hands over the pending events and leaves an empty set, so a test must fill
        // pending again before each frame that should see events.
        return std::exchange(pending, {});
    }
    void clear(Color) override { m_calls.push_back("clear"); }
    bool saveScreenshot(const std::filesystem::path& path) override {
        // Only the file name is recorded, so the expectation does not depend on the directory the
        // engine passes. No file is written.
        m_calls.push_back("save " + path.filename().string());
        return savesWork;
    }
    void present() override { m_calls.push_back("present"); }
    void resize(int width, int height) {
        m_width = width;
        m_height = height;
        // The new size is stored before the event is raised, so a listener that asks for the width
        // or height gets the new values.
        onSizeChanged.raise(width, height);
    }

    ScreenEvents pending;
    bool savesWork = true;

private:
    bool m_window;
    // A reference to the test's list, shared with DrawingSystem so that screen calls and drawing
    // land in one sequence. The list must outlive both.
    Calls& m_calls;
    int m_width = 300, m_height = 200;
};

// Stands in for whatever draws the scene: it adds "draw" to the shared list and tells the frame
// loop whether a clear is needed first.
class DrawingSystem final : public EngineSystem {
public:
    DrawingSystem(Calls& calls, bool covers) : m_calls(calls), m_covers(covers) {}
    void render() override { m_calls.push_back("draw"); }
    bool coversScreen() const override { return m_covers; }

private:
    Calls& m_calls;
    bool m_covers;
};

// An engine whose options open a recording screen, kept as one of its services.
struct ScreenEngine {
    // The order of these members matters. Building the engine runs openScreen, which uses calls
    // and sets screen, so both must be initialised before it; a later initialiser would reset
    // screen to null. On teardown the engine goes first, while calls still exists.
    Calls calls;
    RecordingScreen* screen = nullptr;
    Engine engine;

    explicit ScreenEngine(bool window)
        : engine([&] {
              EngineOptions o;
              o.headless = false; // a window is asked for; the screen opened has the last word
              o.screenWidth = 1080;
              o.screenHeight = 1920;
              o.openScreen = [this, window](Engine& e) -> Screen* {
                  screen = &e.shareService(std::make_shared<RecordingScreen>(window, calls));
                  return screen;
              };
              return o;
          }()) {}
};

TEST(Screen, EachFrameDrawnOnTheScreenIsClearedDrawnSavedWhenAskedAndPresented) {
    struct Case {
        const char* name;
        bool window;
        bool covers;     // a system paints every pixel: no clear of the frame's own
        bool askRender;  // headless frames are drawn only when asked
        bool screenshot; // and a screenshot asks too
        Calls frame;
    };
    // The expected lists fix the order within a frame: events first, then the clear, the drawing,
    // the saving of a finished picture and last the present.
    const Case cases[] = {
        {"window", true, false, false, false, {"pump", "clear", "draw", "present"}},
        {"window, covered", true, true, false, false, {"pump", "draw", "present"}},
        {"headless", false, false, false, false, {"pump"}},
        {"headless, asked", false, false, true, false, {"pump", "clear", "draw", "present"}},
        {"headless, screenshot",
         false,
         false,
         false,
         true,
         {"pump", "clear", "draw", "save shot.png", "present"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenEngine s(c.window);
        s.engine.addSystem<DrawingSystem>(s.calls, c.covers);
        EXPECT_EQ(s.engine.screen(), s.screen);
        // The options ask for a window in every case, so this answer has to come from the screen's
        // isWindow().
        EXPECT_EQ(s.engine.isHeadless(), !c.window);
        if (c.askRender) s.engine.requestRender();
        if (c.screenshot) s.engine.requestScreenshot("shot.png");
        s.engine.runFrame();
        EXPECT_EQ(s.calls, c.frame);
        // The list is emptied so that the second frame is judged alone. A window draws again
        // without being asked, while a headless engine goes back to pumping events only.
        s.calls.clear();
        s.engine.runFrame();
        EXPECT_EQ(s.calls, c.window ? c.frame : Calls{"pump"}) << "a request is for one frame";
    }
}

TEST(Screen, ItsSizeAndEventsAreTheEnginesAndAFailedScreenshotIsKept) {
    std::vector<std::string> journal; // outlives the engine, whose teardown it hears
    ScreenEngine s(false);
    EXPECT_EQ(s.engine.options().screenWidth, 300) << "the screen's size, not the one asked for";
    EXPECT_EQ(s.engine.screenSize(), (Vector2{300, 200}));
    std::vector<std::pair<int, int>> sizes;
    Subscription sized = s.engine.onScreenSizeChanged.subscribe([&](int w, int h) {
        sizes.push_back({w, h});
    });
    // No frame has run yet: the size change reaches the engine and its subscribers straight from
    // the screen's event.
    s.screen->resize(200, 300);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{200, 300}}));
    EXPECT_EQ(s.engine.screenSize(), (Vector2{200, 300}));

    s.engine.createObject("listener").addComponent<corvel::test::Recorder>(journal, "c", 0u);
    std::vector<PointerPhase> pointers;
    Subscription pointed =
        s.engine.onPointer.subscribe([&](const PointerEvent& e) { pointers.push_back(e.phase); });
    s.screen->pending.pointers = {{0, PointerPhase::Down, {10, 10}}, {0, PointerPhase::Up, {10, 10}}};
    // The pause change travels with the pointer events in one pump and reaches components as a
    // pause call, which the recorder writes to the journal as "c.pause".
    s.screen->pending.pauseChange = 1;
    s.engine.runFrame();
    EXPECT_EQ(pointers, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}))
        << "heard in the frame that pumped them";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c.pause"), journal.end());
    EXPECT_FALSE(s.engine.quitRequested());
    // The frame before took the earlier events away, so this pump carries the quit request alone.
    s.screen->pending.quit = true;
    s.engine.runFrame();
    EXPECT_TRUE(s.engine.quitRequested());

    s.screen->savesWork = false;
    // The request makes the headless engine draw one frame, and the screen then reports that
    // saving failed. The path moves to the failed list and is no longer pending, so the engine
    // does not wait for it.
    s.engine.requestScreenshot("lost.png");
    s.engine.runFrame();
    // Asserted, not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(s.engine.failedScreenshots().size(), 1u);
    EXPECT_EQ(s.engine.failedScreenshots().front().filename(), "lost.png");
    EXPECT_FALSE(s.engine.screenshotPending());
}

TEST(Screen, WithoutOneTheEngineRunsOnTheSizeItWasGiven) {
    EngineOptions o = corvel::test::quietEngine();
    o.screenWidth = 640;
    o.screenHeight = 480;
    Engine engine(o);
    // A frame must also run with no screen to pump, clear or present. The size then stays as the
    // options gave it.
    engine.runFrame();
    EXPECT_EQ(engine.screen(), nullptr);
    EXPECT_EQ(engine.screenSize(), (Vector2{640, 480}));
}

} // namespace
