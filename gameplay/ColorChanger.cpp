/*
 * Holds game time while the panel is enabled and ties the picker to one colour at a time. A link
 * drops the previous one, checks its target, loads the target's present colour into the picker,
 * adds a listener that writes changes back, and toggles the picker. The colour is loaded before
 * the listener is added, so that first setColor is not written back. Apply only ends the link:
 * colours already written stay.
 */
#include "gameplay/ColorChanger.h"

#include "gameplay/GamePause.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Game {

// The scene's pause, when there is one, so that closing the panel does not start time
// under a popup that holds it; otherwise the time scale itself.
void ColorChanger::onEnable() {
    // The panel passes itself as the holder, and onDisable must release with the same pointer.
    if (GamePause* pause = GamePause::of(engine()))
        pause->Hold(this);
    else
        engine().time().timeScale = 0;
}

void ColorChanger::onDisable() {
    if (GamePause* pause = GamePause::of(engine()))
        pause->Release(this);
    else
        engine().time().timeScale = 1;
}

void ColorChanger::Unlink() {
    if (platform::ColorPicker* p = picker.get()) p->onColorChanged.clear();
}

void ColorChanger::togglePicker() {
    if (platform::ColorPicker* p = picker.get()) p->setVisible(!p->visible());
}

void ColorChanger::LinkBackgroundIndex(int index) {
    linkKey(background, index, "background");
}

void ColorChanger::LinkGroundIndex(int index) {
    linkKey(ground, index, "ground");
}

void ColorChanger::linkKey(const platform::Ref<GradientTexture>& target, int index, const char* which) {
    // Runs before the checks, so a refused link still ends the earlier one.
    Unlink();
    platform::ColorPicker* p = picker.get();
    GradientTexture* texture = target.get();
    if (!p || !texture) {
        platform::Log::warning(std::string("ColorChanger - no picker or no ") + which + "; nothing linked");
        return;
    }
    const auto& keys = texture->gradient().colorKeys();
    // With 2 keys, indexes 0 and 1 pass; an empty gradient refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= keys.size()) {
        platform::Log::warning(std::string("ColorChanger - the ") + which + " gradient has no colour key " +
                               std::to_string(index) + " (it has " + std::to_string(keys.size()) +
                               "); nothing linked");
        return;
    }
    p->setColor(keys[static_cast<size_t>(index)].color);
    const auto key = static_cast<size_t>(index);
    // Captures the reference and the index rather than the texture or the key: both are looked up
    // again at each change, so a texture that has gone or a gradient that has lost the key is
    // ignored.
    p->onColorChanged.add([target, key](platform::Color color) {
        GradientTexture* painted = target.get();
        if (!painted) return;
        platform::Gradient& gradient = painted->gradient();
        // Edits a copy of the colour keys and hands it back with the alpha keys unchanged;
        // ApplyGradient then repaints.
        std::vector<platform::GradientColorKey> colorKeys = gradient.colorKeys();
        if (key >= colorKeys.size()) return;
        colorKeys[key].color = color;
        gradient.setKeys(std::move(colorKeys), gradient.alphaKeys());
        painted->ApplyGradient(gradient);
    });
    togglePicker();
}

void ColorChanger::LinkWalls() {
    Unlink();
    platform::ColorPicker* p = picker.get();
    if (!p || !walls) {
        platform::Log::warning("ColorChanger - no picker or no walls material; nothing linked");
        return;
    }
    p->setColor(walls->color);
    // The listener shares ownership of the material, so it goes on painting this one even if walls
    // is set to another, until Unlink.
    p->onColorChanged.add([material = walls](platform::Color color) { material->color = color; });
    togglePicker();
}

void ColorChanger::Apply() {
    Unlink();
    togglePicker();
}

} // namespace Game
