// Shows the serve's grace on the drain: a glowing strip between the flippers that pulses
// while a drained ball would be served again, quickens in the grace's last two seconds,
// and goes dark when the grace is over.
#pragma once

#include "gameplay/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace Game {

class ServeGraceGlow : public platform::Component {
public:
    ServeGraceGlow() : Component(platform::TickUpdate) {}

    platform::Ref<Level> m_level;
    platform::Ref<platform::SpriteRenderer> m_renderer;
    platform::Color m_color{0.35f, 0.95f, 0.6f, 1};

protected:
    void update() override;
};

} // namespace Game
