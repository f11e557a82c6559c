/*
 * Tests the ads debug overlay by running a real engine without a window and comparing the
 * rectangles it draws with computed ones. Each test builds an Overlay, gives AdsManager an agent
 * if it needs one, presses rows through pointer events, and then reads the rectangles, the HUD's
 * flags and the captured log. Drawing happens per frame, so after a change of agent or state a
 * test has to run a frame before it looks at the rows again.
 */
#include "tests/ads/AdsTestSupport.h"

#include "ads/AdsManagerHUD.h"
#include "ads/EditorAdAgent.h"
#include "ads/EditorAgentInterstitial.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace AdsManagement;
using platform::Rect;

namespace {

// A headless engine with the debug GUI and the overlay on an object; presses are real
// pointer events at the centre of a drawn row.
struct Overlay {
    // Members are destroyed in reverse order, so the engine goes first while the log capture and
    // this reset are still alive. gui and hud point into the engine and are valid only as long as
    // it is.
    corvel::test::AdsStateReset reset;
    platform::LogCapture log;
    platform::Engine engine;
    platform::ImmediateGui* gui = nullptr;
    AdsManagerHUD* hud = nullptr;
    explicit Overlay(int width = 1080, int height = 1920) : engine(options(width, height)) {
        EditorAdAgent::resetClassState();
        engine.addSystem<platform::UISystem>(engine);
        gui = &engine.addSystem<platform::ImmediateGui>(engine);
        hud = &engine.createObject("AdsManagerHUD").addComponent<AdsManagerHUD>();
        // Gives rows() something to return before a test runs any frame of its own.
        engine.runFrame();
    }
    ~Overlay() { EditorAdAgent::resetClassState(); }
    static platform::EngineOptions options(int width, int height) {
        platform::EngineOptions o;
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }
    std::vector<Rect> rows() const { return gui->drawnRects(); }
    void press(const Rect& r) {
        const float height = static_cast<float>(engine.options().screenHeight);
        // Rectangles count y from the top, pointers from the bottom. The first row at 1080x1920 is
        // 128 high and starts at 10, so its centre is pressed at (540, 1846).
        const platform::Vector2 at{r.x + r.width / 2, height - (r.y + r.height / 2)};
        // Down and up go into separate frames, so the GUI sees a press and then a release.
        engine.queuePointer({0, platform::PointerPhase::Down, at});
        engine.runFrame();
        engine.queuePointer({0, platform::PointerPhase::Up, at});
        engine.runFrame();
    }
    void runSeconds(double seconds) {
        const double end = engine.time().time + seconds;
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        while (engine.time().time < end - 1e-6)
            engine.runFrame();
    }
};

// The expected rows, with a margin of 10 and gaps of 5: at height 128 they start at y 10, 143, 276
// and 409.
std::vector<Rect> column(float width, float height, int count) {
    std::vector<Rect> out;
    for (int i = 0; i < count; ++i)
        out.push_back({10, 10 + static_cast<float>(i) * (height + 5), width - 20, height});
    return out;
}

} // namespace

TEST(AdsManagerHUD, LayoutFollowsTheScreenWithFullWidthRowsFromTheTop) {
    struct Case {
        int width, height;
        float rowHeight; // max(width, height) / 15, whole pixels
    };
    // Covers portrait, landscape, square, and sides that do not divide evenly: 1024 / 15 is 68.27
    // and gives 68, 500 / 15 gives 33.
    for (const Case& c :
         {Case{1080, 1920, 128}, Case{1920, 1080, 128}, Case{768, 1024, 68}, Case{500, 500, 33}}) {
        Overlay o(c.width, c.height);
        corvel::test::ScriptedNetwork network;
        AdsManager::SetAgent(&network);
        o.engine.runFrame();
        EXPECT_EQ(o.hud->elemHeight, static_cast<int>(c.rowHeight));
        EXPECT_EQ(o.hud->elementWidth, c.width - 20);
        EXPECT_EQ(o.rows(), column(static_cast<float>(c.width), c.rowHeight, 4))
            << c.width << "x" << c.height;
        // ypos ends one step past the last row: 10 + 4 * 133 = 542 for a row height of 128.
        EXPECT_EQ(o.hud->ypos, 10 + 4 * (static_cast<int>(c.rowHeight) + 5));
    }
}

TEST(AdsManagerHUD, AgentlessFacadeShowsOnlyInitializeAndItsPressChangesNothing) {
    Overlay o;
    ASSERT_EQ(o.rows(), column(1080, 128, 1));
    o.press(o.rows()[0]);
    o.engine.runFrame();
    EXPECT_EQ(o.rows(), column(1080, 128, 1)) << "Initialize does nothing without an agent";
}

TEST(AdsManagerHUD, ShowButtonsLogWhatTheFacadeReports) {
    Overlay o;
    corvel::test::ScriptedNetwork network;
    AdsManager::SetAgent(&network); // not initialised: the buttons are still there
    o.engine.runFrame();
    ASSERT_EQ(o.rows().size(), 4u);
    o.press(o.rows()[0]); // Show Interstitial
    EXPECT_TRUE(o.hud->isVideoLoading);
    o.engine.runFrame(); // the click came in the last pass; this one draws what follows it
    EXPECT_EQ(o.rows(), (std::vector<Rect>{{0, 0, 1080, 1920}})) << "LOADING over the whole screen";
    // The scripted network reports only what the test tells it to, so the loading state lasts
    // until this call.
    network.interstitial(InterstitialEvent::Failed);
    EXPECT_TRUE(o.log.contains("Interstitial Failed"));
    EXPECT_FALSE(o.hud->isVideoLoading);
    o.engine.runFrame();
    o.press(o.rows()[1]); // Show Rewarded Video
    for (RewardedVideoEvent e :
         {RewardedVideoEvent::Opened, RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed})
        network.rewarded(e);
    for (const char* line : {"Rewarded video Opened", "Rewarded video Rewarded", "Rewarded video Closed"})
        EXPECT_TRUE(o.log.contains(line)) << line;
    EXPECT_FALSE(o.hud->isVideoLoading);
    EXPECT_FALSE(o.hud->isVideoDisplaying);
    o.engine.runFrame();
    // Row 2 is pressed twice: first it shows the banner, then, with the list down to three rows,
    // the same position hides it.
    o.press(o.rows()[2]); // Show Banner: the banner is up, so one "Hide banner" row replaces two
    o.engine.runFrame();
    EXPECT_EQ(o.rows(), column(1080, 128, 3));
    o.press(o.rows()[2]);
    o.engine.runFrame();
    EXPECT_EQ(o.rows().size(), 4u);
}

TEST(AdsManagerHUD, StepsAsideWhileASimulatedAdIsUp) {
    Overlay o;
    o.engine.templates().add("EditorIniterstitial", [](platform::SceneObject& root) {
        root.addComponent<EditorAgentInterstitial>();
    });
    EditorAdAgent& agent = EditorAdAgent::singleton();
    AdsManager::SetAgent(&agent);
    o.engine.runFrame();
    o.press(o.rows()[0]);
    // Runs on engine time, not the wall clock, to give the simulated ad time to open.
    o.runSeconds(0.6);
    EXPECT_TRUE(o.log.contains("Interstitial Opened"));
    EXPECT_TRUE(o.rows().empty()) << "nothing drawn over the simulated ad, nothing taken from it";
    // Closes the ad through its component, since the overlay has no rows to press now; the next
    // frame brings its four rows back.
    agent.currentInterstitial()->getComponent<EditorAgentInterstitial>()->OnClickClose();
    o.engine.runFrame();
    EXPECT_TRUE(o.log.contains("Interstitial Closed"));
    EXPECT_EQ(o.rows().size(), 4u);
}
