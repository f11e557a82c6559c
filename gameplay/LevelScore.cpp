/*
 * Follows one try through events: a build of the picture resets the counters, breaks add points,
 * and losses and resumed play keep the clock honest. The win turns these numbers into a result,
 * which also guards against rating the try twice. The break subscription lasts while the component
 * is enabled; the others last until it is destroyed.
 */
#include "gameplay/LevelScore.h"

#include "data/LevelRecords.h"
#include "gameplay/BlockDamageableEvent.h"
#include "gameplay/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <limits>

namespace Game {

void LevelScore::awake() {
    // At creation: the builder's first build, before the first frame, is heard.
    if (TextureToTemplateGrid* grid = m_grid.get())
        m_convertSubscription = grid->onConvert.subscribe([this] { beginTry(); });
}

void LevelScore::start() {
    // Without a build heard since awake(), the try starts here; otherwise its start time and
    // counters are left alone.
    if (!m_tryBegun) beginTry();
    if (GameState* state = GameState::of(engine())) {
        m_winSubscription = state->onWin.subscribe([this] { won(); });
        // One loss per lose popup: the game state may declare it again while the popup shows.
        m_looseSubscription = state->onLoose.subscribe([this] {
            if (m_lostAt >= 0) return;
            ++m_losses;
            m_lostAt = engine().time().time;
        });
        // A Continue goes on with the try: the time the lose popup showed is not the player's.
        m_playSubscription = state->onPlay.subscribe([this] {
            // Only a loss leaves m_lostAt at 0 or more, so a return to play without one adds no
            // waiting time.
            if (m_lostAt >= 0) m_waited += engine().time().time - m_lostAt;
            m_lostAt = -1;
        });
    }
}

void LevelScore::onEnable() {
    m_breakSubscription = BlockDamageableEvent::onBreakOptimized(engine()).subscribe(
        [this](BlockDamageableEvent&, std::int32_t points) {
            const GameState* state = GameState::of(engine());
            // Without a game state, breaks count as if the level were being played.
            if (!m_points || (state && state->state != GameState::State::Play)) return;
            // Summed in 64 bits, since the product or the sum could overflow 32; the clamp then
            // holds the score between 0 and the largest 32-bit value.
            const std::int64_t sum = static_cast<std::int64_t>(m_points->runtimeValue) +
                                     static_cast<std::int64_t>(points) * m_pointsPerBreak;
            m_points->Set(static_cast<std::int32_t>(
                std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max())));
        });
}

void LevelScore::onDisable() {
    m_breakSubscription.reset();
}

void LevelScore::onDestroy() {
    m_convertSubscription.reset();
    m_winSubscription.reset();
    m_looseSubscription.reset();
    m_playSubscription.reset();
}

void LevelScore::beginTry() {
    m_tryBegun = true;
    m_tryStart = engine().time().time;
    m_waited = 0;
    m_lostAt = -1;
    m_losses = 0;
    // An empty result is what lets won() rate the new try.
    m_lastClear.reset();
    if (m_points) m_points->Set(0);
}

void LevelScore::won() {
    // A score past twice the threshold wins twice in one change: the try is rated once.
    if (m_lastClear) return;
    const TextureToTemplateGrid* grid = m_grid.get();
    Result result;
    result.picture = grid ? grid->sprite() : nullptr;
    // A try begun at 10 s, lost at 40, continued at 55 and won at 70 took 70 - 10 - 15 = 45
    // seconds.
    result.clear.seconds = static_cast<float>(engine().time().time - m_tryStart - m_waited);
    result.clear.losses = m_losses;
    result.clear.blocks = grid ? static_cast<int>(grid->blocks.size()) : 0;
    result.clear.points = m_points ? m_points->runtimeValue : 0;
    result.stars = m_rule.Stars(result.clear);
    result.score = m_rule.Score(result.clear);
    if (LevelRecords* records = engine().service<LevelRecords>(); records && result.picture) {
        const std::string& name = result.picture->name();
        // Read before record() is called, so that it is the best from before this clear.
        result.previousBest = records->best(name).score;
        result.newBest = records->record(name, {result.stars, result.score, result.clear.seconds});
    }
    platform::Log::info("LevelScore - cleared in " + std::to_string(result.clear.seconds) + " s with " +
                        std::to_string(m_losses) + " losses: " + std::to_string(result.stars) +
                        " stars, score " + std::to_string(result.score) + (result.newBest ? " (best)" : ""));
    // The rated score replaces the points shown; the points earned by breaks stay in
    // result.clear.points.
    if (m_points) m_points->Set(result.score);
    m_lastClear = std::move(result);
}

} // namespace Game
