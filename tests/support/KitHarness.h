// A kit on a fresh headless engine with its own data directory and preference store, a
// listener that writes down every call, and helpers that build placements by hand.
#pragma once

#include "crosspromo/TevDelegate.h"
#include "crosspromo/TevLogs.h"
#include "crosspromo/TevManager.h"
#include "crosspromo/TevPanelClicks.h"
#include "crosspromo/src/ConfigBody.h"
#include "crosspromo/src/TevDisplayer.h"
#include "crosspromo/src/TevTools.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Region.h"
#include "platform/net/NetworkReachability.h"
#include "platform/render/Texture.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace corvel::test {

class RecordingDelegate : public TevKit::TevDelegate {
public:
    std::vector<std::string> calls;

    void SdkReady() override { calls.push_back("SdkReady"); }
    void PlacementReady(const std::shared_ptr<TevKit::TevPlacement>& p) override {
        note("PlacementReady", p);
    }
    void WillShowAd(const std::shared_ptr<TevKit::TevPlacement>& p) override { note("WillShowAd", p); }
    void DidShowAd(const std::shared_ptr<TevKit::TevPlacement>& p) override { note("DidShowAd", p); }
    void DidClickOnAd(const std::shared_ptr<TevKit::TevPlacement>& p) override { note("DidClickOnAd", p); }
    void DidCloseAd(const std::shared_ptr<TevKit::TevPlacement>& p) override { note("DidCloseAd", p); }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

private:
    void note(const char* what, const std::shared_ptr<TevKit::TevPlacement>& p) {
        calls.push_back(std::string(what) +
                        (p ? " " + p->GetName() + " " + std::to_string(p->GetID()) : " none"));
    }
};

inline platform::EngineOptions engineIn(const std::filesystem::path& directory) {
    platform::EngineOptions options;
    options.dataDirectory = directory;
    return options;
}

// Resets the kit's process-wide state around each case.
struct KitState {
    KitState() { reset(); }
    ~KitState() { reset(); }
    static void reset() {
        TevKit::TevLogs::SetLevel(TevKit::LogLevel::SOME_EVENTS);
        TevKit::TevTools::Reset();
        platform::DeviceInfo::clearOverrides();
        platform::clearRegionOverride();
    }
};

struct KitHarness {
    KitState state;
    corvel::test::TempDir dir;
    platform::Engine engine{engineIn(dir.path())};
    platform::PreferenceStore& preferences =
        engine.addService<platform::PreferenceStore>(engine.dataDirectory());
    platform::NetworkReachability& reachability = engine.addService<platform::NetworkReachability>();
    platform::SceneObject& object = engine.createObject("TevKit");
    TevKit::TevManager& manager = object.addComponent<TevKit::TevManager>();
    RecordingDelegate listener;

    KitHarness() { reachability.setOverride(true); }

    // Init without a server (app id 0), then the given placements applied as the server's.
    void startWith(const std::vector<std::shared_ptr<TevKit::TevPlacement>>& placements) {
        manager.Init(&listener);
        manager.SetLoadedPlacements(placements, true);
        manager.HandleLoadingEnd();
        // The pictures of ready placements are in memory, as their download would have left them.
        for (const auto& p : placements)
            if (p->IsReady() && p->GetPortrait())
                manager.displayer->PutInCache(*p->GetPortrait(), std::make_shared<platform::Texture>(4, 4));
        listener.calls.clear();
    }

    // The player closes the panel on screen, as its close button would.
    void closePanel() {
        if (platform::SceneObject* panel = manager.displayer->currentPanel.get())
            if (auto* clicks = panel->getComponent<TevKit::TevPanelClicks>()) clicks->OnVoidClick();
    }
};

// A placement with an icon URL (and a portrait URL for fullscreen ones); `ready` gives it its media.
inline std::shared_ptr<TevKit::TevPlacement> placement(TevKit::TevPlacementType type, int id,
                                                       const std::string& name, bool ready,
                                                       const std::string& storeId = "") {
    auto p = std::make_shared<TevKit::TevPlacement>(id, type, name);
    TevKit::Native app;
    app.icon = "https://cdn.test/icon" + std::to_string(id) + ".png";
    app.storeId = storeId.empty() ? "com.test.app" + std::to_string(id) : storeId;
    app.title = "App " + std::to_string(id);
    p->setAppData(app);
    if (type == TevKit::TevPlacementType::FULLSCREEN)
        p->SetMedia("https://cdn.test/p" + std::to_string(id) + ".png", std::nullopt);
    if (ready) {
        p->SetIcon("icon" + std::to_string(id));
        if (type == TevKit::TevPlacementType::FULLSCREEN) p->SetPortrait("p" + std::to_string(id) + ".png");
    }
    return p;
}

} // namespace corvel::test
