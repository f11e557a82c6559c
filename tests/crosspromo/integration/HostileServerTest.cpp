// The kit against a campaign server that misbehaves on purpose (corvel-devserver's fault
// modes): every budget holds while the bytes arrive, slow and broken downloads still end in
// a usable file, a broken creative never blocks its placement name, and no redirect takes a
// request off HTTPS.
#include "tests/crosspromo/integration/KitServerRun.h"

#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevFileCache.h"
#include "crosspromo/src/TevImageDownloader.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

using corvel::test::KitServerRun;
using TevKit::SDK_STATE;

namespace {

const std::string kMedia = std::string(CORVEL_SOURCE_DIR) + "/assets/devserver/media/";

// One interstitial campaign per entry, all of the placement name "menu".
struct Creative {
    int id;
    std::string icon;
    std::string picture; // a picture placement when set
    std::string video;   // else a video placement
};

std::string campaignsFile(const corvel::test::TempDir& dir, const std::vector<Creative>& creatives) {
    nlohmann::json interstitials = nlohmann::json::array();
    for (const Creative& c : creatives) {
        nlohmann::json media =
            c.picture.empty()
                ? nlohmann::json{{"url_video", "{{origin}}/media/" + c.video}}
                : nlohmann::json{{"url_portrait", "{{origin}}/media/" + c.picture}, {"url_video", ""}};
        interstitials.push_back(
            {{"title", "App " + std::to_string(c.id)},
             {"icon", "{{origin}}/media/" + c.icon},
             {"storeId", "com.test.app" + std::to_string(c.id)},
             {"placements", {{{"id", c.id}, {"type", "menu"}, {"layout", "fullscreen"}, {"media", media}}}}});
    }
    nlohmann::json doc = {{"success", true},
                          {"results",
                           {{"link_impression", "{{origin}}/api/v2/track/impression"},
                            {"link_click", "{{origin}}/api/v2/track/click"},
                            {"natives", nlohmann::json::array()},
                            {"square_videos", nlohmann::json::array()},
                            {"interstitials", interstitials}}}};
    const std::string file = (dir.path() / "campaigns.json").string();
    std::ofstream(file) << doc.dump();
    return file;
}

// A media folder holding copies of the devserver's media under the names asked for.
std::string mediaFolder(const corvel::test::TempDir& dir,
                        const std::vector<std::pair<std::string, std::string>>& files) {
    const auto folder = dir.path() / "media";
    std::filesystem::create_directories(folder);
    for (const auto& [name, source] : files) {
        if (source.empty())
            std::ofstream(folder / name) << "<html>this is no video</html>";
        else
            std::filesystem::copy_file(kMedia + source, folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    return folder.string();
}

std::vector<std::string> with(std::vector<std::string> args, const corvel::test::TempDir& dir,
                              const std::vector<Creative>& creatives,
                              const std::vector<std::pair<std::string, std::string>>& files) {
    args.insert(args.end(),
                {"--campaigns", campaignsFile(dir, creatives), "--media", mediaFolder(dir, files)});
    return args;
}

bool fileInCache(const std::string& url) {
    return std::filesystem::is_regular_file(TevKit::TevTools::FilenameFromURL(url));
}

} // namespace

// An answer that never ends is cut at its kind's budget while it arrives: the configuration,
// a report's answer and a video each fail at once, with a line naming the limit.
TEST(HostileServer, EndlessAnswersStopAtTheirBudget) {
    struct Case {
        const char* name;
        const char* faultPath;
        const char* refusal;
    };
    const Case cases[] = {
        {"configuration", "/api/v2/campaigns/placements", "response larger than 4194304 bytes"},
        {"impression report", "/api/v2/track/impression", "response larger than 65536 bytes"},
        {"video", "/media/clip.mp4", "over the video budget of 33554432 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        KitServerRun run(with({"--fault", "endless", "--fault-path", c.faultPath, "--max-hang", "60"}, dir,
                              {{1, "icon.png", "picture.png", ""}, {2, "icon.png", "", "clip.mp4"}},
                              {{"icon.png", "icon-harbor.png"},
                               {"picture.png", "harbor-portrait.png"},
                               {"clip.mp4", "harbor.mp4"}}));
        platform::LogCapture log;
        run.kit.manager.Init(&run.kit.listener);
        const auto started = std::chrono::steady_clock::now();
        if (std::string(c.faultPath) == "/api/v2/campaigns/placements") {
            ASSERT_TRUE(run.runUntil([&] { return log.contains(c.refusal); }));
            EXPECT_EQ(run.kit.manager.state, SDK_STATE::LOADING);
        } else {
            ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
            auto menu = run.kit.manager.CreateFullscreenPlacement("menu");
            ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.fullscreenPlacements[0]->IsReady(); }));
            if (std::string(c.name) == "impression report") {
                ASSERT_TRUE(run.kit.manager.ShowInterstitial(menu));
            }
            ASSERT_TRUE(run.runUntil([&] { return log.contains(c.refusal); }));
        }
        // Refused as the budget filled, long before the server's minute of filler ran out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
        if (std::string(c.name) == "video") {
            EXPECT_FALSE(run.kit.manager.fullscreenPlacements[1]->IsReady());
            const std::string video = *run.kit.manager.fullscreenPlacements[1]->GetVideoURL();
            EXPECT_FALSE(fileInCache(video));
            EXPECT_FALSE(std::filesystem::exists(TevKit::TevTools::FilenameFromURL(video) + ".part"));
        }
    }
}

// A link slower than the total time-out still delivers, and a download cut halfway resumes
// with a range request instead of starting over.
TEST(HostileServer, SlowAndCutDownloadsArriveWhole) {
    struct Case {
        const char* name;
        std::vector<std::string> fault;
        bool resumed;
    };
    const Case cases[] = {
        {"drip at 8 KB/s, past the 2 s time-out", {"--fault", "drip", "--drip-rate", "8000"}, false},
        {"cut once at half the body", {"--fault", "cut", "--fault-count", "1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corvel::test::TempDir dir;
        std::vector<std::string> args = c.fault;
        args.insert(args.end(), {"--fault-path", "/media/clip.mp4"});
        KitServerRun run(with(args, dir, {{1, "icon.png", "", "clip.mp4"}},
                              {{"icon.png", "icon-harbor.png"}, {"clip.mp4", "lantern.mp4"}}));
        run.http.client().setTimeoutSeconds(2);
        run.kit.manager.Init(&run.kit.listener);
        ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
        run.kit.manager.CreateFullscreenPlacement("menu");
        auto placement = run.kit.manager.fullscreenPlacements[0];
        ASSERT_TRUE(run.runUntil([&] { return placement->IsReady(); }));
        EXPECT_EQ(std::filesystem::file_size(*placement->GetVideoPath()),
                  std::filesystem::file_size(kMedia + "lantern.mp4"));
        std::vector<std::string> ranges;
        for (const auto& entry : run.receivedAt("/media/clip.mp4"))
            ranges.push_back(entry["range"].get<std::string>());
        const size_t half = std::filesystem::file_size(kMedia + "lantern.mp4") / 2;
        const std::vector<std::string> expected =
            c.resumed ? std::vector<std::string>{"", "bytes=" + std::to_string(half) + "-"}
                      : std::vector<std::string>{""};
        EXPECT_EQ(ranges, expected);
    }
}

// The configuration request follows no redirect from HTTPS to plain HTTP: the device's
// fields never go out in the clear and the answer is not applied.
TEST(HostileServer, ARedirectToHttpIsRefused) {
    KitServerRun run({"--fault", "insecure-redirect", "--fault-path", "/api/v2/campaigns/placements"});
    platform::LogCapture log;
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return log.contains(platform::TransferRules::InsecureRedirectError); }));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.kit.manager.state, SDK_STATE::LOADING);
    EXPECT_EQ(run.receivedAt("/api/v2/campaigns/placements").size(), 1u) << "only the HTTPS request came";
}

// A broken video beside a good picture: the first show of the video fails and marks it, its
// file goes, and every later show of the name picks the picture. A name with nothing
// showable left answers false.
TEST(HostileServer, ABrokenVideoNeverBlocksItsName) {
    corvel::test::TempDir dir;
    KitServerRun run(
        with({}, dir, {{1, "icon.png", "picture.png", ""}, {2, "icon.png", "", "broken.mp4"}},
             {{"icon.png", "icon-harbor.png"}, {"picture.png", "harbor-portrait.png"}, {"broken.mp4", ""}}));
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    auto menu = run.kit.manager.CreateFullscreenPlacement("menu");
    auto picture = run.kit.manager.fullscreenPlacements[0], video = run.kit.manager.fullscreenPlacements[1];
    ASSERT_TRUE(run.runUntil([&] { return picture->IsReady() && video->IsReady(); }));
    const std::string videoFile = *video->GetVideoPath();

    auto& displayer = *run.kit.manager.displayer;
    for (int show = 0; show < 10; ++show) {
        ASSERT_TRUE(run.kit.manager.ShowInterstitial(menu)) << "show " << show;
        run.runUntil([&] { return video->HasFailed() || displayer.currentPlacement != video; });
        run.kit.closePanel();
        run.runUntil([&] { return !displayer.PanelOnScreen(); });
    }
    EXPECT_LE(run.kit.listener.count("WillShowAd menu 2"), 1) << "the video is tried once at most";
    EXPECT_GE(run.kit.listener.count("DidShowAd menu 1"), 9);
    EXPECT_TRUE(video->HasFailed());
    EXPECT_FALSE(std::filesystem::exists(videoFile)) << "its cached file is deleted";
    EXPECT_FALSE(picture->HasFailed());

    picture->MarkFailed();
    platform::LogCapture log;
    EXPECT_FALSE(run.kit.manager.ShowInterstitial(menu));
    EXPECT_TRUE(log.contains("Cannot show placement menu : no visual is ready"));
}

// Many placements: at most the budget's transfers run at once, the rest wait, all arrive.
TEST(HostileServer, ManyPlacementsDownloadAFewAtATime) {
    corvel::test::TempDir dir;
    std::vector<Creative> creatives;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 40; ++i) {
        creatives.push_back({i + 1, "icon" + std::to_string(i) + ".png", "picture.png", ""});
        files.emplace_back("icon" + std::to_string(i) + ".png", "icon-harbor.png");
    }
    files.emplace_back("picture.png", "harbor-portrait.png");
    KitServerRun run(with({}, dir, creatives, files));
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    run.kit.manager.CreateFullscreenPlacement("menu");
    auto& downloader = *run.kit.manager.imageDownloader;
    int most = 0;
    ASSERT_TRUE(run.runUntil([&] {
        most = std::max(
            {most, downloader.RunningTransfers(), static_cast<int>(run.http.client().pendingCount())});
        for (const auto& p : run.kit.manager.fullscreenPlacements)
            if (!p->IsReady()) return false;
        return true;
    }));
    EXPECT_EQ(most, run.kit.manager.budgets.simultaneousTransfers);
}

// The cache folder keeps its budget, oldest out, and a new configuration removes the files
// of placements it no longer names.
TEST(HostileServer, TheCacheFolderKeepsItsBudget) {
    corvel::test::TempDir dir;
    KitServerRun run(
        with({}, dir, {{1, "icon.png", "", "first.mp4"}, {2, "icon.png", "", "second.mp4"}},
             {{"icon.png", "icon-harbor.png"}, {"first.mp4", "harbor.mp4"}, {"second.mp4", "lantern.mp4"}}));
    // Room for the icon and one video; one download at a time keeps the order of their files.
    run.kit.manager.budgets.simultaneousTransfers = 1;
    run.kit.manager.budgets.cacheFolderBytes = std::filesystem::file_size(kMedia + "lantern.mp4") +
                                               std::filesystem::file_size(kMedia + "icon-harbor.png");
    const std::string stale = TevKit::TevTools::FilenameFromURL("https://old.test/media/gone.png");
    std::ofstream(stale) << "a creative of an old campaign";
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    EXPECT_FALSE(std::filesystem::exists(stale)) << "no configuration names it";

    run.kit.manager.CreateFullscreenPlacement("menu");
    auto first = run.kit.manager.fullscreenPlacements[0], second = run.kit.manager.fullscreenPlacements[1];
    ASSERT_TRUE(run.runUntil([&] { return first->IsReady(); }));
    // Older by a minute, so the order does not hang on the file system's clock.
    std::filesystem::last_write_time(*first->GetVideoPath(),
                                     std::filesystem::last_write_time(*first->GetVideoPath()) -
                                         std::chrono::minutes(1));
    ASSERT_TRUE(run.runUntil([&] { return second->IsReady(); }));
    ASSERT_TRUE(run.settle());
    EXPECT_LE(TevKit::TevFileCache::Size(), run.kit.manager.budgets.cacheFolderBytes);
    EXPECT_FALSE(std::filesystem::exists(*first->GetVideoPath())) << "the oldest went";
    EXPECT_TRUE(std::filesystem::exists(*second->GetVideoPath()));
}

// Decoded pictures stay inside their budget: the least recently shown leaves and is decoded
// again from its cache file at its next show; the prefetch decodes one picture a frame.
TEST(HostileServer, DecodedPicturesKeepTheirBudget) {
    corvel::test::TempDir dir;
    std::vector<Creative> creatives;
    std::vector<std::pair<std::string, std::string>> files = {{"icon.png", "icon-harbor.png"}};
    const char* sources[] = {"harbor-portrait.png", "harbor-portrait.jpg", "harbor-landscape.png",
                             "harbor-landscape.jpg"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "picture" + std::to_string(i) +
                                 std::string(sources[i]).substr(std::string(sources[i]).rfind('.'));
        creatives.push_back({i + 1, "icon.png", name, ""});
        files.emplace_back(name, sources[i]);
    }
    KitServerRun run(with({}, dir, creatives, files));
    // Room for the largest picture (the landscape PNG) and a little more, not for two.
    const auto largest = platform::Texture::load(kMedia + "harbor-landscape.png");
    ASSERT_NE(largest, nullptr);
    run.kit.manager.budgets.decodedCreativeBytes =
        size_t(largest->width()) * size_t(largest->height()) * 4 + 1000;
    run.kit.manager.Init(&run.kit.listener);
    ASSERT_TRUE(run.runUntil([&] { return run.kit.manager.state == SDK_STATE::READY; }));
    auto menu = run.kit.manager.CreateFullscreenPlacement("menu");
    auto& displayer = *run.kit.manager.displayer;
    ASSERT_TRUE(run.runUntil([&] {
        for (const auto& p : run.kit.manager.fullscreenPlacements)
            if (!p->IsReady()) return false;
        return true;
    }));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(displayer.buffer.size(), 1u) << "the prefetch stops at the budget";
    EXPECT_LE(displayer.BufferBytes(), run.kit.manager.budgets.decodedCreativeBytes);

    std::set<std::string> shownFiles;
    for (int show = 0; show < 8; ++show) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(run.kit.manager.ShowInterstitial(menu));
        ASSERT_NE(displayer.currentPlacement, nullptr);
        shownFiles.insert(*displayer.currentPlacement->GetPortrait());
        EXPECT_LE(displayer.BufferBytes(), run.kit.manager.budgets.decodedCreativeBytes);
        run.kit.closePanel();
        run.runUntil([&] { return !displayer.PanelOnScreen(); });
    }
    EXPECT_EQ(shownFiles.size(), 4u) << "each decoded again from its file when its turn came";
}

// A host that steps the engine much faster than real time while the kit waits on the network
// hears why nothing gets ready.
TEST(HostileServer, AHostRunningFasterThanTheClockIsWarned) {
    KitServerRun run({"--fault", "hang", "--fault-path", "/api/v2/campaigns/placements", "--max-hang", "5"});
    platform::LogCapture log;
    run.kit.manager.Init(&run.kit.listener);
    // Simulated frames as fast as they go: seconds of engine time in a fraction of one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until && !log.contains("step the engine in real time"))
        run.kit.engine.runFrame();
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "step the engine in real time"));
}
