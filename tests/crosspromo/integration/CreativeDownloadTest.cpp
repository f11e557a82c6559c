// The creative downloader against corvel-devserver over HTTPS: one request per URL and kind,
// the file cache, what a video placement fetches, the growing retry waits in simulated
// time, and URLs that end alike.
#include "tests/crosspromo/integration/KitServerRun.h"

#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevImageDownloader.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using corvel::test::KitServerRun;
using TevKit::SDK_STATE;
using TevKit::TevPlacement;
using TevKit::TevPlacementType;
using TevKit::TevTools;

namespace {

// A fullscreen placement of hand-given media URLs.
std::shared_ptr<TevPlacement> made(int id, const std::string& icon, std::optional<std::string> portrait,
                                   std::optional<std::string> landscape = {},
                                   std::optional<std::string> video = {}) {
    auto p = std::make_shared<TevPlacement>(id, TevPlacementType::FULLSCREEN, "menu");
    TevKit::Interstitial app;
    app.icon = icon;
    p->setAppData(app);
    p->SetMedia(std::move(portrait), std::move(landscape));
    // The one-argument SetMedia takes the video and is called only when there is one, so picture
    // placements never get a video set.
    if (video) p->SetMedia(video);
    return p;
}

// Starts the kit against the server and runs it until READY, since the tests use its downloader
// and displayer directly. A constructor cannot use ASSERT macros, so the outcome is kept in ready,
// which each test checks first; it is false if the time limit passed.
struct Downloads : KitServerRun {
    Downloads() : KitServerRun({}) {
        kit.manager.Init(&kit.listener);
        ready = runUntil([&] { return kit.manager.state == SDK_STATE::READY; });
    }
    TevKit::TevImageDownloader& downloader() { return *kit.manager.imageDownloader; }
    TevKit::TevDisplayer& displayer() { return *kit.manager.displayer; }
    // The host can be swapped for "localhost", which reaches the same server under a different URL
    // with the same last segment.
    std::string media(const std::string& name, const std::string& host = "127.0.0.1") {
        return "https://" + host + ":" + std::to_string(server.httpsPort()) + "/media/" + name;
    }
    size_t requestsOf(const std::string& path) { return receivedAt(path).size(); }
    bool ready = false;
};

TEST(CreativeDownload, TwoPlacementsSharingAnIconMakeOneRequest) {
    Downloads run;
    ASSERT_TRUE(run.ready);
    auto a = made(1, run.media("icon-harbor.png"), run.media("harbor-portrait.png"));
    auto b = made(2, run.media("icon-harbor.png"), run.media("harbor-portrait.jpg"));
    run.downloader().LoadResources(a);
    run.downloader().LoadResources(b);
    ASSERT_TRUE(run.runUntil([&] { return a->IsReady() && b->IsReady(); }));
    // Settling lets every routine and pending request end, so a late second icon request would
    // still be counted below.
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.requestsOf("/media/icon-harbor.png"), 1u);
    EXPECT_EQ(a->GetIcon(), b->GetIcon());
    EXPECT_TRUE(std::filesystem::is_regular_file(*a->GetIcon()));
    // The PNG and the JPEG picture are decoded into the store under their URLs.
    EXPECT_EQ(run.displayer().buffer.at(*a->GetPortrait())->width(), 600);
    EXPECT_EQ(run.displayer().buffer.at(*b->GetPortrait())->height(), 900);
}

TEST(CreativeDownload, AnIconInTheCacheIsSetBeforeLoadResourcesReturns) {
    Downloads run;
    ASSERT_TRUE(run.ready);
    // Lets event messages of every level through, so the cache message checked below is not
    // filtered out.
    TevKit::TevLogs::SetLevel(TevKit::LogLevel::ALL_EVENTS);
    const std::string icon = run.media("icon-lantern.png");
    // Puts a file at the very path the kit derives from the URL. Its content is no picture, so the
    // icon is accepted because the file is there, not because it decodes.
    std::ofstream(TevTools::FilenameFromURL(icon)) << "cached";
    auto p = made(1, icon, std::nullopt);
    platform::LogCapture log;
    run.downloader().LoadResources(p);
    // No frame has run since LoadResources, so the icon must have been set within that call.
    EXPECT_EQ(p->GetIcon(), std::optional<std::string>(TevTools::FilenameFromURL(icon)));
    EXPECT_TRUE(p->IsReady());
    EXPECT_TRUE(log.contains("Resource already in cache, no download"));
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.requestsOf("/media/icon-lantern.png"), 0u);
}

TEST(CreativeDownload, AVideoPlacementFetchesOnlyItsIconAndVideo) {
    Downloads run;
    ASSERT_TRUE(run.ready);
    auto p = made(1, run.media("icon-tidepool.png"), run.media("harbor-portrait.png"),
                  run.media("harbor-landscape.png"), run.media("harbor.mp4"));
    run.downloader().LoadResources(p);
    ASSERT_TRUE(run.runUntil([&] { return p->GetVideoPath().has_value(); }));
    ASSERT_TRUE(run.settle());
    std::vector<std::string> fetched;
    for (const auto& entry : run.receivedAt("/media/"))
        fetched.push_back(entry["path"].get<std::string>());
    // The vectors are compared in order, so the icon must be requested before the video. The
    // portrait and landscape URLs were given but must not appear at all.
    EXPECT_EQ(fetched, (std::vector<std::string>{"/media/icon-tidepool.png", "/media/harbor.mp4"}));
    // Equal size with the file in the server's media directory shows that the video was not cut
    // short.
    EXPECT_EQ(
        std::filesystem::file_size(*p->GetVideoPath()),
        std::filesystem::file_size(std::string(CORVEL_SOURCE_DIR) + "/assets/devserver/media/harbor.mp4"));
}

TEST(CreativeDownload, AFailingURLWaitsTwoFourAndSixSecondsAndWritesNothing) {
    Downloads run;
    ASSERT_TRUE(run.ready);
    const std::string missing = run.media("missing.png");
    auto p = made(1, missing, std::nullopt);
    run.downloader().LoadResources(p);
    // Simulated time at each request's end and at the next one's start.
    std::vector<double> ends, starts{run.kit.engine.time().realtimeSinceStartup};
    size_t seen = 1;
    // The condition is evaluated once before each frame and so doubles as a sampler. No pending
    // request marks an end and a pending one marks the next start; comparing the two sizes makes
    // them alternate, one entry per change. It stops at the fourth start, with three ends
    // recorded. The waits add up to 2 + 4 + 6 = 12 simulated seconds, while runUntil's limit
    // counts real time.
    ASSERT_TRUE(run.runUntil([&] {
        const size_t pending = run.http.client().pendingCount();
        if (pending == 0 && ends.size() < starts.size())
            ends.push_back(run.kit.engine.time().realtimeSinceStartup);
        if (pending > 0 && ends.size() == starts.size())
            starts.push_back(run.kit.engine.time().realtimeSinceStartup);
        seen = starts.size();
        return seen == 4;
    }));
    const double frame = 1.0 / 60;
    // Both moments are sampled per frame and can each be seen up to a frame late, hence the
    // tolerance of two frames around 2, 4 and 6 seconds.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(starts[i + 1] - ends[i], 2.0 * static_cast<double>(i + 1), 2 * frame) << "wait " << i;
    EXPECT_FALSE(std::filesystem::exists(TevTools::FilenameFromURL(missing))) << "a 404 page is no creative";
    EXPECT_FALSE(p->IsReady());
    EXPECT_EQ(run.downloader().currentLoadings.size(), 1u) << "still trying";
    // Disabling the kit forgets the load: a later one starts anew.
    run.downloader().setEnabled(false);
    EXPECT_TRUE(run.downloader().currentLoadings.empty());
}

TEST(CreativeDownload, URLsEndingAlikeKeepTheirOwnFilesAndTextures) {
    Downloads run;
    ASSERT_TRUE(run.ready);
    auto a = made(1, run.media("icon-harbor.png"), run.media("harbor-portrait.png"));
    // Same paths as the first placement but through another host name, so only the full URL tells
    // the two apart.
    auto b =
        made(2, run.media("icon-harbor.png", "localhost"), run.media("harbor-portrait.png", "localhost"));
    run.downloader().LoadResources(a);
    run.downloader().LoadResources(b);
    ASSERT_TRUE(run.runUntil([&] { return a->IsReady() && b->IsReady(); }));
    ASSERT_TRUE(run.settle());
    EXPECT_NE(a->GetIcon(), b->GetIcon());
    EXPECT_TRUE(std::filesystem::is_regular_file(*a->GetIcon()));
    EXPECT_TRUE(std::filesystem::is_regular_file(*b->GetIcon()));
    auto first = run.displayer().buffer.at(*a->GetPortrait());
    // This compares the stored handles, not the pixels: both hosts serve the same picture, so
    // equal content would prove nothing.
    EXPECT_NE(first, run.displayer().buffer.at(*b->GetPortrait()));
    EXPECT_EQ(run.requestsOf("/media/harbor-portrait.png"), 2u);

    // The same URL asked for again keeps its first texture and is not fetched again.
    auto again = made(3, run.media("icon-harbor.png"), run.media("harbor-portrait.png"));
    // This placement repeats the first one's URLs, so its icon file and its texture are already
    // there and it is ready without a frame being run.
    run.downloader().LoadResources(again);
    EXPECT_TRUE(again->IsReady()) << "both in place at once";
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.displayer().buffer.at(*again->GetPortrait()), first);
    EXPECT_EQ(run.requestsOf("/media/harbor-portrait.png"), 2u);
}

} // namespace
