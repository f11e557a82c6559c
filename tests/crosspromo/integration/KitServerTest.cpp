// The kit against corvel-devserver over HTTPS: the configuration request and its form, the
// states it leads to with and without a cache, every failure of the answer, and the
// impression and click reports with their retry rule.
#include "tests/crosspromo/integration/KitServerRun.h"

#include "crosspromo/src/TevCache.h"
#include "crosspromo/src/TevTracker.h"

#include "platform/core/Log.h"
#include "platform/services/StorePageOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using corvel::test::formOf;
using corvel::test::KitServerRun;
using TevKit::SDK_STATE;

namespace {

// The same string picks requests out of receivedAt and goes into --fault-path, so a test breaks
// and observes one and the same endpoint.
const char* kConfigPath = "/api/v2/campaigns/placements";

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// path is returned and a server can open the file. The file lives in the caller's directory, which
// must therefore outlive the run that reads it.
std::string tempCampaigns(const corvel::test::TempDir& dir, const std::string& text) {
    std::string file = (dir.path() / "campaigns.json").string();
    std::ofstream(file) << text;
    return file;
}

// Returns the first match, or null when the id is absent. The tests use the result without a null
// check, so ids 7, 9, 21 and 22 have to stay in the campaigns the server normally serves.
std::shared_ptr<TevKit::TevPlacement> byId(const TevKit::TevManager::PlacementList& list, int id) {
    for (const auto& p : list)
        if (p->GetID() == id) return p;
    return nullptr;
}

// Keeps order and duplicates, so comparing the result with a list checks the sequence of the
// fields as well as their presence.
std::vector<std::string> names(const std::vector<std::pair<std::string, std::string>>& form) {
    std::vector<std::string> out;
    for (const auto& field : form)
        out.push_back(field.first);
    return out;
}

} // namespace

TEST(KitServer, ConfigurationFormHasTheFiveFieldsInOrder) {
    KitServerRun run({});
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    auto posts = run.receivedAt(kConfigPath);
    // Fatal, because the lines below index posts[0]; it also shows that one Init sends one
    // request.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["method"], "POST");
    auto form = formOf(posts[0]);
    // Fatal as well: form[0] to form[4] below are valid only once this exact list has matched.
    ASSERT_EQ(names(form), (std::vector<std::string>{"udid", "appId", "device", "lang", "country"}));
    EXPECT_EQ(form[0].second.size(), 34u) << "a generated key on a device without an identifier";
    EXPECT_EQ(form[1].second, "1") << "the non-Android identifier";
    EXPECT_EQ(form[2].second, "phone");
    EXPECT_EQ(form[3].second, "en");
    EXPECT_EQ(form[4].second, "FR");
}

TEST(KitServer, WithoutACacheSdkReadyComesWhenTheAnswerIsApplied) {
    KitServerRun run({});
    run.kit.manager.Init(&run.kit.listener);
    // Init returns before any answer is handled. Nothing has been pumped yet, so the state is
    // still LOADING and the listener has heard nothing.
    EXPECT_EQ(run.kit.manager.state, SDK_STATE::LOADING);
    EXPECT_TRUE(run.kit.listener.calls.empty());
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    EXPECT_EQ(run.kit.listener.calls, (std::vector<std::string>{"SdkReady"}));
    EXPECT_EQ(run.kit.manager.fullscreenPlacements.size(), 2u);
    EXPECT_EQ(run.kit.manager.nativePlacements.size(), 2u);
    EXPECT_EQ(run.kit.manager.squarePlacements.size(), 1u);
    // The answer is stored even on a run that started without a cache; the next test shows what a
    // later Init does with this preference.
    EXPECT_NE(run.kit.preferences.getString("tevnatives").find("Harbor Run"), std::string::npos);

    // The placement's media come from the server; the listener hears it once they are in place.
    auto menu = run.kit.manager.CreateFullscreenPlacement("menu");
    // Fatal because the icon URL is read through this pointer below.
    ASSERT_NE(menu, nullptr);
    // The listener writes the call, the placement type and the id into one string, here type menu
    // and id 7. Comparing with 1 also means that a double report would never satisfy the wait.
    ASSERT_TRUE(run.runUntil([&] { return run.kit.listener.count("PlacementReady menu 7") == 1; }));
    EXPECT_TRUE(std::filesystem::is_regular_file(TevKit::TevTools::FilenameFromURL(*menu->GetIconURL())));
}

TEST(KitServer, CompleteCacheIsReadyAtInitAndTheAnswerIsOnlyCached) {
    KitServerRun run({});
    // The cached document below names this icon URL, so the file has to exist under the name
    // FilenameFromURL gives it, and before Init, because the state is checked straight after Init.
    std::ofstream(TevKit::TevTools::FilenameFromURL("https://old.test/old-icon.png")) << "x";
    // The cached document differs from the server's answer on purpose: id 99, no interstitials,
    // and no link_click. Each difference lets a check below tell whether a value came from the
    // cache or from the answer.
    run.kit.preferences.setString("tevnatives",
                                  R"({"link_impression": ")" + run.origin() +
                                      R"(/api/v2/track/impression", "interstitials": [], "natives": [
        {"title": "Old", "icon": "https://old.test/old-icon.png", "storeId": "com.old", "placements": [{"type": "menu", "id": 99}]}]})");
    run.kit.manager.Init(&run.kit.listener);
    // No pumping happens between Init and this check, so READY_CACHE and the SdkReady call are
    // reached inside Init itself.
    EXPECT_EQ(run.kit.manager.state, SDK_STATE::READY_CACHE);
    EXPECT_EQ(run.kit.listener.calls, (std::vector<std::string>{"SdkReady"}));
    EXPECT_EQ(run.http.client().pendingCount(), 1u) << "the request is already on its way";
    // This is a copy, not a reference, so a list replaced by the answer would show up as a
    // difference below.
    auto cached = run.kit.manager.nativePlacements;

    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    EXPECT_EQ(run.kit.listener.calls, (std::vector<std::string>{"SdkReady"})) << "reported once";
    EXPECT_EQ(run.kit.manager.nativePlacements, cached) << "the cached placements stay in use";
    // The answer holds two fullscreen placements, as the test without a cache shows, while the
    // cached document holds none. An empty list therefore means that the answer's placements were
    // not applied.
    EXPECT_TRUE(run.kit.manager.fullscreenPlacements.empty());
    EXPECT_NE(run.kit.preferences.getString("tevnatives").find("Harbor Run"), std::string::npos)
        << "the answer is cached for the next run";
    // The cached document has no link_click, so this URL can only come from the answer.
    EXPECT_EQ(*run.kit.manager.tracker->clickURL, run.origin() + "/api/v2/track/click")
        << "the answer's tracking URLs replace the cached ones";
}

TEST(KitServer, AnswersThatCannotBeUsedLeaveTheKitLoading) {
    // Each row changes either what the server does to the answer or which campaigns it serves;
    // message is a part of the error that the kit must log for it.
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        std::string campaigns; // a document of its own, or empty for the usual one
        const char* message;
    };
    // The first three rows spoil the answer through a server fault. The last two serve valid JSON
    // whose content cannot be used, one without results and one with a layout the kit does not
    // accept.
    const Case cases[] = {
        {"HTTP error", {"--fault", "http500", "--fault-path", kConfigPath}, "", "Error 500 : "},
        {"not JSON",
         {"--fault", "not-json", "--fault-path", kConfigPath},
         "",
         "is not a configuration document"},
        {"success false",
         {"--fault", "refuse", "--fault-path", kConfigPath},
         "",
         "Could not load kit's config"},
        {"success without results", {}, R"({"success": true})", "Could not load kit's config"},
        {"unknown layout",
         {},
         R"({"success": true, "results": {"link_click": "https://x.test/c", "natives": [],
            "interstitials": [{"placements": [{"id": 1, "type": "menu", "layout": "banner", "media": {}}]}]}})",
         "does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before run, so it is destroyed after it: the campaigns file stays in place for
        // as long as the server may read it.
        corvel::test::TempDir files;
        std::vector<std::string> args = c.faults;
        // An empty string stands for no document, in which case the option is left out and the
        // server uses its usual campaigns.
        if (!c.campaigns.empty()) args.insert(args.end(), {"--campaigns", tempCampaigns(files, c.campaigns)});
        KitServerRun run(args);
        platform::LogCapture log;
        run.kit.manager.Init(&run.kit.listener);
        // The state never leaves LOADING here, so it cannot mark the end. A received request shows
        // that the kit got as far as asking, and no running routine shows that it has finished
        // with the answer. The request alone would be seen before the answer is handled.
        ASSERT_TRUE(run.runUntil([&] {
            return !run.receivedAt(kConfigPath).empty() && run.kit.engine.runningRoutineCount() == 0;
        }));
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.message));
        EXPECT_EQ(run.kit.manager.state, SDK_STATE::LOADING);
        EXPECT_TRUE(run.kit.listener.calls.empty());
        EXPECT_FALSE(run.kit.preferences.hasKey("tevnatives")) << "nothing is cached";
        // The unknown layout row carries a link_click of its own, so this also covers a document
        // with a usable URL next to the part that fails.
        EXPECT_FALSE(run.kit.manager.tracker->clickURL) << "nothing of a failed answer is used";
        // Drops the load error, so that the count below covers the three create calls alone: one
        // message for each, three in all.
        log.clear();
        EXPECT_EQ(run.kit.manager.CreateFullscreenPlacement("menu"), nullptr);
        EXPECT_EQ(run.kit.manager.CreateNativePlacement("menu"), nullptr);
        EXPECT_EQ(run.kit.manager.CreateSquareVideoPlacement("menu"), nullptr);
        EXPECT_EQ(log.count("Please wait for delegate.SdkReady() before creating placements"), 3);
    }
}

TEST(KitServer, ImpressionReportAndItsRetryWithTheNextOne) {
    // With a fault count of 1 the server refuses the first impression report and accepts the
    // second, which gives one failure and one retry.
    KitServerRun run({"--fault", "refuse", "--fault-path", "/api/v2/track/impression", "--fault-count", "1"});
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    TevKit::TevTracker& tracker = *run.kit.manager.tracker;
    platform::LogCapture log;

    tracker.TrackImpression(byId(run.kit.manager.fullscreenPlacements, 7));
    // Settling between the two reports matters: the refusal must have put 7 on the retry list
    // before the next report is built.
    ASSERT_TRUE(run.settle());
    EXPECT_TRUE(log.contains("Impression tracking failed"));
    EXPECT_EQ(tracker.retryImpressionIDs, (std::vector<int>{7}));

    tracker.TrackImpression(byId(run.kit.manager.fullscreenPlacements, 9));
    ASSERT_TRUE(run.settle());
    auto reports = run.receivedAt("/api/v2/track/impression");
    ASSERT_EQ(reports.size(), 2u);
    auto first = formOf(reports[0]), second = formOf(reports[1]);
    EXPECT_EQ(names(first),
              (std::vector<std::string>{"udid", "appId", "device", "lang", "country", "placementIds[0]"}));
    // Indexes 0 to 4 are the five common fields, so the first placement id is at 5.
    EXPECT_EQ(first[5].second, "7");
    // Five common fields plus two ids. The new id 9 takes index 0 and the waiting id 7 follows at
    // index 1; once the server accepts, the retry list is emptied.
    ASSERT_EQ(second.size(), 7u);
    EXPECT_EQ(second[5], (std::pair<std::string, std::string>{"placementIds[0]", "9"}));
    EXPECT_EQ(second[6], (std::pair<std::string, std::string>{"placementIds[1]", "7"}));
    EXPECT_TRUE(tracker.retryImpressionIDs.empty()) << "confirmed: nothing waits any more";
    // Each report fetched its campaign's own impression link.
    EXPECT_EQ(run.receivedAt("/campaign/impression/7").size(), 1u);
    EXPECT_EQ(run.receivedAt("/campaign/impression/9").size(), 1u);
}

TEST(KitServer, ShownInterstitialIsReportedAfterDidShowAd) {
    KitServerRun run({});
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    auto menu = run.kit.manager.CreateFullscreenPlacement("menu");
    // Both placements must be ready because the test does not assume which one will be shown; it
    // reads the id from the listener afterwards.
    ASSERT_TRUE(run.runUntil([&] {
        return run.kit.manager.fullscreenPlacements[0]->IsReady() &&
               run.kit.manager.fullscreenPlacements[1]->IsReady();
    }));
    // Removes the calls made during loading, so the indexes below count from the show.
    run.kit.listener.calls.clear();
    ASSERT_TRUE(run.kit.manager.ShowInterstitial(menu));
    ASSERT_EQ(run.kit.listener.calls.size(), 2u);
    // Cuts the fixed prefix off, so "DidShowAd menu 7" would give "7", the same text that the
    // report's form carries.
    std::string shownId = run.kit.listener.calls[1].substr(std::string("DidShowAd menu ").size());
    ASSERT_TRUE(run.settle());
    auto reports = run.receivedAt("/api/v2/track/impression");
    ASSERT_EQ(reports.size(), 1u);
    // The ids come after the common fields, so with a single id placementIds[0] is the last field.
    EXPECT_EQ(formOf(reports[0]).back(), (std::pair<std::string, std::string>{"placementIds[0]", shownId}));
}

TEST(KitServer, NullAndEmptyCampaignLinksStartNoRequest) {
    KitServerRun run({});
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    // Replaces the step that opens the store page and reports success, so the click below runs
    // through without leaving the test.
    run.kit.manager.appstoreHandler->setLauncher([](const std::string&) { return true; });
    auto tidepool = byId(run.kit.manager.nativePlacements, 22);
    // These two checks are preconditions on the served campaign: one link is the text "null", the
    // other is empty. They are fatal because with real links the test would no longer cover these
    // cases.
    ASSERT_EQ(tidepool->GetTrackLink(), "null");
    ASSERT_EQ(tidepool->GetImpressionLink(), "");
    run.kit.manager.tracker->TrackImpression(tidepool);
    run.kit.manager.HandleNativeClick(tidepool->GetAppInfos(false));
    ASSERT_TRUE(run.settle());
    // The kit's own reports still go out, one of each; the unusable campaign links do not hold
    // them back.
    EXPECT_EQ(run.receivedAt("/api/v2/track/impression").size(), 1u);
    EXPECT_EQ(run.receivedAt("/api/v2/track/click").size(), 1u);
    EXPECT_TRUE(run.receivedAt("/campaign/").empty());
}

TEST(KitServer, RefusedClickReportIsNotSentAgain) {
    KitServerRun run({"--fault", "refuse", "--fault-path", "/api/v2/track/click"});
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    std::vector<std::string> opened;
    // Records the URL instead of opening it. It is set before the click, which is what calls it.
    run.kit.manager.appstoreHandler->setLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    platform::LogCapture log;
    auto lantern = byId(run.kit.manager.nativePlacements, 21);
    run.kit.manager.HandleNativeClick(lantern->GetAppInfos(false));
    ASSERT_TRUE(run.settle());
    EXPECT_TRUE(log.contains("Click request failed"));
    // The store page opens although the report was refused, so the player's click does not depend
    // on tracking.
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(platform::StorePageOpener::DefaultPagePrefix) +
                                                "com.corvel.lanternkeep"}));
    // Later traffic carries no second click report.
    run.kit.manager.tracker->TrackImpression(lantern);
    // An impression report is what carries waiting ids in the retry test, so this is the traffic
    // in which a kept click would show.
    ASSERT_TRUE(run.settle());
    auto clicks = run.receivedAt("/api/v2/track/click");
    ASSERT_EQ(clicks.size(), 1u);
    // A click names its placement in one plain placementId field, unlike the indexed placementIds
    // of an impression.
    EXPECT_EQ(formOf(clicks[0]).back(), (std::pair<std::string, std::string>{"placementId", "21"}));
    auto links = run.receivedAt("/campaign/click/21");
    ASSERT_EQ(links.size(), 1u);
    // Field 0 of the report is udid, so the campaign's link and the kit's report identify the same
    // device.
    EXPECT_EQ(links[0]["query"]["remote_click_id"], formOf(clicks[0])[0].second) << "the device's identifier";
}

TEST(KitServer, AServerThatNeverAnswersIsANetworkFailure) {
    KitServerRun run({"--fault", "hang", "--fault-path", kConfigPath, "--max-hang", "20"});
    // Starts from the test settings and changes only the timeout, so the rest of the HTTPS setup
    // stays. It has to be configured before Init, which already sends the request.
    platform::NetSettings settings = corvel::test::devCaSettings();
    settings.requestTimeoutSeconds = 1.0;
    run.http.configure(settings);
    platform::LogCapture log;
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.settle());
    // No HTTP status ever arrived, so the code in the message is 0, where the HTTP error case
    // above logs 500.
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Error 0 : "));
    EXPECT_EQ(run.kit.manager.state, SDK_STATE::LOADING);
    EXPECT_TRUE(run.kit.listener.calls.empty());
}
