/*
 * Reads and writes the player's achievements through the preference store it is given, holding no
 * copy of its own. A picture's results sit under three keys, each a fixed prefix plus the
 * picture's name, while the drawn picture and the streak use single keys, so a new draw overwrites
 * the last. record() merges a clear into what best() reads back, so stored values are brought into
 * range before they are compared.
 */
#include "data/LevelRecords.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace Game {

LevelRecords::Best LevelRecords::best(const std::string& picture) const {
    // A planted or damaged value reads inside its range rather than as a record nobody made.
    const int stars = m_store.getInt(StarsKey + picture, 0);
    const int score = m_store.getInt(ScoreKey + picture, 0);
    const float seconds = m_store.getFloat(SecondsKey + picture, 0);
    Best b;
    b.stars = std::clamp(stars, 0, MaxStars);
    // Zero or negative stars mean not cleared, so a leftover score or time is dropped here without
    // a warning.
    if (!b.cleared()) return {};
    b.score = std::max(score, 0);
    b.seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // NaN compares unequal to everything, so a NaN time is reported here too.
    if (b.stars != stars || b.score != score || b.seconds != seconds)
        platform::Log::warning("LevelRecords - the best of '" + picture + "' is out of range (" +
                               std::to_string(stars) + " stars, score " + std::to_string(score) + ", " +
                               std::to_string(seconds) + " s): read as " + std::to_string(b.stars) +
                               " stars, score " + std::to_string(b.score) + ", " + std::to_string(b.seconds) +
                               " s");
    return b;
}

bool LevelRecords::record(const std::string& picture, const Best& clear) {
    const Best kept = best(picture);
    const bool betterScore = !kept.cleared() || clear.score > kept.score;
    // At least one star is stored, because zero would make the picture read as never cleared. A
    // kept 2 stars, 500 points and 40 s merged with 3, 450 and 35 s leaves 3, 500 and 35 s, and
    // returns false.
    m_store.setInt(StarsKey + picture, std::clamp(std::max(kept.stars, clear.stars), 1, MaxStars));
    m_store.setInt(ScoreKey + picture, std::max(kept.score, clear.score));
    // A kept time of 0 stands for no usable time, so the new one replaces it.
    const bool quicker = !kept.cleared() || kept.seconds <= 0 || clear.seconds < kept.seconds;
    m_store.setFloat(SecondsKey + picture, quicker ? clear.seconds : kept.seconds);
    save();
    return betterScore;
}

std::optional<std::string> LevelRecords::keptPicture(std::int32_t level) const {
    // Without the key test, level 0 would match the default of 0.
    if (!m_store.hasKey(RandomLevelKey) || m_store.getInt(RandomLevelKey, 0) != level) return std::nullopt;
    std::string picture = m_store.getString(RandomPictureKey);
    if (picture.empty()) return std::nullopt;
    return picture;
}

void LevelRecords::keepPicture(std::int32_t level, const std::string& picture) {
    m_store.setInt(RandomLevelKey, level);
    m_store.setString(RandomPictureKey, picture);
    save();
}

std::int64_t LevelRecords::streakShownDay() const {
    return m_store.hasKey(StreakDayKey) ? m_store.getInt(StreakDayKey, -1) : -1;
}

void LevelRecords::markStreakShown(std::int64_t day) {
    m_store.setInt(StreakDayKey, static_cast<int>(day));
    m_store.setInt(StreakBallKey, 1);
    save();
}

bool LevelRecords::streakBallPending() const {
    return m_store.getInt(StreakBallKey, 0) != 0;
}

bool LevelRecords::takeStreakBall() {
    if (!streakBallPending()) return false;
    m_store.setInt(StreakBallKey, 0);
    save();
    return true;
}

void LevelRecords::save() {
    // The store logs a failed write itself and keeps the values for the next save.
    if (!m_store.save()) platform::Log::warning("LevelRecords - not written yet; kept for the next save");
}

} // namespace Game
