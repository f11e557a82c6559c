// Adds the engine services every game run uses, in the order the frame loop steps
// them within a phase (network, physics, tweens, world rendering, user interface).
#pragma once

namespace platform {
class Engine;
void addStandardSystems(Engine& engine);
} // namespace platform
