#include "content/FeedbackContent.h"

#include "content/GameContent.h"
#include "content/MainScene.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/CameraScreenShake.h"
#include "gameplay/ColorChanger.h"
#include "gameplay/EmitOnWin.h"
#include "gameplay/FeedbackTransform.h"
#include "gameplay/GameState.h"
#include "gameplay/GradientTexture.h"
#include "gameplay/PointText.h"
#include "gameplay/RandomGradient.h"
#include "gameplay/RatioGraphColor.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "shared/GameConfig.h"

#include <algorithm>
#include <string>

namespace content {

using namespace platform;

namespace {

constexpr Color hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

Gradient opaque(std::vector<GradientColorKey> keys) {
    return Gradient(std::move(keys), {{1, 0}, {1, 1}});
}

// The background spans more than any screen shows, so a taller or wider screen never sees
// past it; its picture is one column of colour, tall enough that no band shows.
constexpr Vector2 BackgroundSize{140, 110};
// The ground: under the lanes from the side walls down to the flippers, sloping on to the
// drain's pit in the middle, and down past the bottom of the tallest screens.
constexpr float GroundTop = -18, GroundBottom = -52;
constexpr float GroundPixelsPerUnit = 4;
constexpr float PitHalfWidth = 3;

// Opaque under the ground's top line, transparent above it: the gradient keeps that shape.
std::shared_ptr<Texture> groundPicture() {
    const float width = 2 * field::WallX, height = GroundTop - GroundBottom;
    const int w = static_cast<int>(width * GroundPixelsPerUnit),
              h = static_cast<int>(height * GroundPixelsPerUnit);
    auto picture = std::make_shared<Texture>(w, h);
    const float pivotX = field::RightFlipperPivot.x, pivotY = field::RightFlipperPivot.y;
    // The lane runs from the side wall, 11 units above the pivots, down to the pivot.
    const auto laneY = [&](float x) { return pivotY + (x - pivotX) * 11.0f / (field::WallX - pivotX); };
    const auto topAt = [&](float x) {
        if (x >= pivotX) return laneY(x) - 0.6f;
        return math::lerp(-36.5f, laneY(pivotX) - 0.6f, (x - PitHalfWidth) / (pivotX - PitHalfWidth));
    };
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const float x = std::abs((static_cast<float>(px) + 0.5f) / GroundPixelsPerUnit - field::WallX);
            const float y = GroundBottom + (static_cast<float>(py) + 0.5f) / GroundPixelsPerUnit;
            if (x >= PitHalfWidth && y <= topAt(x)) picture->setPixel(px, py, Color::white());
        }
    picture->apply();
    return picture;
}

Game::GradientTexture& gradientQuad(Engine& engine, const char* name, Vector2 centre, Vector2 size,
                                    std::shared_ptr<Texture> picture, Gradient gradient, int order) {
    SceneObject& object = engine.createObject(name);
    object.transform().setPosition({centre.x, centre.y, 5});
    auto& look = object.addComponent<SpriteRenderer>(size);
    look.setTexture(picture);
    look.setSortingOrder(order);
    auto& painter = object.addComponent<Game::GradientTexture>();
    painter.m_texture = std::move(picture);
    painter.m_gradient = std::move(gradient);
    return painter;
}

// Every break: a label with its points rises from the broken block and fades, and the level
// bar gives a punch. One listener for all the blocks; the labels come and go on their own.
class BreakFeedback : public Component {
public:
    const Template* m_label = nullptr;
    Ref<Game::FeedbackTransform> m_barPunch;
    float m_labelSeconds = 1.2f;
    float m_rise = 3.5f;

protected:
    void onEnable() override {
        m_onBreak = Game::BlockDamageableEvent::onBreakOptimized(engine()).subscribe(
            [this](Game::BlockDamageableEvent& block, std::int32_t points) { broke(block, points); });
    }
    void onDisable() override { m_onBreak.reset(); }

private:
    void broke(Game::BlockDamageableEvent& block, std::int32_t points) {
        if (Game::FeedbackTransform* punch = m_barPunch.get()) punch->PunchScale();
        if (!m_label) return;
        SceneObject& root = engine().instantiate(*m_label, block.transform().position().xy());
        auto* text = root.getComponentInChildren<TextMesh>();
        auto* label = root.getComponentInChildren<Game::PointText>();
        if (!text || !label) return;
        text->setText("+" + std::to_string(points));
        label->value = points;
        label->DestroyTime = m_labelSeconds;
        // The label's own object goes after DestroyTime; its root with it.
        engine().destroy(root, m_labelSeconds);
        tweenLocalPosition(root.transform(), root.transform().localPosition() + Vector3{0, m_rise, 0},
                           m_labelSeconds)
            ->setEase(Ease::OutCubic);
        tweenFloat(
            engine(), [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0,
            m_labelSeconds * 0.4f)
            ->setDelay(m_labelSeconds * 0.6f)
            .setTarget(root);
    }
    Subscription m_onBreak;
};

// The break labels' colours by points, light enough to read on every backdrop the game draws
// (3:1 or more against each of its colours): 1 cream, 2 yellow, 3 sky, 4 mint, 5 pink, 6 lilac,
// 7 orange, 8 and more gold.
const std::vector<Color> PointColors{hex(0xfff4dc), hex(0xffe14d), hex(0x7fdcff), hex(0x8cf5a8),
                                     hex(0xff9ec4), hex(0xc9b0ff), hex(0xffb45e), hex(0xffd700)};

const Template& pointLabelTemplate(Engine& engine) {
    if (const Template* existing = engine.templates().find("PointLabel")) return *existing;
    return engine.templates().add("PointLabel", [](SceneObject& root) {
        SceneObject& object = root.createChild("Text");
        auto& text = object.addComponent<TextMesh>("+1");
        text.characterSize = 2.2f;
        text.setSortingOrder(7);
        text.shadowColor = {0.02f, 0.02f, 0.06f, 0.85f};
        text.shadowOffset = {0.15f, -0.15f};
        auto& label = object.addComponent<Game::PointText>();
        label.transformIntensity = {1.2f, 0.6f};
        label.valueColors = PointColors;
    });
}

// The picker and a column of buttons, one per colour key of each gradient, the walls and
// "Apply", drawn on the debug interface while the panel is open.
class ColorTuningButtons : public Component {
public:
    Ref<Game::ColorChanger> m_changer;

protected:
    void onEnable() override {
        if (ImmediateGui* gui = ImmediateGui::of(engine())) m_gui = gui->onGui.subscribe([this] { draw(); });
    }
    void onDisable() override { m_gui.reset(); }

private:
    void draw() {
        Game::ColorChanger* changer = m_changer.get();
        ImmediateGui* gui = ImmediateGui::of(engine());
        if (!changer || !gui) return;
        const float width = static_cast<float>(gui->screenWidth());
        const float unit = std::max(28.0f, width / 24);
        const GuiStyle style{static_cast<int>(unit * 0.55f), GuiAlignment::MiddleCenter, false};
        const auto keyCount = [](const Game::GradientTexture* t) {
            return t ? static_cast<float>(t->m_gradient.colorKeys().size()) : 0.0f;
        };
        // The title, a button per key, the walls and "Apply".
        const float rows = 1.2f + keyCount(changer->background.get()) + keyCount(changer->ground.get()) + 2;
        float y = unit * 5;
        const float x = unit * 0.5f, w = unit * 7;
        gui->panel({x - unit * 0.25f, y - unit * 0.25f, w + unit * 0.5f, unit * (rows + 0.4f)},
                   {0.06f, 0.07f, 0.1f, 0.9f});
        gui->label({x, y, w, unit}, "Colour tuning (C)", {style.fontSize, GuiAlignment::MiddleCenter, true});
        y += unit * 1.2f;
        auto keys = [&](const char* name, Game::GradientTexture* texture,
                        void (Game::ColorChanger::*link)(int)) {
            const size_t count = texture ? texture->gradient().colorKeys().size() : 0;
            for (size_t i = 0; i < count; ++i) {
                const std::string text = std::string(name) + " " + std::to_string(i + 1);
                if (gui->button({x, y, w, unit * 0.9f}, text, style)) (changer->*link)(static_cast<int>(i));
                y += unit;
            }
        };
        keys("Background", changer->background.get(), &Game::ColorChanger::LinkBackgroundIndex);
        keys("Ground", changer->ground.get(), &Game::ColorChanger::LinkGroundIndex);
        if (gui->button({x, y, w, unit * 0.9f}, "Walls", style)) changer->LinkWalls();
        y += unit;
        if (gui->button({x, y, w, unit * 0.9f}, "Apply", style)) changer->Apply();
    }
    Subscription m_gui;
};

// Opens and closes the panel with the debug key; the panel's object carries the changer,
// whose enabling stops game time.
class ColorTuningToggle : public Component {
public:
    ColorTuningToggle() : Component(TickUpdate) {}
    Ref<SceneObject> m_panel;

protected:
    void update() override {
        const EventSystem* events = EventSystem::of(engine());
        SceneObject* panel = m_panel.get();
        if (events && panel && events->getKeyDown(ColorTuningKey)) panel->setActive(!panel->activeSelf());
    }
};

template <class T> T* componentOf(Engine& engine, const char* object) {
    SceneObject* found = engine.find(object);
    return found ? found->getComponent<T>() : nullptr;
}

} // namespace

std::shared_ptr<Material> wallsMaterial() {
    return std::make_shared<Material>("Walls", Color{0.28f, 0.31f, 0.45f, 1});
}

void buildBackdrop(Engine& engine, const GameData& data) {
    // The first level's own gradient; the next ones draw from the configuration.
    auto& background =
        gradientQuad(engine, "Background", {0, 0}, BackgroundSize,
                     std::make_shared<Texture>(2, 256, Color32{255, 255, 255, 255}),
                     opaque({{hex(0x05070f), 0}, {hex(0x161c44), 0.5f}, {hex(0x3a2f6e), 1}}), -20);
    auto& random = background.sceneObject().addComponent<Game::RandomGradient>();
    random.m_gradientTexture = &background;
    random.m_gameConfig = data.config;

    const float height = GroundTop - GroundBottom;
    gradientQuad(engine, "Ground", {0, GroundBottom + height / 2}, {2 * field::WallX, height},
                 groundPicture(), opaque({{hex(0x0d1020), 0}, {hex(0x252b4a), 0.7f}, {hex(0x4a5485), 1}}),
                 -19);
}

void addLevelBarFeedback(SceneObject& bar, const GameData& data) {
    Transform* track = bar.transform().find("ExperienceBar");
    Transform* fill = bar.transform().find("ExperienceBar/Fill");
    Transform* current = bar.transform().find("CurrentLevelBox");
    if (fill) {
        // Orange while the level is young, green over its last quarter.
        auto& colour = fill->sceneObject().addComponent<Game::RatioGraphColor>();
        colour.m_graph = fill->sceneObject().getComponent<Image>();
        colour.m_ratio = data.progress;
        colour.m_ratioValue = 0.75f;
        colour.m_inferiorToValue = {1.0f, 0.66f, 0.24f, 1};
        colour.m_superiorToValue = {0.36f, 0.86f, 0.45f, 1};
    }
    if (track)
        track->sceneObject().addComponent<Game::FeedbackTransform>().m_punchScale = {
            {0.06f, 0.45f, 0}, 0.22f, 6, 0.5f};
    if (current)
        current->sceneObject().addComponent<Game::FeedbackTransform>().m_punchScale = {
            {0.45f, 0.45f, 0}, 0.5f, 7, 0.6f};
}

void buildFeedback(Engine& engine) {
    // The win: a burst of confetti, a kick of the camera, a punch of the level. The burst
    // starts above the picture, where the win popup's box leaves the field in sight.
    SceneObject& burstObject = engine.createObject("Win Burst");
    burstObject.transform().setPosition({field::GridCentre.x, field::TopY - 6});
    auto& burst = burstObject.addComponent<ParticleEmitter>();
    burst.playOnAwake = false;
    burst.randomStream = ParticleEmitter::RandomStream::Cosmetic;
    burst.startColors = {hex(0xffd24a), hex(0xff5d8f), hex(0x4ad8ff),
                         hex(0x8cff6a), hex(0xffffff), hex(0xb38cff)};
    burst.startSpeed = 42;
    burst.startLifetime = 1.6f;
    burst.startSize = 1.2f;
    burst.gravity = {0, -30};
    burst.setSortingOrder(6);
    burstObject.addComponent<Game::EmitOnWin>().m_winFX = &burst;

    Game::GameState* state = componentOf<Game::GameState>(engine, "Game State");
    Game::CameraScreenShake* kick = nullptr;
    if (SceneObject* cameraObject = engine.find("Main Camera")) {
        kick = &cameraObject->addComponent<Game::CameraScreenShake>();
        kick->m_camera = cameraObject->getComponent<Camera>();
        kick->m_targetFov = 48;
        kick->m_duration = 0.18f;
        kick->m_ease = Ease::OutQuad;
    }
    auto* levelPunch = componentOf<Game::FeedbackTransform>(engine, "CurrentLevelBox");
    if (state) {
        Ref<Game::CameraScreenShake> kickRef = kick;
        Ref<Game::FeedbackTransform> punchRef = levelPunch;
        state->onWin.add([kickRef, punchRef] {
            if (auto* k = kickRef.get()) k->ScreenZoom();
            if (auto* p = punchRef.get()) p->PunchScale();
        });
    }

    // Every break: a label and the level bar's punch.
    auto& breaks = engine.createObject("Break Feedback").addComponent<BreakFeedback>();
    breaks.m_label = &pointLabelTemplate(engine);
    breaks.m_barPunch = componentOf<Game::FeedbackTransform>(engine, "ExperienceBar");

    // The colour-tuning panel, closed; the debug key opens it.
    SceneObject& panel = engine.createObject("Color Tuning");
    auto& changer = panel.addComponent<Game::ColorChanger>();
    SceneObject& pickerObject = panel.createChild("Color Picker");
    changer.picker = &pickerObject.addComponent<ColorPicker>();
    pickerObject.setActive(false);
    changer.background = componentOf<Game::GradientTexture>(engine, "Background");
    changer.ground = componentOf<Game::GradientTexture>(engine, "Ground");
    if (SceneObject* walls = engine.find("Walls"))
        if (auto* wall = walls->getComponentInChildren<SpriteRenderer>())
            changer.walls = wall->sharedMaterial;
    panel.addComponent<ColorTuningButtons>().m_changer = &changer;
    panel.setActive(false);
    engine.createObject("Color Tuning Key").addComponent<ColorTuningToggle>().m_panel = &panel;
}

} // namespace content
