// The authored screens on phone, tablet and landscape shapes: every element of the main panel
// and of each popup stays inside the camera's framed play field (the safe area), a popup's
// shade covers the whole screen, no text is drawn smaller than a legible size, and the field
// itself (walls, flippers) is seen whole, its side walls running the view's full height.
#include "app/ApplicationManager.h"
#include "content/GameContent.h"
#include "content/GameplayContent.h"
#include "content/MainScene.h"
#include "gameplay/Camera2DResizer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/mainscene/LeaveGamePopup.h"
#include "ui/mainscene/LoosePopup.h"
#include "ui/mainscene/MainSceneUIManager.h"
#include "ui/mainscene/PausePopup.h"
#include "ui/mainscene/RatingPopup.h"
#include "ui/mainscene/SettingsPopup.h"
#include "ui/mainscene/StreakPopup.h"
#include "ui/mainscene/WinPopup.h"
#include "ui/mainscene/YardPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace Game::Scene::MainScene::UI;

// In screen pixels after the canvas scale, not in authored font size.
constexpr int MinimumTextPixels = 20;

struct Screen {
    int width, height;
};

// True when the first rectangle lies within the second, so the order of the arguments matters.
// Half a pixel of slack on each side takes up rounding: against an area starting at 0, an x of
// -0.4 passes and -0.6 fails.
bool inside(const platform::Rect& r, const platform::Rect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.width <= area.x + area.width + 0.5f &&
           r.y + r.height <= area.y + area.height + 0.5f;
}

std::string str(const platform::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

// Starts the whole game at one screen size and waits for the main scene, so that the tests measure
// the real authored objects. The engine is held by pointer because it can be built only once the
// options carry the test's parameter.
class LayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    MainSceneUIManager* ui = nullptr;

    void SetUp() override {
        // This state belongs to the class and not to an engine, so it would carry over between the
        // engines that the tests build one after another in a process. It is cleared on both sides
        // of each test.
        Game::ApplicationManager::resetClassState();
        platform::EngineOptions options;
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        options.assetsDirectory = CORVEL_SOURCE_DIR "/assets";
        engine = std::make_unique<platform::Engine>(options);
        content::installGame(*engine);
        engine->loadScene(0);
        // Ends at the log line that reports the scene ready; 900 frames only bound the wait.
        for (int i = 0; i < 900 && !log.contains("MainSceneManager - scene ready"); ++i)
            engine->runFrame();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a null ui or camera.
        ASSERT_TRUE(log.contains("MainSceneManager - scene ready"));
        ui = engine->find("UI Canvas")->getComponent<MainSceneUIManager>();
        platform::SceneObject* cameraObject = engine->find("Main Camera");
        ASSERT_NE(cameraObject, nullptr);
        camera = cameraObject->getComponent<platform::Camera>();
        // Read once, as the screen size does not change within a test.
        safeArea = cameraObject->getComponent<Camera2DResizer>()->framedScreenRect();
    }

    platform::Camera* camera = nullptr;
    platform::Rect safeArea;

    // Takes points on the world plane z = 0 and gives screen pixels, with y growing upwards.
    platform::Vector2 toScreen(platform::Vector2 world) const {
        return camera->worldToScreenPoint({world.x, world.y, 0}).xy();
    }
    // A wall's box on the screen, from its collider and its turn-free position.
    platform::Rect wallOnScreen(const char* name) const {
        platform::SceneObject* walls = engine->find("Walls");
        for (platform::Transform* child : walls->transform().children()) {
            if (child->sceneObject().name() != name) continue;
            // Half the collider's size on either side of the centre gives two opposite corners: a
            // centre of (2, 0) and a size of (1, 10) give (1.5, -5) and (2.5, 5). Rotation and
            // scale do not enter, so a wall that had either would need more than this.
            const platform::Vector2 half =
                child->sceneObject().getComponent<platform::BoxCollider2D>()->size() / 2;
            const platform::Vector2 centre = child->position().xy();
            const platform::Vector2 a = toScreen(centre - half), b = toScreen(centre + half);
            return {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        // The fatal assertions cannot be used in a function that returns a value, so a missing
        // wall is recorded as a failure and an empty box is returned.
        ADD_FAILURE() << "no wall " << name;
        return {};
    }
    void TearDown() override {
        // The engine goes first, while the class state its objects may still use is in place.
        engine.reset();
        Game::ApplicationManager::resetClassState();
    }

    // Every drawn element under the interface's canvas that is shown now.
    void checkShownElements(const std::string& screen) {
        const Screen s = GetParam();
        const platform::Rect whole{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        // A std::function, so that the lambda can call itself for the children. A switched-off
        // object returns before its children are visited, which leaves out its whole subtree,
        // closed popups included.
        std::function<void(platform::SceneObject&)> visit = [&](platform::SceneObject& object) {
            if (!object.activeSelf()) return;
            if (auto* graphic = object.getComponent<platform::Graphic>();
                graphic && object.name() == "Shade") {
                const platform::Rect r = platform::RectTransform::resolve(object).screenRect();
                // The arguments are turned round on purpose: the shade has to contain the screen,
                // not lie inside it.
                EXPECT_TRUE(inside(whole, r)) << screen << ": the shade covers only " << str(r);
            } else if (graphic) {
                const platform::Rect r = platform::RectTransform::resolve(object).screenRect();
                EXPECT_TRUE(inside(r, safeArea)) << screen << ": " << object.name() << " " << str(r)
                                                 << " leaves the framed field " << str(safeArea);
                if (auto* text = dynamic_cast<platform::Text*>(graphic)) {
                    // Authored size times canvas scale gives the drawn size: 40 at a scale of 0.5
                    // is 20 pixels and just passes. The result is rounded, so 19.5 passes as well.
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
    const Screen s = GetParam();
    EXPECT_TRUE(inside(safeArea, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}))
        << str(safeArea);
    // 9 / 16 is 0.5625, so a framed area 1080 pixels high has to be about 607.5 wide, even on a
    // landscape screen.
    EXPECT_NEAR(safeArea.width / safeArea.height, 9.0f / 16.0f, 0.002f) << "the field's own shape";
    checkShownElements("main panel");
    // The popups are opened straight through the manager, so no win or loss has to be played. Each
    // check walks everything active at that moment, not just the popup named in its message.
    ui->OpenPopup<WinPopup>();
    checkShownElements("win popup");
    ui->OpenPopup<LoosePopup>();
    checkShownElements("lose popup");
    ui->OpenPopup<PausePopup>();
    checkShownElements("pause popup");
    ui->OpenPopup<SettingsPopup>();
    checkShownElements("settings popup");
    ui->OpenPopup<StreakPopup>();
    checkShownElements("streak popup");
    ui->OpenPopup<LeaveGamePopup>();
    checkShownElements("leave popup");
    ui->CloseActivePopup(true);
    ui->OpenPanel<YardPanel>();
    checkShownElements("yard");
    ui->Back();
    auto* rating = ui->GetPopup<RatingPopup>();
    // This popup is shown by its own method instead of OpenPopup, and a frame is run before it is
    // measured.
    rating->showRatingAlert();
    engine->runFrame();
    checkShownElements("rating popup, first step");
    rating->OpenRatePanel();
    checkShownElements("rating popup, second step");
}

// The level bar sits on the field: between the side walls, over the top wall's lower face
// and under the framed field's top edge.
TEST_P(LayoutTest, LevelBarSitsBetweenTheWallsOverTheTopWall) {
    // The inner faces: the right edge of the left wall and the left edge of the right wall.
    const float leftFace = wallOnScreen("Left").x + wallOnScreen("Left").width;
    const float rightFace = wallOnScreen("Right").x;
    const platform::Rect top = wallOnScreen("Top");
    // Unlike checkShownElements, this walk does not skip inactive objects, so hidden parts of the
    // bar must fit too.
    std::function<void(platform::SceneObject&)> visit = [&](platform::SceneObject& object) {
        if (object.getComponent<platform::Graphic>()) {
            const platform::Rect r = platform::RectTransform::resolve(object).screenRect();
            EXPECT_GE(r.x, leftFace - 0.5f) << object.name() << " over the left wall";
            EXPECT_LE(r.x + r.width, rightFace + 0.5f) << object.name() << " over the right wall";
            // Screen y grows upwards, so top.y is the top wall's lower face.
            EXPECT_GE(r.y, top.y - 0.5f) << object.name() << " reaches below the top wall";
            EXPECT_LE(r.y + r.height, safeArea.y + safeArea.height + 0.5f) << object.name();
        }
        for (platform::Transform* child : object.transform().children())
            visit(child->sceneObject());
    };
    platform::SceneObject* bar = nullptr;
    // Looks only among the main panel's direct children, so an object of the same name elsewhere
    // cannot be picked up.
    for (platform::Transform* child : engine->find("MainPanel")->transform().children())
        if (child->sceneObject().name() == "LevelBar") bar = &child->sceneObject();
    ASSERT_NE(bar, nullptr);
    visit(*bar);
}

// The view shows the field whole: both flippers at rest and raised, the walls' inner faces and
// the top wall; the side walls run past the view's top and bottom.
TEST_P(LayoutTest, TheFieldIsSeenWholeAndTheSideWallsRunTheViewsHeight) {
    const platform::Rect view = camera->pixelRect();
    // The left flipper is the right one mirrored: side turns the sign of the pivot's x here and
    // the direction of the flipper below.
    for (float side : {-1.0f, 1.0f})
        for (float angle : {content::tuning::FlipperRestAngle, content::tuning::FlipperRaisedAngle}) {
            const platform::Vector2 pivot{side * content::field::RightFlipperPivot.x,
                                          content::field::RightFlipperPivot.y};
            const float radians = angle * platform::math::Deg2Rad;
            // Each flipper points from its pivot towards the middle. At an angle of 30 degrees the
            // right one's tip lies 0.87 lengths to the left of the pivot and half a length above
            // it; the left one's lies as far to the right.
            const platform::Vector2 tip =
                pivot + platform::Vector2{-side * std::cos(radians), std::sin(radians)} *
                            content::tuning::FlipperLength;
            // The view is a rectangle, so when both ends are inside it the straight line between
            // them is too.
            for (platform::Vector2 end : {pivot, tip})
                EXPECT_TRUE(view.contains(toScreen(end)))
                    << (side < 0 ? "left" : "right") << " flipper at " << angle << " degrees";
        }
    float faces[2];
    for (int i = 0; i < 2; ++i) {
        const char* name = i == 0 ? "Left" : "Right";
        const platform::Rect wall = wallOnScreen(name);
        faces[i] = i == 0 ? wall.x + wall.width : wall.x;
        EXPECT_TRUE(faces[i] >= view.x && faces[i] <= view.x + view.width)
            << name << " wall's inner face is seen";
        // No slack here: each side wall must start at or below the view's bottom and reach at
        // least its top, or a gap would show at the end of the wall.
        EXPECT_LE(wall.y, view.y) << name << " wall stops short of the view's bottom";
        EXPECT_GE(wall.y + wall.height, view.y + view.height)
            << name << " wall stops short of the view's top";
    }
    const platform::Rect top = wallOnScreen("Top");
    // A box of zero height, because only the line of the lower face has to be seen; the rest of
    // the top wall may lie outside the view.
    EXPECT_TRUE(inside({faces[0], top.y, faces[1] - faces[0], 0}, view))
        << "the top wall's lower face is seen between the side walls";
}

// Nothing shows through a popup where its words are: every text of every popup (the processing
// popup's too) sits on an opaque box of that popup.
TEST_P(LayoutTest, EveryPopupsTextsSitOnAnOpaqueBox) {
    std::vector<platform::SceneObject*> roots;
    for (const auto& [type, popup] : ui->popups())
        roots.push_back(&popup->sceneObject());
    // The processing popup is held in a field of its own, so it is added to the manager's list by
    // hand.
    roots.push_back(&ui->m_processingPopup->sceneObject());
    for (platform::SceneObject* root : roots) {
        std::vector<platform::Text*> texts;
        root->getComponentsInChildren<platform::Text>(texts, true);
        // No popup has been opened at this point, so the search must reach texts in hidden popups.
        // An empty result would let the loop below pass without checking anything.
        EXPECT_FALSE(texts.empty()) << root->name();
        for (platform::Text* text : texts) {
            const platform::Image* under = nullptr;
            // Climbs from the text's parent to the nearest ancestor with an image and stops there.
            // If that image is translucent the test fails, even when an opaque one lies further
            // up.
            for (platform::Transform* t = text->transform().parent(); t && !under; t = t->parent())
                under = t->sceneObject().getComponent<platform::Image>();
            ASSERT_NE(under, nullptr) << root->name() << "/" << text->sceneObject().name();
            EXPECT_EQ(under->color().a, 1.0f)
                << root->name() << "/" << text->sceneObject().name() << " on " << under->sceneObject().name();
        }
    }
}

// Portrait phones of 9:16, 19.5:9 and 21:9, 3:4 tablets, a 16:9 landscape screen; small and large.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(Screen{1080, 1920}, Screen{540, 960}, Screen{1080, 2340},
                                           Screen{1080, 2520}, Screen{1536, 2048}, Screen{768, 1024},
                                           Screen{1920, 1080}),
                         [](const auto& shape) {
                             // Gives names such as 1080x1920. Test names must be unique and made
                             // of letters, digits or underscores, hence the x.
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

} // namespace
