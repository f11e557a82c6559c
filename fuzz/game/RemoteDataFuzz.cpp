// Fuzz targets: the remote-data document and its cache file, applied by the remote-data
// component of one engine that lives for the whole run. With no server configured the
// component reads the cache; whatever it holds, the component reports exactly once.
#include "fuzz/game/GameFuzzTargets.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/PreferenceStore.h"
#include "remote/TarnwickRemoteData.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace gamefuzz {

namespace {

platform::Engine& fuzzEngine() {
    static std::unique_ptr<platform::Engine> engine = [] {
        platform::EngineOptions options;
        options.dataDirectory = scratchDirectory() / "remote";
        std::filesystem::create_directories(options.dataDirectory);
        auto made = std::make_unique<platform::Engine>(options);
        made->addService<platform::PreferenceStore>(made->dataDirectory());
        return made;
    }();
    return *engine;
}

int applyCacheFile(const std::uint8_t* data, std::size_t size) {
    platform::Engine& engine = fuzzEngine();
    // Each input draws its A/B group afresh.
    engine.service<platform::PreferenceStore>()->deleteKey(Game::TarnwickRemoteData::InABTestsKey);
    {
        std::ofstream out(engine.dataDirectory() / Game::TarnwickRemoteData::FILENAME,
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::SceneObject& object = engine.createObject("RemoteData");
    auto& remote = object.addComponent<Game::TarnwickRemoteData>();
    remote.config = std::make_shared<Game::GameConfig>();
    int reports = 0;
    remote.onDataLoaded.add([&] { ++reports; });
    remote.RetrieveData();
    if (reports != 1) std::abort();
    engine.destroy(object);
    engine.runFrame();
    return 0;
}

} // namespace

int RemoteDocument(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> cache =
        platform::writeStringDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    return applyCacheFile(cache.data(), cache.size());
}

int RemoteCache(const std::uint8_t* data, std::size_t size) {
    return applyCacheFile(data, size);
}

} // namespace gamefuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if defined(CORVEL_FUZZ_REMOTE_CACHE)
    return gamefuzz::Quietly(gamefuzz::RemoteCache, data, size);
#else
    return gamefuzz::Quietly(gamefuzz::RemoteDocument, data, size);
#endif
}
#endif
