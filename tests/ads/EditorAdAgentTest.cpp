/*
 * Exercises the simulated ad network in a headless engine, alone and behind the facade. A request
 * goes to the agent, which builds an ad from a registered template half a second later, or a
 * banner at once, and reports through the callback it was given. The tests then press the ad's own
 * buttons by calling its component. AgentWorld supplies the engine, the templates and a journal of
 * timed reports; simulated time passes only while frames run, so the waits are frame loops.
 */
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/EngineTestSupport.h"

#include "ads/EditorAdAgent.h"
#include "ads/EditorAgentInterstitial.h"
#include "ads/EditorAgentRewardedVideo.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace AdsManagement;
using Size = EditorAdAgent::BannerSize;
using Position = EditorAdAgent::BannerPosition;

namespace {

// A headless engine of the given screen with the ten templates registered: each builds an
// object named after its resource, the two ads with their components.
struct AgentWorld {
    corvel::test::AdsStateReset reset;
    platform::Engine engine;
    std::vector<std::string> journal; // "event@seconds"
    explicit AgentWorld(int width = 1080, int height = 1920) : engine(options(width, height)) {
        EditorAdAgent::resetClassState();
        // The name is captured by value because the lambda runs later, when an ad is built and the
        // loop variable is gone.
        for (const char* name : EditorAdAgent::TemplateNames)
            engine.templates().add(name, [name](platform::SceneObject& root) {
                root.setName(name);
                // Wrapping the name in a string compares the text; two char pointers would compare
                // addresses.
                if (std::string(name) == "EditorIniterstitial") root.addComponent<EditorAgentInterstitial>();
                if (std::string(name) == "EditorRewardedVideo") root.addComponent<EditorAgentRewardedVideo>();
            });
    }
    // Runs before the members are destroyed, so the agent's static state is dropped while the
    // engine still exists.
    ~AgentWorld() { EditorAdAgent::resetClassState(); }
    static platform::EngineOptions options(int width, int height) {
        platform::EngineOptions o = corvel::test::quietEngine();
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }
    // The first call creates the agent inside the current engine, so it has to come after the
    // world is built.
    EditorAdAgent& agent() { return EditorAdAgent::singleton(); }
    void note(const std::string& what) {
        char at[32];
        std::snprintf(at, sizeof at, "@%.2f", engine.time().time);
        journal.push_back(what + at);
    }
    RewardedVideoCallback rewarded() {
        return [this](RewardedVideoEvent e) {
            // Indexed by the enumeration's value, so the order must match it: Rewarded is 2 and
            // Failed is 3 here, whereas an interstitial's Failed is 2.
            static const char* names[] = {"Opened", "Closed", "Rewarded", "Failed"};
            note(names[static_cast<int>(e)]);
        };
    }
    InterstitialCallback interstitial() {
        return [this](InterstitialEvent e) {
            static const char* names[] = {"Opened", "Closed", "Failed"};
            note(names[static_cast<int>(e)]);
        };
    }
    // Runs whole frames, so it may overshoot by up to one frame; checks on times have to allow for
    // that.
    void runSeconds(double seconds) {
        const double end = engine.time().time + seconds;
        while (engine.time().time < end - 1e-6)
            engine.runFrame();
    }
};

} // namespace

// The agent must be unique and outlive scene changes, so it sits in the persistent scene. A rival
// component takes its whole object with it, which shows after the next frame, and the first agent
// stays in charge.
TEST(EditorAdAgent, SingletonIsMadeOnceOnAnObjectThatSurvivesSceneLoads) {
    AgentWorld w;
    EditorAdAgent& agent = w.agent();
    EXPECT_EQ(&EditorAdAgent::singleton(), &agent);
    EXPECT_EQ(agent.sceneObject().name(), "EditorAdAgent");
    EXPECT_EQ(agent.sceneObject().scene(), &w.engine.persistentScene());
    // A second agent removes its own object.
    platform::SceneObject& second = w.engine.createObject("Second");
    second.addComponent<EditorAdAgent>();
    w.engine.runFrame();
    EXPECT_EQ(w.engine.find("Second"), nullptr);
    EXPECT_EQ(&EditorAdAgent::singleton(), &agent);
}

// Closing the video grants the reward and reports it before Closed; skipping reports Closed alone.
// Only the rewarded path starts the timer behind timeSinceLastRewardedVideo.
TEST(EditorAdAgent, RewardedVideoReportsInOrderHalfASecondAfterTheRequest) {
    struct Case {
        const char* what;
        bool close; // the close button; else the skip button
        std::vector<std::string> events;
        bool timerStarts;
    };
    const std::vector<Case> cases = {
        {"closed", true, {"Opened", "Rewarded", "Closed"}, true},
        {"skipped", false, {"Opened", "Closed"}, false},
    };
    for (const Case& c : cases) {
        AgentWorld w;
        EditorAdAgent& agent = w.agent();
        ASSERT_TRUE(agent.Initialize());
        w.runSeconds(1); // the request is not made at time 0
        const double requested = w.engine.time().time;
        agent.ShowRewardedVideo(w.rewarded(), "continue");
        EXPECT_TRUE(w.journal.empty()) << "not at once";
        // The two waits straddle the delay: nothing may be journalled by 0.45 seconds, and exactly
        // one report by about 0.55.
        w.runSeconds(0.45);
        EXPECT_TRUE(w.journal.empty()) << "not before half a second";
        w.runSeconds(0.1);
        ASSERT_EQ(w.journal.size(), 1u) << c.what;
        const double opened = std::stod(w.journal[0].substr(w.journal[0].find('@') + 1));
        // The ad opens on a frame boundary, so it may be one frame of 1/60 second late; the extra
        // 0.01 covers the journal's rounding to two decimals.
        EXPECT_NEAR(opened - requested, 0.5, 1.0 / 60 + 0.01) << c.what;

        platform::SceneObject* video = agent.currentRewardedVideo();
        ASSERT_NE(video, nullptr);
        auto* view = video->getComponent<EditorAgentRewardedVideo>();
        EXPECT_EQ(view->placementId(), "continue");
        if (c.close)
            view->OnClickClose();
        else
            view->OnClickSkip();
        // The agent lets go of the ad inside the click, but the object itself is gone only after
        // the next frame, which is why one runs before the search by name.
        EXPECT_EQ(agent.currentRewardedVideo(), nullptr);
        w.engine.runFrame();
        EXPECT_EQ(w.engine.find("EditorRewardedVideo"), nullptr) << "the simulated video is destroyed";

        std::vector<std::string> events;
        for (const std::string& e : w.journal)
            events.push_back(e.substr(0, e.find('@')));
        EXPECT_EQ(events, c.events) << c.what;
        // The frame run since the close has moved the clock on, so a started timer is already
        // above 0.
        if (c.timerStarts)
            EXPECT_GT(agent.timeSinceLastRewardedVideo(), 0.0f) << "counts from the close";
        else
            EXPECT_EQ(agent.timeSinceLastRewardedVideo(), -1.0f) << "a skip starts no timer";
        // The two kinds of ad keep separate timers; a video must not start the interstitial's.
        EXPECT_EQ(agent.timeSinceLastInterstitial(), -1.0f);
    }
}

// Unlike a rewarded video, an interstitial starts its timer on a plain close. The timer then
// follows engine time until ResetTimer starts the count again from 0.
TEST(EditorAdAgent, InterstitialOpensClosesAndStartsItsTimer) {
    AgentWorld w;
    EditorAdAgent& agent = w.agent();
    agent.Initialize();
    agent.ShowInterstitial(w.interstitial(), "level_end");
    w.runSeconds(0.6);
    ASSERT_NE(agent.currentInterstitial(), nullptr);
    auto* view = agent.currentInterstitial()->getComponent<EditorAgentInterstitial>();
    EXPECT_EQ(view->placementId(), "level_end");
    view->OnClickClose();
    view->OnClickClose(); // a second press on a closing ad reports nothing more
    // Exactly 0, because no frame has run since the close.
    EXPECT_EQ(agent.timeSinceLastInterstitial(), 0.0f);
    w.runSeconds(1);
    EXPECT_NEAR(agent.timeSinceLastInterstitial(), 1.0f, 1.0f / 60 + 0.01f);
    // One Opened and one Closed: the second press added nothing.
    ASSERT_EQ(w.journal.size(), 2u);
    EXPECT_EQ(w.journal[1].substr(0, 6), "Closed");
    agent.ResetTimer();
    EXPECT_EQ(agent.timeSinceLastInterstitial(), 0.0f);
}

// Two ads can be up at once when a second request comes before the first ad is closed. The agent's
// current ad is then the newer one, and a close on the older one must neither destroy the newer ad
// nor clear it as current.
TEST(EditorAdAgent, EachSimulatedAdsCloseActsOnItsOwnAd) {
    AgentWorld w;
    EditorAdAgent& agent = w.agent();
    agent.Initialize();
    agent.ShowInterstitial(w.interstitial(), "first");
    w.runSeconds(0.6);
    platform::SceneObject* first = agent.currentInterstitial();
    agent.ShowInterstitial(w.interstitial(), "second");
    w.runSeconds(0.6);
    platform::SceneObject* second = agent.currentInterstitial();
    ASSERT_NE(first, second);
    // Taken while both ads are alive: after a close the raw pointer may dangle, whereas the weak
    // reference reads as null.
    const platform::Ref<platform::SceneObject> firstRef(first), secondRef(second);
    first->getComponent<EditorAgentInterstitial>()->OnClickClose();
    w.engine.runFrame();
    EXPECT_FALSE(firstRef) << "the first ad closed";
    EXPECT_TRUE(secondRef) << "the second ad is still up";
    EXPECT_EQ(agent.currentInterstitial(), second);
    second->getComponent<EditorAgentInterstitial>()->OnClickClose();
    EXPECT_EQ(agent.currentInterstitial(), nullptr);
}

// Fixed sizes ignore the screen; a smart banner picks its template by shape. 1920x1080 has a ratio
// of 1.78 and gets the phone's smart banner, 1536x2048 has 1.33 and gets the tablet's even when
// upright, and an upright phone falls back to the plain phone banner.
TEST(EditorAdAgent, BannerTemplateFollowsSizeScreenAndPosition) {
    struct Case {
        int width, height;
        Size size;
        Position position;
        const char* banner;
    };
    const std::vector<Case> cases = {
        {1080, 1920, Size::PHONE_BANNER, Position::TOP, "EditorPhoneBannerTop"},
        {1080, 1920, Size::PHONE_BANNER, Position::BOTTOM, "EditorPhoneBannerBottom"},
        {1080, 1920, Size::TABLET_BANNER, Position::TOP, "EditorTabletBannerTop"},
        {1080, 1920, Size::TABLET_BANNER, Position::BOTTOM, "EditorTabletBannerBottom"},
        {1080, 1920, Size::SMART_BANNER, Position::TOP, "EditorPhoneBannerTop"}, // phone upright: plain
        {1920, 1080, Size::SMART_BANNER, Position::TOP, "EditorPhoneSmartBannerTop"},
        {1920, 1080, Size::SMART_BANNER, Position::BOTTOM, "EditorPhoneSmartBannerBottom"},
        {1000, 1000, Size::SMART_BANNER, Position::BOTTOM, "EditorTabletSmartBannerBottom"}, // square: tablet
        {1536, 2048, Size::SMART_BANNER, Position::TOP, "EditorTabletSmartBannerTop"},
        {2048, 1536, Size::SMART_BANNER, Position::BOTTOM, "EditorTabletSmartBannerBottom"},
    };
    for (const Case& c : cases) {
        AgentWorld w(c.width, c.height);
        EditorAdAgent& agent = w.agent();
        agent.Initialize();
        std::vector<BannerEvent> events;
        agent.ShowBanner(c.position, c.size, [&](BannerEvent e) { events.push_back(e); });
        ASSERT_NE(agent.currentBanner(), nullptr) << c.banner;
        EXPECT_EQ(agent.currentBanner()->name(), c.banner) << c.width << "x" << c.height;
        EXPECT_EQ(agent.currentBanner()->scene(), &w.engine.persistentScene());
        // No frame has run since the request: unlike the two full-screen ads, a banner is built
        // and reported inside the call.
        EXPECT_EQ(events, (std::vector<BannerEvent>{BannerEvent::Loaded}));
    }
}

// One banner at a time: a request made while one is up is dropped whole, callback included, so its
// caller hears nothing. Hiding is silent as well, which leaves the first counter at the 1 from
// Loaded.
TEST(EditorAdAgent, ASecondBannerIsIgnoredAndHideReportsNothing) {
    AgentWorld w;
    EditorAdAgent& agent = w.agent();
    agent.Initialize();
    int first = 0, second = 0;
    agent.ShowBanner(Position::TOP, Size::PHONE_BANNER, [&](BannerEvent) { ++first; });
    platform::SceneObject* banner = agent.currentBanner();
    agent.ShowBanner(Position::BOTTOM, Size::TABLET_BANNER, [&](BannerEvent) { ++second; });
    EXPECT_EQ(agent.currentBanner(), banner);
    EXPECT_EQ(second, 0) << "neither stored nor called";
    agent.HideBanner();
    EXPECT_EQ(agent.currentBanner(), nullptr);
    EXPECT_EQ(first, 1);
    agent.ShowBanner(Position::BOTTOM, Size::TABLET_BANNER, [&](BannerEvent) { ++second; });
    EXPECT_EQ(second, 1) << "after the hide a banner shows again";
    // Values cast from outside the enumerations must build no banner and report nothing, with or
    // without a callback; the hide between them runs with no banner up.
    agent.ShowBanner(static_cast<Position>(7), Size::PHONE_BANNER, nullptr);
    agent.HideBanner();
    agent.ShowBanner(static_cast<Position>(7), Size::PHONE_BANNER, [&](BannerEvent) { ++second; });
    agent.ShowBanner(Position::TOP, static_cast<Size>(9), [&](BannerEvent) { ++second; });
    EXPECT_EQ(agent.currentBanner(), nullptr) << "values outside the enumerations do nothing";
    EXPECT_EQ(second, 1);
}

// Follows one reward through all the layers: the game's policy asks the facade, the facade asks
// the agent, and the reports travel back the same way to mute the sound, grant the reward and
// count the view. The link and the agent are set before Initialize, and ads are enabled before the
// request.
TEST(EditorAdAgent, AsTheFacadesAgentItDrivesThePolicyAndTheSound) {
    AgentWorld w;
    corvel::test::RecordingApplication app;
    Game::AdsManager::SetApplicationLink(&app);
    AdsManager::SetAgent(&w.agent());
    Game::AdsManager::Initialize();
    EXPECT_TRUE(AdsManager::isInitialized());
    std::vector<bool> answers;
    app.gameConfig.application.enableAds = true;
    Game::AdsManager::RequestReward("continue", [&](bool granted) { answers.push_back(granted); });
    w.runSeconds(0.6);
    // The video has opened by now, and its Opened report is what mutes the game.
    EXPECT_EQ(app.sound, (std::vector<std::string>{"mute"}));
    // The close reports Rewarded and Closed within this call, so the sound, the answer and the
    // count can be checked without another frame.
    w.agent().currentRewardedVideo()->getComponent<EditorAgentRewardedVideo>()->OnClickClose();
    EXPECT_EQ(app.sound, (std::vector<std::string>{"mute", "unmute"}));
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(Game::AdsManager::totalRewardedViews, 1);
    // The facade's flag follows the agent's Loaded report; hiding must clear the flag and also
    // remove the agent's banner.
    AdsManager::ShowBannerTop(true);
    EXPECT_TRUE(AdsManager::haveVisibleBanner());
    AdsManager::HideBanner();
    EXPECT_FALSE(AdsManager::haveVisibleBanner());
    EXPECT_EQ(w.agent().currentBanner(), nullptr);
}
