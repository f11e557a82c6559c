// Replays the seed corpus of the PreferenceFile fuzz target, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, PreferenceFile) {
    gamefuzz::replay("preference_file", gamefuzz::PreferenceFile);
}
