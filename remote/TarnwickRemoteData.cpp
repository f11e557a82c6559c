// Remote data: request, cache file, document application and the one-time A/B draw.
#include "remote/TarnwickRemoteData.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpSystem.h"
#include "platform/services/RatingPrompt.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/PreferenceStore.h"
#include "remote/AnalyticsManager.h"
#include "shared/ServerNames.h"

#include <random>
#include <stdexcept>

namespace Game {

using platform::Log;
using Json = nlohmann::ordered_json;

namespace {

const char* kLogPrefix = "TarnwickRemoteData - ";

// The member, or nullptr when it is absent or null.
const Json* member(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const Json& requireObject(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value) throw std::runtime_error(std::string("the document has no \"") + name + "\" object");
    if (!value->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
    return *value;
}

// Absent numbers read as 0.
double numberOr0(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value) return 0;
    // Held as a float by the rating prompt: a number beyond a float's range is no setting.
    std::optional<float> number = platform::checkedNumber<float>(*value);
    if (!number) throw std::runtime_error(std::string("ratebox.") + name + " is not a number a float holds");
    return static_cast<double>(*number);
}

int integerOr0(const Json& object, const char* name) {
    const Json* value = member(object, name);
    if (!value) return 0;
    std::optional<std::int32_t> number = DefaultValues::asInt32(*value);
    if (!number) throw std::runtime_error(std::string("ratebox.") + name + " is not a 32-bit integer");
    return *number;
}

} // namespace

std::string TarnwickRemoteData::url() const {
    auto* http = engine().system<platform::HttpSystem>();
    if (!http) return {};
    return platform::NetSettings::makeUrl("http", http->settings().host(ServerNames::RemoteData), urlPath);
}

std::filesystem::path TarnwickRemoteData::path() const {
    return engine().dataDirectory() / FILENAME;
}

void TarnwickRemoteData::RetrieveData() {
    auto* http = engine().system<platform::HttpSystem>();
    std::string address = url();
    if (!http || address.empty()) {
        handle(false, "no remote-data server configured", {});
        return;
    }
    startRoutine(Request(http->client().get(address, MaxDocumentBytes)));
}

platform::Routine TarnwickRemoteData::Request(std::shared_ptr<platform::HttpRequest> request) {
    // Completions arrive before the routines run in a frame, so this wakes in the same frame.
    while (!request->isDone())
        co_await platform::nextFrame();
    // The client reports time-outs, transport errors and error statuses as an error text.
    if (request->succeeded())
        handle(true, {}, request->text());
    else
        handle(false, request->error(), {});
}

void TarnwickRemoteData::handle(bool succeeded, const std::string& error, const std::string& body) {
    try {
        if (succeeded) {
            // Only an answer that is the document replaces the cache: a captive portal's page
            // or a broken body gets the fallback values for this run, and the next offline
            // start still has the last good document.
            apply(body);
            writeCache(body);
        } else {
            Log::warning(std::string(kLogPrefix) + "Error : " + error);
            if (std::optional<std::string> text = readCache()) apply(*text);
        }
    } catch (const std::exception& e) {
        applyFallbackRating();
        Log::error(std::string(kLogPrefix) + e.what());
    }
    if (onDataLoaded.hasListeners()) onDataLoaded.raise();
}

std::optional<std::string> TarnwickRemoteData::readCache() const {
    const std::filesystem::path file = path();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string error;
    std::optional<std::string> text;
    // The cache wraps the text in a few dozen bytes of stream records.
    constexpr std::size_t maxCacheBytes = MaxDocumentBytes + 64;
    if (auto bytes = platform::readFile(file, maxCacheBytes, &error))
        text = platform::readStringDocument(*bytes, &error);
    if (text) return text;
    Log::warning(std::string(kLogPrefix) + "the cache file is unreadable (" + error + "); deleting it");
    std::filesystem::remove(file, ec);
    if (ec) Log::error(std::string(kLogPrefix) + "cannot delete the cache file: " + ec.message());
    return std::nullopt;
}

void TarnwickRemoteData::writeCache(const std::string& text) const {
    std::string error;
    if (!platform::writeFileAtomically(path(), platform::writeStringDocument(text), &error))
        throw std::runtime_error("cannot write the cache file: " + error);
}

void TarnwickRemoteData::apply(const std::string& text) {
    Json doc = Json::parse(text); // throws on anything that is not JSON
    if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");

    const Json& rating = requireObject(doc, "ratebox");
    int levelCount = integerOr0(rating, "level_count");
    double cooldownHours = numberOr0(rating, "time_between_show");
    double delayMinutes = numberOr0(rating, "time_before_show");
    if (ratebox) {
        ratebox->settings.minCustomEventsCount = levelCount;
        ratebox->settings.postponeCooldownInHours = static_cast<float>(cooldownHours);
        ratebox->settings.delayAfterLaunchInHours = static_cast<float>(delayMinutes / 60.0);
    }

    // Without a "defaultValues" object the built-in defaults stay.
    DefaultValues values;
    if (const Json* defaults = member(doc, "defaultValues")) values.overwriteFrom(*defaults);

    GameConfig unused; // no configuration handed over: the values go nowhere
    GameConfig& target = config ? *config : unused;
    if (const Json* info = member(doc, "json_info")) {
        if (!info->is_object()) throw std::runtime_error("\"json_info\" is not an object");
        const Json* id = member(*info, "json_id");
        if (!id)
            Log::warning(std::string(kLogPrefix) + "json_info has no json_id; the document id stays");
        else if (!id->is_string())
            throw std::runtime_error("json_info.json_id is not a string");
        else
            target.application.jsonID = id->get<std::string>();
    }

    if (const Json* tests = member(doc, "ABTests")) {
        if (!tests->is_object()) throw std::runtime_error("\"ABTests\" is not an object");
        joinTest(*tests, values);
        auto* preferences = engine().service<platform::PreferenceStore>();
        const std::string group = preferences->getString(InABTestsKey);
        // A stored name the document no longer has applies no override.
        if (!group.empty()) {
            if (const Json* test = member(*tests, group.c_str())) values.overwriteFrom(*test);
        }
    }

    target.ads.lifetimeCollectBeforeInterstitial = values.interstitials_lifetime_collect;
    target.ads.delayBetweenInterstitials = static_cast<float>(values.interstitials_frequecy);
    target.ads.delayFirstInterstitial = static_cast<float>(values.interstitials_time_after_start);
    Log::info(std::string(kLogPrefix) + "document applied (interstitials " +
              std::to_string(values.interstitials_lifetime_collect) + ", " +
              std::to_string(values.interstitials_frequecy) + " s, " +
              std::to_string(values.interstitials_time_after_start) + " s)");
}

// Draws the group once per installation: InABTestsFilter percent of new players join one
// test, each test with the same chance. The draw takes nothing from the run's stream, which a
// seeded run needs to itself.
void TarnwickRemoteData::joinTest(const Json& tests, const DefaultValues& values) {
    auto* preferences = engine().service<platform::PreferenceStore>();
    if (!preferences) throw std::runtime_error("no preference store for the A/B-test group");
    if (preferences->hasKey(InABTestsKey)) return;

    // Entropy of this installation, not the run's stream: a seeded run (or every run, were the
    // stream seeded alike) would otherwise put every installation in the same group.
    const auto* given = engine().service<ABTestEntropy>();
    std::mt19937 random(given && given->seed ? given->seed() : std::random_device{}());
    const int count = static_cast<int>(tests.size());
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    std::string group;
    if (count >= 1 && roll < values.InABTestsFilter) {
        const int index = std::uniform_int_distribution<int>(0, count - 1)(random);
        group = std::next(tests.begin(), index).key();
    }
    preferences->setString(InABTestsKey, group);
    // The draw must survive a crash before the next save of the player data.
    preferences->save();
    if (const auto* analytics = engine().service<AnalyticsManager>(); analytics && !group.empty())
        analytics->newDesignEvent("Join_ABTest_Panel", group, true);
}

void TarnwickRemoteData::applyFallbackRating() {
    if (!ratebox) return;
    ratebox->settings.minCustomEventsCount = 11;
    ratebox->settings.postponeCooldownInHours = 8.0f;
    ratebox->settings.delayAfterLaunchInHours = 1.0f / 30.0f; // 2 minutes
}

} // namespace Game
