// A whole game run with its network set up by the test: the HTTP system's settings, the
// reachability answer and a data directory that may outlive the run (cache file, stored
// A/B group). Frames are paced in real time while waiting, so loopback answers arrive.
#pragma once

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

#include "platform/net/HttpSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/RatingPrompt.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/PreferenceStore.h"
#include "remote/TarnwickRemoteData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace corvel::test {

struct RemoteGameRun : GameRun {
    RemoteGameRun(const std::filesystem::path& dataDirectory, platform::NetSettings settings,
                  bool reachable = false)
        : GameRun(true, dataDirectory) {
        // The start-up scene is built by the first frame: the settings are in place before it.
        engine->system<platform::HttpSystem>()->configure(std::move(settings));
        engine->service<platform::NetworkReachability>()->setOverride(reachable);
    }

    // Runs frames, about a millisecond apart, until the condition holds or `seconds` pass.
    template <class F> bool runUntilRealtime(F condition, double seconds = 5.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            engine->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool startUp(double seconds = 5.0) {
        return runUntilRealtime([&] { return mainSceneReady(); }, seconds);
    }

    platform::RatingPromptSettings& rating() { return engine->service<platform::RatingPrompt>()->settings; }
    Game::GameConfig& config() { return *data->config; }
    platform::PreferenceStore& preferences() { return *engine->service<platform::PreferenceStore>(); }
    platform::Analytics& analytics() { return *engine->service<platform::Analytics>(); }
    Game::TarnwickRemoteData& remoteData() {
        return *Game::ApplicationManager::singleton()->m_kvdRemoteDatas.get();
    }
};

inline std::filesystem::path cacheFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / Game::TarnwickRemoteData::FILENAME;
}

// Puts a document into the cache file as a download would have left it.
inline void writeCache(const std::filesystem::path& dataDirectory, const std::string& text) {
    std::vector<uint8_t> bytes = platform::writeStringDocument(text);
    std::ofstream(cacheFile(dataDirectory), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The rating values a failed document leaves: 11 events, 8 hours of cool-down, 2 minutes.
inline void expectFallbackRating(const platform::RatingPromptSettings& rating) {
    EXPECT_EQ(rating.minCustomEventsCount, 11);
    EXPECT_EQ(rating.postponeCooldownInHours, 8.0f);
    EXPECT_EQ(rating.delayAfterLaunchInHours, 0.033333335f);
}

} // namespace corvel::test
