// The remote-data document applied from the cache file (no server configured): member
// rules, failures and the fallback rating values, the one-time A/B draw, a corrupt cache.
#include "tests/support/RemoteGameRun.h"

#include <gtest/gtest.h>

#include <set>

using corvel::test::RemoteGameRun;
using Game::TarnwickRemoteData;

namespace {

// Start-up applies the cached remote-data document, and these tests compare what it leaves in the
// rating settings, the configuration, the preferences and the analytics events. A test usually
// writes the cache into a temporary directory, starts a RemoteGameRun there with default
// NetSettings, and reads the results. The cache has to be in place before start-up. The directory
// also stands for the installation: a second run in it finds the stored A/B group, while a new
// directory begins without one.
struct Expected {
    int levelCount;
    // Taken from time_between_show as it stands: 3.5 stays 3.5.
    float cooldownHours;
    // The document's time_before_show divided by 60: 30 becomes 0.5, and 2 becomes about 0.0333.
    float delayHours;
    int lifetimeCollect; // the configuration's interstitial values
    float delayBetween;
    float delayFirst;
    bool failure; // an error line and the fallback rating values
};

// One row of the table: the name labels a failing case, and the document goes into the cache as
// written, so it need not be valid JSON.
struct DocumentCase {
    const char* name;
    const char* document;
    Expected expected;
};

// Authored configuration: 1, 0, 0. Built-in defaults: 1, 30, 60.
const DocumentCase kCases[] = {
    {"whole document",
     R"({"ratebox":{"level_count":5,"time_between_show":3.5,"time_before_show":2},
        "defaultValues":{"interstitials_lifetime_collect":3,"interstitials_frequecy":40,
                         "interstitials_time_after_start":90}})",
     {5, 3.5f, static_cast<float>(2.0 / 60.0), 3, 40, 90, false}},
    {"absent and null members read as 0 and keep the defaults",
     R"({"ratebox":{"level_count":null,"time_before_show":30},
        "defaultValues":{"interstitials_frequecy":null,"interstitials_time_after_start":15}})",
     {0, 0, 0.5f, 1, 30, 15, false}},
    {"no defaultValues object keeps the built-in defaults",
     R"({"ratebox":{"level_count":7}})",
     {7, 0, 0, 1, 30, 60, false}},
    {"missing ratebox",
     R"({"defaultValues":{"interstitials_frequecy":40}})",
     {11, 8, 0.033333335f, 1, 0, 0, true}},
    {"type mismatch after the rating values were set",
     R"({"ratebox":{"level_count":5,"time_between_show":1,"time_before_show":6},
        "defaultValues":{"interstitials_frequecy":"forty"}})",
     {11, 8, 0.033333335f, 1, 0, 0, true}},
    {"fractional event count", R"({"ratebox":{"level_count":2.5}})", {11, 8, 0.033333335f, 1, 0, 0, true}},
    // Whole numbers written as floats are integers, as in the authored configuration.
    {"whole floats as integers",
     R"({"ratebox":{"level_count":11.0},"defaultValues":{"interstitials_lifetime_collect":2.0,
        "interstitials_frequecy":4e1,"InABTestsFilter":0.0}})",
     {11, 0, 0, 2, 40, 60, false}},
    {"not JSON", "<html>maintenance</html>", {11, 8, 0.033333335f, 1, 0, 0, true}},
    {"JSON but not an object", "[1,2,3]", {11, 8, 0.033333335f, 1, 0, 0, true}},
    {"ABTests not an object", R"({"ratebox":{},"ABTests":[1]})", {11, 8, 0.033333335f, 1, 0, 0, true}},
};

} // namespace

// A failing document is all or nothing. In the type mismatch case the rating values 5, 1 and 6 /
// 60 are already read when "forty" fails, yet the result is the fallback 11, 8 and 2 / 60, with
// the interstitial values back at the authored 1, 0, 0.
TEST(RemoteDataDocument, AppliesMembersOrFallsBackAndAlwaysReportsOnce) {
    for (const DocumentCase& c : kCases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        corvel::test::writeCache(dir.path(), c.document);
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        ASSERT_TRUE(run.startUp());
        EXPECT_TRUE(run.log.contains("Error : no remote-data server configured"));

        const Expected& e = c.expected;
        EXPECT_EQ(run.rating().minCustomEventsCount, e.levelCount);
        // The hours can come from a division such as 2 / 60, which has no exact float, so they are
        // compared with a tolerance. The interstitial delays are whole numbers and can be compared
        // exactly.
        EXPECT_FLOAT_EQ(run.rating().postponeCooldownInHours, e.cooldownHours);
        EXPECT_FLOAT_EQ(run.rating().delayAfterLaunchInHours, e.delayHours);
        EXPECT_EQ(run.config().ads.lifetimeCollectBeforeInterstitial, e.lifetimeCollect);
        EXPECT_EQ(run.config().ads.delayBetweenInterstitials, e.delayBetween);
        EXPECT_EQ(run.config().ads.delayFirstInterstitial, e.delayFirst);
        // Checked in both directions: a document that applies must not leave such an error line
        // either.
        EXPECT_EQ(run.log.contains(platform::LogLevel::Error, "TarnwickRemoteData"), e.failure);
        if (e.failure) corvel::test::expectFallbackRating(run.rating());

        // A second request on the same path raises the event exactly once more.
        int raised = 0;
        // Added after start-up, so the counter sees only the request made on the next line.
        run.remoteData().onDataLoaded.add([&] { ++raised; });
        run.remoteData().RetrieveData();
        // The condition stays false, so the run goes on to its limit instead of stopping at the
        // first event, and a second one would be counted.
        run.runUntil([] { return false; }, 10);
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(std::filesystem::exists(corvel::test::cacheFile(dir.path())))
            << "a document that fails stays cached";
    }
}

// Two runs share one directory, the second with a document that has no json_info.
TEST(RemoteDataDocument, JsonIdIsStoredOnlyWhenTheDocumentHasOne) {
    corvel::test::TempDir dir;
    corvel::test::writeCache(dir.path(), R"({"ratebox":{},"json_info":{"json_id":"doc-7"}})");
    {
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        ASSERT_TRUE(run.startUp());
        EXPECT_EQ(run.config().application.jsonID, "doc-7");
    }
    // The first run has ended by now. If its "doc-7" were kept anywhere in the directory, the
    // second run would show it instead of the empty id.
    corvel::test::writeCache(dir.path(), R"({"ratebox":{}})");
    RemoteGameRun run(dir.path(), platform::NetSettings{});
    ASSERT_TRUE(run.startUp());
    EXPECT_EQ(run.config().application.jsonID, "") << "the authored id stays";
}

// An unreadable cache file is handled differently from a readable one with a bad document: the
// file is deleted, a warning is logged instead of an error, and the fallback rating values are not
// used.
TEST(RemoteDataDocument, CorruptCacheIsDeletedAndNothingIsApplied) {
    corvel::test::TempDir dir;
    for (const std::string& bytes : {std::string("not a binary stream"), std::string()}) {
        // The bytes go straight into the file, not through writeCache, so that reading the cache
        // itself fails. The second round does the same with a file of zero bytes.
        std::ofstream(corvel::test::cacheFile(dir.path()), std::ios::binary) << bytes;
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        ASSERT_TRUE(run.startUp()) << "start-up goes on";
        EXPECT_FALSE(std::filesystem::exists(corvel::test::cacheFile(dir.path())));
        EXPECT_TRUE(run.log.contains(platform::LogLevel::Warning, "cache file is unreadable"));
        EXPECT_EQ(run.rating().minCustomEventsCount, platform::RatingPromptSettings{}.minCustomEventsCount);
        EXPECT_EQ(run.rating().delayAfterLaunchInHours,
                  platform::RatingPromptSettings{}.delayAfterLaunchInHours);
        // 0 is the authored value. A document applied without this member would have given the
        // built-in 30.
        EXPECT_EQ(run.config().ads.delayBetweenInterstitials, 0.0f);
        EXPECT_FALSE(run.log.contains(platform::LogLevel::Error, "TarnwickRemoteData"));
    }
}

// With nothing to apply, neither the built-in interstitial defaults (30 and 60) nor an A/B draw
// take effect.
TEST(RemoteDataDocument, NoServerAndNoCacheLeavesTheAuthoredValues) {
    corvel::test::TempDir dir;
    RemoteGameRun run(dir.path(), platform::NetSettings{});
    ASSERT_TRUE(run.startUp());
    EXPECT_EQ(run.rating().minCustomEventsCount, platform::RatingPromptSettings{}.minCustomEventsCount);
    EXPECT_EQ(run.rating().postponeCooldownInHours, platform::RatingPromptSettings{}.postponeCooldownInHours);
    EXPECT_EQ(run.config().ads.delayFirstInterstitial, 0.0f);
    // A missing key is not the same as a stored empty group: the empty group records a draw that
    // has been made.
    EXPECT_FALSE(run.preferences().hasKey(TarnwickRemoteData::InABTestsKey));
    EXPECT_FALSE(std::filesystem::exists(corvel::test::cacheFile(dir.path())));
}

// --- A/B tests ---------------------------------------------------------------------

namespace {
// The frequencies 11, 22 and 33 differ from each other and from the default 30, so the applied
// value alone tells which test is in force. Only "mid" also changes the lifetime count.
const char* kThreeTests = R"({"ratebox":{},"defaultValues":{"InABTestsFilter":%d},
    "ABTests":{"zeta":{"interstitials_frequecy":11},"alpha":{"interstitials_frequecy":22},
               "mid":{"interstitials_frequecy":33,"interstitials_lifetime_collect":4}}})";

// Puts the filter in place of %d. The filled text has to stay below 512 characters, since snprintf
// would cut a longer one and leave broken JSON; it is now roughly 240.
std::string threeTests(int filter) {
    char text[512];
    std::snprintf(text, sizeof text, kThreeTests, filter);
    return text;
}
} // namespace

// The drawn group is not fixed here, so the test reads it from the preferences and derives the
// expected override from it.
TEST(RemoteDataABTests, EveryNewPlayerJoinsAtFilter100AndTheGroupIsDrawnOnce) {
    corvel::test::TempDir dir;
    corvel::test::writeCache(dir.path(), threeTests(100));
    std::string group;
    {
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        ASSERT_TRUE(run.startUp());
        group = run.preferences().getString(TarnwickRemoteData::InABTestsKey);
        const std::map<std::string, float> frequency = {{"zeta", 11}, {"alpha", 22}, {"mid", 33}};
        // Has to stop the test on an unknown or empty group, because frequency.at() below would
        // throw.
        ASSERT_TRUE(frequency.contains(group)) << group;
        EXPECT_EQ(run.config().ads.delayBetweenInterstitials, frequency.at(group)) << "the test's override";
        EXPECT_EQ(run.config().ads.lifetimeCollectBeforeInterstitial, group == "mid" ? 4 : 1);
        // Asserted, not just expected: the iterator found below is dereferenced without a check
        // against end().
        ASSERT_EQ(run.analytics().count("Join_ABTest_Panel"), 1);
        const auto& events = run.analytics().events();
        auto join =
            std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "Join_ABTest_Panel"; });
        EXPECT_EQ(join->parameters, nlohmann::json({{group, true}}));
    }
    // The stored group survives without a player-data save, and is never drawn again.
    RemoteGameRun again(dir.path(), platform::NetSettings{});
    ASSERT_TRUE(again.startUp());
    EXPECT_EQ(again.preferences().getString(TarnwickRemoteData::InABTestsKey), group);
    EXPECT_EQ(again.analytics().count("Join_ABTest_Panel"), 0);
}

// Two ways to end up without a group: a filter of 0, and a filter of 100 with no test to join.
TEST(RemoteDataABTests, NoJoinStoresTheEmptyGroupForGood) {
    for (const std::string& document :
         {threeTests(0),
          std::string(R"({"ratebox":{},"defaultValues":{"InABTestsFilter":100},"ABTests":{}})")}) {
        SCOPED_TRACE(document);
        corvel::test::TempDir dir;
        corvel::test::writeCache(dir.path(), document);
        {
            RemoteGameRun run(dir.path(), platform::NetSettings{});
            ASSERT_TRUE(run.startUp());
            // getString alone could not tell a stored empty string from a key that was never
            // written.
            ASSERT_TRUE(run.preferences().hasKey(TarnwickRemoteData::InABTestsKey));
            EXPECT_EQ(run.preferences().getString(TarnwickRemoteData::InABTestsKey), "");
            EXPECT_EQ(run.analytics().count("Join_ABTest_Panel"), 0);
            EXPECT_EQ(run.config().ads.delayBetweenInterstitials, 30.0f);
        }
        // With this document a new player would always join, so an empty group and the default 30
        // afterwards show that the earlier result was kept.
        corvel::test::writeCache(dir.path(), threeTests(100));
        RemoteGameRun later(dir.path(), platform::NetSettings{});
        ASSERT_TRUE(later.startUp());
        EXPECT_EQ(later.preferences().getString(TarnwickRemoteData::InABTestsKey), "")
            << "drawn once per install";
        EXPECT_EQ(later.config().ads.delayBetweenInterstitials, 30.0f);
    }
}

// "alpha" is in the document and gives its 22. "gone" is not, so the default 30 applies, but the
// stored name is neither cleared nor replaced by a new draw.
TEST(RemoteDataABTests, AStoredGroupAppliesOnlyWhileTheDocumentHasIt) {
    struct Case {
        const char* stored;
        float expectedFrequency;
    } cases[] = {{"alpha", 22}, {"gone", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        corvel::test::TempDir dir;
        corvel::test::writeCache(dir.path(), threeTests(100));
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        // Written before start-up, so the run finds a group already drawn, as on a later launch.
        run.preferences().setString(TarnwickRemoteData::InABTestsKey, c.stored);
        ASSERT_TRUE(run.startUp());
        EXPECT_EQ(run.config().ads.delayBetweenInterstitials, c.expectedFrequency);
        EXPECT_EQ(run.preferences().getString(TarnwickRemoteData::InABTestsKey), c.stored);
        EXPECT_EQ(run.analytics().count("Join_ABTest_Panel"), 0);
    }
}

TEST(RemoteDataABTests, FreshInstallationsWithTheSameSeedDrawTheirOwnGroups) {
    // Every installation runs with the same seed of the run's stream; the draw must not follow it.
    std::set<std::string> groups;
    // If the three groups are drawn evenly and independently, all twelve agree with a chance of 3
    // / 3^12, about 1 in 177,000.
    for (int installation = 0; installation < 12; ++installation) {
        corvel::test::TempDir dir;
        corvel::test::writeCache(dir.path(), threeTests(100));
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        ASSERT_TRUE(run.startUp());
        groups.insert(run.preferences().getString(TarnwickRemoteData::InABTestsKey));
    }
    EXPECT_GE(groups.size(), 2u) << "twelve installations, one group: the tests split nobody";
}

TEST(RemoteDataABTests, AboutOneInFiveJoinsAtTheDefaultFilter) {
    // Many first runs in a row (each a new installation) through the same routine, each
    // installation's entropy fixed so the shares are the same on every run of the test.
    int joined = 0;
    std::map<std::string, int> perTest;
    const int runs = 100;
    corvel::test::TempDir dir;
    for (int i = 0; i < runs; ++i) {
        corvel::test::writeCache(dir.path(), threeTests(20));
        // Deleting the preferences makes the shared directory a new installation. On the first
        // pass there may be no file, which remove() reports by returning false, not as an error.
        std::filesystem::remove(dir / platform::PreferenceStore::FileName);
        RemoteGameRun run(dir.path(), platform::NetSettings{});
        // Both seeds have to be set before runUntil below, which drives the start-up and with it
        // the draw.
        run.engine->random().seed(static_cast<std::mt19937::result_type>(1000 + i));
        // Captures i by value, so the function keeps this installation's number whenever it is
        // called.
        run.engine->addService<Game::ABTestEntropy>().seed = [i] {
            return static_cast<std::uint32_t>(5000 + i);
        };
        ASSERT_TRUE(run.runUntil([&] { return run.mainSceneReady(); }));
        std::string group = run.preferences().getString(TarnwickRemoteData::InABTestsKey);
        // An empty group means the player did not join.
        if (!group.empty()) {
            ++joined;
            ++perTest[group];
        }
    }
    // A filter of 20 over 100 runs gives about 20 joins; 9 to 34 pass.
    EXPECT_GT(joined, 8);
    EXPECT_LT(joined, 35);
    EXPECT_EQ(perTest.size(), 3u) << "every test can be drawn";
}
