// What a host does with the kit's calls: placements after SdkReady, a show once ready.
#include "ExampleListener.h"

#include <cstdio>

void ExampleListener::print(const char* call, const std::shared_ptr<TevKit::TevPlacement>& placement) {
    if (placement)
        std::printf("%s %s %d\n", call, placement->GetName().c_str(), static_cast<int>(placement->GetID()));
    else
        std::printf("%s\n", call);
    // Flushed per call, so a reader on a pipe sees each line as it happens rather than when the
    // buffer fills.
    std::fflush(stdout);
}

void ExampleListener::SdkReady() {
    print("SdkReady", nullptr);
    // With its media already on the device, PlacementReady comes inside this call.
    m_creatingFullscreen = true;
    m_fullscreen = m_manager.CreateFullscreenPlacement(m_placementName);
    // Lowered before the other two are created, so one of them becoming ready inside its own
    // create call is not taken for the fullscreen one.
    m_creatingFullscreen = false;
    m_manager.CreateNativePlacement(m_placementName);
    m_manager.CreateSquareVideoPlacement(m_placementName);
}

void ExampleListener::PlacementReady(const std::shared_ptr<TevKit::TevPlacement>& placement) {
    print("PlacementReady", placement);
    // The create call has not returned yet, so m_fullscreen is still unassigned and the comparison
    // below would fail without this.
    if (m_creatingFullscreen) m_fullscreen = placement;
    if (m_show && !m_shown && placement == m_fullscreen) {
        // Set before the show, so a further PlacementReady for the same placement does not ask for
        // it again.
        m_shown = true;
        m_manager.ShowInterstitial(m_fullscreen);
    }
}

void ExampleListener::WillShowAd(const std::shared_ptr<TevKit::TevPlacement>& placement) {
    print("WillShowAd", placement);
}

void ExampleListener::DidShowAd(const std::shared_ptr<TevKit::TevPlacement>& placement) {
    print("DidShowAd", placement);
    // Kept apart from m_shown, which records only that the show was requested.
    m_didShow = true;
}

void ExampleListener::DidClickOnAd(const std::shared_ptr<TevKit::TevPlacement>& placement) {
    print("DidClickOnAd", placement);
}

void ExampleListener::DidCloseAd(const std::shared_ptr<TevKit::TevPlacement>& placement) {
    print("DidCloseAd", placement);
}
