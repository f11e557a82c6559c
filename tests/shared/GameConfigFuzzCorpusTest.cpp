// Replays the seed corpora of the GameConfig and LevelSpecials fuzz targets, each seed whole
// and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, GameConfig) {
    gamefuzz::replay("game_config", gamefuzz::GameConfig);
}

TEST(FuzzCorpus, LevelSpecials) {
    gamefuzz::replay("level_specials", gamefuzz::LevelSpecials);
}
