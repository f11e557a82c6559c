// The displayer's show dispatch and picture store.
#include "crosspromo/src/TevDisplayer.h"

#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"

namespace TevKit {

void TevDisplayer::PutInCache(const std::string& filename, std::shared_ptr<platform::Texture> toCache) {
    if (!toCache || buffer.contains(filename)) return;
    buffer.emplace(filename, std::move(toCache));
}

bool TevDisplayer::ShowPlacement(const std::shared_ptr<TevPlacement>& placement,
                                 std::function<void()> didShowCallback) {
    if (!placement) return false;
    const std::string& name = placement->GetName();
    switch (placement->GetPlacementType()) {
    case TevPlacementType::APP_PAGE:
        TevLogs::Log("Show app_page " + name, LogLevel::FEW_EVENTS);
        placement->SetSeen(true);
        return true;
    case TevPlacementType::EMBED:
        TevLogs::Log("Show embed " + name, LogLevel::FEW_EVENTS);
        placement->SetSeen(true);
        return true;
    default:
        break;
    }
    const std::string id = std::to_string(placement->GetID());
    if (placement->GetVideoPath())
        TevLogs::Log("Show fullscreen video " + name + ", ID " + id, LogLevel::FEW_EVENTS);
    else
        TevLogs::Log("Show fullscreen interstitial " + name + ", ID " + id, LogLevel::FEW_EVENTS);
    placement->SetSeen(true);
    currentPlacement = placement;
    if (didShowCallback) didShowCallback();
    return true;
}

void TevDisplayer::Click() {
    if (auto* manager = sceneObject().getComponent<TevManager>(); manager && currentPlacement)
        manager->HandleClickedAd(currentPlacement);
}

void TevDisplayer::Close() {
    std::shared_ptr<TevPlacement> closed = std::move(currentPlacement);
    currentPlacement.reset();
    if (auto* manager = sceneObject().getComponent<TevManager>(); manager && closed)
        manager->HandleClosedAd(closed);
}

} // namespace TevKit
