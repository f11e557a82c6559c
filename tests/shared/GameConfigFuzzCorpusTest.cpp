// Replays the seed corpus of the GameConfig fuzz target, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, GameConfig) {
    gamefuzz::replay("game_config", gamefuzz::GameConfig);
}
