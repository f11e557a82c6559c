// The game's configuration data asset: application settings, advertising settings
// and the content lists (level pictures, colour gradients). Read from the authored
// GameConfig.json.
#pragma once

#include "platform/core/Event.h"
#include "platform/render/Gradient.h"
#include "shared/LevelPieces.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
class RemoteSettings;
} // namespace platform

namespace Game {

enum class Banner { None = 0, Bottom = 1, Top = 2 };

struct ApplicationConfig {
    std::string jsonID;
    std::string version = "1.0";
    int targetFrameRate = 60;
    int splashScreenDuration = 0;
    bool enableRemoteSettings = false;
    bool enableAnalytics = false;
    bool enableAds = false;
    bool enableFacebook = false;
    bool enableOfflineEarning = false;
};

struct AdsSettings {
    int lifetimeCollectBeforeInterstitial = 1;
    float delayBetweenInterstitials = 0;
    float delayFirstInterstitial = 0;
    Banner banner = Banner::None;
    bool useSmartBanner = false;
    std::string interstitialTestAdUnit;
    std::string rewardedVideoTestAdUnit;
    bool isFirstInterstitial = false; // run-time flag of the ad policy
};

// How hard one level plays. Authored for a few level numbers; a level between two of them
// takes the values in between, one before the first or past the last the nearest one's.
struct LevelDifficulty {
    int level = 1;
    // The percent chance that a breaking block releases an extra ball, at the level's start
    // and at its last block (an S-shaped curve between them). A start below 0 keeps the
    // first part of the level to the balls in play: no extra ball until the curve is above 0.
    float extraBallChanceStart = 18;
    float extraBallChanceEnd = 60;
    // No extra ball is released while this many balls are in play.
    int maxBalls = 12;
    // How fast balls fall, in units per second squared (negative: down).
    float gravity = -16;
};

struct GameSettings {
    std::vector<std::shared_ptr<platform::Texture>> levels;
    // The pieces of each level picture, by picture name.
    LevelPiecesList::Map pieces;
    // The background's gradients: one is drawn at every level start after the first.
    std::vector<platform::Gradient> gradients;
    // Seconds after each serve during which a drained ball is served again, without a loss.
    float serveGraceSeconds = 8;
    // Once no more than this share of the picture is left, the balls are drawn towards the
    // nearest intact block with this acceleration (units per second squared; 0: not at all).
    float lastBlocksShare = 0.1f;
    float lastBlocksPull = 0;
    // By level number, sorted; empty: every level plays with LevelDifficulty's defaults.
    std::vector<LevelDifficulty> difficulty;

    LevelDifficulty difficultyAt(int level) const;
};

class GameConfig {
public:
    ApplicationConfig application;
    AdsSettings ads;
    GameSettings game;

    // Reads the authored file; a missing or broken file is logged and yields the defaults.
    // The level list file is resolved against assetsDirectory; unreadable pictures are skipped,
    // and a list that gives no level is refused for the built-in levels.
    static std::shared_ptr<GameConfig> load(const std::filesystem::path& file,
                                            const std::filesystem::path& assetsDirectory);

    void Inititialize(platform::RemoteSettings* remoteSettings);
    void OnRemoteSettingsUpdate();
    // The asset is unloaded.
    void OnDisable();

private:
    // Reads the file into `config`; returns the level list's name as the file gives it.
    static std::string readDocument(GameConfig& config, const std::filesystem::path& file,
                                    const std::filesystem::path& assetsDirectory);

    platform::Subscription m_remoteSettingsSubscription;
};

} // namespace Game
