// Public header of the cross-promotion kit: the component on the root of every kit panel.
// A host that authors its own panel templates wires the ad area to OnAdClick and the close
// button and the overlay to OnVoidClick. The first click wins: it runs its listener and
// closes the panel; later taps on the same panel (the same frame included) are ignored.
#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace TevKit {

using AdClickBehaviour = std::function<void()>;
using VoidClickBehaviour = std::function<void()>;

class TevPanelClicks : public platform::Component {
public:
    AdClickBehaviour adClickBehaviour;
    VoidClickBehaviour voidClickBehaviour;

    void SetOnAdClickListener(AdClickBehaviour listener) { adClickBehaviour = std::move(listener); }
    void SetOnVoidClickListener(VoidClickBehaviour listener) { voidClickBehaviour = std::move(listener); }

    void OnAdClick();
    void OnVoidClick();

    // A click has been taken; the panel is on its way out.
    bool Clicked() const { return m_clicked; }

private:
    void click(const std::function<void()>& listener);

    bool m_clicked = false;
};

} // namespace TevKit
