// The smallest host of the installed kit: an engine, a kit object, Init without an app id
// (so no request is made) and the state the kit reports.
#include <crosspromo/TevManager.h>
#include <platform/core/Engine.h>
#include <platform/core/SceneObject.h>

#include <cstdio>

int main() {
    platform::EngineOptions options;
    options.createDisplay = false;
    platform::Engine engine(options);
    auto& manager = engine.createObject("TevKit").addComponent<TevKit::TevManager>();
    manager.Init(nullptr);
    engine.runFrame();
    std::printf("kit state %d\n", static_cast<int>(manager.state));
    return manager.state == TevKit::SDK_STATE::LOADING ? 0 : 1;
}
