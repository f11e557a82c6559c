// Replays the seed corpus of the SaveFile fuzz target, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, SaveFile) {
    gamefuzz::replay("save_file", gamefuzz::SaveFile);
}
