// Shows a shared integer in its short form with a magnitude suffix (12345 as 12.34K), in the
// current culture, from the start and at every change: scores that grow past what a small
// box holds stay readable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Text;
}

namespace Game {
class IntVariable;
}

namespace Game::UI {

class TextShortNumber : public platform::Component {
public:
    std::shared_ptr<IntVariable> m_intVariable; // authored
    platform::Ref<platform::Text> m_text;       // authored

    static constexpr int SignificantNumbers = 4;
    static constexpr int DecimalCount = 2;
    // The short form every score of the game is shown in.
    static std::string Format(std::int64_t value);

    void UpdateText(std::int32_t value);

protected:
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription m_subscription;
};

} // namespace Game::UI
