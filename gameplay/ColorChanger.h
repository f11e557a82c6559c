// The designer's colour-tuning panel: links a colour picker to one colour key of the
// background's or the ground's gradient, or to the walls' material, and writes every
// change of the picker back (a gradient is repainted at once). While the panel is enabled
// game time stands still.
#pragma once

#include "gameplay/GradientTexture.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/ColorPicker.h"

#include <memory>

namespace Game {

class ColorChanger : public platform::Component {
public:
    platform::Ref<platform::ColorPicker> picker;
    platform::Ref<GradientTexture> background;
    platform::Ref<GradientTexture> ground;
    std::shared_ptr<platform::Material> walls;

    // Each link first unlinks, and shows the picker if it was hidden, or hides it. A key
    // index the gradient does not have links nothing and leaves the picker as it was (logged).
    void LinkBackgroundIndex(int index);
    void LinkGroundIndex(int index);
    void LinkWalls();
    // Unlinks and shows or hides the picker.
    void Apply();
    // Takes every listener off the picker's change event.
    void Unlink();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void linkKey(const platform::Ref<GradientTexture>& target, int index, const char* which);
    void togglePicker();
};

} // namespace Game
