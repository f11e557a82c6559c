// Remote data from corvel-devserver over loopback in whole game runs: the document applied
// and cached byte for byte, the cache used when the server is down or failing, an answer that
// is not the document given the fallback values without touching the cache, an oversized one
// refused, and a hanging server timed out.
#include "tests/support/DevServerProcess.h"

#include "tests/support/RemoteGameRun.h"

#include "app/ApplicationManager.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <gtest/gtest.h>

using corvel::test::DevServerProcess;
using corvel::test::RemoteGameRun;
using Game::TarnwickRemoteData;

namespace {

// Starts whole game runs against a local server and compares the resulting configuration, the log
// and the cache file. One document serves as the good one throughout, either downloaded or written
// to the cache beforehand, so a single helper can check that it was applied whatever its source.
// The cases differ in how the download ends. No usable answer (server down, error status,
// time-out, too large) means that the cached document is used, while a completed answer with the
// wrong content gives the fallback values. In the failure cases that compare it, the cache file
// stays byte for byte the same.
const char* kDocument = R"({"json_info":{"json_id":"loopback-42"},
  "ratebox":{"level_count":9,"time_between_show":6,"time_before_show":3},
  "defaultValues":{"interstitials_lifetime_collect":2,"interstitials_frequecy":25,"InABTestsFilter":100},
  "ABTests":{"late_start":{"interstitials_time_after_start":120}}})";

// Sends the game's remote-data requests to the server's HTTP port. The time-stamp host is only
// redirected when there is an HTTPS port, since a port of 0 would give an address that cannot be
// used.
platform::NetSettings settingsFor(const DevServerProcess& server, double timeoutSeconds = 5.0) {
    platform::NetSettings settings;
    settings.setHost("remoteDataHost", "127.0.0.1:" + std::to_string(server.httpPort()));
    if (server.httpsPort())
        settings.setHost("timestampHost", "127.0.0.1:" + std::to_string(server.httpsPort()));
    settings.caBundle = DevServerProcess::caBundle();
    settings.requestTimeoutSeconds = timeoutSeconds;
    return settings;
}

// Checks the values of kDocument as the game holds them. Two are not plain copies:
// time_before_show 3 is in minutes and becomes 3 / 60 = 0.05 hours, and the first interstitial
// delay of 120 comes from the late_start entry under ABTests, so it is right only if that test was
// joined.
void expectDocumentApplied(RemoteGameRun& run) {
    EXPECT_EQ(run.rating().minCustomEventsCount, 9);
    EXPECT_EQ(run.rating().postponeCooldownInHours, 6.0f);
    EXPECT_FLOAT_EQ(run.rating().delayAfterLaunchInHours, 0.05f);
    EXPECT_EQ(run.config().application.jsonID, "loopback-42");
    EXPECT_EQ(run.config().ads.lifetimeCollectBeforeInterstitial, 2);
    EXPECT_EQ(run.config().ads.delayBetweenInterstitials, 25.0f);
    EXPECT_EQ(run.config().ads.delayFirstInterstitial, 120.0f) << "the joined test's override";
    EXPECT_EQ(run.preferences().getString(TarnwickRemoteData::InABTestsKey), "late_start");
}

// The file lives inside the given directory, so that TempDir has to outlive the server that reads
// it.
std::filesystem::path writeDocument(const corvel::test::TempDir& dir, const std::string& text) {
    std::filesystem::path file = dir / "served.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

} // namespace

TEST(RemoteDataServer, DocumentIsCachedAsAStringStreamAndUsedWhenTheServerIsDown) {
    corvel::test::TempDir served, dir;
    // Held by pointer so that the server can be stopped halfway through the test.
    auto server = std::make_unique<DevServerProcess>(DevServerProcess::Options{
        {"--quiet", "--remote-data", writeDocument(served, kDocument).string()}, false});
    {
        // The inner scope ends this run before the second one opens the same data directory.
        RemoteGameRun run(dir.path(), settingsFor(*server));
        ASSERT_TRUE(run.startUp());
        EXPECT_FALSE(run.log.contains("Error : "));
        expectDocumentApplied(run);
        EXPECT_EQ(run.analytics().count("Join_ABTest_Panel"), 1);
        // The cache holds the text in its stream form, so the expected bytes are built with the
        // same writer.
        EXPECT_EQ(corvel::test::readBytes(corvel::test::cacheFile(dir.path())),
                  platform::writeStringDocument(kDocument));
    }
    // Taken while the server still exists, because the port number is read from it.
    const platform::NetSettings downSettings = settingsFor(*server);
    server.reset(); // the port now refuses connections

    RemoteGameRun offline(dir.path(), downSettings);
    ASSERT_TRUE(offline.startUp());
    EXPECT_TRUE(offline.log.contains(platform::LogLevel::Warning, "Error : "));
    expectDocumentApplied(offline);
    // The first run already joined the test and stored that in the same directory, so the second
    // applies it without reporting a new join.
    EXPECT_EQ(offline.analytics().count("Join_ABTest_Panel"), 0);
}

TEST(RemoteDataServer, ErrorStatusFallsBackToTheCacheAndLeavesItAlone) {
    corvel::test::TempDir dir;
    corvel::test::writeCache(dir.path(), kDocument);
    // A snapshot of the exact bytes, so that even rewriting the cache with equal content in
    // another form would be noticed.
    const std::vector<uint8_t> cached = corvel::test::readBytes(corvel::test::cacheFile(dir.path()));
    DevServerProcess server({{"--quiet", "--fault", "http500"}, false});
    RemoteGameRun run(dir.path(), settingsFor(server));
    ASSERT_TRUE(run.startUp());
    EXPECT_TRUE(run.log.contains("Error : "));
    expectDocumentApplied(run);
    EXPECT_EQ(corvel::test::readBytes(corvel::test::cacheFile(dir.path())), cached);
}

TEST(RemoteDataServer, AnAnswerThatIsNotTheDocumentGivesTheFallbackAndKeepsTheGoodCache) {
    corvel::test::TempDir served;
    // One answer cannot be parsed at all; the other is valid JSON without the expected content.
    // Both arrive with a good status, so only looking at the content can reject them.
    const struct {
        const char* name;
        std::vector<std::string> serverArguments;
    } cases[] = {
        {"an HTML page (captive portal)", {"--quiet", "--fault", "not-json"}},
        {"JSON that is not the document",
         {"--quiet", "--remote-data", writeDocument(served, R"({"portal":"sign in"})").string()}},
    };
    for (const auto& c : cases) {
        corvel::test::TempDir dir;
        corvel::test::writeCache(dir.path(), kDocument);
        const std::vector<uint8_t> cached = corvel::test::readBytes(corvel::test::cacheFile(dir.path()));
        // Declared outside the inner block so that the offline run can use the same address after
        // the server is gone.
        platform::NetSettings settings;
        {
            DevServerProcess server({c.serverArguments, false});
            settings = settingsFor(server);
            RemoteGameRun run(dir.path(), settings);
            ASSERT_TRUE(run.startUp()) << c.name;
            // The fallback is expected although a good document is in the cache: the cache stands
            // in for a missing answer, not for a wrong one.
            corvel::test::expectFallbackRating(run.rating());
            EXPECT_TRUE(run.log.contains(platform::LogLevel::Error, "TarnwickRemoteData")) << c.name;
            EXPECT_EQ(corvel::test::readBytes(corvel::test::cacheFile(dir.path())), cached)
                << c.name << ": the cache stays";
        }
        RemoteGameRun offline(dir.path(), settings);
        ASSERT_TRUE(offline.startUp()) << c.name;
        // With the server stopped, the same directory must still yield the good document, which
        // proves that the cache is usable and not merely unchanged.
        expectDocumentApplied(offline);
    }
}

TEST(RemoteDataServer, AnOversizedDocumentIsRefusedWhileItDownloadsAndTheCacheStays) {
    corvel::test::TempDir served, dir;
    // A well-formed document, padded past the size a remote document may have.
    std::string big(kDocument);
    // Inserts before the closing brace, the last character, so the JSON stays valid and size is
    // the only reason to refuse it. The padding alone is one byte over the limit.
    big.insert(big.size() - 1,
               ",\"padding\":\"" + std::string(TarnwickRemoteData::MaxDocumentBytes + 1, 'x') + "\"");
    corvel::test::writeCache(dir.path(), kDocument);
    const std::vector<uint8_t> cached = corvel::test::readBytes(corvel::test::cacheFile(dir.path()));
    DevServerProcess server({{"--quiet", "--remote-data", writeDocument(served, big).string()}, false});
    RemoteGameRun run(dir.path(), settingsFor(server));
    ASSERT_TRUE(run.startUp());
    EXPECT_TRUE(run.log.contains(platform::LogLevel::Warning, "Error : response larger than"));
    expectDocumentApplied(run);
    EXPECT_EQ(corvel::test::readBytes(corvel::test::cacheFile(dir.path())), cached);
}

TEST(RemoteDataServer, ACachedDocumentOfTheLargestSizeIsReadBack) {
    corvel::test::TempDir dir;
    std::string large(kDocument);
    // The padding member with an empty value: its 13 bytes are the fixed cost of the insertion
    // below.
    const std::string head = ",\"padding\":\"\"";
    // Fills the document up to the limit exactly. With a limit of 1000 and a document of 300
    // bytes, 1000 - 300 - 13 = 687 letters are added, and 300 + 13 + 687 = 1000. The sizes are
    // read while the argument is built, before the string grows.
    large.insert(large.size() - 1,
                 ",\"padding\":\"" +
                     std::string(TarnwickRemoteData::MaxDocumentBytes - large.size() - head.size(), 'x') +
                     "\"");
    ASSERT_EQ(large.size(), TarnwickRemoteData::MaxDocumentBytes);
    corvel::test::writeCache(dir.path(), large);
    platform::NetSettings down;
    down.setHost("remoteDataHost", "127.0.0.1:9"); // discard port: nothing listens
    RemoteGameRun offline(dir.path(), down);
    ASSERT_TRUE(offline.startUp());
    expectDocumentApplied(offline);
    // Start-up must not discard a cache file of this size after reading it.
    EXPECT_TRUE(std::filesystem::exists(corvel::test::cacheFile(dir.path())));
}

TEST(RemoteDataServer, HangingServerTimesOutAndStartUpReachesTheMainScene) {
    corvel::test::TempDir dir;
    corvel::test::writeCache(dir.path(), kDocument);
    // HTTPS is on here because the time-stamp request has to reach the hanging server too.
    DevServerProcess server({{"--quiet", "--fault", "hang", "--max-hang", "4"}, true});
    // Reachable: the launch check meets the same hang and the same time-out.
    RemoteGameRun run(dir.path(), settingsFor(server, 1.0), true);
    // 3.5 s lies between the client's 1 s time-out and the server's 4 s hang, so start-up can only
    // pass in time if the time-out ended the wait.
    ASSERT_TRUE(run.startUp(3.5)) << "the 1 s time-out ends the wait";
    EXPECT_TRUE(run.log.contains("Error : Operation timed out"));
    expectDocumentApplied(run);
    // The time-stamp request runs on its own and may still be waiting when start-up is done, so
    // the game is run for up to 3 s more.
    ASSERT_TRUE(run.runUntilRealtime(
        [&] { return run.log.contains("time-stamp request failed: Operation timed out"); }, 3.0));
    // Without an answer the clock must not count as set.
    EXPECT_FALSE(Game::ApplicationManager::utcInitialized);
}
