/*
 * Exercises the static AdsManagement::AdsManager directly, first with no agent set and then with a
 * scripted network whose callbacks the test fires by hand. The state under test is class-wide, so
 * the fixture resets it on both sides of each test. Lambdas collect the reports into vectors,
 * which lets the assertions check order and number as well as value. In the last test the manager
 * hands the network a callback of its own, and both the full-screen signal and the requester's
 * callback are driven through it.
 */
#include "ads/AdsManager.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AdsManagement;

namespace {

struct AdsManagerFacade : ::testing::Test {
    AdsManagerFacade() { AdsManager::resetClassState(); }
    ~AdsManagerFacade() override { AdsManager::resetClassState(); }
};

// Starts from the quiet test options and changes only the two dimensions, so the cases differ in
// nothing but shape.
platform::EngineOptions screen(int width, int height) {
    platform::EngineOptions o = corvel::test::quietEngine();
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

} // namespace

TEST_F(AdsManagerFacade, TabletTestComparesLongOverShortStrictlyBelowOnePointFour) {
    struct Case {
        int width, height;
        bool tablet;
    };
    // The long side is divided by the short one whichever way the screen is held: 1024x768 and
    // 768x1024 both give 1.333 and count as tablets, 1920x1080 gives 1.778 and does not. 1399x1000
    // gives 1.399, just under the limit.
    const std::vector<Case> cases = {
        {1024, 768, true},   {768, 1024, true},   {2048, 1536, true},  {1536, 2048, true},
        {1920, 1080, false}, {1080, 1920, false}, {1400, 1000, false}, // exactly 1.4: not a tablet
        {1000, 1400, false}, {1399, 1000, true},  {1000, 1000, true},
    };
    for (const Case& c : cases) {
        // The form without arguments takes its size from the current engine, so each row needs an
        // engine of its own.
        platform::Engine engine(screen(c.width, c.height));
        EXPECT_EQ(AdsManager::isTabletFormat(), c.tablet) << c.width << "x" << c.height;
        EXPECT_EQ(AdsManager::isTabletFormat(c.height, c.width), c.tablet) << "orientation";
    }
}

TEST_F(AdsManagerFacade, WithoutAnAgentGivesItsFixedAnswers) {
    AdsManager::Initialize();
    EXPECT_FALSE(AdsManager::isInitialized()) << "Initialize does not set it";
    EXPECT_FALSE(AdsManager::haveAdAgent());
    EXPECT_FALSE(AdsManager::haveVisibleBanner());
    // -1 cannot be an elapsed time, so a caller can tell "no answer" from an ad shown just now.
    EXPECT_EQ(AdsManager::timeSinceLastInterstitial(), -1.0f);
    EXPECT_EQ(AdsManager::timeSinceLastRewardedVideo(), -1.0f);
    EXPECT_FALSE(AdsManager::isInterstitialReady());
    EXPECT_FALSE(AdsManager::isRewardedVideoAvailable());
    EXPECT_FALSE(AdsManager::isInterstitialPlacementCapped("any"));
    EXPECT_FALSE(AdsManager::isRewardedVideoPlacementCapped("any"));
    // The flag rises on a Loaded report, and with no agent nobody sends one, so both requests
    // leave it down.
    AdsManager::ShowBannerBottom(true);
    AdsManager::ShowBannerTop("top", false);
    AdsManager::ResetTimer();
    EXPECT_FALSE(AdsManager::haveVisibleBanner()) << "banner requests do nothing";
}

TEST_F(AdsManagerFacade, ShowRequestsFailAtOnceWithTheirOwnFailedValue) {
    std::vector<int> reports;
    // Turns true only after all four requests, so a callback delivered later would fail inside its
    // lambda.
    bool returned = false;
    auto interstitial = [&](InterstitialEvent e) {
        EXPECT_FALSE(returned) << "reported inside the call";
        reports.push_back(static_cast<int>(e));
    };
    auto rewarded = [&](RewardedVideoEvent e) {
        EXPECT_FALSE(returned);
        reports.push_back(static_cast<int>(e));
    };
    AdsManager::ShowInterstitial(interstitial);
    AdsManager::ShowInterstitial("placement", interstitial);
    AdsManager::ShowRewardedVideo(rewarded);
    AdsManager::ShowRewardedVideo("placement", rewarded);
    returned = true;
    // Interstitial Failed is 2; rewarded Failed is 3, not 2 (which is Rewarded).
    EXPECT_EQ(reports, (std::vector<int>{2, 2, 3, 3}));
    EXPECT_EQ(static_cast<int>(RewardedVideoEvent::Rewarded), 2);

    // A request without a callback reports nothing and does not fail.
    AdsManager::ShowInterstitial(InterstitialCallback{});
    AdsManager::ShowRewardedVideo("placement", RewardedVideoCallback{});
    // Still four: the two empty callbacks added no report.
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(AdsManagerFacade, BannerReportsSetTheFlagOnlyOnLoadedAndHideClearsIt) {
    struct Case {
        std::vector<BannerEvent> reports;
        bool visible;
    };
    // Rows two and three show that later events do not lower a raised flag; the last two show that
    // Dismissed and LoadFailed do not raise a lowered one.
    const std::vector<Case> cases = {
        {{BannerEvent::Loaded}, true},
        {{BannerEvent::Loaded, BannerEvent::Dismissed}, true}, // only HideBanner clears it
        {{BannerEvent::Loaded, BannerEvent::Clicked, BannerEvent::LoadFailed}, true},
        {{BannerEvent::Dismissed}, false},
        {{BannerEvent::LoadFailed}, false},
    };
    for (const Case& c : cases) {
        // Makes a row independent of the HideBanner call that ended the row before.
        AdsManager::resetClassState();
        std::vector<BannerEvent> heard;
        // Declared after the vector its lambda writes to, so it is destroyed first.
        auto subscription = AdsManager::onBannerEvent.subscribe([&](BannerEvent e) { heard.push_back(e); });
        for (BannerEvent e : c.reports)
            AdsManager::OnBannerEvent(e);
        EXPECT_EQ(AdsManager::haveVisibleBanner(), c.visible) << c.reports.size();
        EXPECT_EQ(heard, c.reports);
        AdsManager::HideBanner();
        EXPECT_FALSE(AdsManager::haveVisibleBanner());
    }
}

TEST_F(AdsManagerFacade, BannerReportWithoutListenersOnlyUpdatesTheFlag) {
    AdsManager::OnBannerEvent(BannerEvent::Loaded);
    EXPECT_TRUE(AdsManager::haveVisibleBanner());
    std::vector<BannerEvent> heard;
    // Unlike subscribe, add returns a plain id, and the listener stays until that id is passed to
    // remove.
    uint64_t id = AdsManager::onBannerEvent.add([&](BannerEvent e) { heard.push_back(e); });
    AdsManager::onBannerEvent.remove(id);
    AdsManager::OnBannerEvent(BannerEvent::Clicked);
    EXPECT_TRUE(heard.empty()) << "an unsubscribed listener hears nothing";
}

// The full-screen signal counts open ads over every request, whoever made it: the first to
// open says true, the last to go says false, and a request that fails unopened says nothing.
TEST_F(AdsManagerFacade, FullscreenSignalFollowsTheOpenAdsOfEveryRequest) {
    corvel::test::ScriptedNetwork network;
    AdsManager::SetAgent(&network);
    std::vector<bool> heard;
    std::vector<std::string> callers;
    auto subscription = AdsManager::onFullscreenAd.subscribe([&](bool open) { heard.push_back(open); });

    AdsManager::ShowInterstitial([&](InterstitialEvent) { callers.push_back("interstitial"); });
    // Copied out because the network keeps just the latest callback of each kind, and the requests
    // further down overwrite it.
    AdsManagement::InterstitialCallback interstitial = network.interstitial;
    AdsManager::ShowRewardedVideo([&](RewardedVideoEvent) { callers.push_back("video"); });
    AdsManagement::RewardedVideoCallback video = network.rewarded;

    // The count of open ads runs 1 (interstitial opens), 1 (repeat), 2 (video opens), 1
    // (interstitial closes), 0 (video closes). The signal fires only on the steps from 0 to 1 and
    // from 1 to 0.
    interstitial(InterstitialEvent::Opened);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "before the requester hears it";
    EXPECT_EQ(callers, std::vector<std::string>{"interstitial"});
    // If the repeat were counted, two closes would bring the count from 3 to 1 and the final false
    // would never be sent.
    interstitial(InterstitialEvent::Opened); // a repeated report
    video(RewardedVideoEvent::Opened);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "a second open ad changes nothing";
    interstitial(InterstitialEvent::Closed);
    EXPECT_TRUE(AdsManager::isFullscreenAdOpen()) << "the video is still up";
    video(RewardedVideoEvent::Rewarded);
    video(RewardedVideoEvent::Closed);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AdsManager::isFullscreenAdOpen());

    // A null requester is still counted, since the network is given a callback it can call all the
    // same.
    AdsManager::ShowRewardedVideo(nullptr);
    network.rewarded(RewardedVideoEvent::Failed);
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "a failure before opening is no ad";
    AdsManager::ShowInterstitial(nullptr);
    network.interstitial(InterstitialEvent::Opened);
    // Here Failed lowers the count from 1 to 0 and sends false; for the video above it found
    // nothing open.
    network.interstitial(InterstitialEvent::Failed);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false})) << "a failure once open closes it";
}
