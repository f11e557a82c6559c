// Downloads the remote-data document once per run, keeps the last downloaded copy in a
// cache file, and applies it: the rating prompt's timing, the interstitial timing of the
// configuration, the document id and the player's A/B-test group. Raises onDataLoaded
// once the request has been handled, on success and on every failure.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "remote/DefaultValues.h"
#include "shared/GameConfig.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class HttpRequest;
class RatingPrompt;
} // namespace platform

namespace Game {

// Where the A/B-test draw takes its seed, as an engine service: without one it is the
// installation's own entropy; a test gives a fixed sequence to check the draw's shares.
struct ABTestEntropy {
    std::function<std::uint32_t()> seed;
};

class TarnwickRemoteData : public platform::Component {
public:
    using DefaultValues = Game::DefaultValues;

    // The rating prompt that receives the three timing values.
    platform::RatingPrompt* ratebox = nullptr;
    // The configuration that receives the document id and the interstitial timing.
    std::shared_ptr<GameConfig> config;
    static constexpr const char* urlPath = "/ad/android/kvp/corvel_yard/corvel_yard.json";
    static constexpr const char* FILENAME = "dfrh64df6g8h4dfgh6dv1.0.dat";
    // Preference key of the A/B-test group: absent = not drawn yet, "" = in no test.
    static constexpr const char* InABTestsKey = "InABTests";
    platform::Event<> onDataLoaded;
    // The document is a few kilobytes: a larger answer is refused while it downloads, and the
    // cache holds at most this much text, so what is accepted can always be read back.
    static constexpr std::size_t MaxDocumentBytes = std::size_t(1) << 20;

    // Plain HTTP on the remote-data host of the network settings; empty when none is set.
    std::string url() const;
    // The cache file in the persistent data directory.
    std::filesystem::path path() const;

    // Starts the request and its handling routine; once per run.
    void RetrieveData();
    // Waits for the request, then handles its outcome (see handle()).
    platform::Routine Request(std::shared_ptr<platform::HttpRequest> request);
    void ApplyValues(const DefaultValues&) {}

private:
    // Finds the document text (the body, or the cache after a failure), applies it, and
    // raises onDataLoaded exactly once.
    void handle(bool succeeded, const std::string& error, const std::string& body);
    std::optional<std::string> readCache() const;
    void writeCache(const std::string& text) const;
    void apply(const std::string& text);
    void joinTest(const nlohmann::ordered_json& tests, const DefaultValues& values);
    void applyFallbackRating();
};

} // namespace Game
