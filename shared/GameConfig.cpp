/*
 * Builds the game's configuration from a JSON file laid over the built-in defaults. load() creates
 * the object, readDocument() fills it section by section through read(), and a bad single value
 * costs a warning while the rest of the file still applies. Difficulty entries are sorted on
 * loading, because difficultyAt() searches and interpolates them in ascending level order.
 * Inititialize() depends on a flag from the file, so it belongs after load().
 */
#include "shared/GameConfig.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/RemoteSettings.h"
#include "shared/GradientList.h"
#include "shared/LevelPictureList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <type_traits>

namespace Game {

namespace {
// Copies one member into a field that already holds its default; an absent key or an unusable
// value leaves that default in place.
template <class T> void read(const nlohmann::json& j, const char* key, T& field) {
    if (!j.contains(key)) return;
    // bool counts as arithmetic in C++, so it is excluded by hand and takes the get() path below,
    // which accepts JSON true and false but rejects 1 with a warning.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (std::optional<T> number = platform::checkedNumber<T>(j.at(key))) {
            field = *number;
        } else {
            platform::Log::warning(std::string("GameConfig - ignoring ") + key + ": " + j.at(key).dump() +
                                   " is not a number this setting can hold; keeping " +
                                   std::to_string(field));
        }
        return;
    }
    // get() throws on a type mismatch before the assignment happens, so the field keeps its value.
    try {
        field = j.at(key).get<T>();
    } catch (const nlohmann::json::exception& e) {
        platform::Log::warning(std::string("GameConfig - ignoring bad value of ") + key + ": " + e.what());
    }
}
std::vector<LevelDifficulty> parseDifficulty(const nlohmann::json& list) {
    std::vector<LevelDifficulty> out;
    if (!list.is_array()) {
        platform::Log::warning("GameConfig - ignoring difficulty: not a list");
        return out;
    }
    for (const auto& entry : list) {
        // The level is the sort and search key, so an entry without one is dropped. The test is
        // for the JSON integer type: 3 passes, 3.0 does not.
        if (!entry.is_object() || !entry.contains("level") || !entry.at("level").is_number_integer()) {
            platform::Log::warning("GameConfig - ignoring a difficulty entry without a level: " +
                                   entry.dump());
            continue;
        }
        // Starts from the struct's defaults, so an entry may give just the settings it changes.
        LevelDifficulty d;
        read(entry, "level", d.level);
        read(entry, "extraBallChanceStart", d.extraBallChanceStart);
        read(entry, "extraBallChanceEnd", d.extraBallChanceEnd);
        read(entry, "maxBalls", d.maxBalls);
        read(entry, "gravity", d.gravity);
        out.push_back(d);
    }
    // Entries with equal levels stay in document order. With two entries for level 10, level 10
    // itself gets the first one, while level 11 interpolates from the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const LevelDifficulty& a, const LevelDifficulty& b) { return a.level < b.level; });
    return out;
}

} // namespace

// Finds the first entry at or above the level and blends it with the one before. With maxBalls 20
// at level 10 and 40 at level 20, level 13 gives w = 0.3 and 26 balls. Level 5 takes the values of
// entry 10 and level 30 those of entry 20, without extrapolation.
LevelDifficulty GameSettings::difficultyAt(int level) const {
    if (difficulty.empty()) return LevelDifficulty{level};
    auto next = std::find_if(difficulty.begin(), difficulty.end(),
                             [level](const LevelDifficulty& d) { return d.level >= level; });
    LevelDifficulty out = next == difficulty.end() ? difficulty.back() : *next;
    // Past the last entry, before the first or on an exact match, the copied entry stands.
    // Otherwise before.level < level < next->level, so the divisor below is at least 2.
    if (next != difficulty.end() && next != difficulty.begin() && next->level > level) {
        const LevelDifficulty& before = *(next - 1);
        const float w =
            static_cast<float>(level - before.level) / static_cast<float>(next->level - before.level);
        auto between = [w](float a, float b) { return a + (b - a) * w; };
        out.extraBallChanceStart = between(before.extraBallChanceStart, next->extraBallChanceStart);
        out.extraBallChanceEnd = between(before.extraBallChanceEnd, next->extraBallChanceEnd);
        // Rounds to the nearest whole ball, halves upward for positive counts: midway between 3
        // and 4 gives 4, where a plain cast would give 3.
        out.maxBalls = static_cast<int>(
            std::lround(between(static_cast<float>(before.maxBalls), static_cast<float>(next->maxBalls))));
        out.gravity = between(before.gravity, next->gravity);
    }
    // The copy still carries its entry's level, so the requested one is put back.
    out.level = level;
    return out;
}

std::shared_ptr<GameConfig> GameConfig::load(const std::filesystem::path& file,
                                             const std::filesystem::path& assetsDirectory) {
    auto config = std::make_shared<GameConfig>();
    std::string list = readDocument(*config, file, assetsDirectory);
    // Catches all the ways to end up without levels at once: an unreadable file, broken JSON, no
    // levelList, or a list that yields nothing. The name in the message is empty when none was
    // read.
    if (config->game.levels.empty()) {
        config->game.levels = LevelPictureList::builtIn();
        platform::Log::error("GameConfig - the level list \"" + list +
                             "\" gives no playable level; using the " +
                             std::to_string(config->game.levels.size()) + " built-in levels");
    }
    return config;
}

// Fills the configuration in place and returns the level list's name, which load() needs for its
// error message. An early return leaves the defaults untouched.
std::string GameConfig::readDocument(GameConfig& config, const std::filesystem::path& file,
                                     const std::filesystem::path& assetsDirectory) {
    std::string list;
    std::ifstream in(file);
    if (!in) {
        platform::Log::error("GameConfig - cannot read " + file.string() + "; using defaults");
        return list;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test handles together with valid JSON that is not an object.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log::error("GameConfig - " + file.string() + " is not a JSON object; using defaults");
        return list;
    }
    // A missing section becomes an empty object and changes nothing; one of another type, such as
    // a list, is skipped without a warning.
    if (auto a = j.value("application", nlohmann::json::object()); a.is_object()) {
        ApplicationConfig& c = config.application;
        read(a, "jsonID", c.jsonID);
        read(a, "version", c.version);
        read(a, "targetFrameRate", c.targetFrameRate);
        read(a, "splashScreenDuration", c.splashScreenDuration);
        read(a, "enableRemoteSettings", c.enableRemoteSettings);
        read(a, "enableAnalytics", c.enableAnalytics);
        read(a, "enableAds", c.enableAds);
        read(a, "enableFacebook", c.enableFacebook);
        read(a, "enableOfflineEarning", c.enableOfflineEarning);
    }
    if (auto a = j.value("ads", nlohmann::json::object()); a.is_object()) {
        AdsSettings& c = config.ads;
        read(a, "lifetimeCollectBeforeInterstitial", c.lifetimeCollectBeforeInterstitial);
        read(a, "delayBetweenInterstitials", c.delayBetweenInterstitials);
        read(a, "delayFirstInterstitial", c.delayFirstInterstitial);
        // The enum is read through an int seeded with its current value, so an absent key hands
        // the same number back. A 7 is refused before the cast and the banner stays as it was.
        int banner = static_cast<int>(c.banner);
        read(a, "banner", banner);
        if (banner >= 0 && banner <= 2)
            c.banner = static_cast<Banner>(banner);
        else
            platform::Log::warning("GameConfig - ignoring banner " + std::to_string(banner) +
                                   ": not 0, 1 or 2");
        read(a, "useSmartBanner", c.useSmartBanner);
        read(a, "interstitialTestAdUnit", c.interstitialTestAdUnit);
        read(a, "rewardedVideoTestAdUnit", c.rewardedVideoTestAdUnit);
    }
    if (auto g = j.value("game", nlohmann::json::object()); g.is_object()) {
        // The level pictures come from one list file beside them (checked and size-limited there).
        read(g, "levelList", list);
        read(g, "serveGraceSeconds", config.game.serveGraceSeconds);
        read(g, "lastBlocksShare", config.game.lastBlocksShare);
        read(g, "lastBlocksPull", config.game.lastBlocksPull);
        // An empty name loads nothing and leaves the levels to the fallback in load().
        if (!list.empty()) config.game.levels = LevelPictureList::load(assetsDirectory / list);
        std::string pieces;
        read(g, "levelPieces", pieces);
        if (!pieces.empty()) config.game.pieces = LevelPiecesList::load(assetsDirectory / pieces);
        if (g.contains("gradients")) config.game.gradients = GradientList::parse(g.at("gradients"));
        // A present key replaces the list even when parsing yields nothing; difficultyAt() then
        // answers with the struct's defaults.
        if (g.contains("difficulty")) config.game.difficulty = parseDifficulty(g.at("difficulty"));
    }
    return list;
}

void GameConfig::Inititialize(platform::RemoteSettings* remoteSettings) {
    if (!application.enableRemoteSettings || !remoteSettings) return;
    // The handler captures this, so the subscription must not outlive the object; OnDisable() ends
    // it.
    m_remoteSettingsSubscription = remoteSettings->onUpdated.subscribe([this] { OnRemoteSettingsUpdate(); });
}

// An update is logged and changes no setting.
void GameConfig::OnRemoteSettingsUpdate() {
    platform::Log::info("GameConfig - OnRemoteSettingsUpdate()");
}

void GameConfig::OnDisable() {
    m_remoteSettingsSubscription.reset();
}

} // namespace Game
