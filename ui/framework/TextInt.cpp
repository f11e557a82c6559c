#include "ui/framework/TextInt.h"

#include "platform/ui/Text.h"
#include "shared/IntVariable.h"

#include <string>

namespace Game::UI {

void TextInt::start() {
    // No initial update: the text shows its authored content until the first change.
    if (m_intVariable)
        m_subscription = m_intVariable->onValueChanged.subscribe([this](int32_t v) { UpdateText(v); });
}

void TextInt::onDestroy() {
    m_subscription.reset();
}

void TextInt::UpdateText(int32_t value) {
    if (platform::Text* text = m_text.get()) text->setText(std::to_string(value));
    m_onUpdate.raise();
}

} // namespace Game::UI
