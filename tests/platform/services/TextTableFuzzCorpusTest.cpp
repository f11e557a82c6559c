// Replays the seed corpus of the TextTable fuzz target, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, TextTable) {
    gamefuzz::replay("text_table", gamefuzz::TextTable);
}
