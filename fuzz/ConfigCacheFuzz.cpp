// Fuzz target: the cached configuration text, read back by a kit's Init from the preference
// store of one engine that lives for the whole run.
#include "fuzz/KitFuzzTargets.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"
#include "crosspromo/src/TevCache.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PreferenceStore.h"

#include <memory>
#include <string>

namespace kitfuzz {

namespace {

platform::Engine& fuzzEngine() {
    static std::unique_ptr<platform::Engine> engine = [] {
        auto made = std::make_unique<platform::Engine>(); // a fresh temporary data directory
        made->addService<platform::PreferenceStore>(made->dataDirectory());
        return made;
    }();
    return *engine;
}

} // namespace

int ConfigCache(const std::uint8_t* data, std::size_t size) {
    TevKit::TevLogs::SetLevel(TevKit::LogLevel::NONE);
    // The replay test brings its own engine; a fuzzing run uses one for all inputs.
    platform::Engine* engine = platform::Engine::hasCurrent() ? &platform::Engine::current() : &fuzzEngine();
    auto* preferences = engine->service<platform::PreferenceStore>();
    if (!preferences) return 0;
    preferences->setString(TevKit::TevCache::CacheKey,
                           std::string(reinterpret_cast<const char*>(data), size));
    platform::SceneObject& object = engine->createObject("TevKit");
    auto& manager = object.addComponent<TevKit::TevManager>();
    manager.Init(nullptr); // no app id: reads the cache, requests nothing
    if (manager.state != TevKit::SDK_STATE::LOADING && manager.state != TevKit::SDK_STATE::READY_CACHE)
        std::abort();
    engine->destroy(object);
    engine->runFrame();
    return 0;
}

} // namespace kitfuzz

#ifndef CORVEL_FUZZ_NO_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kitfuzz::Quietly(kitfuzz::ConfigCache, data, size);
}
#endif
