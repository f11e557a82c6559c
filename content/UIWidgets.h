// The building blocks of the authored screens: a scaled canvas, boxes, labels and push
// buttons in the game's look, and the click sound every push button plays.
#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace platform {
class Engine;
class Image;
class SceneObject;
class Text;
class Texture;
} // namespace platform

namespace Game::UI {
class PushButton;
}

namespace content::widgets {

namespace colors {
constexpr platform::Color Ink{1.0f, 0.96f, 0.88f, 1};
constexpr platform::Color Box{0.13f, 0.14f, 0.24f, 1}; // opaque: nothing shows through words
constexpr platform::Color Accent{1.0f, 0.66f, 0.24f, 1};
constexpr platform::Color Positive{0.30f, 0.72f, 0.42f, 1};
constexpr platform::Color Neutral{0.36f, 0.39f, 0.55f, 1};
constexpr platform::Color Shade{0.02f, 0.02f, 0.06f, 0.62f};
} // namespace colors

// A root canvas scaled against 1080 x 1920, matching width and height half each.
platform::SceneObject& scaledCanvas(platform::Engine& engine, const std::string& name, int sortingOrder);
// A child that fills its parent and draws nothing (panels, popups, layouts).
platform::SceneObject& fillingChild(platform::SceneObject& parent, const std::string& name);
// A centred child rectangle of this size, offset from the parent's centre.
platform::SceneObject& placedChild(platform::SceneObject& parent, const std::string& name,
                                   platform::Vector2 size, platform::Vector2 offset = {});
// A full-screen shade under a popup: it also keeps touches from reaching the play field.
platform::Image& shade(platform::SceneObject& parent);
platform::Image& box(platform::SceneObject& parent, const std::string& name, platform::Vector2 size,
                     platform::Vector2 offset, platform::Color color = colors::Box);
// Words the player reads: a key of the localization's text table ("assets/localization/texts.json"),
// shown in the current language and read again when the language changes.
struct Localized {
    std::string key;
};

// Centred text that shrinks to fit its box; it never catches pointers.
platform::Text& label(platform::SceneObject& parent, const std::string& name, const std::string& text,
                      int fontSize, platform::Vector2 size, platform::Vector2 offset, bool bold = false,
                      platform::Color color = colors::Ink);
platform::Text& label(platform::SceneObject& parent, const std::string& name, const Localized& text,
                      int fontSize, platform::Vector2 size, platform::Vector2 offset, bool bold = false,
                      platform::Color color = colors::Ink);
Game::UI::PushButton& pushButton(platform::SceneObject& parent, const std::string& name,
                                 const std::string& text, platform::Vector2 size, platform::Vector2 offset,
                                 platform::Color color);
Game::UI::PushButton& pushButton(platform::SceneObject& parent, const std::string& name,
                                 const Localized& text, platform::Vector2 size, platform::Vector2 offset,
                                 platform::Color color);
// A five-pointed star, white on transparent (an image's colour tints it), `side` pixels square.
std::shared_ptr<platform::Texture> starPicture(int side);
// Gives the canvas's scene the click sound (the shipped "sounds/click.wav").
void addClickSound(platform::Engine& engine, platform::SceneObject& canvas);

} // namespace content::widgets
