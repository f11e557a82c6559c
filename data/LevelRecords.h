// What the player has achieved, kept beside the preferences under keys of its own (the saved
// game file keeps its fixed record): the best stars, score and time of every picture cleared,
// the random picture drawn for a level past the fixed ones, and the daily streak's bookkeeping.
// Data without these keys reads as nothing cleared yet. Every change is written at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class PreferenceStore;
}

namespace Game {

class LevelRecords {
public:
    static constexpr int MaxStars = 3;

    struct Best {
        int stars = 0; // 0: never cleared
        std::int32_t score = 0;
        float seconds = 0; // the quickest clear
        bool cleared() const { return stars > 0; }
        bool operator==(const Best&) const = default;
    };

    explicit LevelRecords(platform::PreferenceStore& store) : m_store(store) {}

    Best best(const std::string& picture) const;
    // Keeps the better of each part (most stars, highest score, quickest time); true when the
    // score beats the one kept before.
    bool record(const std::string& picture, const Best& clear);

    // The picture drawn at random for `level`, if that is the last level drawn.
    std::optional<std::string> keptPicture(std::int32_t level) const;
    void keepPicture(std::int32_t level, const std::string& picture);

    // The day (days since 1970, UTC) the streak was last shown; -1 before the first.
    std::int64_t streakShownDay() const;
    // Shows the streak for `day` and grants its extra ball.
    void markStreakShown(std::int64_t day);
    bool streakBallPending() const;
    // True once per grant: the ball is handed out and the grant forgotten.
    bool takeStreakBall();

    static constexpr const char* StarsKey = "bestStars.";
    static constexpr const char* ScoreKey = "bestScore.";
    static constexpr const char* SecondsKey = "bestSeconds.";
    static constexpr const char* RandomLevelKey = "randomPictureLevel";
    static constexpr const char* RandomPictureKey = "randomPicture";
    static constexpr const char* StreakDayKey = "streakShownDay";
    static constexpr const char* StreakBallKey = "streakExtraBall";

private:
    void save();
    platform::PreferenceStore& m_store;
};

} // namespace Game
