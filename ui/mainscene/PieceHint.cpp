/*
 * Queues the kinds of piece the player has not been told about and explains them one at a time.
 * Placed fills m_waiting, update runs the two countdowns, and showNext takes the front kind or,
 * with none left, ends the display. m_showing says that a line has its turn; showWhileNoPopup
 * combines it with the open popups to decide what is visible.
 */
#include "ui/mainscene/PieceHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <iterator>

namespace Game::Scene::MainScene::UI {

std::string PieceHint::seenKey(Game::PieceKind kind) {
    return std::string("PieceSeen.") + Game::pieceKindName(kind);
}

std::string PieceHint::textKey(Game::PieceKind kind) {
    return std::string("piece.") + Game::pieceKindName(kind);
}

void PieceHint::awake() {
    m_popups.follow(engine());
}

void PieceHint::onEnable() {
    if (Game::PiecePlacer* pieces = m_pieces.get()) pieces->onPlaced.add(this, &PieceHint::Placed);
}

void PieceHint::onDisable() {
    if (Game::PiecePlacer* pieces = m_pieces.get()) pieces->onPlaced.remove(this, &PieceHint::Placed);
}

void PieceHint::onDestroy() {
    m_popups.stop();
}

void PieceHint::Placed(const std::vector<Game::PieceKind>& kinds) {
    platform::PreferenceStore* prefs = engine().service<platform::PreferenceStore>();
    for (Game::PieceKind kind : kinds) {
        // Without a preference store each kind counts as seen, so nothing is queued that could not
        // be remembered.
        const bool seen = !prefs || prefs->getInt(seenKey(kind), 0) != 0;
        if (!seen && std::find(m_waiting.begin(), m_waiting.end(), kind) == m_waiting.end())
            m_waiting.push_back(kind);
    }
    // Shown after a moment of play: by then a controls hint of this launch has shown itself.
    m_settle = SettleSeconds;
}

// Runs on popup changes as well as from showNext, and touches the object only when its state
// differs.
void PieceHint::showWhileNoPopup() {
    platform::SceneObject* hint = m_hint.get();
    const bool show = m_showing && !m_popups.any();
    if (hint && hint->activeSelf() != show) hint->setActive(show);
}

void PieceHint::showNext() {
    m_showing = !m_waiting.empty();
    if (!m_showing) {
        showWhileNoPopup();
        return;
    }
    const Game::PieceKind kind = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    // Remembered as it shows: a player who leaves at once has still been told.
    if (platform::PreferenceStore* prefs = engine().service<platform::PreferenceStore>()) {
        prefs->setInt(seenKey(kind), 1);
        prefs->save();
    }
    if (platform::LocalizedText* words = m_words.get()) {
        words->setKey(textKey(kind));
        const auto index = static_cast<size_t>(
            std::distance(std::begin(Game::PieceKinds),
                          std::find(std::begin(Game::PieceKinds), std::end(Game::PieceKinds), kind)));
        // The kind's place in PieceKinds picks the colour: the third kind has index 2 and needs at
        // least three colours. With fewer, the text keeps the colour it had.
        if (auto* text = words->sceneObject().getComponent<platform::Text>(); text && index < m_colors.size())
            text->setColor(m_colors[index]);
    }
    showWhileNoPopup();
    m_left = m_seconds;
    platform::Log::info(std::string("PieceHint - explaining the ") + Game::pieceKindName(kind));
}

void PieceHint::update() {
    if (!showing()) {
        m_settle -= engine().time().deltaTime;
        // The settle time and the controls hint hold back only the first line of a run. With two
        // kinds, the default 4.5 seconds and no controls hint, the first shows at about 0.5, the
        // second at 5 and the line goes at 9.5.
        if (!m_waiting.empty() && m_settle <= 0 && !held()) showNext();
        return;
    }
    m_left -= engine().time().deltaTime;
    if (m_left <= 0) showNext();
}

} // namespace Game::Scene::MainScene::UI
