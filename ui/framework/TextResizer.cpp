/*
 * Applies one font size to every text in the list that still resolves, chosen from the screen
 * aspect of the first such text; a list with none is left alone.
 */
#include "ui/framework/TextResizer.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace Game {

void TextResizer::Resize() {
    for (auto& ref : texts)
        if (platform::Text* text = ref.get()) {
            const platform::Vector2 screen = text->engine().screenSize();
            Resize(screen.y > 0 ? screen.x / screen.y : 0.0f);
            return;
        }
}

void TextResizer::Resize(float screenAspect) {
    // Exactly 1.5 counts as wide: 1920x1280 takes bigSize, 1024x768 (about 1.33) takes smallSize.
    const int32_t size = screenAspect < 1.5f ? smallSize : bigSize;
    for (auto& ref : texts)
        if (platform::Text* text = ref.get()) text->setFontSize(size);
}

} // namespace Game
