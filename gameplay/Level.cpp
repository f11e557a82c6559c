#include "gameplay/Level.h"

#include "data/GameDatas.h"
#include "data/LevelRecords.h"
#include "gameplay/GameSounds.h"
#include "gameplay/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include "shared/GameAssets.h"
#include <random>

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
    // The scene's own first ball counts as the level's first serve.
    m_servedAt = engine().time().time;
    if (GameState* state = GameState::of(engine())) state->ballSave = [this] { return saveLastBall(); };
}

void Level::onDestroy() {
    if (m_subscribed && m_score) m_score->onValueChanged.remove(this, &Level::ChangeLevel);
    m_subscribed = false;
    if (GameState* state = GameState::of(engine())) state->ballSave = nullptr;
}

float Level::ServeGraceLeft() const {
    const double left = m_servedAt + m_serveGraceSeconds - engine().time().time;
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

bool Level::InServeGrace() const {
    return ServeGraceLeft() > 0;
}

bool Level::saveLastBall() {
    if (!InServeGrace()) return false;
    platform::Log::info("Level - the ball drained within the serve's grace: served again");
    // Not a new serve: the grace runs from the level's serve, so it ends however often it saves.
    const double servedAt = m_servedAt;
    serve();
    m_servedAt = servedAt;
    return true;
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
    if (GameState* state = GameState::of(engine())) state->Win();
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
    platform::Vector3 p = at;
    if (m_serveSpread > 0) {
        std::uniform_real_distribution<float> spread(-m_serveSpread, m_serveSpread);
        p.x += spread(engine().random());
    }
    engine().instantiate(*assets->ballTemplate, p, 0, nullptr);
}

void Level::serve() {
    spawnBall();
    if (auto* sounds = engine().service<GameSounds>()) sounds->play(GameSounds::Cue::Serve);
    m_servedAt = engine().time().time;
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
    m_continued = false;
    serveLevelStart();
    if (m_score) m_score->Set(0);
}

void Level::RestartLevel() {
    // Balls still in play (a restart from the pause) go; the new one is listed before they
    // leave at the end of the frame, so their leaving is no loss.
    if (m_damagerList) m_damagerList->DestroyAll();
    if (m_score) m_score->Set(0);
    if (TextureToTemplateGrid* grid = m_textureToTemplateGrid.get()) grid->Convert();
    m_continued = false;
    serveLevelStart();
}

void Level::serveLevelStart() {
    serve();
    // The daily streak's reward: one more ball at the start of the next level played.
    if (LevelRecords* records = engine().service<LevelRecords>(); records && records->takeStreakBall()) {
        platform::Log::info("Level - the daily streak's extra ball");
        spawnBall();
    }
}

void Level::ContinueLevel() {
    if (m_continued) {
        platform::Log::warning("Level - this level was already continued once");
        return;
    }
    m_continued = true;
    platform::Log::info("Level - continued with a new ball; the broken blocks stay broken");
    serve();
}

} // namespace Game
