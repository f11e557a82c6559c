// A minimal multicast callback list with the calling shape of the engine's events (add,
// remove, hasListeners, raise), standing in until class-wide events move onto them.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Game {

class ListenerList {
public:
    using Function = std::function<void()>;

    std::uint64_t add(Function fn) {
        m_listeners.push_back({m_nextId, std::move(fn)});
        return m_nextId++;
    }
    void remove(std::uint64_t id) {
        std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
    }
    void clear() { m_listeners.clear(); }
    bool hasListeners() const { return !m_listeners.empty(); }

    // Runs on a copy, so a listener may add or remove listeners while the list is raised.
    void raise() const {
        auto listeners = m_listeners;
        for (const Listener& l : listeners)
            l.fn();
    }

private:
    struct Listener {
        std::uint64_t id;
        Function fn;
    };
    std::vector<Listener> m_listeners;
    std::uint64_t m_nextId = 1;
};

} // namespace Game
