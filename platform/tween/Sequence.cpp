// Sequence playback: each move walks the children through the covered interval, in
// timeline order going forwards and in reverse order going backwards, so values and
// callbacks come out as if every child had run on its own. A restart loop first
// rewinds every child, last to first.
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

namespace {
// A zero-length child whose completion is the callback.
class CallbackTween : public Tween {
public:
    // With a full duration of 0, moveTo clamps every position to 0 and counts it as the end, so
    // any move fires onComplete unless the tween is already complete.
    CallbackTween() : Tween(0) {}
};
} // namespace

Sequence::Sequence() : Tween(0) {
    // The base default is OutQuad, which would warp the pace of the whole timeline. Linear lets
    // children run at their own speed.
    setEase(Ease::Linear);
}

bool Sequence::placeable(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) {
        Log::warning("Sequence - nothing to place");
        return false;
    }
    if (started()) {
        Log::warning("Sequence - it has already started; children can no longer be added");
        return false;
    }
    // A tween can have only one driver, and its place on the timeline assumes that it begins from
    // position 0.
    if (tween->m_inSequence || tween->m_started || tween->m_killed) {
        Log::warning("Sequence - the tween is already running, killed or in a sequence");
        return false;
    }
    return true;
}

void Sequence::place(double start, std::shared_ptr<Tween> tween) {
    tween->m_inSequence = true;
    // An endless child would have an infinite end, and with it m_end and the sequence's duration.
    if (tween->m_loops < 0) {
        Log::warning("Sequence - an endless tween inside a sequence runs once");
        tween->m_loops = 1;
    }
    // A child's own delay becomes part of its place on the timeline.
    start += tween->m_delay;
    tween->m_delayDone = true;
    // Holds the start after the delay. A child appended at 2 with a delay of 0.5 starts at 2.5,
    // and a following join starts at 2.5 too.
    m_lastStart = start;
    // upper_bound lands behind children with an equal start, so these keep the order in which they
    // were added.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), start,
                               [](double s, const Child& c) { return s < c.start; });
    Child child{start, std::move(tween)};
    // Read before the child is moved into the vector. The length is taken now, so loops set on the
    // child later do not change m_end.
    m_end = std::max(m_end, child.end());
    m_children.insert(at, std::move(child));
    setDuration(m_end);
}

Sequence& Sequence::append(std::shared_ptr<Tween> tween) {
    if (placeable(tween)) place(m_end, std::move(tween));
    return *this;
}

Sequence& Sequence::join(std::shared_ptr<Tween> tween) {
    if (placeable(tween)) place(m_lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float time, std::shared_ptr<Tween> tween) {
    if (placeable(tween)) place(std::max(0.0f, time), std::move(tween));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (started()) {
        Log::warning("Sequence - it has already started; intervals can no longer be added");
        return *this;
    }
    // An interval has no child; it only moves the point where the next append lands. A join still
    // uses m_lastStart.
    m_end += std::max(0.0f, seconds);
    setDuration(m_end);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (started()) {
        Log::warning("Sequence - it has already started; intervals can no longer be added");
        return *this;
    }
    const double shift = std::max(0.0f, seconds);
    // Moving every start by the same amount keeps the vector sorted.
    for (auto& c : m_children)
        c.start += shift;
    m_end += shift;
    m_lastStart += shift;
    setDuration(m_end);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    auto tween = std::make_shared<CallbackTween>();
    tween->onComplete(std::move(callback));
    if (placeable(tween)) place(m_end, std::move(tween));
    return *this;
}

Sequence& Sequence::insertCallback(float time, std::function<void()> callback) {
    auto tween = std::make_shared<CallbackTween>();
    tween->onComplete(std::move(callback));
    if (placeable(tween)) place(std::max(0.0f, time), std::move(tween));
    return *this;
}

void Sequence::render(double from, double to) {
    long long fromLoop, toLoop;
    double fromLocal, toLocal;
    locate(from, fromLoop, fromLocal);
    locate(to, toLoop, toLocal);
    const double d = exactDuration();
    // Turns local loop time into timeline time through the sequence's own ease. With InQuad over
    // 10 seconds, local time 5 becomes 2.5, so children see warped time.
    auto eased = [&](double local) { return d <= 0 ? 0.0 : easedFraction(local) * d; };

    double current = eased(fromLocal);
    if (to >= from) {
        // Finishes each loop that the move leaves. With duration 2, restart loops and a linear
        // ease, going from 1.5 to 4.5 walks 1.5 to 2, back to 0, 0 to 2, back to 0, then 0 to 0.5
        // after the loop. A callback may kill the sequence on the way, hence the check.
        for (long long loop = fromLoop; loop < toLoop && !killed(); ++loop) {
            const bool backwardLoop = yoyo() && loop % 2 == 1;
            renderLocal(current, backwardLoop ? 0 : d);
            if (yoyo()) {
                // The next yoyo loop begins where this one ended, so no rewind is needed.
                current = backwardLoop ? 0 : d;
            } else {
                renderLocal(d, 0);
                current = 0;
            }
        }
    } else {
        // The mirror of the forward case: a loop is left through its start, and a restart loop
        // then puts the children at the end of the loop before it.
        for (long long loop = fromLoop; loop > toLoop && !killed(); --loop) {
            const bool backwardLoop = yoyo() && loop % 2 == 1;
            renderLocal(current, backwardLoop ? d : 0);
            if (yoyo()) {
                current = backwardLoop ? d : 0;
            } else {
                renderLocal(0, d);
                current = d;
            }
        }
    }
    if (!killed()) renderLocal(current, eased(toLocal));
}

void Sequence::renderLocal(double from, double to) {
    if (to >= from) {
        for (size_t i = 0; i < m_children.size() && !killed(); ++i) {
            Child& c = m_children[i];
            // The bounds are inclusive, so a zero-length callback exactly at either edge is
            // reached. A child touched again at its end is already complete and does not fire
            // twice.
            if (to < c.start || from > c.end()) continue;
            moveChild(c, to - c.start);
        }
    } else {
        // The index is unsigned, so it is tested before being decremented and the loop stops
        // cleanly at 0, also for an empty list.
        for (size_t i = m_children.size(); i-- > 0 && !killed();) {
            Child& c = m_children[i];
            if (to > c.end() || from < c.start) continue;
            // Has to run before the flag below is cleared: a zero-length child is at its end even
            // at 0, and would complete again during this move.
            moveChild(c, to - c.start);
            // Back at (or before) its start, a child may complete again, callbacks included.
            if (to <= c.start) c.tween->m_complete = false;
        }
    }
}

void Sequence::moveChild(Child& child, double local) {
    // A child killed on its own, for instance with its target, keeps its slot on the timeline
    // while the others play on.
    if (child.tween->m_killed) return;
    child.tween->moveTo(local);
}

void Sequence::onKilled() {
    // A plain kill: children do not jump to their ends and their onComplete does not run.
    for (auto& c : m_children)
        c.tween->kill();
}

} // namespace platform
