// The blocking wait popup: a message and a spinning indicator, shown and hidden by the
// scene's AUIManager outside its popup set.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace platform {
class SceneObject;
class Text;
class Tween;
} // namespace platform

namespace Game::UI {

class ProcessingPopup : public platform::Component {
public:
    platform::Ref<platform::Text> m_message;                 // authored
    platform::Ref<platform::SceneObject> m_processIndicator; // authored, spun while shown

    ProcessingPopup() = default;

    std::string message() const;
    void setMessage(const std::string& text);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<platform::Tween> m_spin;
};

} // namespace Game::UI
