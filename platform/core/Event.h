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

// The counts at the head of every event's listener list. Main thread only, like every event:
// plain counts, no atomic operation. The event and each raise under way hold the list (its
// listeners go when the last lets go); subscriptions watch it (its memory goes after both).
struct EventListCounts {
    uint32_t holders = 1;
    uint32_t watchers = 0;
};
// What a subscription does to a list whose listener types it does not know.
struct SubscriptionOps {
    void (*remove)(EventListCounts& list, uint64_t id);
    void (*destroy)(EventListCounts* list);
};
} // namespace detail

// Removes its registration when destroyed: a component holding one cannot forget to unsubscribe.
class Subscription {
public:
    Subscription() = default;
    Subscription(detail::EventListCounts* list, const detail::SubscriptionOps* ops, uint64_t id)
        : m_list(list), m_ops(ops), m_id(id) {
        ++m_list->watchers;
    }
    Subscription(Subscription&& o) noexcept
        : m_list(std::exchange(o.m_list, nullptr)), m_ops(o.m_ops), m_id(std::exchange(o.m_id, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            m_list = std::exchange(o.m_list, nullptr);
            m_ops = o.m_ops;
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (!m_list) return;
        if (m_list->holders > 0 && m_id) m_ops->remove(*m_list, m_id);
        if (--m_list->watchers == 0 && m_list->holders == 0) m_ops->destroy(m_list);
        m_list = nullptr;
        m_id = 0;
    }
    bool active() const { return m_id != 0 && m_list && m_list->holders > 0; }

private:
    detail::EventListCounts* m_list = nullptr;
    const detail::SubscriptionOps* m_ops = nullptr;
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
    Event(Event&& other) noexcept : m_state(std::exchange(other.m_state, nullptr)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            if (m_state) State::letGo(m_state);
            m_state = std::exchange(other.m_state, nullptr);
        }
        return *this;
    }
    ~Event() {
        if (m_state) State::letGo(m_state);
    }

    // Plain registration; remove it with remove(id).
    uint64_t add(Function fn) { return addFunction(std::move(fn)); }
    // Registration of an object's member function; remove(object, method) takes it out again.
    // Called through its key: no function object to allocate (every block listens to its own).
    template <class T, class R, class... P> uint64_t add(T* object, R (T::*method)(P...)) {
        return state().add(detail::ListenerKey::of(object, method), &callMember<T, R (T::*)(P...)>);
    }
    // Scoped registration: removed when the returned Subscription dies.
    [[nodiscard]] Subscription subscribe(Function fn) {
        const uint64_t id = addFunction(std::move(fn));
        return Subscription(m_state, &State::ops, id);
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
        if (m_state) m_state->raise(args...);
    }
    void operator()(Args... args) const { raise(args...); }

private:
    using Invoke = void (*)(const detail::ListenerKey&, Args...);
    template <class T, class M> static void callMember(const detail::ListenerKey& key, Args... args) {
        M method;
        std::memcpy(&method, key.method, sizeof(M));
        (static_cast<T*>(const_cast<void*>(key.object))->*method)(args...);
    }
    // A function object's listener keeps it on the heap, named by its key's object.
    static void callFunction(const detail::ListenerKey& key, Args... args) {
        (*static_cast<const Function*>(key.object))(args...);
    }

    // A delegate, copied as it is: an object and its member function, or a function object of
    // its own (invoke is then callFunction). Id 0 once removed.
    struct Listener {
        uint64_t id;
        detail::ListenerKey key;
        Invoke invoke;
        bool ownsFunction() const { return invoke == &callFunction; }
    };

    // From the pool, with room for one listener inside: every block of a level listens to one
    // event of its own, and that costs one slot of 80 bytes. Listeners are called from a copy, so adding
    // during a raise may move the list; removed ones stay in place until the last raise ends.
    struct State : detail::EventListCounts {
        union Storage {
            Listener one; // while capacity is 1
            Listener* many;
            Storage() : many(nullptr) {}
        } storage;
        uint32_t size = 0;
        uint32_t capacity = 1;
        uint64_t nextId = 1;
        uint32_t raising = 0;

        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { dropListeners(); }

        Listener* list() { return capacity == 1 ? &storage.one : storage.many; }

        uint64_t add(detail::ListenerKey key, Invoke invoke) {
            if (size == capacity) grow();
            const uint64_t id = nextId++;
            list()[size++] = Listener{id, key, invoke};
            return id;
        }
        void grow() {
            const uint32_t grown = capacity < 4 ? 4 : capacity * 2;
            Listener* moved = PoolAllocator<Listener>{}.allocate(grown);
            std::memcpy(static_cast<void*>(moved), list(), sizeof(Listener) * size);
            if (capacity > 1) PoolAllocator<Listener>{}.deallocate(storage.many, capacity);
            storage.many = moved;
            capacity = grown;
        }
        static State* make() { return new (PoolAllocator<State>{}.allocate(1)) State(); }
        static void destroy(State* s) noexcept {
            s->~State();
            PoolAllocator<State>{}.deallocate(s, 1);
        }
        static void removeFrom(detail::EventListCounts& list, uint64_t id) {
            static_cast<State&>(list).removeId(id);
        }
        static void destroyFrom(detail::EventListCounts* list) { destroy(static_cast<State*>(list)); }
        static constexpr detail::SubscriptionOps ops{&removeFrom, &destroyFrom};
        // Its listeners go with the last holder; its memory once no subscription watches it.
        static void letGo(State* s) noexcept {
            if (--s->holders > 0) return;
            if (s->watchers == 0) return destroy(s);
            s->dropListeners();
        }
        void dropListeners() noexcept {
            for (uint32_t i = 0; i < size; ++i)
                release(list()[i]);
            if (capacity > 1) PoolAllocator<Listener>{}.deallocate(storage.many, capacity);
            size = 0;
            capacity = 1;
        }
        void removeId(uint64_t id) {
            if (id == 0) return;
            Listener* l = list();
            for (uint32_t i = 0; i < size; ++i)
                if (l[i].id == id) return kill(l[i]);
        }
        // The latest registration.
        void removeKey(const detail::ListenerKey& key) {
            Listener* l = list();
            for (uint32_t i = size; i-- > 0;)
                if (l[i].id && !l[i].ownsFunction() && l[i].key == key) return kill(l[i]);
        }
        void clear() {
            Listener* l = list();
            for (uint32_t i = 0; i < size; ++i)
                l[i].id = 0;
            compact();
        }
        void kill(Listener& l) {
            l.id = 0;
            compact();
        }
        // A removed function object may still be running: it goes only once no raise is under way.
        void compact() {
            if (raising > 0) return;
            Listener* l = list();
            uint32_t kept = 0;
            for (uint32_t i = 0; i < size; ++i)
                if (l[i].id)
                    l[kept++] = l[i];
                else
                    release(l[i]);
            size = kept;
        }
        static void release(Listener& l) {
            if (l.ownsFunction()) delete static_cast<const Function*>(l.key.object);
        }
        int liveCount() {
            int n = 0;
            Listener* l = list();
            for (uint32_t i = 0; i < size; ++i)
                n += l[i].id ? 1 : 0;
            return n;
        }
        void raise(Args... args) {
            // The event may die inside a listener: the raise holds the list until it ends.
            ++holders;
            ++raising;
            struct Guard {
                State& s;
                ~Guard() {
                    if (--s.raising == 0) s.compact();
                    letGo(&s);
                }
            } guard{*this};
            // The listeners there are now, those added during an outer raise included.
            const uint32_t count = size;
            for (uint32_t i = 0; i < count; ++i)
                if (const Listener l = list()[i]; l.id) l.invoke(l.key, args...);
        }
    };

    uint64_t addFunction(Function fn) {
        auto owned = std::make_unique<Function>(std::move(fn));
        detail::ListenerKey key;
        key.object = owned.get();
        const uint64_t id = state().add(key, &callFunction);
        owned.release(); // the listener owns it now
        return id;
    }

    State& state() {
        if (!m_state) m_state = State::make();
        return *m_state;
    }

    State* m_state = nullptr;
};

} // namespace platform
