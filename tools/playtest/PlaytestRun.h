// One playtest game: the real game, headless, with one of the autoplay bots, on one level
// picture and one seed, until the level is first won or the time runs out. What it measures
// is what the pacing table shows.
#pragma once

#include "content/autoplay/BotKind.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

struct RunResult {
    content::BotKind bot = content::BotKind::Aimed;
    int picture = 0;
    std::uint64_t seed = 0;
    std::string pictureName;
    int blocks = 0;
    bool cleared = false;
    double seconds = 0; // game time from the level's start to the win (or to the limit)
    int losses = 0;     // before the win
    double longestRest = 0;
    std::vector<int> blocksLeftAtLosses;
    // Of the winning try (from the level's start or its last retry to the win): the share of
    // its time after what the blocks left are worth first came to 10 % of the level's points.
    double lastTenthShare = 0;
    double firstLossAt = -1;      // game seconds from the level's start; < 0: no loss
    double brokenAtFirstLoss = 0; // the share of the picture broken then
    int mostBalls = 0;            // balls in play at once, at the most
};

// Plays picture `picture` of the shipped list as a level with that bot, for at most
// maxSeconds of game time.
RunResult playLevel(int picture, std::uint64_t seed, content::BotKind bot, double maxSeconds,
                    const std::filesystem::path& assets);

// The number of shipped level pictures.
int pictureCount(const std::filesystem::path& assets);

// One line of text and back, for handing a child process's result to the parent.
std::string encode(const RunResult& r);
bool decode(const std::string& line, RunResult& r);

} // namespace playtest
