// The base of every animation the tween system steps: timing (duration, delay, loops,
// direction, scaled or unscaled time), easing, callbacks and the play controls.
// Tweens are shared objects: the TweenSystem keeps the live ones, callers may keep a
// pointer too and ask isActive() later. A tween bound to a target object (setTarget)
// is killed, without callbacks, once that object is destroyed.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace platform {

class Sequence;

enum class LoopType {
    Restart, // each loop starts again from the start value
    Yoyo,    // every other loop runs backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (chainable) ------------------------------------------------------
    // parameter: overshoot of the back curves, amplitude of the elastic ones (<0: default).
    Tween& setEase(Ease ease, float parameter = -1, float period = 0);
    Tween& setDelay(float seconds);
    // loops: how many times the animation runs; -1 for no end (not inside a sequence).
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled time, unaffected by the time scale.
    Tween& setUnscaledTime(bool unscaled);
    // False: the tween stays alive at its end, so it can be played again or backwards.
    Tween& setAutoKill(bool autoKill);
    Tween& setTarget(Object& target);
    Tween& onComplete(std::function<void()> callback);
    // Reached the start again while playing backwards.
    Tween& onRewind(std::function<void()> callback);
    Tween& onKill(std::function<void()> callback);

    // --- controls ------------------------------------------------------------------
    void play() { m_playing = true; }
    void pause() { m_playing = false; }
    void playForward();
    void playBackwards();
    // Back to the start (values included) and paused; the delay runs again on the next play.
    void rewind();
    void restart();
    // Jumps to the end (the end of the current loop for endless ones), fires onComplete and
    // ends the tween; nothing happens for a tween already complete or killed.
    void complete();
    // Stops the tween for good; with complete = true it first jumps to its end.
    void kill(bool complete = false);
    // Jumps to a time (seconds from the start, loops included) and pauses there unless
    // andPlay; a sequence runs the children and callbacks on the way, and reaching the
    // end completes the tween.
    void goTo(float seconds, bool andPlay = false);

    // --- state ---------------------------------------------------------------------
    // False once killed (an auto-killed tween after its end) or when its target is gone.
    bool isActive() const;
    // Active and moving: not paused, and not resting at its end.
    bool isPlaying() const { return isActive() && m_playing && !(m_complete && !m_backwards); }
    bool isComplete() const { return m_complete; }
    bool isBackwards() const { return m_backwards; }
    bool isUnscaled() const { return m_unscaled; }
    bool hasTarget() const { return m_hasTarget; }
    Object* target() const { return m_target.get(); }
    float duration() const { return static_cast<float>(m_duration); }
    int loops() const { return m_loops; }
    // Seconds from the start, loops included (delay excluded).
    double elapsed() const { return m_position; }
    // One loop's length times the loops; infinity for endless tweens.
    double fullDuration() const;

    // co_await tween->waitForCompletion() in a routine: resumes once the tween has ended,
    // completed or killed.
    WaitAwaiter waitForCompletion() const;

    // Advances a playing tween by one frame; the TweenSystem calls it.
    void step(float scaledDelta, float unscaledDelta);

protected:
    explicit Tween(float duration);

    // Once, at the first move after the delay: read start values.
    virtual void startup() {}
    // Shows the animation at easedFraction of one loop (0 start, 1 end; may overshoot).
    virtual void apply(float easedFraction) { (void)easedFraction; }
    // Moves from one position (seconds, loops included) to another; by default shows the
    // new position. Sequences walk their children through the interval instead.
    virtual void render(double from, double to);

    // Loop index and local time (seconds within that loop, yoyo applied) of a position.
    void locate(double position, long long& loop, double& local) const;
    bool yoyo() const { return m_loopType == LoopType::Yoyo; }
    float easedFraction(double local) const;
    void setDuration(double duration) { m_duration = duration; }
    double exactDuration() const { return m_duration; }
    bool killed() const { return m_killed; }
    // After the tween has been killed (sequences kill their children).
    virtual void onKilled() {}
    bool started() const { return m_started; }

private:
    friend class Sequence;
    friend class TweenSystem;

    // The one place positions change: render, then end-of-run and rewind callbacks.
    void moveTo(double position, bool finish = false);
    bool targetGone() const { return m_hasTarget && !m_target; }

    double m_duration; // double: a sequence's children end exactly where it ends
    float m_delay = 0;
    float m_delayElapsed = 0;
    bool m_delayDone = false;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    float m_easeParameter = -1;
    float m_easePeriod = 0;
    bool m_unscaled = false;
    bool m_autoKill = true;

    Ref<Object> m_target;
    bool m_hasTarget = false;

    double m_position = 0;
    bool m_playing = true;
    bool m_backwards = false;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_inSequence = false;
    bool m_endOnBoundary = false;

    std::function<void()> m_onComplete;
    std::function<void()> m_onRewind;
    std::function<void()> m_onKill;
};

} // namespace platform
