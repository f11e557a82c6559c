// What the two simulated ads' root components share: the text element that shows the
// placement id.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace platform {
class Text;
}

namespace AdsManagement {

class EditorAgentAdView : public platform::Component {
public:
    platform::Text* m_placementIdText = nullptr;

    const std::string& placementId() const { return m_placementId; }
    // Writes "Placement: " and the id into the text element.
    void setPlacementId(const std::string& id);

private:
    std::string m_placementId;
};

} // namespace AdsManagement
