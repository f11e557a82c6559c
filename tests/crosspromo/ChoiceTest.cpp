// The choice among placements of one name: unseen ready ones first, the refresh of the seen
// flags, the errors of names with nothing to show, and the native requests, deferred or not.
#include "tests/support/KitHarness.h"

#include "crosspromo/src/TevTracker.h"

#include "platform/core/Log.h"
#include "platform/services/StorePageOpener.h"

#include <gtest/gtest.h>

#include <set>

using corvel::test::KitHarness;
using corvel::test::placement;
using TevKit::TevPlacementType;

namespace {

// Runs the manager against placement lists whose ready and seen flags are set up beforehand, and
// reads the outcome from return values, listener calls, log lines and the flags themselves. A test
// usually starts the harness with its list, opens a log capture and then makes requests through a
// bare slot that carries only a type and a name. Showing a placement marks it seen, so the order
// of requests within a test matters. Native requests either answer during the call or stay pending
// until enough placements have become ready.
constexpr auto FULL = TevPlacementType::FULLSCREEN;
constexpr auto NATIVE = TevPlacementType::NATIVE;
constexpr auto SQUARE = TevPlacementType::SQUARE;

// A request handle, not a member of the list: id 0 stands for no listed placement, and the
// listener reports the chosen one instead, as in "DidShowAd menu 1".
std::shared_ptr<TevKit::TevPlacement> slot(TevPlacementType type, const std::string& name) {
    return std::make_shared<TevKit::TevPlacement>(0, type, name);
}

// The remote addresses are set in both cases, while the icon and the local video path are set only
// when `ready` is true. The local path differs from the URL, so a test can tell which of the two
// it was given.
std::shared_ptr<TevKit::TevPlacement> squareVideo(int id, const std::string& name, bool ready) {
    auto p = std::make_shared<TevKit::TevPlacement>(id, SQUARE, name);
    TevKit::Square app;
    app.icon = "https://cdn.test/s" + std::to_string(id) + ".png";
    app.storeId = "com.test.square" + std::to_string(id);
    p->setAppData(app);
    p->SetMedia(std::optional<std::string>("https://cdn.test/v" + std::to_string(id) + ".mp4"));
    if (ready) {
        p->SetIcon("icon");
        p->SetVideo("/cache/v" + std::to_string(id) + ".mp4");
    }
    return p;
}

} // namespace

TEST(Choice, ThreeUnseenAreShownInTurnAndTheFourthShowRefreshes) {
    KitHarness kit;
    auto a = placement(FULL, 1, "menu", true), b = placement(FULL, 2, "menu", true),
         c = placement(FULL, 3, "menu", true);
    // The ready placement named "other" sits between the wanted ones, so a choice that ignored the
    // name would show up in the listener calls.
    kit.startWith({a, placement(FULL, 9, "other", true), b, c});
    platform::LogCapture log;

    // A set leaves the order of the three shows open; holding three different entries proves that
    // none was repeated.
    std::set<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kit.manager.ShowInterstitial(slot(FULL, "menu")));
        // The last call is read before the panel closes, so that whatever closing reports cannot
        // take its place.
        shown.insert(kit.listener.calls.back());
        kit.closePanel();
    }
    EXPECT_EQ(shown, (std::set<std::string>{"DidShowAd menu 1", "DidShowAd menu 2", "DidShowAd menu 3"}));
    // Using up the last unseen placement does not refresh by itself. The flags are cleared by the
    // next request, which finds nothing unseen and ready.
    EXPECT_FALSE(log.contains("Refreshing all 'seen' flags for menu placements"));

    ASSERT_TRUE(kit.manager.ShowInterstitial(slot(FULL, "menu")));
    EXPECT_TRUE(log.contains("Refreshing all 'seen' flags for menu placements"));
    // The one just shown is seen again; the other two were cleared by the refresh.
    EXPECT_EQ(int(a->AlreadySeen()) + int(b->AlreadySeen()) + int(c->AlreadySeen()), 1);
    // Three first shows and one repeat make 4. Which of the three is repeated is left open, so
    // only the sum is checked.
    EXPECT_EQ(kit.listener.count("WillShowAd menu 1") + kit.listener.count("WillShowAd menu 2") +
                  kit.listener.count("WillShowAd menu 3"),
              4);
}

TEST(Choice, ShowsWithNothingUnseenAndReady) {
    struct Case {
        const char* name;
        bool seenReadyExists, unreadyExists;
        bool shown;
        const char* message;
    };
    // In the first case the refresh makes placement 1 unseen again and it is shown, since
    // placement 2 is still not ready. The other two have nothing ready under the name, and their
    // messages tell an unready name from an unknown one.
    const Case cases[] = {
        {"seen plus unready refreshes and shows the seen one", true, true, true,
         "Refreshing all 'seen' flags for menu placements"},
        {"only unready", false, true, false, "Cannot show placement menu : no visual is ready"},
        {"unknown name", false, false, false, "Cannot show : unknown placement 'menu'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitHarness kit;
        // A ready, unseen placement of another name is in the list in every case, so a refusal
        // also shows that the choice never falls back to a different name.
        std::vector<std::shared_ptr<TevKit::TevPlacement>> list = {placement(FULL, 5, "elsewhere", true)};
        if (c.seenReadyExists) {
            list.push_back(placement(FULL, 1, "menu", true));
            list.back()->SetSeen(true);
        }
        if (c.unreadyExists) list.push_back(placement(FULL, 2, "menu", false));
        kit.startWith(list);
        platform::LogCapture log;
        EXPECT_EQ(kit.manager.ShowInterstitial(slot(FULL, "menu")), c.shown);
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_EQ(kit.listener.count("DidShowAd menu 1"), c.shown ? 1 : 0);
    }
}

TEST(Choice, NoNetworkCancelsTheShowButNotTheSquareVideo) {
    KitHarness kit;
    kit.startWith({placement(FULL, 1, "menu", true), squareVideo(4, "menu", true)});
    // The network goes away after the start, so the placements are already ready and only the
    // request itself is affected.
    kit.reachability.setOverride(false);
    platform::LogCapture log;
    EXPECT_FALSE(kit.manager.ShowInterstitial(slot(FULL, "menu")));
    EXPECT_TRUE(log.contains("Without Internet, an interstitial click would lead nowhere : cancel show"));
    // The video info is still given offline because it is a query for a file on disk, not a show
    // whose click needs the network.
    auto infos = kit.manager.GetSquareVideoInfos(slot(SQUARE, "menu"));
    ASSERT_TRUE(infos.has_value());
    EXPECT_EQ(infos->video_url, std::optional<std::string>("/cache/v4.mp4")) << "the local file, not the URL";
}

TEST(Choice, RequestsBeforeInitAndWhileLoading) {
    KitHarness kit;
    platform::LogCapture log;
    EXPECT_FALSE(kit.manager.ShowInterstitial(slot(FULL, "menu")));
    EXPECT_EQ(kit.manager.CreateFullscreenPlacement("menu"), nullptr);
    // Two refusals, one from the show and one from the creation of a placement, each log the line
    // once.
    EXPECT_EQ(log.count("You have to call TevManager.init before anything else"), 2);
    kit.manager.Init(&kit.listener); // app id 0: no request, the kit stays loading
    EXPECT_TRUE(
        log.contains("You didn't specify any appID for this platform (or used 0), tevkit won't initialize"));
    EXPECT_FALSE(kit.manager.ShowInterstitial(slot(FULL, "menu")));
    EXPECT_TRUE(log.contains("Please wait for delegate.SdkReady() before showing interstitial"));
    EXPECT_FALSE(kit.manager.GetSquareVideoInfos(slot(SQUARE, "menu")));
    EXPECT_TRUE(log.contains("Please wait for delegate.SdkReady() before using natives"));
    EXPECT_EQ(kit.manager.CreateNativePlacement("menu"), nullptr);
    EXPECT_TRUE(log.contains("Please wait for delegate.SdkReady() before creating placements"));
    // The second Init is refused although the first one never got past loading: what counts is
    // that Init was called, not that it succeeded.
    kit.manager.Init(&kit.listener);
    EXPECT_TRUE(log.contains("You already called TevManager.Init!"));
    // Requests refused this early are reported only by their return value and the log; the
    // listener hears of none of them.
    EXPECT_TRUE(kit.listener.calls.empty());
}

TEST(Choice, NativesWithAppCountZeroAndThree) {
    KitHarness kit;
    auto u1 = placement(NATIVE, 1, "feed", true), u2 = placement(NATIVE, 2, "feed", true);
    auto s1 = placement(NATIVE, 3, "feed", true), s2 = placement(NATIVE, 4, "feed", true);
    // Both seen placements come on either side of an unseen one in the list, so taking the natives
    // in plain list order would fail the check on the first two.
    s1->SetSeen(true);
    s2->SetSeen(true);
    kit.startWith({s1, u1, placement(NATIVE, 7, "other", true), s2, u2});
    TevKit::TevLogs::SetLevel(TevKit::LogLevel::ALL_EVENTS);
    platform::LogCapture log;

    int calls = 0;
    std::vector<TevKit::AppInfos> got;
    auto callback = [&](const std::shared_ptr<TevKit::TevPlacement>& asked,
                        const std::vector<TevKit::AppInfos>& infos) {
        ++calls;
        EXPECT_EQ(asked->GetName(), "feed");
        got = infos;
    };
    // A count of 0 is answered during the call with an empty list, and no impression is tracked
    // for it.
    kit.manager.GetNativeInfos(slot(NATIVE, "feed"), 0, callback);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(log.count("Track impression of"), 0);

    // Two unseen placements cannot fill a count of 3, so one seen placement tops the answer up.
    // Either of the two may be taken.
    kit.manager.GetNativeInfos(slot(NATIVE, "feed"), 3, callback);
    ASSERT_EQ(calls, 2);
    ASSERT_EQ(got.size(), 3u);
    std::set<std::string> firstTwo = {got[0].storeId, got[1].storeId};
    EXPECT_EQ(firstTwo, (std::set<std::string>{"com.test.app1", "com.test.app2"})) << "the unseen ones first";
    EXPECT_TRUE(got[2].storeId == "com.test.app3" || got[2].storeId == "com.test.app4");
    // Each returned app is tracked by itself, which gives three lines of one placement and not one
    // line of three.
    EXPECT_EQ(log.count("Track impression of 1 placements"), 3);
    EXPECT_TRUE(u1->AlreadySeen() && u2->AlreadySeen());
    // Unlike an interstitial request, a native request that runs out of unseen placements leaves
    // the flags of the seen ones as they are.
    EXPECT_EQ(int(s1->AlreadySeen()) + int(s2->AlreadySeen()), 2) << "seen flags are not cleared for natives";
}

// A deferred request counts ready callbacks, answers at the exact count with every ready
// placement of its name in list order, and leaves the impressions to the drawn ones.
TEST(Choice, DeferredNativesAnswerAtTheExactCountWithEveryReadyPlacement) {
    KitHarness kit;
    auto feedReady = placement(NATIVE, 1, "feed", true), feedLate = placement(NATIVE, 2, "feed", false);
    auto otherLate = placement(NATIVE, 3, "other", false), feedLast = placement(NATIVE, 4, "feed", false);
    kit.startWith({feedLate, otherLate, feedReady, feedLast});
    TevKit::TevLogs::SetLevel(TevKit::LogLevel::ALL_EVENTS);
    platform::LogCapture log;

    int feedCalls = 0;
    std::vector<std::string> got;
    kit.manager.GetNativeInfos(slot(NATIVE, "feed"), 2, [&](auto& asked, auto& infos) {
        ++feedCalls;
        EXPECT_EQ(asked->GetName(), "feed");
        for (const auto& info : infos)
            got.push_back(info.storeId);
    });
    // The placement that was ready from the start has already counted during the request, so the
    // pending count stands at 1 of 2. The unready one named "other" adds nothing.
    EXPECT_EQ(kit.manager.pendingNativeCount, 1);
    // Setting the icon completes this placement and runs its ready callback within the same call.
    // The count reaches 2 and the answer has arrived by the next line.
    feedLate->SetIcon("icon2");
    ASSERT_EQ(feedCalls, 1);
    EXPECT_EQ(got, (std::vector<std::string>{"com.test.app2", "com.test.app1"})) << "list order";
    EXPECT_TRUE(log.contains("At least enough natives should be ready"));
    EXPECT_EQ(log.count("Track impression of 1 placements"), 2);
    // The pending callback is dropped once it has been answered, so the later readiness of the
    // last placement finds nothing to call.
    EXPECT_EQ(kit.manager.pendingNativeCallback, nullptr);

    feedLast->SetIcon("icon4");
    EXPECT_EQ(feedCalls, 1) << "answered once";
}

// The count is the request's, not the name's: a ready callback left on a placement by a
// replaced request advances the request that replaced it.
TEST(Choice, AReplacedNativeRequestsCallbackCountsTowardTheNextOne) {
    KitHarness kit;
    auto feedReady = placement(NATIVE, 1, "feed", true), feedLate = placement(NATIVE, 2, "feed", false);
    auto otherLate = placement(NATIVE, 3, "other", false);
    kit.startWith({feedReady, otherLate, feedLate});
    int otherCalls = 0, feedCalls = 0;
    std::vector<std::string> got;
    // Leaves a ready callback on the unready placement named "other". Only one native request is
    // pending at a time, so the next call takes its place, but that callback stays on the
    // placement.
    kit.manager.GetNativeInfos(slot(NATIVE, "other"), 1, [&](auto&, auto&) { ++otherCalls; });
    kit.manager.GetNativeInfos(slot(NATIVE, "feed"), 2, [&](auto&, auto& infos) {
        ++feedCalls;
        for (const auto& info : infos)
            got.push_back(info.storeId);
    });
    // The feed request already stands at 1 from its ready placement. This leftover callback raises
    // it to 2, so it is answered with the single feed placement that is ready.
    otherLate->SetIcon("icon3");
    EXPECT_EQ(otherCalls, 0) << "a replaced request is never answered";
    ASSERT_EQ(feedCalls, 1);
    EXPECT_EQ(got, (std::vector<std::string>{"com.test.app1"})) << "only what is ready of the name";
    // The second feed placement becomes ready too late: its request has been answered and is not
    // answered again with the fuller list.
    feedLate->SetIcon("icon2");
    EXPECT_EQ(feedCalls, 1);
}

TEST(Choice, DeferredNativesAskingForMoreThanExistNeverAnswer) {
    KitHarness kit;
    auto late = placement(NATIVE, 2, "feed", false);
    kit.startWith({placement(NATIVE, 1, "feed", true), late});
    int calls = 0;
    // Only two placements have the name, so the count stops at 2 and never meets 3. The request
    // gets no partial answer and no refusal.
    kit.manager.GetNativeInfos(slot(NATIVE, "feed"), 3, [&](auto&, auto&) { ++calls; });
    late->SetIcon("icon2");
    EXPECT_EQ(calls, 0);
}

TEST(Choice, ClicksOpenTheStoreOnlyForPlainIdentifiers) {
    struct Case {
        const char* storeId;
        bool opened;
    };
    // Letters, digits, dots and underscores pass. Each refused identifier contains a character
    // that would mean something to a shell, a path or a query.
    const Case cases[] = {{"com.maker.game_2", true},
                          {"1234567", true},
                          {"com.x;rm -rf", false},
                          {"a/../b", false},
                          {"x?y=1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeId);
        KitHarness kit;
        auto native = placement(NATIVE, 1, "feed", true, c.storeId);
        kit.startWith({native});
        std::vector<std::string> opened;
        // Stands in for the real launcher, so that the test opens nothing and records the address.
        // Returning true reports the page as opened.
        kit.manager.appstoreHandler->setLauncher([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        TevKit::TevLogs::SetLevel(TevKit::LogLevel::ALL_EVENTS);
        platform::LogCapture log;
        kit.manager.HandleNativeClick(native->GetAppInfos(false));
        // The listener is told of the click whether or not the store opens; the tracking of the
        // click, checked below, depends on the opening.
        EXPECT_EQ(kit.listener.calls, (std::vector<std::string>{"DidClickOnAd feed 1"}));
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.contains("Could not open store"), !c.opened);
        EXPECT_EQ(log.contains("Track click for placement feed"), c.opened);
        if (c.opened) {
            // The identifier is appended to the page prefix exactly as it is, which is why its
            // characters have to be restricted beforehand.
            EXPECT_EQ(opened[0], std::string(platform::StorePageOpener::DefaultPagePrefix) + c.storeId);
        }
    }
}

TEST(Choice, ANativeClickMatchingNothingOpensNoStore) {
    KitHarness kit;
    kit.startWith({placement(NATIVE, 1, "feed", true)});
    TevKit::AppInfos stranger;
    // No listed placement has this identifier, so the search by store identifier comes back empty.
    stranger.storeId = "com.nobody";
    platform::LogCapture log;
    kit.manager.HandleNativeClick(stranger);
    // The click still reaches the listener, with no placement attached, and only then do the log
    // lines tell that nothing was found or opened.
    EXPECT_EQ(kit.listener.calls, (std::vector<std::string>{"DidClickOnAd none"}));
    EXPECT_TRUE(log.contains("Could not find searched placement"));
    EXPECT_TRUE(log.contains("Could not open store"));
}

// Without an interface system nothing can be drawn: the show goes on for the listener, and a
// warning says why the screen stays empty.
TEST(Choice, AShowWithoutAnInterfaceSystemIsWarnedAbout) {
    KitHarness kit;
    kit.startWith({placement(FULL, 1, "menu", true)});
    platform::LogCapture log;
    // The return value reports that a placement was chosen and announced, not that something is
    // visible on the screen.
    EXPECT_TRUE(kit.manager.ShowInterstitial(slot(FULL, "menu")));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no interface system to draw it on"));
}
