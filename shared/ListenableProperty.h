// A value with change listeners: setting a different value tells every listener the new
// one; setting an equal value tells no one.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Game::Utils {

template <class T> class ListenableProperty {
public:
    using Callback = std::function<void(const T&)>;

    explicit ListenableProperty(T value = T{}, Callback callback = {}) : m_value(std::move(value)) {
        if (callback) m_onChanged.add(std::move(callback));
    }
    ListenableProperty(const ListenableProperty&) = delete;
    ListenableProperty& operator=(const ListenableProperty&) = delete;

    const T& value() const { return m_value; }
    void setValue(T value) {
        T old = std::exchange(m_value, std::move(value));
        // The old value's equality decides, as the type defines it.
        // Listeners get a copy: one that sets the value again must not change what the
        // later listeners of this change are told.
        if (!(old == m_value) && m_onChanged.hasListeners()) m_onChanged.raise(T(m_value));
    }
    ListenableProperty& operator=(T value) {
        setValue(std::move(value));
        return *this;
    }
    operator const T&() const { return m_value; }

    // Returns the registration's id for RemoveListener.
    uint64_t AddListener(Callback callback) { return m_onChanged.add(std::move(callback)); }
    void RemoveListener(uint64_t id) { m_onChanged.remove(id); }
    // Member-function listeners are removed by naming the same object and method.
    template <class O, class R, class P> void AddListener(O* object, R (O::*method)(P)) {
        m_onChanged.add(object, method);
    }
    template <class O, class R, class P> void RemoveListener(O* object, R (O::*method)(P)) {
        m_onChanged.remove(object, method);
    }
    void RemoveAllListeners() { m_onChanged.clear(); }

private:
    platform::Event<const T&> m_onChanged;
    T m_value;
};

} // namespace Game::Utils
