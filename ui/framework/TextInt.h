// Shows a shared integer as a plain decimal number from its first change on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>

namespace platform {
class Text;
}

namespace Game {
class IntVariable;
}

namespace Game::UI {

class TextInt : public platform::Component {
public:
    std::shared_ptr<IntVariable> m_intVariable; // authored
    platform::Ref<platform::Text> m_text;       // authored
    platform::Event<> m_onUpdate;               // raised after each new text

    TextInt() = default;

    void UpdateText(int32_t value);

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_subscription;
};

} // namespace Game::UI
