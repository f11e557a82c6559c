#include "content/InitSceneUI.h"

#include "app/InitSceneManager.h"
#include "content/UIWidgets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "ui/framework/PushButton.h"
#include "ui/initscene/GDPRPanel.h"

namespace content {

using namespace platform;
using namespace widgets;

SceneObject& buildConsentPanel(Engine& engine, Game::InitScene::InitSceneManager& manager) {
    // Above the loading screen: while it is shown, start-up waits for the answer.
    SceneObject& canvas = scaledCanvas(engine, "Consent Canvas", 1100);
    addClickSound(engine, canvas);
    // The component stays on the active canvas, so it is wired before anyone shows the panel.
    auto& consent = canvas.addComponent<Game::UI::GDPRPanel>();

    SceneObject& panel = fillingChild(canvas, "GDPRPanel");
    panel.addComponent<Image>(Color{0.08f, 0.08f, 0.14f, 1});
    SceneObject& body = box(panel, "Box", {940, 1100}, {0, 40}).sceneObject();
    label(body, "Title", Localized{"consent.title"}, 80, {860, 140}, {0, 390}, true, colors::Accent);
    label(body, "Body", Localized{"consent.body"}, 48, {840, 520}, {0, 40});
    consent.m_acceptButton = &pushButton(body, "AcceptButton", Localized{"consent.accept"}, {560, 150},
                                         {0, -390}, colors::Positive);
    manager.m_consent = &consent;
    panel.setActive(false);

    manager.m_gdprPanel = &panel;
    return panel;
}

} // namespace content
