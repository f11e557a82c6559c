// The example host's kit listener: prints one line per call ("SdkReady", "PlacementReady
// menu 7", ...), creates the three placements of its name once the kit is ready, and, when
// asked to, shows the fullscreen one when its media are in place.
#pragma once

#include "crosspromo/TevDelegate.h"
#include "crosspromo/TevManager.h"

#include <memory>
#include <string>

class ExampleListener : public TevKit::TevDelegate {
public:
    ExampleListener(TevKit::TevManager& manager, std::string placementName, bool show)
        : m_manager(manager), m_placementName(std::move(placementName)), m_show(show) {}

    // The interstitial is on screen (DidShowAd came).
    bool shown() const { return m_didShow; }

    void SdkReady() override;
    void PlacementReady(const std::shared_ptr<TevKit::TevPlacement>& placement) override;
    void WillShowAd(const std::shared_ptr<TevKit::TevPlacement>& placement) override;
    void DidShowAd(const std::shared_ptr<TevKit::TevPlacement>& placement) override;
    void DidClickOnAd(const std::shared_ptr<TevKit::TevPlacement>& placement) override;
    void DidCloseAd(const std::shared_ptr<TevKit::TevPlacement>& placement) override;

private:
    static void print(const char* call, const std::shared_ptr<TevKit::TevPlacement>& placement);

    TevKit::TevManager& m_manager;
    std::string m_placementName;
    std::shared_ptr<TevKit::TevPlacement> m_fullscreen;
    bool m_creatingFullscreen = false;
    bool m_show = false;
    bool m_shown = false;
    bool m_didShow = false;
};
