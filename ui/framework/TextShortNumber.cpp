/*
 * Keeps a text in step with a shared integer: start subscribes and pushes the current value once,
 * then each change runs through UpdateText and Format until the component is destroyed.
 */
#include "ui/framework/TextShortNumber.h"

#include "platform/ui/Text.h"
#include "shared/IntVariable.h"
#include "util/MathHelper.h"

namespace Game::UI {

std::string TextShortNumber::Format(std::int64_t value) {
    return Helpers::MathHelper::ConvertToEngineeringNotation(platform::BigInteger(value), SignificantNumbers,
                                                             DecimalCount);
}

void TextShortNumber::start() {
    if (!m_intVariable) return;
    m_subscription = m_intVariable->onValueChanged.subscribe([this](std::int32_t v) { UpdateText(v); });
    // The event reports only later changes, so without this call the authored text would stay
    // until the first one.
    UpdateText(m_intVariable->runtimeValue);
}

void TextShortNumber::onDestroy() {
    m_subscription.reset();
}

void TextShortNumber::UpdateText(std::int32_t value) {
    if (platform::Text* text = m_text.get()) text->setText(Format(value));
}

} // namespace Game::UI
