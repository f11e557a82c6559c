// The settings popup, opened from the pause popup and from the main panel: sound, music and
// vibration each on or off, the language (each tap the next one, shown in its own name) and
// the game's version. Every toggle is stored at once (the
// player data's setters, then a save) and heard at once (the mixer groups follow the
// setters). Game time stands still while it shows. Opened from another popup, its close
// button and the back key go back to that popup.
#pragma once

#include "ui/framework/AClosablePopup.h"
#include "ui/mainscene/PausingPopup.h"

#include <memory>
#include <string>

namespace platform {
class Text;
}

namespace Game {
class GameDatas;
}

namespace Game::Scene::MainScene::UI {

class SettingsPopup : public PausingPopup<Game::UI::AClosablePopup> {
public:
    SettingsPopup() = default;

    platform::Ref<Game::UI::PushButton> m_soundButton;     // authored
    platform::Ref<Game::UI::PushButton> m_musicButton;     // authored
    platform::Ref<Game::UI::PushButton> m_vibrationButton; // authored
    platform::Ref<Game::UI::PushButton> m_languageButton;  // authored, optional
    platform::Ref<platform::Text> m_versionText;           // authored, optional
    std::string m_version;                                 // authored: the game's version
    std::shared_ptr<GameDatas> m_datas;                    // authored: the player data

    // The popup to go back to at the next close; cleared by that close.
    platform::Ref<Game::UI::AUIPopup> returnTo;

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void NextLanguage();
    // The toggles' words, as the stored preferences say.
    void Refresh();

    bool OnBackKey() override;

protected:
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void OnClose() override;

private:
    GameDatas* datas();
    void store(GameDatas& datas);

    platform::Subscription m_soundSubscription;
    platform::Subscription m_musicSubscription;
    platform::Subscription m_vibrationSubscription;
    platform::Subscription m_languageSubscription;
};

} // namespace Game::Scene::MainScene::UI
