// Explains each kind of piece the first time a level shows it: one line over the
// field for a few seconds of play, in the current language. The kinds a player has been
// told about are remembered in the preferences, so each line shows once per player. The line
// steps aside while any popup is open, never showing through one; its seconds of play run on.
#pragma once

#include "gameplay/PiecePlacer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/framework/OpenPopups.h"
#include "ui/mainscene/ControlsHint.h"

#include <string>
#include <vector>

namespace Game::Scene::MainScene::UI {

class PieceHint : public platform::Component {
public:
    PieceHint() : Component(platform::TickUpdate) {}

    static std::string seenKey(Game::PieceKind kind);
    static std::string textKey(Game::PieceKind kind);

    platform::Ref<Game::PiecePlacer> m_pieces;
    platform::Ref<ControlsHint> m_controlsHint;     // while it shows, the lines wait
    platform::Ref<platform::SceneObject> m_hint;    // what shows
    platform::Ref<platform::LocalizedText> m_words; // its line
    std::vector<platform::Color> m_colors;          // the line's colour per kind, in PieceKinds order
    float m_seconds = 4.5f;                         // of play, per line

    // Whether a kind's line is up now (hidden meanwhile under an open popup).
    bool showing() const { return m_showing; }
    const std::vector<Game::PieceKind>& waiting() const { return m_waiting; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void Placed(const std::vector<Game::PieceKind>& kinds);
    void showNext();
    void showWhileNoPopup();
    bool held() const { return m_controlsHint && m_controlsHint->pending(); }

    std::vector<Game::PieceKind> m_waiting;
    float m_left = 0;
    static constexpr float SettleSeconds = 0.5f;
    float m_settle = 0;
    bool m_showing = false;
    Game::UI::OpenPopups m_popups{[this] { showWhileNoPopup(); }};
};

} // namespace Game::Scene::MainScene::UI
