// Fuzz target: a saved game file through the save reader. A record it accepts must encode,
// decode again and encode to the same bytes: the game would otherwise rewrite a save it
// cannot read back.
#include "fuzz/game/GameFuzzTargets.h"

#include "data/SavedDatasFormat.h"

#include <cstdlib>

namespace gamefuzz {

int SaveFile(const std::uint8_t* data, std::size_t size) {
    auto record = Game::SavedDatasFormat::decode({data, size});
    if (!record) return 0;
    const std::vector<std::uint8_t> written = Game::SavedDatasFormat::encode(*record);
    auto again = Game::SavedDatasFormat::decode(written);
    if (!again || Game::SavedDatasFormat::encode(*again) != written) std::abort();
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::SaveFile, data, size);
}
#endif
