// A scene's user-interface manager: it owns the scene's full-screen panels and its popups,
// registered by class at creation. Panels keep a navigation history; at most one popup is
// the active one, and opening another closes it; the back key (or a panel's back button)
// closes the uppermost thing first, and leaving the root panel asks the scene manager to
// quit. Panels and popups are only activated and deactivated, never created or destroyed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/PanelHistory.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/SceneManagerLink.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {
class Canvas;
}

namespace Game::UI {

class AUIManager : public platform::Component {
public:
    // Authored.
    std::vector<platform::Ref<AUIPanel>> m_panels;
    std::vector<platform::Ref<AUIPopup>> m_popups;
    platform::Ref<ProcessingPopup> m_processingPopup;

    SceneManagerLink* sceneManager() const { return m_sceneManager; }
    virtual void SetSceneManager(SceneManagerLink* manager) { m_sceneManager = manager; }

    // One step back: the processing popup, else the active popup, else the panel history.
    void Back();

    // Opening or closing a class that is not registered throws std::invalid_argument with
    // "<Manager> - Do not have panel [<Class>]." (or "popup") and changes nothing.
    AUIPanel* OpenPanel(std::type_index type, bool pushHistory = true, bool additive = false);
    AUIPanel* OpenPanel(AUIPanel& panel, bool pushHistory = true, bool additive = false);
    template <class T> T* OpenPanel(bool pushHistory = true, bool additive = false) {
        return dynamic_cast<T*>(OpenPanel(std::type_index(typeid(T)), pushHistory, additive));
    }
    // Shows a panel over the others without touching the current panel or the history.
    AUIPanel* OpenPanelAllTime(std::type_index type);
    template <class T> T* OpenPanelAllTime() { return dynamic_cast<T*>(OpenPanelAllTime(typeid(T))); }
    void ClosePanel(std::type_index type);
    template <class T> void ClosePanel() { ClosePanel(typeid(T)); }
    void ReOpenPreviousPanel();
    void SetCurrentPanelAsRoot();
    template <class T> T* GetPanel() const { return dynamic_cast<T*>(findPanel(typeid(T))); }

    AUIPopup* OpenPopup(std::type_index type);
    AUIPopup* OpenPopup(AUIPopup& popup) { return OpenPopup(typeid(popup)); }
    template <class T> T* OpenPopup() { return dynamic_cast<T*>(OpenPopup(typeid(T))); }
    void ClosePopup(std::type_index type);
    template <class T> void ClosePopup() { ClosePopup(typeid(T)); }
    // Closes the active popup when forced or when it is closable.
    void CloseActivePopup(bool forceClose = false);
    template <class T> T* GetPopup() const { return dynamic_cast<T*>(findPopup(typeid(T))); }

    void OpenProcessingPopup(const std::string& message);
    void CloseProcessingPopup();

    // Leaving the root panel: by default the scene manager quits the scene.
    virtual void OnLeaveRootPanel();
    virtual void OnBackPreviousPanel();

    AUIPanel* currentPanel() const { return m_currentPanel.get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.get(); }
    AUIPopup* activePopup() const { return m_activePopup.get(); }
    platform::Canvas* canvas() const;
    const PanelHistory& previousPanels() const { return m_previousPanels; }
    const std::map<std::type_index, platform::Ref<AUIPanel>>& panels() const { return m_panelMap; }
    const std::map<std::type_index, platform::Ref<AUIPopup>>& popups() const { return m_popupMap; }

protected:
    AUIManager() : Component(platform::TickUpdate) {}
    void awake() override;
    void onDestroy() override;
    void update() override;

    SceneManagerLink* m_sceneManager = nullptr;

private:
    AUIPanel* findPanel(std::type_index type) const;
    AUIPopup* findPopup(std::type_index type) const;
    bool owns(const AUIPopup* popup) const;
    void SetActivePopup(AUIPopup* popup);
    void OnPopupClosed(AUIPopup* popup);

    std::map<std::type_index, platform::Ref<AUIPanel>> m_panelMap;
    std::map<std::type_index, platform::Ref<AUIPopup>> m_popupMap;
    PanelHistory m_previousPanels;
    platform::Ref<AUIPanel> m_currentPanel;
    platform::Ref<AUIPanel> m_rootPanel;
    platform::Ref<AUIPopup> m_activePopup;
    platform::Ref<platform::Canvas> m_canvas;
    platform::Subscription m_openedSubscription;
    platform::Subscription m_closedSubscription;
};

} // namespace Game::UI
