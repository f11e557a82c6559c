#include "platform/StandardSystems.h"

#include "platform/core/Engine.h"

namespace platform {

void addStandardSystems(Engine& engine) {
    (void)engine;
    // One line per system, in stepping order.
}

} // namespace platform
