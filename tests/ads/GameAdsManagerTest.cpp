/*
 * Drives the game's ad policy through its static functions while the test plays the ad network by
 * hand: a show request leaves its callback in the scripted network, and the test then calls it
 * with events in a chosen order. Effects are read back from the static view count, the preference
 * store, the application's recorded mute and unmute calls, and the events or answers the caller
 * received. The policy and the facade below it hold static state, so the fixture links the
 * application anew per test. Until useNetwork() runs the facade has no agent, and a show request
 * fails inside the call.
 */
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/EngineTestSupport.h"

#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

using AdsManagement::InterstitialEvent;
using AdsManagement::RewardedVideoEvent;
using Game::AdsManager;
using Facade = AdsManagement::AdsManager;

namespace {

// A fresh engine with its preference store, the policy linked to a recording application.
struct GameAdsManagerPolicy : ::testing::Test {
    // Must stay the first member: it is then built before, and destroyed after, the engine,
    // application and network that the static ad state is linked to.
    corvel::test::AdsStateReset reset;
    platform::Engine engine{corvel::test::quietEngine()};
    // Initialised from engine, so it has to be declared after it.
    platform::PreferenceStore& store = engine.addService<platform::PreferenceStore>(engine.dataDirectory());
    corvel::test::RecordingApplication app;
    corvel::test::ScriptedNetwork network;
    // Events as their enum numbers, in order of arrival. For a rewarded video 0 is opened, 1
    // closed, 2 rewarded and 3 failed.
    std::vector<int> heard;

    GameAdsManagerPolicy() { AdsManager::SetApplicationLink(&app); }
    // Initialize() also loads the stored view count, so a test that wants a starting count must
    // store it before calling this.
    void useNetwork() {
        Facade::SetAgent(&network);
        AdsManager::Initialize();
    }
    // The callback holds a pointer to the fixture and must not be called after the test has ended.
    AdsManagement::RewardedVideoCallback rewardedListener() {
        return [this](RewardedVideoEvent e) { heard.push_back(static_cast<int>(e)); };
    }
};

} // namespace

TEST_F(GameAdsManagerPolicy, InitializeReadsTheStoredCountAndSetsTheFirstInterstitialFlag) {
    struct Case {
        bool stored;
        int value, expected;
    };
    // The last case stores an explicit 0, which must read the same as a missing key.
    for (const Case& c : {Case{true, 7, 7}, Case{false, 0, 0}, Case{true, 0, 0}}) {
        // The store is shared by the loop; without this the 7 of the first case would still be
        // there in the second.
        store.deleteAll();
        if (c.stored) store.setInt("TotalRewardedViews", c.value);
        // Neither 99 nor the false flag below is an expected result, so values left over from
        // before cannot pass for ones that Initialize() set.
        AdsManager::totalRewardedViews = 99;
        app.gameConfig.ads.isFirstInterstitial = false;
        AdsManager::Initialize();
        EXPECT_EQ(AdsManager::totalRewardedViews, c.expected);
        EXPECT_TRUE(app.gameConfig.ads.isFirstInterstitial);
    }
}

TEST_F(GameAdsManagerPolicy, WithTheAgentlessFacadeFailsAtOnceAndTouchesNothing) {
    store.setInt("TotalRewardedViews", 3);
    AdsManager::Initialize();
    // Still false while the show call runs, so a callback that came later would trip the check
    // inside the lambda.
    bool returned = false;
    AdsManager::ShowRewardedVideo([&](RewardedVideoEvent e) {
        EXPECT_FALSE(returned) << "the callback runs inside the show call";
        heard.push_back(static_cast<int>(e));
    });
    returned = true;
    // One failure event (3) and nothing else: no opened event comes before it, which is also why
    // no sound call is expected below.
    EXPECT_EQ(heard, (std::vector<int>{3}));
    EXPECT_EQ(AdsManager::totalRewardedViews, 3);
    EXPECT_EQ(store.getInt("TotalRewardedViews"), 3);
    EXPECT_TRUE(app.sound.empty()) << "no mute or unmute";
}

TEST_F(GameAdsManagerPolicy, OnlyThePlacementlessInterstitialClearsTheFirstInterstitialFlag) {
    struct Case {
        const char* what;
        std::function<void()> request;
        // The flag starts as true in each case, so false means that the request cleared it.
        bool flagAfter;
    };
    const std::vector<Case> cases = {
        {"ShowInterstitial(onEvent)", [] { AdsManager::ShowInterstitial([](InterstitialEvent) {}); }, false},
        {"ShowInterstitial(placementId, onEvent)",
         [] { AdsManager::ShowInterstitial("level_end", [](InterstitialEvent) {}); }, true},
        {"ShowRewardedVideo", [] { AdsManager::ShowRewardedVideo([](RewardedVideoEvent) {}); }, true},
    };
    for (const Case& c : cases) {
        // Puts the flag back to true; otherwise the first case, which clears it, would decide the
        // results of the two after it.
        AdsManager::Initialize();
        c.request(); // fails at once: the flag is changed before the facade is asked
        EXPECT_EQ(app.gameConfig.ads.isFirstInterstitial, c.flagAfter) << c.what;
    }
}

TEST_F(GameAdsManagerPolicy, MutesWhileAnAdIsOpenAndRestoresAfter) {
    useNetwork();
    struct Case {
        const char* what;
        bool rewardedKind;
        // The numbers depend on the kind of ad: 2 is a failure for an interstitial but the reward
        // for a rewarded video, whose failure is 3.
        std::vector<int> reports;
        std::vector<std::string> sound;
    };
    // Muting hangs on the opened event and unmuting on the first closing or failing event after
    // it. So {3} alone makes no sound call, and {0, 1, 3} unmutes at the 1 and not again at the 3.
    const std::vector<Case> cases = {
        {"interstitial opened, closed", false, {0, 1}, {"mute", "unmute"}},
        {"interstitial fails at once", false, {2}, {}},
        {"interstitial fails after it opened", false, {0, 2}, {"mute", "unmute"}},
        {"rewarded opened, rewarded, closed", true, {0, 2, 1}, {"mute", "unmute"}},
        {"rewarded skipped", true, {0, 1}, {"mute", "unmute"}},
        {"rewarded fails at once", true, {3}, {}},
        {"rewarded fails after it opened", true, {0, 3}, {"mute", "unmute"}},
        {"rewarded, then failed after the close", true, {0, 1, 3}, {"mute", "unmute"}},
    };
    for (const Case& c : cases) {
        // The recording application lives through the whole loop, so its list is emptied to hold
        // the calls of one case.
        app.sound.clear();
        if (c.rewardedKind) {
            AdsManager::ShowRewardedVideo([](RewardedVideoEvent) {});
            for (int r : c.reports)
                network.rewarded(static_cast<RewardedVideoEvent>(r));
        } else {
            AdsManager::ShowInterstitial([](InterstitialEvent) {});
            for (int r : c.reports)
                network.interstitial(static_cast<InterstitialEvent>(r));
        }
        EXPECT_EQ(app.sound, c.sound) << c.what;
    }
}

// Follows one view from end to end: the stored 7 is loaded by useNetwork(), and after the three
// events both the static count and the store hold 8.
TEST_F(GameAdsManagerPolicy, RewardThenCloseCountsOneStoresItAndUnmutesOnce) {
    store.setInt("TotalRewardedViews", 7);
    useNetwork();
    AdsManager::ShowRewardedVideo("continue", rewardedListener());
    network.rewarded(RewardedVideoEvent::Opened);
    network.rewarded(RewardedVideoEvent::Rewarded);
    network.rewarded(RewardedVideoEvent::Closed);
    EXPECT_EQ(AdsManager::totalRewardedViews, 8);
    EXPECT_EQ(store.getInt("TotalRewardedViews"), 8);
    EXPECT_EQ(app.sound, (std::vector<std::string>{"mute", "unmute"}));
    // The caller's listener hears the events unchanged and in the network's order, with the
    // policy's own counting and muting done alongside.
    EXPECT_EQ(heard, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(network.placements, (std::vector<std::string>{"continue"}));
}

TEST_F(GameAdsManagerPolicy, ASecondRequestTakesTheFirstOnesEvents) {
    useNetwork();
    std::vector<std::string> first, second;
    AdsManager::ShowInterstitial([&](InterstitialEvent) { first.push_back("interstitial"); });
    // Copied before the second request, which puts its own callback in the same field of the
    // network.
    auto firstNetworkCallback = network.interstitial;
    AdsManager::ShowInterstitial("b", [&](InterstitialEvent) { second.push_back("interstitial"); });
    AdsManager::ShowRewardedVideo([&](RewardedVideoEvent) { first.push_back("rewarded"); });
    auto firstRewarded = network.rewarded;
    AdsManager::ShowRewardedVideo("b", [&](RewardedVideoEvent) { second.push_back("rewarded"); });
    // The first requests' own reports now reach the second requests' callbacks.
    firstNetworkCallback(InterstitialEvent::Opened);
    firstRewarded(RewardedVideoEvent::Opened);
    // The policy keeps one listener per kind of ad. Calling the first request's callback therefore
    // reaches whichever listener was set last, and the first one hears nothing.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"interstitial", "rewarded"}));
}

TEST_F(GameAdsManagerPolicy, PassesQuestionsThroughToTheFacade) {
    // With no agent installed, -1 is the answer for the time since an ad.
    EXPECT_EQ(AdsManager::timeSinceLastInterstitial(), -1.0f);
    EXPECT_FALSE(AdsManager::haveAdAgent());
    useNetwork();
    EXPECT_TRUE(AdsManager::haveAdAgent());
    EXPECT_TRUE(AdsManager::isInitialized());
    // The two times differ, so a mix-up between interstitial and rewarded video would show.
    EXPECT_EQ(AdsManager::timeSinceLastInterstitial(), 4.0f);
    EXPECT_EQ(AdsManager::timeSinceLastRewardedVideo(), 5.0f);
    AdsManager::ShowBannerBottom(false);
    EXPECT_TRUE(AdsManager::haveVisibleBanner());
    AdsManager::HideBanner();
    EXPECT_FALSE(AdsManager::haveVisibleBanner());
}

TEST_F(GameAdsManagerPolicy, RequestRewardAnswersOnceWithTheGrant) {
    struct Case {
        const char* what;
        bool adsEnabled, network;
        std::vector<int> reports; // sent by the network after the request
        // A list and not a single flag, so that a second answer or a missing one is noticed: {0,
        // 2, 1} must give one true, not one for the reward and another for the close.
        std::vector<bool> answers;
    };
    const std::vector<Case> cases = {
        {"ads disabled: granted at once", false, true, {}, {true}},
        {"agent-less facade fails: granted", true, false, {}, {true}},
        {"watched to the reward", true, true, {0, 2, 1}, {true}},
        {"skipped: not granted", true, true, {0, 1}, {false}},
        {"failed after it opened: granted", true, true, {0, 3}, {true}},
        {"not answered before the network reports", true, true, {}, {}},
    };
    for (const Case& c : cases) {
        // Also drops the agent installed by the case before, which the agent-less case relies on.
        // The application link goes with it and has to be set again.
        corvel::test::AdsStateReset::clear();
        AdsManager::SetApplicationLink(&app);
        app.gameConfig.application.enableAds = c.adsEnabled;
        if (c.network) useNetwork();
        // Forgets the callback of the previous case, so the check after the request tells whether
        // this request reached the network.
        network.rewarded = nullptr;
        std::vector<bool> answers;
        AdsManager::RequestReward("continue", [&](bool granted) { answers.push_back(granted); });
        EXPECT_EQ(network.rewarded != nullptr, c.adsEnabled && c.network) << c.what;
        // A case with reports needs both ads enabled and a network, otherwise there is no callback
        // to call here.
        for (int r : c.reports)
            network.rewarded(static_cast<RewardedVideoEvent>(r));
        EXPECT_EQ(answers, c.answers) << c.what;
    }
    // Without an application object there is no configuration to enable ads: granted.
    corvel::test::AdsStateReset::clear();
    // Starts as the opposite of the expected answer, so a callback that never ran would fail the
    // test.
    bool granted = false;
    AdsManager::RequestReward("continue", [&](bool g) { granted = g; });
    EXPECT_TRUE(granted);
}
