// Both panels have one shape: a dark overlay over the whole canvas (a click on it closes),
// the ad as child 0 (a raw image, plus a video player on the video panel; a click on it is
// the ad click) and a close button in the top-right corner as child 1.
#include "crosspromo/src/TevPanelTemplates.h"

#include "crosspromo/TevPanelClicks.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

#include <filesystem>

namespace TevKit {

namespace {

// A button whose click reaches the panel root's TevPanelClicks.
void clickTo(platform::SceneObject& object, TevPanelClicks& clicks, bool ad) {
    auto& button = object.addComponent<platform::Button>();
    button.setTransition(platform::Selectable::Transition::None);
    platform::Ref<TevPanelClicks> target(&clicks);
    button.onClick.add([target, ad] {
        if (TevPanelClicks* panel = target.get()) ad ? panel->OnAdClick() : panel->OnVoidClick();
    });
}

void buildPanel(platform::SceneObject& root, bool video, const std::string& fontsDirectory) {
    platform::RectTransform& rect = platform::RectTransform::of(root);
    rect.stretchToParent();
    root.setLayer(5);
    auto& clicks = root.addComponent<TevPanelClicks>();
    root.addComponent<platform::RawImage>().setColor({0, 0, 0, 0.85f});
    clickTo(root, clicks, false);

    platform::SceneObject& ad = root.createChild(video ? "Video" : "Picture");
    ad.setLayer(5);
    platform::RectTransform::of(ad).setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ad.addComponent<platform::RawImage>().setColor({1, 1, 1, 0});
    if (video) ad.addComponent<platform::VideoPlayer>();
    clickTo(ad, clicks, true);

    platform::SceneObject& close = root.createChild("CloseButton");
    close.setLayer(5);
    auto& closeRect = platform::RectTransform::of(close);
    closeRect.setAnchors({1, 1}, {1, 1});
    closeRect.setPivot({1, 1});
    closeRect.setAnchoredPosition({-20, -20});
    closeRect.setSizeDelta({64, 64});
    close.addComponent<platform::Image>(platform::Color{0.1f, 0.1f, 0.1f, 0.9f});
    clickTo(close, clicks, false);
    platform::SceneObject& label = close.createChild("Label");
    label.setLayer(5);
    platform::RectTransform::of(label).stretchToParent();
    auto& text = label.addComponent<platform::Text>("X");
    if (!fontsDirectory.empty())
        text.setFont((std::filesystem::absolute(fontsDirectory) / platform::Text::DefaultFont).string());
    text.setColor(platform::Color::white());
    text.setFontSize(40);
    text.setFontStyle(platform::Text::FontStyle::Bold);
    text.setAlignment(platform::TextAnchor::MiddleCenter);
    text.setRaycastTarget(false);
}

} // namespace

void RegisterPanelTemplates(platform::TemplateLibrary& templates, const std::string& fontsDirectory) {
    if (!templates.find(PanelFullscreenTemplate))
        templates.add(PanelFullscreenTemplate, [fontsDirectory](platform::SceneObject& root) {
            buildPanel(root, false, fontsDirectory);
        });
    if (!templates.find(PanelFullscreenVideoTemplate))
        templates.add(PanelFullscreenVideoTemplate, [fontsDirectory](platform::SceneObject& root) {
            buildPanel(root, true, fontsDirectory);
        });
}

} // namespace TevKit
