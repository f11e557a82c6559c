// The small animation that makes a piece readable at a glance: a flicker of scale
// and colour (fire), a slow pulse (switches and their groups, a bumper's halo), a glow of
// colour alone (walls) or a turn (wells).
// It moves only its own look object, never a collider. Cosmetic: it draws nothing from the
// game's random stream.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace Game {

class PieceLook : public platform::Component {
public:
    enum class Motion { Flicker, Pulse, Glow, Turn };

    PieceLook() : Component(platform::TickUpdate) {}

    platform::Ref<platform::SpriteRenderer> m_renderer;
    Motion motion = Motion::Pulse;
    float speed = 1;      // cycles (or turns) per second
    float amount = 0.12f; // share of the scale that it swings, or of the colour that it dims

protected:
    void update() override;

private:
    platform::Vector3 m_scale{1, 1, 1};
    platform::Color m_color;
    float m_phase = 0;
    bool m_ready = false;
};

} // namespace Game
