#include "shared/GameConfig.h"

#include "platform/core/CheckedNumber.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/RemoteSettings.h"
#include "shared/GradientList.h"
#include "shared/LevelPictureList.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <type_traits>

namespace Game {

namespace {
template <class T> void read(const nlohmann::json& j, const char* key, T& field) {
    if (!j.contains(key)) return;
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
    try {
        field = j.at(key).get<T>();
    } catch (const nlohmann::json::exception& e) {
        platform::Log::warning(std::string("GameConfig - ignoring bad value of ") + key + ": " + e.what());
    }
}
} // namespace

std::shared_ptr<GameConfig> GameConfig::load(const std::filesystem::path& file,
                                             const std::filesystem::path& assetsDirectory) {
    auto config = std::make_shared<GameConfig>();
    std::string list = readDocument(*config, file, assetsDirectory);
    if (config->game.levels.empty()) {
        config->game.levels = LevelPictureList::builtIn();
        platform::Log::error("GameConfig - the level list \"" + list +
                             "\" gives no playable level; using the " +
                             std::to_string(config->game.levels.size()) + " built-in levels");
    }
    return config;
}

std::string GameConfig::readDocument(GameConfig& config, const std::filesystem::path& file,
                                     const std::filesystem::path& assetsDirectory) {
    std::string list;
    std::ifstream in(file);
    if (!in) {
        platform::Log::error("GameConfig - cannot read " + file.string() + "; using defaults");
        return list;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log::error("GameConfig - " + file.string() + " is not a JSON object; using defaults");
        return list;
    }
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
        if (!list.empty()) config.game.levels = LevelPictureList::load(assetsDirectory / list);
        std::string specials;
        read(g, "specialBlocks", specials);
        if (!specials.empty()) config.game.specials = LevelSpecialsList::load(assetsDirectory / specials);
        if (g.contains("gradients")) config.game.gradients = GradientList::parse(g.at("gradients"));
    }
    return list;
}

void GameConfig::Inititialize(platform::RemoteSettings* remoteSettings) {
    if (!application.enableRemoteSettings || !remoteSettings) return;
    m_remoteSettingsSubscription = remoteSettings->onUpdated.subscribe([this] { OnRemoteSettingsUpdate(); });
}

void GameConfig::OnRemoteSettingsUpdate() {
    platform::Log::info("GameConfig - OnRemoteSettingsUpdate()");
}

void GameConfig::OnDisable() {
    m_remoteSettingsSubscription.reset();
}

} // namespace Game
