// Replays the seed corpora of the remote-data fuzz targets, each seed whole and cut short.
#include "fuzz/game/CorpusReplay.h"
#include "fuzz/game/GameFuzzTargets.h"

TEST(FuzzCorpus, RemoteDocument) {
    gamefuzz::replay("remote_document", gamefuzz::RemoteDocument);
}

TEST(FuzzCorpus, RemoteCache) {
    gamefuzz::replay("remote_cache", gamefuzz::RemoteCache);
}
