// Ref<T>: a weak reference to a scene object or component that reads as empty once its
// object has been destroyed (never a dangling pointer). It is the object's handle slot and
// that slot's generation: copied as two numbers, read with one compare.
#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace platform {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (!object) return;
        m_index = object->handleForRef();
        m_generation = Object::generationOf(m_index);
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_index(other.m_index), m_generation(other.m_generation) {}

    T* get() const { return static_cast<T*>(Object::lookup(m_index, m_generation)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    template <class U> friend class Ref;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

} // namespace platform
