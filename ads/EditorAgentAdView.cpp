/*
 * Keeps the placement id even when no text element is there to show it.
 */
#include "ads/EditorAgentAdView.h"

#include "platform/ui/Text.h"

namespace AdsManagement {

void EditorAgentAdView::setPlacementId(const std::string& id) {
    m_placementId = id;
    if (m_placementIdText) m_placementIdText->setText("Placement: " + id);
}

} // namespace AdsManagement
