// Start-up never waits for ever on the remote data: a server that accepts the connection and
// never answers, with the longest time-out the settings allow, still leaves start-up to reach
// the main scene once the load routine's own limit has passed.
#include "tests/support/RemoteGameRun.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port whose connections the kernel accepts and nobody ever reads.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_fd, 8) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

TEST(StartupLimit, ASilentServerWithTheLongestTimeOutDoesNotHoldStartUp) {
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    corvel::test::TempDir dir;
    platform::NetSettings settings;
    settings.setHost("remoteDataHost", "127.0.0.1:" + std::to_string(server.port()));
    settings.requestTimeoutSeconds = 3600;
    corvel::test::RemoteGameRun run(dir.path(), settings);
    run.engine->runFrame(); // builds the start-up scene; the load routine starts later
    Game::ApplicationManager::singleton()->m_loadTimeLimitSeconds = 1.0;
    ASSERT_TRUE(run.startUp(10.0)) << "start-up carried on past the silent server";
    EXPECT_TRUE(run.log.contains(platform::LogLevel::Warning, "ApplicationManager - no remote data after"));
}
