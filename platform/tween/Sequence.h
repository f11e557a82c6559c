// A timeline of tweens, intervals and callbacks that plays as one tween: it loops,
// eases, completes and dies as a whole. Children are placed before the sequence first
// moves; a tween placed in a sequence is no longer stepped on its own.
#pragma once

#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Sequence : public Tween {
public:
    Sequence();

    // Adds at the current end of the timeline.
    Sequence& append(std::shared_ptr<Tween> tween);
    // Starts together with the tween appended (or joined) last.
    Sequence& join(std::shared_ptr<Tween> tween);
    // Adds at a time from the start of the timeline; the timeline grows to hold it.
    Sequence& insert(float time, std::shared_ptr<Tween> tween);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float time, std::function<void()> callback);

    int childCount() const { return static_cast<int>(m_children.size()); }

protected:
    void render(double from, double to) override;
    void onKilled() override;

private:
    struct Child {
        double start;
        std::shared_ptr<Tween> tween;
        double end() const { return start + tween->fullDuration(); }
    };

    bool placeable(const std::shared_ptr<Tween>& tween);
    void place(double start, std::shared_ptr<Tween> tween);
    // Walks every child from one local time (seconds within a loop) to another.
    void renderLocal(double from, double to);
    void moveChild(Child& child, double local);

    std::vector<Child> m_children; // sorted by start, stable for equal starts
    double m_end = 0;
    double m_lastStart = 0;
};

} // namespace platform
