// Replays the seed corpora of the GameConfig and LevelPieces fuzz targets, each seed whole
// and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, GameConfig) {
    gamefuzz::replay("game_config", gamefuzz::GameConfig);
}

TEST(FuzzCorpus, LevelPieces) {
    gamefuzz::replay("level_pieces", gamefuzz::LevelPieces);
}
