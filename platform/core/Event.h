// Multicast events with the semantics of the game's delegates: listeners run in
// subscription order, one registered twice runs twice, one removal takes out one
// registration (the latest), and listeners may add or remove listeners, themselves
// included, while the event is being raised. A listener removed during a raise does
// not run afterwards; one added during a raise runs from the next raise on.
#pragma once

#include "platform/core/ObjectPool.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
// Identity of a listener bound to an object's member function, so that removing
// "this object's OnFoo" works as it does with delegates.
struct ListenerKey {
    const void* object = nullptr; // none for a plain function, which no key can match
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const ListenerKey& o) const {
        return object && object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
    template <class T, class M> static ListenerKey of(const T* object, M method) {
        static_assert(sizeof(M) <= sizeof(ListenerKey::method));
        ListenerKey key;
        key.object = object;
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
};

struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void removeId(uint64_t id) = 0;
};
} // namespace detail

// Removes its registration when destroyed: a component holding one cannot forget to unsubscribe.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id)
        : m_state(std::move(state)), m_id(id) {}
    Subscription(Subscription&& o) noexcept : m_state(std::move(o.m_state)), m_id(std::exchange(o.m_id, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            m_state = std::move(o.m_state);
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto state = m_state.lock(); state && m_id) state->removeId(m_id);
        m_state.reset();
        m_id = 0;
    }
    bool active() const { return m_id != 0 && !m_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> m_state;
    uint64_t m_id = 0;
};

template <class... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    // The listener list is made by the first registration: most events of the thousands of
    // blocks of a level are never listened to.
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Assigning a fresh event drops every listener at once (how class-wide state is reset);
    // subscriptions to the old one stay harmless.
    Event(Event&& other) noexcept : m_state(std::move(other.m_state)) {}
    Event& operator=(Event&& other) noexcept {
        m_state = std::move(other.m_state);
        return *this;
    }

    // Plain registration; remove it with remove(id).
    uint64_t add(Function fn) { return state().add(std::move(fn), {}); }
    // Registration of an object's member function; remove(object, method) takes it out again.
    // Called through its key: no function object to allocate (every block listens to its own).
    template <class T, class R, class... P> uint64_t add(T* object, R (T::*method)(P...)) {
        return state().add({}, detail::ListenerKey::of(object, method), &callMember<T, R (T::*)(P...)>);
    }
    // Scoped registration: removed when the returned Subscription dies.
    [[nodiscard]] Subscription subscribe(Function fn) {
        const uint64_t id = state().add(std::move(fn), {});
        return Subscription(m_state, id);
    }

    void remove(uint64_t id) {
        if (m_state) m_state->removeId(id);
    }
    template <class T, class R, class... P> void remove(T* object, R (T::*method)(P...)) {
        if (m_state) m_state->removeKey(detail::ListenerKey::of(object, method));
    }
    void clear() {
        if (m_state) m_state->clear();
    }

    bool hasListeners() const { return listenerCount() > 0; }
    int listenerCount() const { return m_state ? m_state->liveCount() : 0; }

    void raise(Args... args) const {
        if (!m_state) return;
        std::shared_ptr<State> state = m_state; // the event may die inside a listener
        state->raise(args...);
    }
    void operator()(Args... args) const { raise(args...); }

private:
    using Invoke = void (*)(const detail::ListenerKey&, Args...);
    template <class T, class M> static void callMember(const detail::ListenerKey& key, Args... args) {
        M method;
        std::memcpy(&method, key.method, sizeof(M));
        (static_cast<T*>(const_cast<void*>(key.object))->*method)(args...);
    }

    // A delegate: a member function and its object (called through invoke with the key), or
    // a function object.
    struct Listener {
        uint64_t id;
        detail::ListenerKey key;
        Function fn;
        Invoke invoke = nullptr; // a member function's, called with its key instead of fn
        bool alive = true;
    };

    // From the pool: every block of a level listens to one event of its own. The listeners
    // sit in the list itself; the ones added during a raise wait in `added`, each in a place
    // of its own, until the last raise ends: no list moves a listener that is running.
    struct State : detail::EventStateBase {
        std::vector<Listener, PoolAllocator<Listener>> listeners;
        std::vector<std::unique_ptr<Listener>> added;
        uint64_t nextId = 1;
        int raising = 0;

        uint64_t add(Function fn, detail::ListenerKey key, Invoke invoke = nullptr) {
            uint64_t id = nextId++;
            if (raising > 0)
                added.push_back(std::make_unique<Listener>(Listener{id, key, std::move(fn), invoke}));
            else
                listeners.push_back(Listener{id, key, std::move(fn), invoke});
            return id;
        }
        template <class Visit> void forEach(const Visit& visit) {
            for (auto& l : listeners)
                visit(l);
            for (auto& l : added)
                visit(*l);
        }
        void removeId(uint64_t id) override {
            Listener* found = nullptr;
            forEach([&](Listener& l) {
                if (!found && l.alive && l.id == id) found = &l;
            });
            if (found) kill(*found);
        }
        // The latest registration: the newest are the ones added during a raise.
        void removeKey(const detail::ListenerKey& key) {
            for (auto it = added.rbegin(); it != added.rend(); ++it)
                if ((*it)->alive && (*it)->key == key) return kill(**it);
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
                if (it->alive && it->key == key) return kill(*it);
        }
        void clear() {
            forEach([](Listener& l) { l.alive = false; });
            compact();
        }
        void kill(Listener& l) {
            l.alive = false;
            compact();
        }
        void compact() {
            if (raising > 0) return;
            std::erase_if(listeners, [](const Listener& l) { return !l.alive; });
            for (auto& l : added)
                if (l->alive) listeners.push_back(std::move(*l));
            added.clear();
        }
        int liveCount() {
            int n = 0;
            forEach([&](const Listener& l) { n += l.alive ? 1 : 0; });
            return n;
        }
        void raise(Args... args) {
            ++raising;
            struct Guard {
                State& s;
                ~Guard() {
                    if (--s.raising == 0) s.compact();
                }
            } guard{*this};
            // The listeners there are now, those added during an outer raise included.
            const size_t count = listeners.size(), addedCount = added.size();
            for (size_t i = 0; i < count; ++i)
                call(listeners[i], args...);
            for (size_t i = 0; i < addedCount; ++i)
                call(*added[i], args...);
        }
        static void call(Listener& l, Args... args) {
            if (!l.alive) return;
            if (l.invoke)
                l.invoke(l.key, args...);
            else
                l.fn(args...);
        }
    };

    State& state() {
        if (!m_state) m_state = makePooled<State>();
        return *m_state;
    }

    std::shared_ptr<State> m_state;
};

} // namespace platform
