// Fuzz target: the preference file as the store finds it at start. Whatever the file held, the
// store must keep working: a value set, saved and loaded again reads back.
#include "fuzz/game/GameFuzzTargets.h"

#include "platform/storage/PreferenceStore.h"

#include <cstdlib>
#include <fstream>

namespace gamefuzz {

int PreferenceFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = scratchDirectory() / "preferences";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / platform::PreferenceStore::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        platform::PreferenceStore store(dir);
        (void)store.getInt("Level");
        (void)store.getFloat("Volume");
        (void)store.getString("InABTests");
        store.setString("fuzz.check", "kept");
        if (!store.save()) std::abort();
    }
    platform::PreferenceStore reloaded(dir);
    if (reloaded.getString("fuzz.check") != "kept") std::abort();
    return 0;
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gamefuzz::Quietly(gamefuzz::PreferenceFile, data, size);
}
#endif
