// Registration happens once, at creation: panels first, then popups, each deactivated.
// Popups report their own opening and closing through AUIPopup's class-wide events, so
// a popup activated by anyone (a button, another popup) is tracked the same way.
#include "ui/framework/AUIManager.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "ui/framework/ClassName.h"
#include "ui/framework/PushButton.h"

#include <stdexcept>

namespace Game::UI {

namespace {
void setActive(platform::Component& c, bool active) {
    c.sceneObject().setActive(active);
}
bool activeSelf(const platform::Component& c) {
    return c.sceneObject().activeSelf();
}
} // namespace

platform::Canvas* AUIManager::canvas() const {
    return m_canvas.get();
}

void AUIManager::awake() {
    const std::string me = ClassName(typeid(*this));
    // Panels are keyed by GetType(), which an override can point at another class, popups below by
    // their exact class. A duplicate is skipped before it is given a manager or deactivated.
    for (auto& ref : m_panels) {
        AUIPanel* panel = ref.get();
        if (!panel) continue;
        // Two panels under one class is an authoring fault: the first keeps the place.
        if (!m_panelMap.emplace(panel->GetType(), ref).second) {
            platform::Log::error(me + " - a panel is already registered under [" +
                                 ClassName(panel->GetType()) + "]");
            continue;
        }
        panel->UIManager = this;
        setActive(*panel, false);
    }
    for (auto& ref : m_popups) {
        AUIPopup* popup = ref.get();
        if (!popup) continue;
        if (!m_popupMap.emplace(std::type_index(typeid(*popup)), ref).second) {
            platform::Log::error(me + " - a popup is already registered under [" + ClassName(typeid(*popup)) +
                                 "]");
            continue;
        }
        popup->UIManager = this;
        setActive(*popup, false);
    }
    // Subscribed after the loops above, so closed events raised by deactivating popups there do
    // not reach OnPopupClosed().
    m_openedSubscription =
        AUIPopup::onPopupOpened(engine()).subscribe([this](AUIPopup* p) { SetActivePopup(p); });
    m_closedSubscription =
        AUIPopup::onPopupClosed(engine()).subscribe([this](AUIPopup* p) { OnPopupClosed(p); });
    m_canvas = sceneObject().getComponentInParent<platform::Canvas>();
}

void AUIManager::onDestroy() {
    m_openedSubscription.reset();
    m_closedSubscription.reset();
}

void AUIManager::update() {
    const platform::EventSystem* events = platform::EventSystem::of(engine());
    if (!events) return;
    namespace KeyCode = platform::KeyCode;
    // Back() runs first and activePopup() is read after it, so a popup the back key closes in this
    // frame does not get its button pressed as well.
    if (events->getKeyDown(KeyCode::Escape) || events->getKeyDown(KeyCode::ControllerB)) Back();
    const bool press = events->getKeyDown(KeyCode::Space) || events->getKeyDown(KeyCode::Return) ||
                       events->getKeyDown(KeyCode::KeypadEnter) || events->getKeyDown(KeyCode::ControllerA);
    if (AUIPopup* popup = activePopup(); press && popup)
        if (PushButton* button = popup->FocusedButton()) button->Press();
}

AUIPanel* AUIManager::findPanel(std::type_index type) const {
    auto it = m_panelMap.find(type);
    // An entry whose reference has gone empty is refused like a class never registered, so callers
    // get a panel or an exception, not null.
    if (it == m_panelMap.end() || !it->second)
        throw std::invalid_argument(ClassName(typeid(*this)) + " - Do not have panel [" + ClassName(type) +
                                    "].");
    return it->second.get();
}

AUIPopup* AUIManager::findPopup(std::type_index type) const {
    auto it = m_popupMap.find(type);
    if (it == m_popupMap.end() || !it->second)
        throw std::invalid_argument(ClassName(typeid(*this)) + " - Do not have popup [" + ClassName(type) +
                                    "].");
    return it->second.get();
}

// The popup events cover the whole engine, so another manager's popups arrive here too. Comparing
// the pointer also turns away a second instance of a registered class. The null check comes first
// because typeid on a dereferenced null pointer throws.
bool AUIManager::owns(const AUIPopup* popup) const {
    if (!popup) return false;
    auto it = m_popupMap.find(typeid(*popup));
    return it != m_popupMap.end() && it->second.get() == popup;
}

void AUIManager::Back() {
    if (ProcessingPopup* processing = m_processingPopup.get(); processing && activeSelf(*processing)) {
        CloseProcessingPopup();
        return;
    }
    if (AUIPopup* active = m_activePopup.get()) {
        // An active popup uses up the step even when it is not closable, so the back key does not
        // reach the panels under it.
        if (!active->OnBackKey()) CloseActivePopup(false);
        return;
    }
    // Before any panel was opened there is nothing to refuse the step.
    if (AUIPanel* current = m_currentPanel.get(); current && !current->OnBackAction()) return;
    if (m_previousPanels.Empty())
        OnLeaveRootPanel();
    else
        OnBackPreviousPanel();
}

void AUIManager::OnLeaveRootPanel() {
    if (m_sceneManager) m_sceneManager->OnQuit();
}

// Asks the current panel itself, since it can be called without Back(). Coming from Back() the
// panel is asked twice in one step, so OnBackAction() has to bear repeated calls.
void AUIManager::OnBackPreviousPanel() {
    AUIPanel* current = m_currentPanel.get();
    if (!current || current->OnBackAction()) ReOpenPreviousPanel();
}

void AUIManager::ReOpenPreviousPanel() {
    if (m_previousPanels.Empty()) {
        platform::Log::warning(ClassName(typeid(*this)) + " - no previous panel to go back to");
        return;
    }
    // With history [A, B] and C current, C is closed, B is popped and shown, and [A] remains. The
    // pop has to come after ClosePanel(), which refuses the current panel once the history is
    // empty.
    if (AUIPanel* current = m_currentPanel.get()) ClosePanel(current->GetType());
    if (m_previousPanels.Empty()) return; // closing took the last entry
    AUIPanel* previous = findPanel(m_previousPanels.Pop());
    if (!activeSelf(*previous)) setActive(*previous, true);
    m_currentPanel = previous;
}

AUIPanel* AUIManager::OpenPanel(std::type_index type, bool pushHistory, bool additive) {
    // Looked up first, so an unregistered class throws before anything changes. From A, opening B
    // hides A and gives history [A]; opening C additively then leaves B visible and gives [A, B].
    // Without pushHistory the current panel is neither hidden nor recorded, whatever additive
    // says.
    AUIPanel* panel = findPanel(type);
    if (AUIPanel* current = m_currentPanel.get()) {
        if (pushHistory && !additive) setActive(*current, false);
        if (pushHistory) m_previousPanels.Push(current->GetType());
    } else {
        m_rootPanel = panel;
    }
    // Comes after hiding the current panel: if both are the same panel, the reverse order would
    // leave it hidden.
    setActive(*panel, true);
    m_currentPanel = panel;
    return panel;
}

AUIPanel* AUIManager::OpenPanel(AUIPanel& panel, bool pushHistory, bool additive) {
    return OpenPanel(panel.GetType(), pushHistory, additive);
}

AUIPanel* AUIManager::OpenPanelAllTime(std::type_index type) {
    AUIPanel* panel = findPanel(type);
    setActive(*panel, true);
    return panel;
}

void AUIManager::ClosePanel(std::type_index type) {
    AUIPanel* panel = findPanel(type);
    if (m_previousPanels.Empty() && panel == m_currentPanel.get()) {
        platform::Log::warning(ClassName(typeid(*this)) +
                               " - You attempting to close manually the root panel");
        return;
    }
    if (activeSelf(*panel)) setActive(*panel, false);
    // Drops the uppermost history entry of this class, so a step back does not return through it.
    // m_currentPanel is left alone; ReOpenPreviousPanel() sets it.
    m_previousPanels.Remove(type);
}

void AUIManager::SetCurrentPanelAsRoot() {
    // With the history empty, the next accepted back step goes to OnLeaveRootPanel() and
    // ClosePanel() refuses this panel.
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

AUIPopup* AUIManager::OpenPopup(std::type_index type) {
    AUIPopup* popup = findPopup(type);
    // Its enable step announces the opening, which makes it the active popup.
    if (!activeSelf(*popup)) setActive(*popup, true);
    return popup;
}

void AUIManager::ClosePopup(std::type_index type) {
    AUIPopup* popup = findPopup(type);
    if (!activeSelf(*popup)) return;
    const bool wasActive = popup == m_activePopup.get();
    popup->Close();
    if (wasActive) m_activePopup = nullptr;
}

void AUIManager::CloseActivePopup(bool forceClose) {
    AUIPopup* popup = m_activePopup.get();
    if (!popup || !(forceClose || popup->IsClosable())) return;
    popup->Close();
    m_activePopup = nullptr;
}

void AUIManager::SetActivePopup(AUIPopup* popup) {
    // A repeated announcement of the active popup stops here; otherwise the popup would be closed
    // by its own opening.
    if (!owns(popup) || popup == m_activePopup.get()) return;
    if (AUIPopup* previous = m_activePopup.get()) previous->Close();
    // Stored last, as closing the previous popup clears m_activePopup through OnPopupClosed().
    m_activePopup = popup;
}

void AUIManager::OnPopupClosed(AUIPopup* popup) {
    if (!owns(popup)) return;
    if (popup == m_activePopup.get()) m_activePopup = nullptr;
    // While the scene is torn down nothing is shown again.
    if (isDestroying() || sceneObject().isDestroying() || popup->sceneObject().isDestroying()) return;
    if (activeSelf(*popup)) setActive(*popup, false);
    if (AUIPanel* current = m_currentPanel.get(); current && !activeSelf(*current)) setActive(*current, true);
}

// ProcessingPopup is not an AUIPopup and raises no popup events, so an active popup stays active
// beneath it.
void AUIManager::OpenProcessingPopup(const std::string& message) {
    ProcessingPopup* processing = m_processingPopup.get();
    if (!processing) {
        platform::Log::warning(ClassName(typeid(*this)) + " - no processing popup");
        return;
    }
    setActive(*processing, true);
    processing->setMessage(message);
}

void AUIManager::CloseProcessingPopup() {
    if (ProcessingPopup* processing = m_processingPopup.get()) setActive(*processing, false);
}

} // namespace Game::UI
