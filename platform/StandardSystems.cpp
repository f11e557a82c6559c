#include "platform/StandardSystems.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UISystem.h"

namespace platform {

void addStandardSystems(Engine& engine) {
    // One line per system, in stepping order.
    engine.addSystem<Physics2D>();          // the fixed physics steps and their contact notifications
    engine.addSystem<TweenSystem>(engine);  // tweens after the late updates, before drawing
    engine.addSystem<RenderSystem>(engine); // world rendering: before the user interface draws over it
    engine.addSystem<UISystem>(engine);     // canvases over the world; pointer and key routing
    engine.addSystem<ImmediateGui>(engine); // the debug GUI: its pass after the tweens, drawn last
}

} // namespace platform
