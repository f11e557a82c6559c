// HttpClient against a real static file server: nginx on a free loopback port, serving
// a temporary directory.
#include "tests/support/ChildProcess.h"
#include "tests/support/Pump.h"

#include "tests/support/RemoteGameRun.h"

#include "platform/net/HttpClient.h"
#include "platform/storage/NrbfReader.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using corvel::test::ChildProcess;
using corvel::test::pumpUntilDone;
using platform::HttpClient;

namespace {

// Runs the client, and in one test a whole game start-up, against an nginx process started by a
// fixture. The fixture finds the program, picks a port, writes a configuration into a temporary
// directory and waits until the port accepts connections. Tests then put files below www and fetch
// them through url(). The order matters: the configuration holds the port, so it is written after
// the port is picked and before the process starts. An empty result from the search for nginx
// fails the fixture's set-up.
std::string findNginx() {
    for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
        if (access(candidate, X_OK) == 0) return candidate;
    }
    return {};
}

// Binds to port 0 so that the kernel picks a free port, reads the number back and closes the
// socket. From then on the number is only a hint: nothing reserves it until nginx binds it, which
// is why SetUp retries.
int freeLoopbackPort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &length);
    close(sock);
    return ntohs(addr.sin_port);
}

// Probes with a real TCP connect and hangs up at once. It shows that something listens on the
// port, not who.
bool accepting(int port) {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(sock);
    return ok;
}

class NginxServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string nginx = findNginx();
        ASSERT_FALSE(nginx.empty()) << "nginx is not installed (scripts/setup.sh installs nginx-light)";
        m_dir = std::filesystem::temp_directory_path() / ("corvel-nginx-" + std::to_string(getpid()));
        // Process ids are reused, so a directory of the same name may be left from an earlier run
        // that was cut short.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "www" / "ad");
        std::filesystem::create_directories(m_dir / "tmp");

        // The port is free when picked, but another test may take it first: try a few.
        for (int attempt = 0; attempt < 5 && !m_nginx; ++attempt) {
            m_port = freeLoopbackPort();
            // Written anew on each attempt because the port has changed.
            writeConfig();
            auto process = std::make_unique<ChildProcess>(
                std::vector<std::string>{nginx, "-p", m_dir.string(), "-c", (m_dir / "nginx.conf").string(),
                                         "-e", (m_dir / "error.log").string()});
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            // Polls about every 10 ms for up to 3 s. An early exit of the process, as when the
            // port is already taken, ends the wait sooner; with five attempts the worst case is
            // about 15 s.
            while (!accepting(m_port) && std::chrono::steady_clock::now() < deadline) {
                if (process->waitForExit(std::chrono::milliseconds(10))) break; // it gave up
            }
            // Only a process whose port answers is kept, which also ends the outer loop. Otherwise
            // the pointer goes out of scope here and the next attempt starts afresh.
            if (accepting(m_port)) m_nginx = std::move(process);
        }
        ASSERT_TRUE(m_nginx) << "nginx did not start; see " << (m_dir / "error.log");
    }

    void TearDown() override {
        // The server goes before the directory that holds its configuration, logs and served
        // files.
        m_nginx.reset();
        std::filesystem::remove_all(m_dir);
    }

    // With daemon and master process off, nginx stays the single process that the fixture started,
    // so ending that one ends the server. All the temporary paths are moved into the test
    // directory, as the built-in ones may not be writable for an ordinary user. The two fixed
    // locations give a redirect within the server and one to a file address.
    void writeConfig() {
        const std::string dir = m_dir.string();
        std::ofstream(m_dir / "nginx.conf")
            << "daemon off;\n"
               "master_process off;\n"
               "worker_processes 1;\n"
               "pid "
            << dir << "/nginx.pid;\n"
            << "error_log " << dir << "/error.log warn;\n"
            << "events { worker_connections 32; }\n"
               "http {\n"
               "  access_log "
            << dir << "/access.log;\n"
            << "  client_body_temp_path " << dir << "/tmp/body;\n"
            << "  proxy_temp_path " << dir << "/tmp/proxy;\n"
            << "  fastcgi_temp_path " << dir << "/tmp/fastcgi;\n"
            << "  uwsgi_temp_path " << dir << "/tmp/uwsgi;\n"
            << "  scgi_temp_path " << dir << "/tmp/scgi;\n"
            << "  types { application/json json; application/octet-stream bin; }\n"
               "  server {\n"
               "    listen 127.0.0.1:"
            << m_port << ";\n"
            << "    root " << dir << "/www;\n"
            << "    location = /moved { return 301 /ad/blob.bin; }\n"
               "    location = /to-file { return 302 file:///etc/hostname; }\n"
               "  }\n"
               "}\n";
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    std::filesystem::path m_dir;
    int m_port = 0;
    // Null until a started server has answered; SetUp uses it as its sign of success.
    std::unique_ptr<ChildProcess> m_nginx;
};

} // namespace

TEST_F(NginxServer, StaticFilesArriveByteForByte) {
    std::string blob;
    // 4096 bytes are 16 full rounds of the 256 values, so truncation at a NUL or any text
    // conversion would show up.
    for (int i = 0; i < 4096; ++i)
        blob += static_cast<char>(i % 256); // every byte value, NUL included
    std::ofstream(m_dir / "www/ad/blob.bin", std::ios::binary) << blob;
    const std::string document = "{\"ratebox\": {\"level_count\": 3}}";
    std::ofstream(m_dir / "www/ad/corvel_yard.json", std::ios::binary) << document;

    HttpClient client;
    auto json = client.get(url("/ad/corvel_yard.json"));
    auto binary = client.get(url("/ad/blob.bin"));
    auto redirected = client.get(url("/moved"));
    // All three were started before the first is pumped, so the later ones may already be finished
    // when their turn comes.
    for (auto* request : {json.get(), binary.get(), redirected.get()}) {
        SCOPED_TRACE(request->url());
        ASSERT_TRUE(pumpUntilDone(client, *request));
        EXPECT_TRUE(request->succeeded()) << request->error();
        EXPECT_EQ(request->status(), 200);
    }
    EXPECT_EQ(json->text(), document);
    // Converting a char to uint8_t keeps the bit pattern even where char is signed: -1 becomes
    // 255.
    EXPECT_EQ(binary->body(), std::vector<uint8_t>(blob.begin(), blob.end()));
    EXPECT_EQ(redirected->body(), binary->body());
}

TEST_F(NginxServer, MissingFileAndRedirectOutOfHttpFail) {
    HttpClient client;
    auto missing = client.get(url("/ad/nothing-here.json"));
    // The redirect itself is valid HTTP; it is the file scheme of its target that the client has
    // to refuse.
    auto toFile = client.get(url("/to-file"));
    ASSERT_TRUE(pumpUntilDone(client, *missing));
    ASSERT_TRUE(pumpUntilDone(client, *toFile));
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->succeeded());
    EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();
    // A server must not steer the client to local files.
    EXPECT_FALSE(toFile->succeeded());
    EXPECT_FALSE(toFile->error().empty());
}

TEST_F(NginxServer, TheGameFetchesItsRemoteDataFromAStaticFileServer) {
    // The document at the path the game asks for, served by nginx as a plain file.
    std::filesystem::create_directories(m_dir / "www/ad/android/kvp/corvel_yard");
    const std::string document = R"({"json_info":{"json_id":"nginx-7"},
      "ratebox":{"level_count":5,"time_between_show":4,"time_before_show":6},
      "defaultValues":{"interstitials_lifetime_collect":3},"ABTests":{}})";
    std::ofstream(m_dir / "www/ad/android/kvp/corvel_yard/corvel_yard.json", std::ios::binary) << document;

    corvel::test::TempDir data;
    platform::NetSettings settings;
    // The host setting takes a port as well, which is how the game is led to nginx.
    settings.setHost("remoteDataHost", "127.0.0.1:" + std::to_string(m_port));
    // No cache was written to this directory beforehand, so the values checked below have to come
    // from the download.
    corvel::test::RemoteGameRun run(data.path(), settings);
    ASSERT_TRUE(run.startUp());
    EXPECT_EQ(run.config().application.jsonID, "nginx-7");
    EXPECT_EQ(run.rating().minCustomEventsCount, 5);
    EXPECT_EQ(run.rating().postponeCooldownInHours, 4.0f);
    // time_before_show is in minutes and the game's field in hours: 6 / 60 = 0.1. The 4 of
    // time_between_show is already in hours.
    EXPECT_FLOAT_EQ(run.rating().delayAfterLaunchInHours, 0.1f);
    EXPECT_EQ(run.config().ads.lifetimeCollectBeforeInterstitial, 3);
    // The cache file wraps the text in a stream format, so it is unwrapped before the comparison,
    // which includes the line breaks inside the document.
    std::vector<uint8_t> cached = corvel::test::readBytes(corvel::test::cacheFile(data.path()));
    EXPECT_EQ(platform::readStringDocument(cached), document)
        << "the downloaded document is cached as it came";
}
