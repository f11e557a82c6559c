// Replays the seed corpus of the LevelGrid fuzz target, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, LevelGrid) {
    gamefuzz::replay("level_grid", gamefuzz::LevelGrid);
}
