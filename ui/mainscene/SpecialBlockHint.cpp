/*
 * Explains each special block kind to the player once, through a waiting list that block placement
 * fills and update drains. Placed queues the kinds the preferences don't mark as seen and restarts
 * a settling delay. Once that has run out and nothing holds the hint back, showNext takes the
 * front kind, stores its mark and sets the words. While a hint shows, m_left counts down and the
 * next kind follows at once.
 */
#include "ui/mainscene/SpecialBlockHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <iterator>

namespace Game::Scene::MainScene::UI {

std::string SpecialBlockHint::seenKey(Game::SpecialKind kind) {
    return std::string("SpecialBlockSeen.") + Game::specialKindName(kind);
}

std::string SpecialBlockHint::textKey(Game::SpecialKind kind) {
    return std::string("special.") + Game::specialKindName(kind);
}

void SpecialBlockHint::onEnable() {
    if (Game::SpecialBlocks* specials = m_specials.get())
        specials->onPlaced.add(this, &SpecialBlockHint::Placed);
}

void SpecialBlockHint::onDisable() {
    if (Game::SpecialBlocks* specials = m_specials.get())
        specials->onPlaced.remove(this, &SpecialBlockHint::Placed);
}

void SpecialBlockHint::onDestroy() {
    m_popups.stop();
}

void SpecialBlockHint::Placed(const std::vector<Game::SpecialKind>& kinds) {
    platform::PreferenceStore* prefs = engine().service<platform::PreferenceStore>();
    for (Game::SpecialKind kind : kinds) {
        // Without a preference store every kind counts as seen, so no hint is queued that could
        // not be remembered.
        const bool seen = !prefs || prefs->getInt(seenKey(kind), 0) != 0;
        // The mark is stored only in showNext, so a kind placed again before its turn must be
        // looked for in the list too.
        if (!seen && std::find(m_waiting.begin(), m_waiting.end(), kind) == m_waiting.end())
            m_waiting.push_back(kind);
    }
    // Shown after a moment of play: by then a controls hint of this launch has shown itself.
    m_settle = SettleSeconds;
}

void SpecialBlockHint::showWhileNoPopup() {
    platform::SceneObject* hint = m_hint.get();
    // An open popup hides the hint without ending it: m_showing stays set.
    const bool show = m_showing && !m_popups.any();
    if (hint && hint->activeSelf() != show) hint->setActive(show);
}

void SpecialBlockHint::showNext() {
    m_showing = !m_waiting.empty();
    if (!m_showing) {
        showWhileNoPopup();
        return;
    }
    const Game::SpecialKind kind = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    // Remembered as it shows: a player who leaves at once has still been told.
    if (platform::PreferenceStore* prefs = engine().service<platform::PreferenceStore>()) {
        prefs->setInt(seenKey(kind), 1);
        prefs->save();
    }
    if (platform::LocalizedText* words = m_words.get()) {
        words->setKey(textKey(kind));
        // A kind missing from SpecialKinds gives the list's length as index; without a colour at
        // the index the text keeps its own.
        const auto index = static_cast<size_t>(
            std::distance(std::begin(Game::SpecialKinds),
                          std::find(std::begin(Game::SpecialKinds), std::end(Game::SpecialKinds), kind)));
        if (auto* text = words->sceneObject().getComponent<platform::Text>(); text && index < m_colors.size())
            text->setColor(m_colors[index]);
    }
    showWhileNoPopup();
    m_left = m_seconds;
    platform::Log::info(std::string("SpecialBlockHint - explaining the ") + Game::specialKindName(kind));
}

void SpecialBlockHint::update() {
    if (!showing()) {
        m_settle -= engine().time().deltaTime;
        // m_settle keeps falling below zero while idle, which is why Placed sets it afresh.
        if (!m_waiting.empty() && m_settle <= 0 && !held()) showNext();
        return;
    }
    m_left -= engine().time().deltaTime;
    if (m_left <= 0) showNext();
}

} // namespace Game::Scene::MainScene::UI
