// The authored screens on phone and tablet shapes: every element of the main panel and of
// each popup stays on the screen, and no text is drawn smaller than a legible size.
#include "app/ApplicationManager.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/RatingPopup.h"
#include "ui/mainscene/WinPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace Game::Scene::MainScene::UI;

constexpr int MinimumTextPixels = 20;

struct Screen {
    int width, height;
};

class LayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    MainSceneUIManager* ui = nullptr;

    void SetUp() override {
        Game::ApplicationManager::resetClassState();
        platform::EngineOptions options;
        options.createDisplay = false;
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        options.assetsDirectory = CORVEL_SOURCE_DIR "/assets";
        engine = std::make_unique<platform::Engine>(options);
        content::installGame(*engine);
        engine->loadScene(0);
        for (int i = 0; i < 900 && !log.contains("MainSceneManager - scene ready"); ++i)
            engine->runFrame();
        ASSERT_TRUE(log.contains("MainSceneManager - scene ready"));
        ui = engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
    }
    void TearDown() override {
        engine.reset();
        Game::ApplicationManager::resetClassState();
    }

    // Every drawn element under the interface's canvas that is shown now.
    void checkShownElements(const std::string& screen) {
        const Screen s = GetParam();
        std::function<void(platform::SceneObject&)> visit = [&](platform::SceneObject& object) {
            if (!object.activeSelf()) return;
            if (auto* graphic = object.getComponent<platform::Graphic>();
                graphic && object.name() != "Shade") {
                const platform::Rect r = platform::RectTransform::resolve(object).screenRect();
                const float width = static_cast<float>(s.width), height = static_cast<float>(s.height);
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
                            r.y + r.height <= height + 0.5f)
                    << screen << ": " << object.name() << " leaves the screen";
                if (auto* text = dynamic_cast<platform::Text*>(graphic)) {
                    const float pixels = static_cast<float>(text->fontSize()) *
                                         platform::RectTransform::resolve(object).canvasScale;
                    EXPECT_GE(std::lround(pixels), MinimumTextPixels) << screen << ": " << object.name();
                }
            }
            for (platform::Transform* child : object.transform().children())
                visit(child->sceneObject());
        };
        visit(*engine->find("UI Canvas"));
    }
};

TEST_P(LayoutTest, EveryScreenFitsAndStaysLegible) {
    checkShownElements("main panel");
    ui->OpenPopup<WinPopup>();
    checkShownElements("win popup");
    ui->OpenPopup<LoosePopup>();
    checkShownElements("lose popup");
    ui->OpenPopup<LeaveGamePopup>();
    checkShownElements("leave popup");
    ui->CloseActivePopup(true);
    auto* rating = ui->GetPopup<RatingPopup>();
    rating->showRatingAlert();
    engine->runFrame();
    checkShownElements("rating popup, first step");
    rating->OpenRatePanel();
    checkShownElements("rating popup, second step");
}

// 9:16 and 3:4 portrait screens (phones and tablets), small and large.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(Screen{1080, 1920}, Screen{540, 960}, Screen{1536, 2048},
                                           Screen{768, 1024}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

} // namespace
