// A headless run has nobody to press a popup but the autoplay bot: a popup left open for long
// would keep the run spinning to its last frame over an unchanging picture. The watch names
// such a popup, so the run can end there and say why.
#pragma once

#include "platform/core/Event.h"

#include <string>

namespace platform {
class Engine;
}
namespace Game::UI {
class AUIPopup;
}

namespace content {

class UnansweredPopupWatch {
public:
    static constexpr double Seconds = 10; // of unscaled game time

    explicit UnansweredPopupWatch(platform::Engine& engine);

    // The class of the popup open for more than Seconds, else empty.
    std::string waitingPopup() const;

private:
    const platform::Engine& m_engine;
    const Game::UI::AUIPopup* m_open = nullptr;
    double m_openedAt = 0;
    platform::Subscription m_opened;
    platform::Subscription m_closed;
};

} // namespace content
