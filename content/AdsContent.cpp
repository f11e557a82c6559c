/*
 * Registers the templates of the simulated ads, chooses the ad agent from the settings and ties
 * ads to the running game. installAds comes first: it fills the template library, hands AdsManager
 * its agent and creates the overlay object that later calls look up by name. The scene helpers at
 * the end each create an object with one component: a key that toggles the overlay, a hold on time
 * and sound behind full-screen ads, and a field view kept above a bottom banner. The last of these
 * measures the live banner, so it depends on the child name and the anchoring used by the banner
 * recipe.
 */
#include "content/AdsContent.h"

#include "ads/AdsManager.h"
#include "ads/AdsManagerHUD.h"
#include "ads/EditorAdAgent.h"
#include "ads/EditorAgentInterstitial.h"
#include "ads/EditorAgentRewardedVideo.h"
#include "app/ApplicationManager.h"
#include "content/UIWidgets.h"
#include "gameplay/Camera2DResizer.h"
#include "gameplay/GamePause.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace content {

using namespace platform;
using namespace widgets;
using AdsManagement::EditorAdAgent;

namespace {

// Both the name installAds gives the overlay object and the one overlayOf searches for.
constexpr const char* OverlayObject = "AdsManagerHUD";
constexpr Color AdBackground{0.04f, 0.05f, 0.09f, 1};
constexpr Color BannerColor{0.93f, 0.93f, 0.97f, 1};
constexpr Color BannerInk{0.10f, 0.12f, 0.22f, 1};

// Simulated ads draw over the game's canvases, banners just under them.
void adCanvas(SceneObject& root, int sortingOrder) {
    // Callers pass 100 for full-screen ads and 90 for banners, so an open interstitial or rewarded
    // video covers a banner.
    root.addComponent<Canvas>().setSortingOrder(sortingOrder);
    auto& scaler = root.addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080, 1920});
    scaler.setMatchWidthOrHeight(0.5f);
}

// The full-screen face of a simulated ad: it blocks the game's pointers.
void adFace(SceneObject& root, const char* title, const char* body) {
    fillingChild(root, "Background").addComponent<Image>(AdBackground);
    box(root, "Picture", {860, 700}, {0, 180}, {0.20f, 0.36f, 0.62f, 1}).setRaycastTarget(false);
    label(root, "Title", title, 64, {1040, 140}, {0, 620}, true, colors::Accent);
    label(root, "Body", body, 46, {1000, 100}, {0, -250});
}

Text& placementText(SceneObject& root) {
    return label(root, "PlacementId", "Placement: ", 50, {1000, 90}, {0, -360});
}

void interstitialTemplate(SceneObject& root) {
    adCanvas(root, 100);
    auto& view = root.addComponent<AdsManagement::EditorAgentInterstitial>();
    adFace(root, "Simulated interstitial", "A test ad: no network is asked.");
    view.m_placementIdText = &placementText(root);
    // The click handler runs after this recipe has returned, so it copies the component's address;
    // the button is built under the same root as that component.
    auto* self = &view;
    pushButton(root, "CloseButton", "Close", {320, 140}, {340, 840}, colors::Neutral).onClick.add([self] {
        self->OnClickClose();
    });
}

void rewardedVideoTemplate(SceneObject& root) {
    adCanvas(root, 100);
    auto& view = root.addComponent<AdsManagement::EditorAgentRewardedVideo>();
    adFace(root, "Simulated rewarded video", "Close it to earn the reward; skip it to go without.");
    view.m_placementIdText = &placementText(root);
    auto* self = &view;
    pushButton(root, "SkipButton", "Skip", {400, 150}, {-230, -620}, colors::Neutral).onClick.add([self] {
        self->OnClickSkip();
    });
    pushButton(root, "CloseButton", "Close", {400, 150}, {230, -620}, colors::Positive).onClick.add([self] {
        self->OnClickClose();
    });
}

// A banner bar at the top or the bottom; a smart one spans the screen's width.
Template::Recipe bannerTemplate(const char* text, Vector2 size, bool top, bool smart) {
    // Everything is captured by value because the recipe runs after this call returns. Only the
    // pointer of text is copied, so callers must pass a string that lives on, such as a literal.
    return [text, size, top, smart](SceneObject& root) {
        adCanvas(root, 90);
        SceneObject& bar = root.createChild("Banner");
        RectTransform& rect = RectTransform::of(bar);
        // Anchors and pivot share one edge, so the bar grows inwards from it. A fixed phone bar at
        // the top has both anchors at (0.5, 1) and is 960 x 150; a smart one has anchors (0, 1)
        // and (1, 1), and its width delta of 0 leaves the width to them.
        const float edge = top ? 1.0f : 0.0f;
        rect.setAnchors({smart ? 0.0f : 0.5f, edge}, {smart ? 1.0f : 0.5f, edge});
        rect.setPivot({0.5f, edge});
        rect.setSizeDelta({smart ? 0.0f : size.x, size.y});
        bar.addComponent<Image>(BannerColor);
        // A smart bar takes the screen's width; its words keep a phone banner's.
        label(bar, "Text", text, 44, {smart ? 960.0f : size.x, size.y}, {}, true, BannerInk);
    };
}

} // namespace

// Later sources win: the default "none", then the file, then the environment. A missing file, a
// missing key or a value that is not a string silently keeps "none"; JSON that does not parse does
// so with a warning.
std::string adAgentSetting(const std::filesystem::path& settingsFile) {
    std::string agent = "none";
    try {
        std::ifstream in(settingsFile);
        if (in) {
            const nlohmann::json settings = nlohmann::json::parse(in);
            if (settings.contains("adAgent") && settings["adAgent"].is_string()) agent = settings["adAgent"];
        }
    } catch (const std::exception& e) {
        Log::warning(std::string("AdsContent - settings unreadable, no ad agent: ") + e.what());
    }
    // Read outside the try block, so the variable works even when the file is broken. An empty
    // value counts as unset, while "none" switches off a file that says "simulated".
    if (const char* env = std::getenv("CORVEL_AD_AGENT"); env && *env) agent = env;
    // Checked after both sources are merged, so a misspelt name from either ends as "none" and
    // callers only ever see two values.
    if (agent != "none" && agent != "simulated") {
        Log::warning("AdsContent - unknown ad agent \"" + agent + "\", using none");
        agent = "none";
    }
    return agent;
}

void installAds(Engine& engine) {
    TemplateLibrary& library = engine.templates();
    library.add("EditorIniterstitial", interstitialTemplate);
    library.add("EditorRewardedVideo", rewardedVideoTemplate);
    // The smart sizes carry only a height: the recipe ignores their x of 0.
    const Vector2 phone{960, 150}, tablet{1040, 130}, smartPhone{0, 150}, smartTablet{0, 130};
    library.add("EditorPhoneBannerTop", bannerTemplate("Phone banner", phone, true, false));
    library.add("EditorPhoneBannerBottom", bannerTemplate("Phone banner", phone, false, false));
    library.add("EditorTabletBannerTop", bannerTemplate("Tablet banner", tablet, true, false));
    library.add("EditorTabletBannerBottom", bannerTemplate("Tablet banner", tablet, false, false));
    library.add("EditorPhoneSmartBannerTop", bannerTemplate("Smart banner", smartPhone, true, true));
    library.add("EditorPhoneSmartBannerBottom", bannerTemplate("Smart banner", smartPhone, false, true));
    library.add("EditorTabletSmartBannerTop", bannerTemplate("Smart banner", smartTablet, true, true));
    library.add("EditorTabletSmartBannerBottom", bannerTemplate("Smart banner", smartTablet, false, true));

    // The class state holds the singleton, so the reset has to come before singleton() is asked
    // for the agent that AdsManager receives.
    EditorAdAgent::resetClassState();
    if (adAgentSetting(engine.assetPath("settings.json")) == "simulated") {
        AdsManagement::AdsManager::SetAgent(&EditorAdAgent::singleton());
        Log::info("AdsContent - the simulated ad agent shows the ads");
    } else {
        // Set explicitly, so that an agent from an earlier call in the same process does not stay
        // in place.
        AdsManagement::AdsManager::SetAgent(nullptr);
    }

    SceneObject& overlay = engine.createObject(OverlayObject);
    engine.dontDestroyOnLoad(overlay);
    // Only the component starts disabled; setAdOverlayShown and the toggle key switch it on later.
    overlay.addComponent<AdsManagement::AdsManagerHUD>().setEnabled(false);
}

namespace {
AdsManagement::AdsManagerHUD* overlayOf(const Engine& engine) {
    SceneObject* overlay = engine.find(OverlayObject);
    return overlay ? overlay->getComponent<AdsManagement::AdsManagerHUD>() : nullptr;
}
} // namespace

void setAdOverlayShown(Engine& engine, bool shown) {
    if (auto* hud = overlayOf(engine)) hud->setEnabled(shown);
}

namespace {
// Polls the key each frame: the overlay is a debug aid, not part of the game's interface.
class AdOverlayToggle : public Component {
public:
    AdOverlayToggle() : Component(TickUpdate) {}
    Ref<AdsManagement::AdsManagerHUD> m_hud;

protected:
    void update() override {
        const EventSystem* events = EventSystem::of(engine());
        if (!events || !events->getKeyDown(AdOverlayKey)) return;
        if (auto* hud = m_hud.get()) hud->setEnabled(!hud->enabled());
    }
};

// Behind a full-screen ad, whoever opened it (the ad policy, the test overlay), game time
// stands still and the game is silent, as when the application goes into the background.
class StillBehindAds : public Component {
protected:
    void onEnable() override {
        m_subscription =
            AdsManagement::AdsManager::onFullscreenAd.subscribe([this](bool open) { hold(open); });
        // An ad opened before the subscription has already sent its event, so the current state is
        // asked for as well.
        if (AdsManagement::AdsManager::isFullscreenAdOpen()) hold(true);
    }
    void onDisable() override {
        m_subscription.reset();
        // Disabled while an ad is open, the component would miss the closing event, so it releases
        // its own hold here; without one it leaves pause and sound alone.
        if (m_holding) hold(false);
    }

private:
    void hold(bool open) {
        m_holding = open;
        // The hold is keyed by this component, so the release must pass the same pointer. It comes
        // before the singleton check: without an ApplicationManager the game still pauses, and
        // only the muting is skipped.
        Game::GamePause::HoldWhile(engine(), this, open);
        if (!Game::ApplicationManager::singleton()) return;
        if (open)
            Game::ApplicationManager::MuteSound();
        else
            Game::ApplicationManager::UnMuteSound();
    }
    bool m_holding = false;
    Subscription m_subscription;
};

// A banner at the bottom of the screen sits under the framed field: the field's view is fitted
// into the screen above it, so the banner never covers the flippers' halves where thumbs rest.
class FieldAboveBanner : public Component {
public:
    FieldAboveBanner() : Component(TickUpdate) {}
    Ref<Camera2DResizer> m_framing;

protected:
    void update() override {
        Camera2DResizer* framing = m_framing.get();
        if (!framing) return;
        const float inset = bottomBannerHeight();
        // Exact comparison works because the stored value is the one assigned below. Fit and the
        // log line run only when the height changes, including back to 0 once the banner goes.
        if (framing->bottomInset == inset) return;
        framing->bottomInset = inset;
        framing->Fit();
        Log::info("AdsContent - the field's view keeps " + std::to_string(static_cast<int>(inset)) +
                  " px at the bottom for the banner");
    }

private:
    static float bottomBannerHeight() {
        const EditorAdAgent* agent = EditorAdAgent::s_classState.singleton.get();
        const SceneObject* banner = agent ? agent->currentBanner() : nullptr;
        // "Banner" is the child that bannerTemplate creates; the root above it carries the canvas,
        // so the bar itself is measured.
        const Transform* bar = banner ? banner->transform().find("Banner") : nullptr;
        if (!bar || !banner->activeInHierarchy()) return 0;
        const Rect r = RectTransform::resolve(bar->sceneObject()).screenRect();
        // Screen y counts up from the bottom. On a 1080 x 1920 screen a bottom phone bar has y 0
        // and height 150, giving 150; a top one has y 1770 and gives 0. The half pixel absorbs
        // rounding.
        return r.y <= 0.5f ? r.y + r.height : 0; // only a banner along the bottom edge
    }
};
} // namespace

void buildAdOverlayKey(Engine& engine) {
    // The overlay is looked up once, here, so installAds must have run before; otherwise m_hud
    // stays null and the key does nothing.
    engine.createObject("AdOverlayKey").addComponent<AdOverlayToggle>().m_hud = overlayOf(engine);
}

void keepFieldAboveBanner(Engine& engine, Camera2DResizer& framing) {
    engine.createObject("Field Above Banner").addComponent<FieldAboveBanner>().m_framing = &framing;
}

void holdGameBehindAds(Engine& engine) {
    engine.createObject("Still Behind Ads").addComponent<StillBehindAds>();
}

} // namespace content
