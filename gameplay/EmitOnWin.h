// A burst of particles when the level is won.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleEmitter.h"

#include <cstdint>

namespace Game {

class EmitOnWin : public platform::Component {
public:
    platform::Ref<platform::ParticleEmitter> m_winFX;
    std::int32_t number = 200; // particles per win

    void Emit();

protected:
    void start() override;
    void onDestroy() override { m_onWin.reset(); }

private:
    platform::Subscription m_onWin;
};

} // namespace Game
