// The configuration document: reading with type and range checks, the mapping to placements,
// readiness, and the cache in the preference store (round trip, damage, completeness).
#include "tests/support/KitHarness.h"

#include "crosspromo/src/ConfigBody.h"
#include "crosspromo/src/TevCache.h"
#include "crosspromo/src/TevConfigParser.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace TevKit;
using corvel::test::KitHarness;
using corvel::test::KitState;

namespace {

// Follows a configuration from its text to usable placements. The readers turn JSON into a record
// whose members may be absent, the parser flattens that record into one list of placements, and a
// placement becomes ready as its local resources are set. The cache keeps the same record in the
// preference store, where Init looks for it before waiting for the server. A single bad value is
// dropped on its own, whereas malformed text or an unusable layout makes the whole step return
// nothing.
const char* kDocument = R"({
  "success": true,
  "results": {
    "link_click": "https://t.test/click", "link_redirect": "https://t.test/r", "link_impression": "https://t.test/imp",
    "square_videos": [{"title": "Sq", "icon": "https://c.test/sq.png", "call_to_action": "Play", "video_title": "VT",
                       "video_app_name": "VA", "urgent": 2, "storeId": "com.sq",
                       "placements": [{"id": 30, "type": "menu", "media": {"url_video": "https://c.test/sq.mp4"}},
                                      {"id": 31, "type": "menu"}]}],
    "natives": [{"title": "Na", "icon": "https://c.test/na.png", "storeId": "com.na", "rating": 4.5,
                 "ratingCount": 12, "placements": [{"type": "feed", "id": 20}]}],
    "interstitials": [
      {"title": "A", "icon": "https://c.test/a.png", "storeId": "com.a", "placements": [
        {"id": 1, "type": "menu", "layout": "Fullscreen", "media": {"url_video": "https://c.test/a.mp4",
                                                                   "url_portrait": "https://c.test/ap.png"}},
        {"id": 2, "type": "menu", "layout": "fullscreen", "media": {"url_video": "", "url_portrait": "https://c.test/p.png",
                                                                   "url_landscape": "https://c.test/l.png"}},
        {"id": 3, "type": "menu", "layout": "embed", "media": {}},
        {"id": 4, "type": "menu", "layout": "APP_PAGE", "media": {}},
        {"id": 5, "type": "menu", "layout": "FULLSCREEN"}]},
      {"title": "B", "icon": "https://c.test/b.png", "storeId": "com.b", "placements": [
        {"id": 6, "type": "menu", "layout": "fullscreen", "media": {"url_portrait": "https://c.test/bp.png"}}]}]
  }
})";

// Falls back to an empty record when the read fails, so the failure is reported here and the
// calling test does not dereference an empty optional.
MyConfig document() {
    auto body = ReadConfigBody(kDocument);
    EXPECT_TRUE(body && body->results);
    return body && body->results ? *body->results : MyConfig{};
}

} // namespace

TEST(ConfigDocument, MapsEntriesToPlacementsInOrder) {
    KitState state;
    platform::LogCapture log;
    auto placements = TevConfigParser::Parse(document(), false);
    ASSERT_TRUE(placements);
    // Nine placements go in and four drop out: 3 and 4 for their layouts, 5 and 31 for having no
    // media. Layout names are compared without regard to case, since 1 is written "Fullscreen" and
    // 2 "fullscreen".
    ASSERT_EQ(placements->size(), 5u);
    const auto& list = *placements;
    // Interstitials first (embed, app page and media-less entries give none), then natives, then squares.
    std::vector<int> ids;
    for (const auto& p : list)
        ids.push_back(p->GetID());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 6, 20, 30}));
    // Placement 1 has both a video and a portrait URL, and the video wins. Placement 2 has an
    // empty video URL, which counts as none, so it keeps its pictures.
    EXPECT_TRUE(list[0]->HasVideo());
    EXPECT_FALSE(list[0]->HasPortraitImage()) << "a video placement has no picture URLs";
    EXPECT_FALSE(list[1]->HasVideo());
    EXPECT_EQ(list[1]->GetLandscapeURL(), std::optional<std::string>("https://c.test/l.png"));
    // Title, icon and store identifier belong to the surrounding entry and are handed to each of
    // its placements; the third in the list comes from entry B.
    EXPECT_EQ(list[2]->GetAppInfos(false).storeId, "com.b");
    EXPECT_EQ(list[3]->GetPlacementType(), TevPlacementType::NATIVE);
    EXPECT_EQ(list[3]->GetAppInfos(false).rating, 4.5f);
    EXPECT_EQ(list[3]->GetAppInfos(false).ratingCount, 12);
    ASSERT_TRUE(list[4]->GetSquareInfos());
    EXPECT_FALSE(list[4]->GetSquareInfos()->exclamation) << "urgent 2 is not urgent";
    EXPECT_EQ(list[4]->GetSquareInfos()->button, "Play");
    EXPECT_TRUE(log.contains("Found 3 interstitial placements"));
    EXPECT_TRUE(log.contains("Found 1 native placements"));
    EXPECT_TRUE(log.contains("Found 1 square placements"));
    EXPECT_TRUE(log.contains("has no media; skipped"));
}

TEST(ConfigDocument, UnknownOrMissingLayoutFailsTheWholeParse) {
    // The entry has an id, a type and a media object, so the layout is its only fault. Unlike the
    // known "embed" layout, which is merely left out, an unknown or absent one gives no list at
    // all.
    for (const char* layout : {R"("layout": "banner",)", ""}) {
        SCOPED_TRACE(layout);
        std::string text = std::string(R"({"interstitials": [{"placements": [{"id": 1, "type": "x", )") +
                           layout + R"( "media": {}}]}]})";
        auto config = ReadMyConfig(text);
        ASSERT_TRUE(config);
        std::string error;
        EXPECT_FALSE(TevConfigParser::Parse(*config, false, &error));
        EXPECT_NE(error, "");
    }
}

TEST(ConfigDocument, ValuesOfTheWrongTypeOrOutOfRangeReadAsAbsent) {
    struct Case {
        const char* member;
        bool idPresent;
        std::int32_t id;
    };
    // The first four cases are the two ends of the 32-bit range and the value just past each.
    // 18446744073709551615 is 2^64 - 1, which a plain narrowing would turn into -1. The lowest id
    // is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int literal.
    const Case cases[] = {
        {R"("id": 2147483647)", true, 2147483647},
        {R"("id": -2147483648)", true, -2147483647 - 1},
        {R"("id": 2147483648)", false, 0},
        {R"("id": -2147483649)", false, 0},
        {R"("id": 18446744073709551615)", false, 0},
        {R"("id": "7")", false, 0},
        {R"("id": 7.5)", false, 0},
        {R"("id": 7.0)", true, 7}, // a whole number, however it is written
        {R"("id": 7e2)", true, 700},
        {R"("id": null)", false, 0},
        {R"("id": [7])", false, 0},
        {R"("id": true)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        auto config =
            ReadMyConfig(std::string(R"({"natives": [{"placements": [{"type": "f", )") + c.member + "}]}]}");
        ASSERT_TRUE(config && config->natives && config->natives->size() == 1);
        // The entry itself survives a bad id: it is still in the list, with only that member
        // absent.
        const auto& entry = (*config->natives)[0].placements->at(0);
        EXPECT_EQ(entry.id.has_value(), c.idPresent);
        if (c.idPresent) {
            EXPECT_EQ(*entry.id, c.id);
        }
    }
    // A member of the wrong type reads as absent, while an array holding the wrong elements is
    // present but empty. The largest 32-bit float is about 3.4e38, so 1e300 has no value there.
    auto odd = ReadMyConfig(R"({"natives": {"not": "an array"}, "interstitials": [1, "x", null],
                                "link_click": 5, "square_videos": [{"rating": 1e300, "urgent": 1}]})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->natives);
    EXPECT_TRUE(odd->interstitials && odd->interstitials->empty())
        << "elements that are not objects are left out";
    EXPECT_FALSE(odd->link_click);
    EXPECT_FALSE(odd->square_videos->at(0).rating) << "beyond a 32-bit float";
}

TEST(ConfigDocument, BrokenTextIsRefusedWithAReason) {
    // Balanced brackets 100 levels deep are well-formed JSON, so the case that wraps them in an
    // object can only be refused for its depth.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Besides the depth, the cases cover empty and cut-off text, a top level that is not an
    // object, a misspelled literal and a byte that is not valid UTF-8.
    const std::string cases[] = {"",
                                 "{",
                                 "[1, 2]",
                                 "\"text\"",
                                 "{\"success\": tru}",
                                 deep,
                                 "{\"a\":" + deep + "}",
                                 std::string("{\"a\": \"\xff\"}")};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        EXPECT_FALSE(ReadConfigBody(text, &error));
        EXPECT_NE(error, "");
    }
    // Damage to the text refuses the whole body, but a well-formed member of the wrong type only
    // goes missing, so the body itself is still returned.
    auto noResults = ReadConfigBody(R"({"success": true, "results": "none"})");
    ASSERT_TRUE(noResults);
    EXPECT_FALSE(noResults->results) << "results that is not an object is absent";
}

TEST(ConfigDocument, WrittenRecordReadsBackTheSame) {
    MyConfig config = document();
    std::string text = WriteMyConfig(config);
    auto again = ReadMyConfig(text);
    ASSERT_TRUE(again);
    // The record is compared through its written form: writing, reading and writing again must
    // give the same text byte for byte.
    EXPECT_EQ(WriteMyConfig(*again), text);
    // Keys keep their declaration order.
    EXPECT_LT(text.find("\"link_click\""), text.find("\"link_redirect\""));
    EXPECT_LT(text.find("\"square_videos\""), text.find("\"natives\""));
    EXPECT_LT(text.find("\"natives\""), text.find("\"interstitials\""));
    // Searching for the key together with its value finds the store identifier of the square entry
    // and not one of the later entries. It also relies on the writer putting no space after the
    // colon.
    EXPECT_LT(text.find("\"call_to_action\""), text.find("\"storeId\":\"com.sq\""));
}

TEST(Placement, ReadinessAndCallbacks) {
    auto p = std::make_shared<TevPlacement>(1, TevPlacementType::FULLSCREEN, "menu");
    p->SetMedia(std::optional<std::string>("https://c.test/p.png"), std::nullopt);
    std::vector<int> fired;
    // A second callback is added to the first and does not replace it; both run, in the order they
    // were set.
    p->SetResourceReadyCallback([&](auto&) { fired.push_back(1); });
    p->SetResourceReadyCallback([&](auto&) { fired.push_back(2); });
    // An empty icon string still counts as an icon that has arrived. The placement is waiting only
    // for its portrait, and setting that is enough to make it ready.
    p->SetIcon("");
    EXPECT_FALSE(p->IsReady());
    p->SetPortrait("p.png"); // no landscape URL: not needed
    EXPECT_TRUE(p->IsReady());
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    p->SetPortrait("p.png");
    EXPECT_EQ(fired.size(), 2u) << "each callback fires once";
    p->SetResourceReadyCallback([&](auto&) { fired.push_back(3); });
    EXPECT_EQ(fired.back(), 3) << "runs at once on a ready placement";
    // Readiness follows the resources held at the moment, so taking the portrait away undoes it
    // even after the callbacks have fired.
    p->SetPortrait(std::nullopt);
    EXPECT_FALSE(p->IsReady());
}

TEST(Placement, MatchingDescriptions) {
    auto native = std::make_shared<TevPlacement>(1, TevPlacementType::NATIVE, "feed");
    // Natives are matched by store identifier, and an empty one is not treated as equal to
    // anything.
    AppInfos none;
    EXPECT_FALSE(native->Match(none)) << "no store identifier matches nothing";
    auto square = std::make_shared<TevPlacement>(2, TevPlacementType::SQUARE, "menu");
    // Square placements are matched by their local video path, and here two absent paths do count
    // as equal. Once the placement has a path, the description must carry the same one.
    SquareInfos video;
    EXPECT_TRUE(square->Match(video)) << "both without a local video";
    square->SetVideo("/c/v.mp4");
    EXPECT_FALSE(square->Match(video));
    video.video_url = "/c/v.mp4";
    EXPECT_TRUE(square->Match(video));
}

TEST(ConfigCache, DamagedCacheIsNoCacheAndIsRemoved) {
    // The three are damaged at different depths: text that is not JSON, JSON that is not an
    // object, and a readable record whose layout the parser refuses.
    const char* damaged[] = {"{not json", "[]", R"({"interstitials": [{"placements": [{"layout": "banner"}]}],
                                                   "natives": []})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        KitHarness kit;
        // The damaged text has to be stored before Init, because that is where the cache is read.
        kit.preferences.setString(TevCache::CacheKey, text);
        TevLogs::SetLevel(LogLevel::ALL_EVENTS);
        platform::LogCapture log;
        kit.manager.Init(&kit.listener);
        EXPECT_TRUE(log.contains("No cache found"));
        // Init carries on just as it would without a cache and waits for the server.
        EXPECT_EQ(kit.manager.state, SDK_STATE::LOADING);
        EXPECT_FALSE(kit.preferences.hasKey(TevCache::CacheKey)) << "one bad cache cannot fail every start";
    }
}

TEST(ConfigCache, CompleteCacheIsUsedAtInit) {
    KitHarness kit;
    // Puts a file where each URL of the configuration is looked up locally. The single letter
    // inside is neither a picture nor a video, so the cache counts as complete by the presence of
    // its files and not by their content.
    for (const char* url : {"https://c.test/na.png", "https://c.test/a.png", "https://c.test/a.mp4"})
        std::ofstream(TevTools::FilenameFromURL(url)) << "x";
    MyConfig config;
    config.link_impression = "https://t.test/imp";
    config.natives =
        ReadMyConfig(
            R"({"natives": [{"icon": "https://c.test/na.png", "placements": [{"type": "feed", "id": 20}]}]})")
            ->natives;
    config.interstitials = ReadMyConfig(R"({"interstitials": [{"icon": "https://c.test/a.png", "placements": [
        {"id": 1, "type": "menu", "layout": "fullscreen", "media": {"url_video": "https://c.test/a.mp4"}}]}]})")
                               ->interstitials;
    TevCache(&kit.preferences).WriteCurrentConfig(config);
    // A second store opened on the same folder sees the key only if it has already reached the
    // disk. The key is spelled out here, so renaming it would fail the test.
    EXPECT_TRUE(platform::PreferenceStore(kit.dir.path()).hasKey("tevnatives")) << "saved at once";

    kit.manager.Init(&kit.listener);
    // The files are already in place, so the kit is ready by the time Init returns, with no answer
    // from a server.
    EXPECT_EQ(kit.manager.state, SDK_STATE::READY_CACHE);
    EXPECT_EQ(kit.listener.calls, (std::vector<std::string>{"SdkReady"}));
    ASSERT_EQ(kit.manager.fullscreenPlacements.size(), 1u);
    // The placement points at the cached file and not at the URL it was configured with.
    EXPECT_EQ(kit.manager.fullscreenPlacements[0]->GetVideoPath(),
              std::optional<std::string>(TevTools::FilenameFromURL("https://c.test/a.mp4")));
    EXPECT_TRUE(kit.manager.nativePlacements[0]->IsReady());
}

TEST(ConfigCache, IncompleteOrSquareOnlyCacheWaitsForTheServer) {
    struct Case {
        const char* name;
        const char* config;
    };
    // The first case lacks the file of its portrait. The second has neither natives nor
    // interstitials, and square videos alone do not make a cache usable.
    const Case cases[] = {
        {"picture interstitial",
         R"({"natives": [], "interstitials": [{"icon": "https://c.test/a.png", "placements": [
            {"id": 1, "type": "menu", "layout": "fullscreen", "media": {"url_portrait": "https://c.test/p.png"}}]}]})"},
        {"square videos only", R"({"square_videos": [{"icon": "https://c.test/a.png", "placements": [
            {"id": 1, "type": "menu", "media": {"url_video": "https://c.test/a.mp4"}}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitHarness kit;
        // Only the icon is put on disk, so in both cases part of the media is still missing.
        std::ofstream(TevTools::FilenameFromURL("https://c.test/a.png")) << "x";
        kit.preferences.setString("tevnatives", c.config);
        kit.manager.Init(&kit.listener);
        EXPECT_EQ(kit.manager.state, SDK_STATE::LOADING);
        // SdkReady is held back as well: an incomplete cache is not announced as a partial start.
        EXPECT_TRUE(kit.listener.calls.empty());
    }
}
