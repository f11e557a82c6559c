// corvel-devserver: serves the time stamp, the remote-data document, the cross-promotion
// server's routes and an echo route over HTTP and HTTPS on 127.0.0.1, with fault modes for
// tests. See --help.
#include "DevServerContext.h"
#include "DevServerOptions.h"
#include "Routes.h"
#include "platform/cli/AssetsFolder.h"

#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <memory>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Only loopback: this server stands in for production hosts and must never face a network.
constexpr const char* kBindAddress = "127.0.0.1";

// The port taken, or -1 with a message.
int bindListener(httplib::Server& server, int requestedPort, const char* scheme) {
    int port = requestedPort;
    // Port 0 asks the system for a free port. The number it picked is what gets printed and
    // returned, so callers use the result and not the requested value.
    if (requestedPort == 0) {
        port = server.bind_to_any_port(kBindAddress);
        if (port < 0) port = -1;
    } else if (!server.bind_to_port(kBindAddress, requestedPort)) {
        port = -1;
    }
    if (port < 0) {
        std::fprintf(stderr, "devserver: cannot bind %s on %s:%d\n", scheme, kBindAddress, requestedPort);
        return -1;
    }
    std::printf("listening %s %s:%d\n", scheme, kBindAddress, port);
    // Without the flush, a stdout that goes to a pipe would hold this line back while the server
    // runs, and a script waiting for the port would never see it.
    std::fflush(stdout);
    return port;
}

} // namespace

int main(int argc, char** argv) {
    devserver::DevServerOptions options;
    const auto assets =
        platform::cli::findAssetsFolder("CORVEL_ASSETS", "corvel-yard", "devserver/campaigns.json");
    if (!assets.ignoredOverride.empty())
        std::fprintf(stderr, "devserver: CORVEL_ASSETS=%s holds no devserver/campaigns.json; serving %s\n",
                     assets.ignoredOverride.c_str(), assets.path.c_str());
    // A value from parse() ends the run with that exit code; an empty one means carry on.
    if (auto exit = options.parse(argc, argv, assets.path.string())) return *exit;
    if (options.httpsPort && !options.httpsEnabled()) {
        std::fprintf(stderr, "devserver: HTTPS off: no --cert/--key (or --certs DIR) given\n");
    }
    if (options.fault != devserver::FaultMode::None) {
        std::fprintf(stderr, "devserver: fault mode %s on %s\n", devserver::faultName(options.fault),
                     options.faultPath.empty() ? "every path" : options.faultPath.c_str());
    }

    // Signals are taken by sigwait() below, never by a handler in a random thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // This comes before any thread is started because threads inherit the mask. A signal that
    // arrives during setup stays pending until sigwait() picks it up.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that closes its connection early then causes a failed write instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    devserver::DevServerContext context(options);
    std::vector<std::unique_ptr<httplib::Server>> servers;
    if (options.httpPort) {
        auto server = std::make_unique<httplib::Server>();
        devserver::installAllRoutes(*server, context);
        const int port = bindListener(*server, *options.httpPort, "http");
        if (port < 0) return 1;
        // Only known after the bind, since the requested port may have been 0.
        context.setHttpPort(port);
        servers.push_back(std::move(server));
    }
    if (options.httpsEnabled()) {
        auto server = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
        if (!server->is_valid()) {
            std::fprintf(stderr, "devserver: cannot load certificate %s with key %s\n",
                         options.certFile.c_str(), options.keyFile.c_str());
            return 1;
        }
        devserver::installAllRoutes(*server, context);
        if (bindListener(*server, *options.httpsPort, "https") < 0) return 1;
        servers.push_back(std::move(server));
    }
    // Reached when no HTTP port is set and HTTPS is not enabled. It has its own exit code, 2,
    // while a failed bind or certificate gives 1.
    if (servers.empty()) {
        std::fprintf(stderr, "devserver: no listener configured\n");
        return 2;
    }

    std::vector<std::thread> threads;
    for (auto& server : servers) {
        // The lambda refers to the vector's element, so servers must not grow or shrink until the
        // threads are joined.
        threads.emplace_back([&server] {
            if (!server->listen_after_bind()) {
                std::fprintf(stderr, "devserver: listener stopped with an error\n");
                // Wakes the sigwait() in main, so one failed listener brings down the other
                // through the normal shutdown.
                kill(getpid(), SIGTERM);
            }
        });
    }

    int received = 0;
    sigwait(&signals, &received);
    context.requestStop();
    for (auto& server : servers)
        server->stop();
    for (auto& thread : threads)
        thread.join();
    return 0;
}
