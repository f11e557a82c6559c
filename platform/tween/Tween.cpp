// Timing of a tween: positions run from 0 to the full duration (loops included); every
// change goes through moveTo, which renders and then runs the end and rewind callbacks.
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

Tween::Tween(float duration) : m_duration(std::max(0.0f, duration)) {}

Tween& Tween::setEase(Ease ease, float parameter, float period) {
    m_ease = ease;
    m_easeParameter = parameter;
    m_easePeriod = period;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) {
        Log::warning("Tween - loops must be positive or -1; using 1");
        loops = 1;
    }
    // Covers a child changed after it was placed; Sequence::place handles loops set before that.
    if (loops < 0 && m_inSequence) {
        Log::warning("Tween - an endless tween inside a sequence runs once");
        loops = 1;
    }
    m_loops = loops;
    m_loopType = type;
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return *this;
}

Tween& Tween::setTarget(Object& target) {
    m_target = &target;
    m_hasTarget = true;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onRewind(std::function<void()> callback) {
    m_onRewind = std::move(callback);
    return *this;
}

Tween& Tween::onKill(std::function<void()> callback) {
    m_onKill = std::move(callback);
    return *this;
}

double Tween::fullDuration() const {
    // Tested before the endless case, so an endless tween of zero length lasts 0 rather than
    // infinity and ends at its first move.
    if (m_duration <= 0) return 0;
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return m_duration * m_loops;
}

bool Tween::isActive() const {
    return !m_killed && !targetGone();
}

void Tween::playForward() {
    m_backwards = false;
    m_playing = true;
}

void Tween::playBackwards() {
    m_backwards = true;
    m_playing = true;
}

void Tween::rewind() {
    if (m_killed) return;
    // Before the first move no start value has been read, so there is nothing to put back on
    // screen.
    if (m_started && !targetGone()) {
        const double from = m_position;
        m_position = 0;
        // Renders directly instead of using moveTo, so this tween's own onComplete and onRewind
        // stay silent.
        render(from, 0);
    }
    m_position = 0;
    m_complete = false;
    m_playing = false;
    // The delay counts again, but m_started stays set: startup does not run twice and the first
    // start values are kept.
    m_delayDone = false;
    m_delayElapsed = 0;
}

void Tween::restart() {
    rewind();
    m_backwards = false;
    // Must follow rewind, which leaves the tween paused.
    m_playing = true;
}

void Tween::complete() {
    if (m_killed || m_complete) return;
    if (targetGone()) {
        kill();
        return;
    }
    double end = fullDuration();
    // Endless tweens have no final position, so the end of the running loop is used. At position
    // 2.3 with duration 1 this is (2 + 1) * 1 = 3.
    if (m_loops < 0) end = (std::floor(m_position / m_duration) + 1) * m_duration;
    m_delayDone = true;
    // The finish flag is needed for endless tweens, whose position can never reach a total of
    // infinity.
    moveTo(end, true);
}

void Tween::kill(bool complete) {
    if (m_killed) return;
    if (complete && !m_complete && !targetGone()) this->complete();
    if (m_killed) return; // completing auto-killed it
    // Set before any callback runs, so a kill from inside one returns at once.
    m_killed = true;
    m_playing = false;
    // Callbacks often hold the owner of this tween: drop them so nothing keeps it alive.
    std::function<void()> onKillCallback = targetGone() ? nullptr : std::move(m_onKill);
    m_onComplete = nullptr;
    m_onRewind = nullptr;
    m_onKill = nullptr;
    // A sequence's children are killed here, ahead of its own onKill callback.
    onKilled();
    // Runs from the local variable because the member is already empty. By now the tween is fully
    // dead, so the callback sees its final state.
    if (onKillCallback) onKillCallback();
}

void Tween::goTo(float seconds, bool andPlay) {
    if (m_killed) return;
    m_delayDone = true;
    moveTo(seconds);
    // The move may have auto-killed the tween, and one that is complete stays at rest even with
    // andPlay.
    if (!m_killed) m_playing = andPlay && !m_complete;
}

WaitAwaiter Tween::waitForCompletion() const {
    // A weak pointer keeps a waiting routine from holding the tween alive. A tween that no longer
    // exists counts as ended.
    std::weak_ptr<const Tween> weak = weak_from_this();
    return waitUntilOwning([weak] {
        auto tween = weak.lock();
        return !tween || !tween->isActive() || tween->isComplete();
    });
}

void Tween::step(float scaledDelta, float unscaledDelta) {
    // A child gets its moves from its sequence; stepping it here as well would advance it twice.
    if (m_killed || m_inSequence) return;
    if (targetGone()) {
        kill();
        return;
    }
    // A completed tween rests at its end, but playing backwards may still lead it away from there.
    if (!m_playing || (m_complete && !m_backwards)) return;
    float dt = m_unscaled ? unscaledDelta : scaledDelta;
    if (!m_backwards && !m_delayDone) {
        m_delayElapsed += dt;
        if (m_delayElapsed < m_delay) return;
        // Only the time beyond the delay is spent on movement. With a delay of 0.5, 0.48 elapsed
        // and a frame of 0.04, the tween moves by 0.02.
        dt = m_delayElapsed - m_delay;
        m_delayDone = true;
    }
    moveTo(m_position + (m_backwards ? -dt : dt));
}

void Tween::moveTo(double position, bool finish) {
    if (m_killed) return;
    if (targetGone()) {
        kill();
        return;
    }
    if (!m_started) {
        m_started = true;
        startup();
        if (m_killed) return;
    }
    const double total = fullDuration();
    position = std::clamp(position, 0.0, total);
    const double from = m_position;
    m_position = position;
    // An endless tween completed on a loop boundary shows the end of that loop, not the
    // start of the next one.
    m_endOnBoundary = finish;
    render(from, position);
    m_endOnBoundary = false;
    if (m_killed) return;

    // Played backwards to its start: for a tween of length 0 its end is its start too, and it
    // must rest there rather than counting as complete for ever.
    if (!finish && m_backwards && position <= 0 && !m_inSequence) {
        const bool leftTheEnd = from > 0 || (total <= 0 && m_complete);
        m_complete = false;
        m_playing = false;
        if (leftTheEnd && m_onRewind) {
            auto callback = m_onRewind;
            callback();
        }
        return;
    }
    if (finish || position >= total) {
        if (m_complete) return;
        m_complete = true;
        m_playing = false;
        if (m_onComplete) {
            auto callback = m_onComplete; // the callback may replace itself
            callback();
        }
        // The callback may have restarted the tween or sent it backwards.
        if (m_complete && m_autoKill && !m_inSequence && !m_killed) kill();
        return;
    }
    m_complete = false;
}

void Tween::render(double, double to) {
    // A tween of length 0 has only its two ends: the start once played back to it.
    if (m_duration <= 0) {
        apply(m_backwards && !m_endOnBoundary ? 0.0f : 1.0f);
        return;
    }
    long long loop;
    double local;
    locate(to, loop, local);
    apply(easedFraction(local));
}

void Tween::locate(double position, long long& loop, double& local) const {
    loop = 0;
    local = 0;
    if (m_duration <= 0) return;
    const double index = std::floor(position / m_duration);
    loop = static_cast<long long>(index);
    // The exact end belongs to the last loop. With 3 loops of 1 second, position 3 gives index 3,
    // which becomes loop 2 with local time 1.
    if (m_loops > 0 && loop >= m_loops) loop = m_loops - 1;
    // Does the same for a finished endless tween: position 3 with duration 1 shows the end of loop
    // 2 instead of the start of loop 3.
    if (m_endOnBoundary && loop > 0 && position <= static_cast<double>(loop) * m_duration) --loop;
    local = std::clamp(position - static_cast<double>(loop) * m_duration, 0.0, m_duration);
    // Odd loops are mirrored. With duration 2, position 2.5 is 0.5 into loop 1 and reads as local
    // time 1.5.
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1) local = m_duration - local;
}

float Tween::easedFraction(double local) const {
    // A zero-length tween has no fraction to compute, so it shows its end value and avoids a
    // division by 0.
    if (m_duration <= 0) return 1;
    return ease::evaluate(m_ease, static_cast<float>(local / m_duration), m_easeParameter, m_easePeriod);
}

} // namespace platform
