// Keeps a ball's Damager in the list of balls in play while the ball is enabled, and
// declares the loss when the last one leaves.
#pragma once

#include "gameplay/Damager.h"
#include "gameplay/DamagerList.h"
#include "platform/core/Component.h"

#include <memory>

namespace Game {

class DamagerAddList : public platform::Component {
public:
    platform::Ref<Damager> m_damager;
    std::shared_ptr<DamagerList> m_damagerList;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace Game
