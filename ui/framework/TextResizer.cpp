#include "ui/framework/TextResizer.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace Game {

void TextResizer::Resize() {
    const auto& options = platform::Engine::current().options();
    const float height = static_cast<float>(options.screenHeight);
    Resize(height > 0 ? static_cast<float>(options.screenWidth) / height : 0.0f);
}

void TextResizer::Resize(float screenAspect) {
    const int32_t size = screenAspect < 1.5f ? smallSize : bigSize;
    for (auto& ref : texts)
        if (platform::Text* text = ref.get()) text->setFontSize(size);
}

} // namespace Game
