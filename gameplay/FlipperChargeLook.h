// Shows how much swing a flipper has: its arm is dim right after a press and brightens back
// to full as the flipper recharges, so a player sees why hammering gives limp swings.
#pragma once

#include "gameplay/Flipper.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace Game {

class FlipperChargeLook : public platform::Component {
public:
    FlipperChargeLook() : Component(platform::TickUpdate) {}

    platform::Ref<Flipper> m_flipper;
    platform::Ref<platform::SpriteRenderer> m_arm;
    platform::Color m_ready;   // a full swing
    platform::Color m_drained; // the weakest swing

protected:
    void update() override;
};

} // namespace Game
