// A kit on a headless engine talking HTTPS to corvel-devserver on loopback, trusting the dev
// CA, with a helper that runs frames until something holds and one that reads back what the
// server received.
#pragma once

#include "tests/support/DevServerProcess.h"
#include "tests/support/KitHarness.h"

#include "platform/net/HttpSystem.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace corvel::test {

inline platform::NetSettings devCaSettings() {
    platform::NetSettings settings;
    settings.caBundle = corvel::test::DevServerProcess::caBundle();
    settings.requestTimeoutSeconds = 5.0;
    return settings;
}

struct KitServerRun {
    corvel::test::DevServerProcess server;
    KitHarness kit;
    platform::HttpSystem& http;

    explicit KitServerRun(std::vector<std::string> args)
        : server(corvel::test::DevServerProcess::Options{withQuiet(std::move(args)), true}),
          http(kit.engine.addSystem<platform::HttpSystem>(devCaSettings())) {
        kit.manager.appleAppID = 1;
        kit.manager.androidAppID = 2;
        kit.manager.serverHost = "127.0.0.1:" + std::to_string(server.httpsPort());
        platform::overrideSystemLanguage(platform::SystemLanguage::English);
        platform::overrideRegion("FRA");
    }
    ~KitServerRun() { platform::clearSystemLanguageOverride(); }

    std::string origin() const { return "https://127.0.0.1:" + std::to_string(server.httpsPort()); }

    // Runs frames until `done` holds or ten seconds of real time pass.
    bool runUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            kit.engine.runFrame();
            http.client().wait(5);
        }
        return true;
    }
    // Until every request routine of the kit has ended.
    bool settle() {
        return runUntil(
            [&] { return kit.engine.runningRoutineCount() == 0 && http.client().pendingCount() == 0; });
    }

    // What the server received so far, oldest first.
    nlohmann::json received() {
        platform::HttpClient client(devCaSettings());
        auto request = client.get(origin() + "/devserver/requests");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
            client.update();
            client.wait(10);
        }
        if (!request->succeeded()) return nlohmann::json::array();
        return nlohmann::json::parse(request->text());
    }
    std::vector<nlohmann::json> receivedAt(const std::string& pathPrefix) {
        std::vector<nlohmann::json> out;
        for (const auto& entry : received())
            if (entry["path"].get<std::string>().rfind(pathPrefix, 0) == 0) out.push_back(entry);
        return out;
    }

private:
    static std::vector<std::string> withQuiet(std::vector<std::string> args) {
        args.insert(args.begin(), "--quiet");
        return args;
    }
};

// Form field names and values of one logged request.
inline std::vector<std::pair<std::string, std::string>> formOf(const nlohmann::json& entry) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& field : entry["form"])
        fields.emplace_back(field[0].get<std::string>(), field[1].get<std::string>());
    return fields;
}

} // namespace corvel::test
