#include "gameplay/Level.h"

#include "data/GameDatas.h"
#include "gameplay/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shared/GameAssets.h"

namespace Game {

void Level::start() {
    if (m_score) {
        m_score->onValueChanged.add(this, &Level::ChangeLevel);
        m_subscribed = true;
    }
    if (m_level) {
        GameDatas* datas = engine().service<GameDatas>();
        m_level->Set(datas ? datas->level() : 1);
    }
}

void Level::onDestroy() {
    if (m_subscribed && m_score) m_score->onValueChanged.remove(this, &Level::ChangeLevel);
    m_subscribed = false;
}

void Level::ChangeLevel(std::int32_t) {
    if (!m_score || !m_scoreToLevel) return;
    const std::int32_t threshold = m_scoreToLevel->runtimeValue;
    // A threshold of 0 or below (a picture without one opaque pixel) would pass again inside
    // its own notification without end: such a level cannot be won.
    if (threshold <= 0) {
        if (threshold != m_reportedThreshold)
            platform::Log::warning("Level - the score to win is " + std::to_string(threshold) +
                                   ": this level cannot be won");
        m_reportedThreshold = threshold;
        return;
    }
    if (m_score->runtimeValue < threshold) return;
    m_score->Add(-threshold); // notifies at once: this test runs again, nested
    if (m_level) m_level->Add(1);
    if (GameState* state = GameState::instance.get()) state->Win();
    if (GameDatas* datas = engine().service<GameDatas>(); datas && m_level) {
        datas->setLevel(m_level->runtimeValue);
        datas->setDirty(true);
    }
}

void Level::spawnBall() {
    GameAssets* assets = engine().service<GameAssets>();
    if (!assets || !assets->ballTemplate) {
        platform::Log::error("Level - no ball template: no ball spawned");
        return;
    }
    const platform::Vector3 at =
        m_ballSpawnPosition ? m_ballSpawnPosition->transform().position() : platform::Vector3{};
    engine().instantiate(*assets->ballTemplate, at, 0, nullptr);
}

void Level::NextLevel() {
    if (m_damagerList) m_damagerList->DestroyAll();
    if (TextureToTemplateGrid* grid = m_textureToTemplateGrid.get()) {
        // The level variable already holds the level just reached; its picture is the one
        // the builder chooses for that saved level at a relaunch, so a relaunch shows the
        // same picture rather than the one before it.
        grid->SetSpriteToApplicationLevel(m_level ? m_level->runtimeValue : 1);
        grid->Convert();
    }
    spawnBall();
    if (m_score) m_score->Set(0);
}

void Level::RestartLevel() {
    if (m_score) m_score->Set(0);
    if (TextureToTemplateGrid* grid = m_textureToTemplateGrid.get()) grid->Convert();
    spawnBall();
}

} // namespace Game
