// What can take damage (a block). Damage goes to the bindable event, or, with useAction,
// to the code listeners' callback.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Game {

class Damageable : public platform::Component {
public:
    platform::Event<float> onDamage;
    bool useAction = false;
    platform::Event<float> onDamageOptimized;

    void Damage(float value);
};

} // namespace Game
