// Public header of the cross-promotion kit: the listener the host game implements and hands
// to TevManager::Init. Every call arrives on the main thread, inside the frame loop or inside
// the kit call that caused it.
#pragma once

#include "crosspromo/TevPlacement.h"

#include <memory>

namespace TevKit {

class TevDelegate {
public:
    virtual ~TevDelegate() = default;

    // Once, when placements can first be created: at Init with a complete cache, else when the
    // server's configuration has been applied.
    virtual void SdkReady() = 0;
    // A fullscreen or square-video placement has all its media on the device.
    virtual void PlacementReady(const std::shared_ptr<TevPlacement>& placement) = 0;
    virtual void WillShowAd(const std::shared_ptr<TevPlacement>& placement) = 0;
    virtual void DidShowAd(const std::shared_ptr<TevPlacement>& placement) = 0;
    // Before the store opens; the placement is null when a description matched none.
    virtual void DidClickOnAd(const std::shared_ptr<TevPlacement>& placement) = 0;
    virtual void DidCloseAd(const std::shared_ptr<TevPlacement>& placement) = 0;
};

} // namespace TevKit
