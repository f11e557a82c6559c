/*
 * Builds UI elements by adding scene objects and components under a parent that the caller passes
 * in. The centred pieces all go through placedChild: a box adds an image to it, a label adds text,
 * and a push button puts an image and a button on one object with a label as its child. The
 * localized overloads first build the plain widget with empty words, then attach the component
 * that fills them in by key. The star texture is computed pixel by pixel, and the sounds are wired
 * up as callbacks on a canvas.
 */
#include "content/UIWidgets.h"

#include "gameplay/GameSounds.h"
#include "gameplay/GameState.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UISounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace content::widgets {

using namespace platform;

SceneObject& scaledCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    SceneObject& object = engine.createObject(name);
    object.addComponent<Canvas>().setSortingOrder(sortingOrder);
    auto& scaler = object.addComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({1080, 1920});
    scaler.setMatchWidthOrHeight(0.5f);
    return object;
}

SceneObject& fillingChild(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.createChild(name);
    RectTransform::of(object).stretchToParent();
    return object;
}

SceneObject& placedChild(SceneObject& parent, const std::string& name, Vector2 size, Vector2 offset) {
    SceneObject& object = parent.createChild(name);
    RectTransform& rect = RectTransform::of(object);
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); // a new element would fill its parent
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(offset);
    return object;
}

Image& shade(SceneObject& parent) {
    SceneObject& object = parent.createChild("Shade");
    RectTransform::of(object).setFillsScreen(true); // past a framed canvas, to the screen's edges
    return object.addComponent<Image>(colors::Shade);
}

Image& box(SceneObject& parent, const std::string& name, Vector2 size, Vector2 offset, Color color) {
    return placedChild(parent, name, size, offset).addComponent<Image>(color);
}

Text& label(SceneObject& parent, const std::string& name, const std::string& content, int fontSize,
            Vector2 size, Vector2 offset, bool bold, Color color) {
    Text& text = placedChild(parent, name, size, offset).addComponent<Text>(content);
    text.setFontSize(fontSize);
    text.setColor(color);
    text.setAlignment(TextAnchor::MiddleCenter);
    // Words often lie on top of something that takes the press, as in pushButton, so the pointer
    // has to pass through them.
    text.setRaycastTarget(false);
    if (bold) text.setFontStyle(Text::FontStyle::Bold);
    // A longer translation shrinks rather than run out of its box.
    text.setResizeTextForBestFit(true);
    // The lower limit must not exceed the nominal size: 60 may shrink to 16, while 12 stays at 12.
    text.setResizeTextMinSize(std::min(fontSize, 16));
    return text;
}

Text& label(SceneObject& parent, const std::string& name, const Localized& content, int fontSize,
            Vector2 size, Vector2 offset, bool bold, Color color) {
    Text& text = label(parent, name, std::string(), fontSize, size, offset, bold, color);
    // The component joins the object that already holds the Text, and the refresh replaces the
    // empty string at once instead of waiting for a language change.
    text.sceneObject().addComponent<LocalizedText>(content.key).refresh();
    return text;
}

Game::UI::PushButton& pushButton(SceneObject& parent, const std::string& name, const std::string& content,
                                 Vector2 size, Vector2 offset, Color color) {
    SceneObject& object = placedChild(parent, name, size, offset);
    object.addComponent<Image>(color);
    auto& button = object.addComponent<Game::UI::PushButton>();
    // A margin inside the button, so a text shrunk to fit keeps clear of its edges; on one line,
    // a button's words read at a glance.
    const Vector2 words{std::max(size.x - 80, size.x * 0.7f), std::max(size.y - 12, size.y * 0.8f)};
    // The fixed margin gives way to a proportional one on small buttons: 400 x 100 leaves 320 x 88
    // for the words, but 200 x 40 leaves 140 x 32.
    button.m_text = &label(object, "Text", content, 60, words, {}, true);
    button.m_text->setHorizontalOverflow(Text::WrapMode::Overflow);
    return button;
}

Game::UI::PushButton& pushButton(SceneObject& parent, const std::string& name, const Localized& content,
                                 Vector2 size, Vector2 offset, Color color) {
    Game::UI::PushButton& button = pushButton(parent, name, std::string(), size, offset, color);
    // m_text was set by the plain overload, so the key goes to the label inside the button, not to
    // the button's own object.
    button.m_text->sceneObject().addComponent<LocalizedText>(content.key).refresh();
    return button;
}

// A five-pointed star, white on transparent (the image's colour tints it), with soft edges
// from four samples per pixel.
std::shared_ptr<Texture> starPicture(int side) {
    Vector2 corners[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up at a quarter turn and steps by 36 degrees, so ten corners close the
        // circle.
        const float angle = 1.5707963f + static_cast<float>(i) * 0.6283185f;
        // Even corners are the tips and odd ones the notches between them: for side 100 the radii
        // are 50 and 20, and the first tip lies at (50, 98).
        const float radius = (i % 2 == 0 ? 0.5f : 0.2f) * static_cast<float>(side);
        const float size = static_cast<float>(side);
        corners[i] = {0.5f * size + radius * std::cos(angle), 0.48f * size + radius * std::sin(angle)};
    }
    // Per sample row, where its line crosses the outline: a sample is inside when an odd
    // number of crossings lie left of it.
    auto crossings = [&](float y) {
        std::vector<float> xs;
        // j trails i by one and starts at 9, so the closing edge from the last corner to the first
        // is tested too. An edge counts only if its ends lie on different sides of y, which skips
        // level edges and keeps the division below from meeting zero.
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((corners[i].y > y) != (corners[j].y > y))
                xs.push_back((corners[j].x - corners[i].x) * (y - corners[i].y) /
                                 (corners[j].y - corners[i].y) +
                             corners[i].x);
        return xs;
    };
    auto inside = [](const std::vector<float>& xs, float x) {
        // Counts the crossings to the right of x. A closed outline crosses a row an even number of
        // times, so the parity is the same from either side.
        return std::count_if(xs.begin(), xs.end(), [x](float c) { return x < c; }) % 2 == 1;
    };
    auto picture = std::make_shared<Texture>(side, side);
    for (int y = 0; y < side; ++y) {
        // The crossings depend on y alone, so they are worked out once per pixel row and reused
        // across its whole width.
        const std::vector<float> rows[2] = {crossings(static_cast<float>(y) + 0.25f),
                                            crossings(static_cast<float>(y) + 0.75f)};
        for (int x = 0; x < side; ++x) {
            int hits = 0;
            for (const std::vector<float>& xs : rows)
                for (float dx : {0.25f, 0.75f})
                    hits += inside(xs, static_cast<float>(x) + dx) ? 1 : 0;
            // Coverage goes into alpha alone: three of four samples inside give 0.75.
            picture->setPixel(x, y, {1, 1, 1, static_cast<float>(hits) / 4.0f});
        }
    }
    picture->setName("star");
    picture->apply();
    return picture;
}

void addClickSound(Engine& engine, SceneObject& canvas) {
    // The callback below holds a share of this source, which keeps it alive after this function
    // returns.
    auto source =
        std::make_shared<SoundSource>(engine.service<AudioDevice>(), engine.assetPath("sounds/click.wav"));
    auto& sounds = canvas.addComponent<Game::UI::UISounds>();
    sounds.m_clickSound = [source] { source->play(); };
    // Looked up once, here: the service must be registered before this call, or the canvas gets
    // the click and no popup sounds. The callbacks keep the bare pointer and the engine reference,
    // so both must outlive them.
    Game::GameSounds* gameSounds = engine.service<Game::GameSounds>();
    if (!gameSounds) return;
    sounds.m_popupOpened = [gameSounds] {
        gameSounds->play(Game::GameSounds::Cue::PopupOpen);
        gameSounds->playMusic(Game::GameSounds::Music::Popup);
    };
    sounds.m_popupClosed = [gameSounds, &engine](bool anyStillOpen) {
        gameSounds->play(Game::GameSounds::Cue::PopupClose);
        // A level-end popup closes before the next level plays; the game state's Play brings
        // the play loop back then.
        const Game::GameState* state = Game::GameState::of(engine);
        // The state is read when the popup closes, not when the callback is made. With another
        // popup still open, or in a state other than Play, the music is left as it is.
        if (!anyStillOpen && state && state->state == Game::GameState::State::Play)
            gameSounds->playMusic(Game::GameSounds::Music::Play);
    };
}

} // namespace content::widgets
