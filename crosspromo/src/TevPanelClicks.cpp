// One click per panel: the listener may open a store page and report the click, so a
// second tap before the panel is gone must not do either again.
#include "crosspromo/TevPanelClicks.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace TevKit {

void TevPanelClicks::OnAdClick() {
    click(adClickBehaviour);
}

void TevPanelClicks::OnVoidClick() {
    click(voidClickBehaviour);
}

void TevPanelClicks::click(const std::function<void()>& listener) {
    if (m_clicked || isDestroying()) return;
    m_clicked = true;
    // A copy: the listener may replace the fields or start a new show.
    std::function<void()> run = listener;
    platform::Ref<TevPanelClicks> self(this);
    if (run) run();
    if (self) engine().destroy(sceneObject());
}

} // namespace TevKit
