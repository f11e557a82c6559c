// Replays the seed corpus of the NetSettings fuzz target, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, NetSettings) {
    gamefuzz::replay("net_settings", gamefuzz::NetSettings);
}
