#include "platform/StandardSystems.h"

#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace platform {

void addStandardSystems(Engine& engine) {
    // One line per system, in stepping order.
    engine.addSystem<UISystem>(engine); // canvases over the world; pointer and key routing
}

} // namespace platform
